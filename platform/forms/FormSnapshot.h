#pragma once
// What a form file read may change of a form, taken before the read and put back after a
// failed one: every published property of the root and of each component it owns, in the
// written form its codec gives (so a value reads back exactly as it was, whatever it is), and
// the root's name. Only what differs is set again, the root first, then its components in
// owned order, so that a container's layout and its children's own bounds end as they were.

#include <string>
#include <vector>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/properties/Published.h"

namespace vcl {

class TFormSnapshot {
public:
    explicit TFormSnapshot(TComponent& root);
    // Setters that refuse a value they held a moment ago leave that property as it is.
    void Restore();

private:
    struct TEntry {
        TGuard<TComponent> Component;
        const TPropInfo* Info;
        TValue Value;                // simple kinds
        TComponent* Ref = nullptr;   // references: the target, compared only
        TGuard<TComponent> RefAlive;
        TNotifyEvent Handler;        // events
    };

    void Take(TComponent& component, bool isRoot);
    // Sets again what differs; true when anything did.
    bool Put(const TEntry& entry);

    TComponent& FRoot;
    std::string FRootName;
    std::vector<TEntry> FEntries;
};

}  // namespace vcl
