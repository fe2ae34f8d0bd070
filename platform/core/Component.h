#pragma once
// TComponent: the root of the class library's object model: an owner that frees what it owns,
// a name unique among its owner's components, and the opRemove notification that keeps
// references from dangling.

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ombrel/platform/core/Types.h"

namespace vcl {

class EComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TComponent;
struct TClassInfo;

// The part of a guard that its component knows: the live guards of a component form a list
// through it, which the component empties when its destruction has been announced. A guard
// thus costs no allocation and keeps nothing alive after its component.
class TGuardLink {
public:
    TGuardLink(const TGuardLink&) = delete;
    TGuardLink& operator=(const TGuardLink&) = delete;

protected:
    TGuardLink() = default;
    ~TGuardLink() { Unlink(); }
    // Joins the guards of `component`; stays empty for none, and for a component whose
    // destruction has been announced.
    void Link(TComponent* component);
    void Unlink();
    TComponent* Target() const { return FTarget; }

private:
    friend class TComponent;
    TComponent* FTarget = nullptr;  // while linked; emptied with the component's guards
    TGuardLink* FPrev = nullptr;
    TGuardLink* FNext = nullptr;
};

// A weak reference that empties when the component's destruction has been announced (its
// opRemove notifications sent) and before any of its destructors run; QPointer, by contrast,
// is cleared only in ~QObject, after the widget's children are gone.
template <class T>
class TGuard : private TGuardLink {
public:
    TGuard() = default;
    explicit TGuard(T* component);
    TGuard(const TGuard& other) : TGuardLink() { Take(other); }
    TGuard& operator=(const TGuard& other) {
        if (this != &other) Take(other);
        return *this;
    }
    ~TGuard() = default;
    T* Get() const { return Target() ? FComponent : nullptr; }
    explicit operator bool() const { return Target() != nullptr; }
    T* operator->() const { return Get(); }

private:
    void Take(const TGuard& other) {
        Unlink();
        FComponent = other.FComponent;
        Link(other.Target());
    }

    T* FComponent = nullptr;
};

class TComponent {
public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Components live on the heap. Every delete, also Qt's delete of a widget, comes through
    // here, so BeforeDestruction runs while the object is still whole: listeners that are told
    // of the destruction can still ask what it is.
    void operator delete(TComponent* component, std::destroying_delete_t);

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const {
        return FBooks ? static_cast<int>(FBooks->Components.size() - FBooks->ComponentHoles) : 0;
    }
    TComponent* Components(int index) const;
    // By name, without regard to ASCII case; an index keeps it constant-time.
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return FName; }
    // Throws EComponentError when the name breaks the name rule (ComponentName.h: an ASCII
    // identifier of at most 255 characters) or another component of the same owner has it
    // (names compare without regard to ASCII case). An empty name is allowed.
    void SetName(const std::string& name);
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    bool Destroying() const { return FComponentState.Contains(csDestroying); }
    // Sets or clears csDesigning on this component and on everything it owns.
    void SetDesigning(bool designing);
    // csLoading: set while a form file builds the component; containers hold their layout
    // until Loaded, which the reader calls once the whole tree stands and csLoading is clear.
    void SetLoading(bool loading);
    bool Loading() const { return FComponentState.Contains(csLoading); }
    virtual void Loaded() {}

