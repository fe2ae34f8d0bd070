#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/ComponentName.h"
#include "ombrel/platform/core/Text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace vcl {

namespace {

void Erase(std::vector<TComponent*>& list, TComponent* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool Contains(const std::vector<TComponent*>& list, const TComponent* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// From the back: an owner frees its components last first, so this is constant-time there.
void EraseLast(std::vector<TComponent*>& list, TComponent* item) {
    const auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
}

// Read eight bytes at a time with bit 5 of each set, which folds A-Z onto a-z (and a few
// punctuation pairs onto each other, which costs only a comparison), then mixed so that the
// low bits, which pick the slot, depend on every byte.
uint64_t NameHash(std::string_view name) {
    constexpr uint64_t fold = 0x2020202020202020ull;
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    uint64_t h = name.size() * multiplier;
    const char* p = name.data();
    size_t n = name.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = std::rotl((h ^ (word | fold)) * multiplier, 29);
    }
    if (n) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = (h ^ (word | fold)) * multiplier;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h ? h : 1;  // 0 stands for no name
}

constexpr uint32_t SmallestIndex = 16;

// A copy of a list of listeners to walk while they may change it. An owner has few listeners
// and frees many components, each of which walks them: a short list is copied to the stack.
class TSnapshot {
public:
    explicit TSnapshot(const std::vector<TComponent*>& list) : FSize(list.size()) {
        if (FSize <= std::size(FInline)) std::copy(list.begin(), list.end(), FInline);
        else FHeap = list;
    }
    TSnapshot(const TSnapshot&) = delete;
    TSnapshot& operator=(const TSnapshot&) = delete;
    TComponent* const* begin() const { return FHeap.empty() ? FInline : FHeap.data(); }
    TComponent* const* end() const { return begin() + FSize; }

private:
    size_t FSize;
    TComponent* FInline[8];
    std::vector<TComponent*> FHeap;
};

}  // namespace

TComponent::TComponent(TComponent* owner) {
    if (owner) {
        if (owner->ComponentState().Contains(csDesigning)) FComponentState.Include(csDesigning);
        owner->InsertComponent(this);
    }
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t) {
    Destroy(component, dynamic_cast<void*>(component));
}

void TComponent::Destroy(TComponent* component, void* whole) {
    if (!component->FDestructionStarted) component->BeforeDestruction();
    component->~TComponent();
    ::operator delete(whole);
}

TComponent::~TComponent() {
    // Reached without BeforeDestruction only for an object that was not deleted (one on the
    // stack): it still must not leave dangling references behind.
    if (!FDestructionStarted) TComponent::BeforeDestruction();
    while (!FComponents.empty()) {
        TComponent* owned = FComponents.back();
        if (!owned) {
            FComponents.pop_back();
            --FComponentHoles;
            continue;
        }
        delete owned;  // its BeforeDestruction takes it out of FComponents
        if (!FComponents.empty() && FComponents.back() == owned) FComponents.pop_back();
    }
    for (TComponent* other : FFreeNotifies) Erase(other->FFreeNotifies, this);
    EmptyGuards();  // none can be left after the announcement; kept safe all the same
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    if (FComponentHoles) CompactComponents();
    return FComponents[static_cast<size_t>(index)];
}

void TComponent::CompactComponents() const {
    uint32_t slot = 0;
    for (TComponent* c : FComponents)
        if (c) {
            c->FOwnerSlot = slot;
            FComponents[slot++] = c;
        }
    FComponents.resize(slot);
    FComponentHoles = 0;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty() || (!FNameIndexCount && !FNameIndexDropped)) return nullptr;
    return FindIndexed(name, NameHash(name));
}

TComponent* TComponent::FindIndexed(std::string_view name, uint64_t hash) const {
    if (FNameIndexDropped) {
        for (const TComponent* c : FComponents)
            if (c && c->FNameHash == hash && SameAscii(c->FName, name)) return const_cast<TComponent*>(c);
        return nullptr;
    }
    if (!FNameIndexCount) return nullptr;
    const uint32_t mask = FNameIndexCapacity - 1;
    for (uint32_t i = static_cast<uint32_t>(hash) & mask;; i = (i + 1) & mask) {
        const TNameSlot& slot = FNameIndex[i];
        if (!slot.Component) return nullptr;
        if (slot.Hash == hash && SameAscii(slot.Component->FName, name)) return slot.Component;
    }
}

