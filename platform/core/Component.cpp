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
    if (FBooks) {
        std::vector<TComponent*>& components = FBooks->Components;
        while (!components.empty()) {
            TComponent* owned = components.back();
            if (!owned) {
                components.pop_back();
                --FBooks->ComponentHoles;
                continue;
            }
            delete owned;  // its BeforeDestruction takes it out of the list
            if (!components.empty() && components.back() == owned) components.pop_back();
        }
        for (TComponent* other : FBooks->FreeNotifies)
            if (other->FBooks) Erase(other->FBooks->FreeNotifies, this);
    }
    EmptyGuards();  // none can be left after the announcement; kept safe all the same
}

TComponent::TBooks& TComponent::Books() {
    if (!FBooks) FBooks = std::make_unique<TBooks>();
    return *FBooks;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    if (FBooks->ComponentHoles) CompactComponents();
    return FBooks->Components[static_cast<size_t>(index)];
}

void TComponent::CompactComponents() const {
    std::vector<TComponent*>& components = FBooks->Components;
    uint32_t slot = 0;
    for (TComponent* c : components)
        if (c) {
            c->FOwnerSlot = slot;
            components[slot++] = c;
        }
    components.resize(slot);
    FBooks->ComponentHoles = 0;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty() || !FBooks || (!FBooks->NameIndexCount && !FBooks->NameIndexDropped)) return nullptr;
    return FindIndexed(name, NameHash(name));
}

TComponent* TComponent::FindIndexed(std::string_view name, uint64_t hash) const {
    if (!FBooks) return nullptr;
    const TBooks& books = *FBooks;
    if (books.NameIndexDropped) {
        for (const TComponent* c : books.Components)
            if (c && c->FNameHash == hash && SameAscii(c->FName, name)) return const_cast<TComponent*>(c);
        return nullptr;
    }
    if (!books.NameIndexCount) return nullptr;
    const uint32_t mask = books.NameIndexCapacity - 1;
    for (uint32_t i = static_cast<uint32_t>(hash) & mask;; i = (i + 1) & mask) {
        const TNameSlot& slot = books.NameIndex[i];
        if (!slot.Component) return nullptr;
        if (slot.Hash == hash && SameAscii(slot.Component->FName, name)) return slot.Component;
    }
}

// Room for `count` names without growing, so that adding them cannot fail.
void TComponent::ReserveIndex(size_t count) {
    const TBooks& books = Books();
    if (books.NameIndexDropped || count * 4 <= size_t{books.NameIndexCapacity} * 3) return;
    size_t capacity = books.NameIndexCapacity ? books.NameIndexCapacity : SmallestIndex;
    while (count * 4 > capacity * 3) capacity *= 2;
    RebuildIndex(capacity);
}

void TComponent::RebuildIndex(size_t capacity) {
    TBooks& books = Books();
    auto table = std::make_unique<TNameSlot[]>(capacity);
    const uint32_t mask = static_cast<uint32_t>(capacity - 1);
    for (uint32_t k = 0; k < books.NameIndexCapacity; ++k) {
        const TNameSlot& slot = books.NameIndex[k];
        if (!slot.Component) continue;
        uint32_t i = static_cast<uint32_t>(slot.Hash) & mask;
        while (table[i].Component) i = (i + 1) & mask;
        table[i] = slot;
    }
    books.NameIndex = std::move(table);
    books.NameIndexCapacity = static_cast<uint32_t>(capacity);
}

// The component's name must be free among this one's components.
void TComponent::AddToIndex(TComponent* component) {
    TBooks& books = Books();
    if (books.NameIndexDropped) return;
    ReserveIndex(size_t{books.NameIndexCount} + 1);
    const uint32_t mask = books.NameIndexCapacity - 1;
    uint32_t i = static_cast<uint32_t>(component->FNameHash) & mask;
    while (books.NameIndex[i].Component) i = (i + 1) & mask;
    books.NameIndex[i] = {component->FNameHash, component};
    ++books.NameIndexCount;
}