    // Owned components are inserted at the end; the owner is told with opInsert.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Asks to be told (opRemove) when `component` is destroyed, whoever owns it.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // The class name of the most derived class ("TComponent" here).
    virtual const char* ClassName() const { return "TComponent"; }
    // The description of the most derived described class (its published properties, its
    // constructor); nullptr for a class without one.
    virtual const TClassInfo* ClassType() const;

protected:
    // Called for opInsert when a component joins this one's owned list, and for opRemove when
    // a component this one owns, shares an owner with, or asked to hear of is being destroyed.
    virtual void Notification(TComponent* component, TOperation operation);
    // Runs once at the start of destruction, before the destructors: marks csDestroying,
    // tells the owner, its other components and free-notification listeners, then empties
    // the guards (a guard taken while they are told holds until then). Overrides call the
    // inherited one last. A component destroyed without delete (on the stack, a member) runs
    // it from the layer's destructors, after its own class's destructor: listeners then no
    // longer see its class, so components that others refer to belong on the heap.
    virtual void BeforeDestruction();
    virtual void SetNameValue(const std::string& name) { FName = name; }
    // Whether this component hears (opRemove) of the destruction of the other components of
    // its owner; on by default. Classes whose Notification has no use for it turn it off, so
    // that an owner of many of them destroys each in constant time. FreeNotification is heard
    // either way.
    void SetHearsSiblingRemovals(bool hears);

private:
    friend class TGuardLink;
    friend class TControl;
    friend class TWinControl;

    void NotifyRemoval();
    void EmptyGuards();
    // The body of every destroying delete: announce, destroy, free the whole object.
    static void Destroy(TComponent* component, void* whole);

    void CompactComponents() const;

    // The name index: open addressing over the owned components that have a name, each slot
    // holding the component and the hash of its name, so that a look-up builds no key and a
    // miss reads no component. Names compare without regard to ASCII case.
    struct TNameSlot {
        uint64_t Hash = 0;
        TComponent* Component = nullptr;  // nullptr: free
    };
    TComponent* FindIndexed(std::string_view name, uint64_t hash) const;
    void ReserveIndex(size_t count);
    void AddToIndex(TComponent* component);
    void RemoveFromIndex(const TComponent* component);
    void RebuildIndex(size_t capacity);

    // What an owner and a listener keep, made when the component first owns another or takes
    // part in a free notification: most components (a form's buttons) are neither, and stay
    // small. Once made they stay until the component goes.
    struct TBooks {
        // In order of insertion. A component that leaves from anywhere but the end leaves a
        // hole (nullptr), closed when the list is next read by index or once holes are half
        // of it, so that components freed in any order leave in constant time.
        std::vector<TComponent*> Components;
        uint32_t ComponentHoles = 0;
        uint64_t ComponentsChanges = 0;  // counts insertions into and removals from Components
        std::unique_ptr<TNameSlot[]> NameIndex;  // a power of two long, at most three quarters full
        uint32_t NameIndexCapacity = 0;
        uint32_t NameIndexCount = 0;
        bool NameIndexDropped = false;  // being destroyed: names are looked for in Components
        std::vector<TComponent*> SiblingListeners;  // owned components that hear of each other's removal
        std::vector<TComponent*> FreeNotifies;
    };
    TBooks& Books();

    TComponent* FOwner = nullptr;
    // Beside the owner, so that a rename reads and writes few cache lines of the component.
    std::string FName;
    // The hash of FName, 0 for no name; the owner's index holds this component under it.
    uint64_t FNameHash = 0;
    mutable std::unique_ptr<TBooks> FBooks;
    uint32_t FOwnerSlot = 0;  // this component's position in its owner's Components
    bool FHearsSiblings = true;
    intptr_t FTag = 0;
    TComponentState FComponentState;
    bool FDestructionStarted = false;
    bool FGuardsEmptied = false;  // the destruction has been announced: guards taken now are empty
    TGuardLink* FGuards = nullptr;  // the live guards, last taken first
};

// A guard on the stack is linked into its component's list and unlinked by its destructor;
// GCC cannot see the second half and warns of the first.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
inline void TGuardLink::Link(TComponent* component) {
    if (!component || component->FGuardsEmptied) return;
    FTarget = component;
    FNext = component->FGuards;
    if (FNext) FNext->FPrev = this;
    component->FGuards = this;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

inline void TGuardLink::Unlink() {
    if (!FTarget) return;
    if (FPrev) FPrev->FNext = FNext;
    else FTarget->FGuards = FNext;
    if (FNext) FNext->FPrev = FPrev;
    FTarget = nullptr;
    FPrev = FNext = nullptr;
}

template <class T>
TGuard<T>::TGuard(T* component) : FComponent(component) {
    Link(component);
}

}  // namespace vcl