// Room for `count` names without growing, so that adding them cannot fail.
void TComponent::ReserveIndex(size_t count) {
    if (FNameIndexDropped || count * 4 <= size_t{FNameIndexCapacity} * 3) return;
    size_t capacity = FNameIndexCapacity ? FNameIndexCapacity : SmallestIndex;
    while (count * 4 > capacity * 3) capacity *= 2;
    RebuildIndex(capacity);
}

void TComponent::RebuildIndex(size_t capacity) {
    auto table = std::make_unique<TNameSlot[]>(capacity);
    const uint32_t mask = static_cast<uint32_t>(capacity - 1);
    for (uint32_t k = 0; k < FNameIndexCapacity; ++k) {
        const TNameSlot& slot = FNameIndex[k];
        if (!slot.Component) continue;
        uint32_t i = static_cast<uint32_t>(slot.Hash) & mask;
        while (table[i].Component) i = (i + 1) & mask;
        table[i] = slot;
    }
    FNameIndex = std::move(table);
    FNameIndexCapacity = static_cast<uint32_t>(capacity);
}

// The component's name must be free among this one's components.
void TComponent::AddToIndex(TComponent* component) {
    if (FNameIndexDropped) return;
    ReserveIndex(size_t{FNameIndexCount} + 1);
    const uint32_t mask = FNameIndexCapacity - 1;
    uint32_t i = static_cast<uint32_t>(component->FNameHash) & mask;
    while (FNameIndex[i].Component) i = (i + 1) & mask;
    FNameIndex[i] = {component->FNameHash, component};
    ++FNameIndexCount;
}

// Found by the hash its name had when it was added; the slots after it that would then be
// out of reach move back, so that no free slot lies between a name's home and its slot.
void TComponent::RemoveFromIndex(const TComponent* component) {
    if (!FNameIndexCount) return;
    if (Destroying()) {
        // An owner being destroyed frees what it owns: keeping the index for the rest of the
        // teardown would visit a slot anywhere in it for each. Look-ups walk the list instead.
        FNameIndex.reset();
        FNameIndexCapacity = FNameIndexCount = 0;
        FNameIndexDropped = true;
        return;
    }
    const uint32_t mask = FNameIndexCapacity - 1;
    uint32_t hole = static_cast<uint32_t>(component->FNameHash) & mask;
    while (FNameIndex[hole].Component != component) {
        if (!FNameIndex[hole].Component) return;
        hole = (hole + 1) & mask;
    }
    for (uint32_t i = (hole + 1) & mask; FNameIndex[i].Component; i = (i + 1) & mask) {
        const uint32_t home = static_cast<uint32_t>(FNameIndex[i].Hash) & mask;
        // Movable when its home does not lie cyclically in (hole, i].
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            FNameIndex[hole] = FNameIndex[i];
            hole = i;
        }
    }
    FNameIndex[hole] = {};
    if (--FNameIndexCount == 0) {
        FNameIndex.reset();
        FNameIndexCapacity = 0;
    } else if (FNameIndexCapacity > SmallestIndex && size_t{FNameIndexCount} * 8 < FNameIndexCapacity) {
        RebuildIndex(FNameIndexCapacity / 2);
    }
}

void TComponent::SetName(const std::string& name) {
    if (name == FName) return;
    if (!name.empty() && !IsValidName(name)) {
        if (name.size() > MaxNameLength)
            throw EComponentError("a component name may have at most " + std::to_string(MaxNameLength) +
                                  " characters; this one has " + std::to_string(name.size()));
        throw EComponentError("'" + name + "' is not a valid component name");
    }
    const uint64_t hash = name.empty() ? 0 : NameHash(name);
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindIndexed(name, hash);
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
        // Grown now, so that once the name has changed the index takes it without failing.
        FOwner->ReserveIndex(size_t{FOwner->FNameIndexCount} + 1);
    }
    SetNameValue(name);
    // SetNameValue may keep another name, and what it calls may have renamed or moved this
    // component meanwhile; the index holds it under FNameHash until here.
    const uint64_t newHash = FName.empty() ? 0 : FName == name ? hash : NameHash(FName);
    if (newHash == FNameHash) return;  // the same name in another case keeps its slot
    if (FOwner && FNameHash) FOwner->RemoveFromIndex(this);
    FNameHash = newHash;
    if (FOwner && FNameHash) FOwner->AddToIndex(this);
}

