#include "ombrel/platform/forms/FormSnapshot.h"

namespace vcl {

TFormSnapshot::TFormSnapshot(TComponent& root) : FRoot(root), FRootName(root.Name()) {
    Take(root, true);
    for (int i = 0; i < root.ComponentCount(); ++i) Take(*root.Components(i), false);
}

void TFormSnapshot::Take(TComponent& component, bool isRoot) {
    TComponentClass cls = ClassOf(component);
    if (!cls) return;
    for (const TPropInfo* p : cls->AllProperties()) {
        // Where a component stands is the read's to change only for what it creates; an
        // image list's pictures are the root's alone to change.
        if (p->Placement || (p->Kind == TPropKind::Binary && !isRoot)) continue;
        TEntry entry{TGuard<TComponent>(&component), p, {}, nullptr, {}, {}};
        try {
            switch (p->Kind) {
                case TPropKind::Reference:
                    if (!p->GetRef || !p->SetRef) continue;
                    entry.Ref = p->GetRef(component);
                    entry.RefAlive = TGuard<TComponent>(entry.Ref);
                    break;
                case TPropKind::Event:
                    if (!p->GetEvent || !p->SetEvent) continue;
                    entry.Handler = p->GetEvent(component);
                    break;
                default:
                    if (!p->Get || !p->Set) continue;
                    entry.Value = p->Get(component);
            }
        } catch (const std::exception&) {
            continue;  // a value without a written form cannot have been changed by a read either
        }
        FEntries.push_back(std::move(entry));
    }
}

bool TFormSnapshot::Put(const TEntry& entry) {
    TComponent* component = entry.Component.Get();
    if (!component) return false;
    const TPropInfo& p = *entry.Info;
    try {
        switch (p.Kind) {
            case TPropKind::Reference: {
                TComponent* target = entry.RefAlive.Get();
                if (entry.Ref && !target) return false;  // the target is gone and cannot come back
                if (p.GetRef(*component) == target) return false;
                p.SetRef(*component, target);
                return true;
            }
            case TPropKind::Event:
                p.SetEvent(*component, entry.Handler);
                return false;
            default:
                if (p.Get(*component) == entry.Value) return false;
                p.Set(*component, entry.Value);
                return true;
        }
    } catch (const std::exception&) {
        return false;
    }
}

void TFormSnapshot::Restore() {
    TGuard<TComponent> rootAlive(&FRoot);
    // A second round settles what one setter undid of another (a container's layout moving
    // a child whose bounds were already back).
    for (int round = 0; round < 2; ++round) {
        bool changed = false;
        for (const TEntry& entry : FEntries) {
            if (!rootAlive) return;
            changed = Put(entry) || changed;
        }
        if (!changed) break;
    }
    try {
        if (rootAlive) FRoot.SetName(FRootName);
    } catch (const std::exception&) {
    }
}

}  // namespace vcl