// Found by the hash its name had when it was added; the slots after it that would then be
// out of reach move back, so that no free slot lies between a name's home and its slot.
void TComponent::RemoveFromIndex(const TComponent* component) {
    if (!FBooks || !FBooks->NameIndexCount) return;
    TBooks& books = *FBooks;
    if (Destroying()) {
        // An owner being destroyed frees what it owns: keeping the index for the rest of the
        // teardown would visit a slot anywhere in it for each. Look-ups walk the list instead.
        books.NameIndex.reset();
        books.NameIndexCapacity = books.NameIndexCount = 0;
        books.NameIndexDropped = true;
        return;
    }
    const uint32_t mask = books.NameIndexCapacity - 1;
    uint32_t hole = static_cast<uint32_t>(component->FNameHash) & mask;
    while (books.NameIndex[hole].Component != component) {
        if (!books.NameIndex[hole].Component) return;
        hole = (hole + 1) & mask;
    }
    for (uint32_t i = (hole + 1) & mask; books.NameIndex[i].Component; i = (i + 1) & mask) {
        const uint32_t home = static_cast<uint32_t>(books.NameIndex[i].Hash) & mask;
        // Movable when its home does not lie cyclically in (hole, i].
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            books.NameIndex[hole] = books.NameIndex[i];
            hole = i;
        }
    }
    books.NameIndex[hole] = {};
    if (--books.NameIndexCount == 0) {
        books.NameIndex.reset();
        books.NameIndexCapacity = 0;
    } else if (books.NameIndexCapacity > SmallestIndex && size_t{books.NameIndexCount} * 8 < books.NameIndexCapacity) {
        RebuildIndex(books.NameIndexCapacity / 2);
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
        FOwner->ReserveIndex(size_t{FOwner->Books().NameIndexCount} + 1);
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
    if (hears) FOwner->Books().SiblingListeners.push_back(this);
    else EraseLast(FOwner->Books().SiblingListeners, this);
}

void TComponent::SetDesigning(bool designing) {
    if (designing) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
    if (!FBooks) return;
    for (size_t i = 0; i < FBooks->Components.size(); ++i)
        if (TComponent* c = FBooks->Components[i]) c->SetDesigning(designing);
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
    TBooks& books = Books();
    component->FOwnerSlot = static_cast<uint32_t>(books.Components.size());
    books.Components.push_back(component);
    ++books.ComponentsChanges;
    if (component->FNameHash) AddToIndex(component);
    if (component->FHearsSiblings) books.SiblingListeners.push_back(component);
    component->FOwner = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this || !FBooks) return;
    TBooks& books = *FBooks;
    std::vector<TComponent*>& components = books.Components;
    size_t slot = component->FOwnerSlot;
    if (slot >= components.size() || components[slot] != component)  // never expected; look it up
        slot = static_cast<size_t>(std::find(components.begin(), components.end(), component) - components.begin());
    if (slot >= components.size()) {
    } else if (slot + 1 == components.size()) {
        components.pop_back();
        while (!components.empty() && !components.back()) {
            components.pop_back();
            --books.ComponentHoles;
        }
    } else {
        components[slot] = nullptr;
        // Closed once holes make up half the list, so the list stays within twice its size;
        // an owner being destroyed is emptying it anyway, and closing it would touch each
        // component still there (its position) for nothing.
        if (++books.ComponentHoles > components.size() / 2 && !Destroying()) CompactComponents();
    }
    if (component->FHearsSiblings) EraseLast(books.SiblingListeners, component);
    if (component->FNameHash) RemoveFromIndex(component);
    ++books.ComponentsChanges;
    component->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    std::vector<TComponent*>& theirs = component->Books().FreeNotifies;
    if (!Contains(theirs, this)) theirs.push_back(this);
    std::vector<TComponent*>& mine = Books().FreeNotifies;
    if (!Contains(mine, component)) mine.push_back(component);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    if (component->FBooks) Erase(component->FBooks->FreeNotifies, this);
    if (FBooks) Erase(FBooks->FreeNotifies, component);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && FBooks) Erase(FBooks->FreeNotifies, component);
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
    if (FBooks && !FBooks->FreeNotifies.empty()) {
        std::vector<TComponent*>& mine = FBooks->FreeNotifies;
        const TSnapshot listeners(mine);
        for (TComponent* listener : listeners) {
            if (!Contains(mine, listener)) continue;
            Erase(mine, listener);
            if (listener->FBooks) Erase(listener->FBooks->FreeNotifies, this);
            if (!listener->Destroying()) listener->Notification(this, opRemove);
        }
    }
    if (TComponent* owner = FOwner) {
        if (!owner->Destroying()) owner->Notification(this, opRemove);
        // Only the siblings that hear of removals are told, in the order they joined; only once
        // a listener has changed the owner's list is each looked up in it before it is told.
        const TBooks& books = owner->Books();
        const TSnapshot siblings(books.SiblingListeners);
        const uint64_t changes = books.ComponentsChanges;
        for (TComponent* sibling : siblings) {
            if (sibling == this) continue;
            if (books.ComponentsChanges != changes && !Contains(books.SiblingListeners, sibling)) continue;
            if (!sibling->Destroying()) sibling->Notification(this, opRemove);
        }
        owner->RemoveComponent(this);
    }
}

}  // namespace vcl