void TComponent::SetHearsSiblingRemovals(bool hears) {
    if (hears == FHearsSiblings) return;
    FHearsSiblings = hears;
    if (!FOwner) return;
    if (hears) FOwner->FSiblingListeners.push_back(this);
    else EraseLast(FOwner->FSiblingListeners, this);
}

void TComponent::SetDesigning(bool designing) {
    if (designing) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
    for (size_t i = 0; i < FComponents.size(); ++i)
        if (TComponent* c = FComponents[i]) c->SetDesigning(designing);
}

void TComponent::SetLoading(bool loading) {
    if (loading) FComponentState.Include(csLoading);
    else FComponentState.Exclude(csLoading);
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    if (!component->FName.empty()) {
        TComponent* other = FindComponent(component->FName);
        if (other) throw EComponentError("A component named " + component->FName + " already exists");
    }
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    component->FOwnerSlot = static_cast<uint32_t>(FComponents.size());
    FComponents.push_back(component);
    ++FComponentsChanges;
    if (component->FNameHash) AddToIndex(component);
    if (component->FHearsSiblings) FSiblingListeners.push_back(component);
    component->FOwner = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    size_t slot = component->FOwnerSlot;
    if (slot >= FComponents.size() || FComponents[slot] != component)  // never expected; look it up
        slot = static_cast<size_t>(std::find(FComponents.begin(), FComponents.end(), component) - FComponents.begin());
    if (slot >= FComponents.size()) {
    } else if (slot + 1 == FComponents.size()) {
        FComponents.pop_back();
        while (!FComponents.empty() && !FComponents.back()) {
            FComponents.pop_back();
            --FComponentHoles;
        }
    } else {
        FComponents[slot] = nullptr;
        // Closed once holes make up half the list, so the list stays within twice its size;
        // an owner being destroyed is emptying it anyway, and closing it would touch each
        // component still there (its position) for nothing.
        if (++FComponentHoles > FComponents.size() / 2 && !Destroying()) CompactComponents();
    }
    if (component->FHearsSiblings) EraseLast(FSiblingListeners, component);
    if (component->FNameHash) RemoveFromIndex(component);
    ++FComponentsChanges;
    component->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (!Contains(component->FFreeNotifies, this)) component->FFreeNotifies.push_back(this);
    if (!Contains(FFreeNotifies, component)) FFreeNotifies.push_back(component);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    Erase(component->FFreeNotifies, this);
    Erase(FFreeNotifies, component);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove) Erase(FFreeNotifies, component);
}

void TComponent::BeforeDestruction() {
    if (FDestructionStarted) return;
    FDestructionStarted = true;
    FComponentState.Include(csDestroying);
    NotifyRemoval();
    // Guards empty only now, so that those told of the removal can still compare with them.
    FGuardsEmptied = true;
    EmptyGuards();
}

void TComponent::EmptyGuards() {
    for (TGuardLink* link = FGuards; link;) {
        TGuardLink* next = link->FNext;
        link->FTarget = nullptr;
        link->FPrev = link->FNext = nullptr;
        link = next;
    }
    FGuards = nullptr;
}

void TComponent::NotifyRemoval() {
    // Listeners may destroy other components while they are told, so each one is checked
    // against the live lists just before it is called.
    const TSnapshot listeners(FFreeNotifies);
    for (TComponent* listener : listeners) {
        if (!Contains(FFreeNotifies, listener)) continue;
        Erase(FFreeNotifies, listener);
        Erase(listener->FFreeNotifies, this);
        if (!listener->Destroying()) listener->Notification(this, opRemove);
    }
    if (TComponent* owner = FOwner) {
        if (!owner->Destroying()) owner->Notification(this, opRemove);
        // Only the siblings that hear of removals are told, in the order they joined; only once
        // a listener has changed the owner's list is each looked up in it before it is told.
        const TSnapshot siblings(owner->FSiblingListeners);
        const uint64_t changes = owner->FComponentsChanges;
        for (TComponent* sibling : siblings) {
            if (sibling == this) continue;
            if (owner->FComponentsChanges != changes && !Contains(owner->FSiblingListeners, sibling)) continue;
            if (!sibling->Destroying()) sibling->Notification(this, opRemove);
        }
        owner->RemoveComponent(this);
    }
}

}  // namespace vcl
