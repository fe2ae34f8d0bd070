#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/ComponentName.h"

#include <algorithm>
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

// The index key: names compare without regard to ASCII case, whatever the C locale says.
std::string NameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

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
    if (name.empty()) return nullptr;
    const auto it = FNameIndex.find(NameKey(name));
    return it == FNameIndex.end() ? nullptr : it->second;
}

void TComponent::SetName(const std::string& name) {
    if (name == FName) return;
    if (!name.empty() && !IsValidName(name)) {
        if (name.size() > MaxNameLength)
            throw EComponentError("a component name may have at most " + std::to_string(MaxNameLength) +
                                  " characters; this one has " + std::to_string(name.size()));
        throw EComponentError("'" + name + "' is not a valid component name");
    }
    std::string key = NameKey(name);
    if (FOwner && !name.empty()) {
        const auto it = FOwner->FNameIndex.find(key);
        if (it != FOwner->FNameIndex.end() && it->second != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    const std::string oldKey = NameKey(FName);
    SetNameValue(name);
    if (FOwner) {
        if (!oldKey.empty()) {
            const auto it = FOwner->FNameIndex.find(oldKey);
            if (it != FOwner->FNameIndex.end() && it->second == this) FOwner->FNameIndex.erase(it);
        }
        if (FName != name) key = NameKey(FName);  // SetNameValue kept another name
        if (!FName.empty()) FOwner->FNameIndex[std::move(key)] = this;
    }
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
    if (!component->FName.empty()) FNameIndex[NameKey(component->FName)] = component;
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
        // Closed once holes make up half the list, so the list stays within twice its size.
        if (++FComponentHoles > FComponents.size() / 2) CompactComponents();
    }
    if (component->FHearsSiblings) EraseLast(FSiblingListeners, component);
    if (!component->FName.empty()) {
        const auto it = FNameIndex.find(NameKey(component->FName));
        if (it != FNameIndex.end() && it->second == component) FNameIndex.erase(it);
    }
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
    if (!FAlive) FAlive = std::make_shared<bool>(true);
    FDestructionStarted = true;
    FComponentState.Include(csDestroying);
    NotifyRemoval();
    // Guards empty only now, so that those told of the removal can still compare with them.
    if (FAlive) *FAlive = false;
}

std::shared_ptr<bool> TComponent::AliveToken() {
    if (!FAlive) FAlive = std::make_shared<bool>(!FDestructionStarted);
    return FAlive;
}

void TComponent::NotifyRemoval() {
    // Listeners may destroy other components while they are told, so each one is checked
    // against the live lists just before it is called.
    const std::vector<TComponent*> listeners = FFreeNotifies;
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
        const std::vector<TComponent*> siblings = owner->FSiblingListeners;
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
