#include <algorithm>
#include <fstream>
#include <set>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"

namespace vcl {

namespace {

TComponentClass DescribedClass(TComponent& component) {
    TComponentClass cls = ClassOf(component);
    if (!cls || !cls->Create)
        throw EComponentError(std::string("cannot store ") + component.Name() + ": class " + component.ClassName() +
                              " has no description");
    return cls;
}

// The stored properties of a component, by the rules of its class description: the stored
// predicate first, then the declared default; texts only when not empty, references only
// when set (by name), events only when a named handler is assigned.
std::vector<TFormProperty> StoredProperties(TComponent& component, TComponentClass cls) {
    std::vector<TFormProperty> out;
    for (const TPropInfo* p : cls->AllProperties()) {
        if (p->Stored && !p->Stored(component)) continue;
        TFormProperty written;
        written.Name = p->Name;
        switch (p->Kind) {
            case TPropKind::Reference: {
                TComponent* target = p->GetRef(component);
                if (!target || target->Name().empty()) continue;
                written.Value = TValue::Identifier(target->Name());
                break;
            }
            case TPropKind::Event: {
                const TNotifyEvent handler = p->GetEvent(component);
                if (!handler || handler.Name().empty()) continue;
                written.Value = TValue::Identifier(handler.Name());
                break;
            }
            default:
                written.Value = p->Get(component);
                if (p->Default && written.Value == *p->Default) continue;
                if (p->Kind == TPropKind::String && written.Value.Text.empty()) continue;
        }
        out.push_back(std::move(written));
    }
    return out;
}

class TWriter {
public:
    explicit TWriter(TComponent& root) : FRoot(root) {}

    TFormObject Root() {
        TComponentClass cls = DescribedClass(FRoot);
        TFormObject object{FRoot.Name().empty() ? std::string("Form") : FRoot.Name(), cls->Name, {}, {}, {}, {}};
        object.Properties = StoredProperties(FRoot, cls);
        for (TComponent* child : RootChildren(cls)) object.Children.push_back(Object(*child));
        return object;
    }

private:
    TFormObject Object(TComponent& component) {
        TComponentClass cls = DescribedClass(component);
        if (component.Name().empty())
            throw EComponentError(std::string("cannot store a ") + cls->Name + " without a name");
        TFormObject object{component.Name(), cls->Name, {}, {}, {}, {}};
        object.Properties = StoredProperties(component, cls);
        for (TComponent* child : Children(component, cls)) object.Children.push_back(Object(*child));
        return object;
    }

    static std::function<std::vector<TComponent*>(TComponent&)> ChildrenRule(TComponentClass cls) {
        for (TComponentClass c = cls; c; c = c->Parent)
            if (c->Children) return c->Children;
        return {};
    }

    // Only what the root owns is stored; parts that components make for themselves have no
    // owner, and components of other forms are referred to, not stored.
    std::vector<TComponent*> Children(TComponent& component, TComponentClass cls) {
        std::vector<TComponent*> out;
        if (auto rule = ChildrenRule(cls))
            for (TComponent* child : rule(component))
                if (child->Owner() == &FRoot) out.push_back(child);
        return out;
    }

    // The root holds first the components it owns that stand on their own (image lists,
    // menus; a control without a parent), then its child controls.
    std::vector<TComponent*> RootChildren(TComponentClass cls) {
        std::set<TComponent*> inside;
        std::vector<TComponent*> pending;
        for (int i = 0; i < FRoot.ComponentCount(); ++i) pending.push_back(FRoot.Components(i));
        for (TComponent* c : pending)
            if (!dynamic_cast<TControl*>(c))
                if (TComponentClass cc = ClassOf(*c))
                    for (TComponent* nested : Children(*c, cc)) inside.insert(nested);
        std::vector<TComponent*> out;
        for (TComponent* c : pending) {
            auto* control = dynamic_cast<TControl*>(c);
            if (inside.count(c) || (control && control->Parent())) continue;
            out.push_back(c);
        }
        for (TComponent* child : Children(FRoot, cls))
            if (std::find(out.begin(), out.end(), child) == out.end()) out.push_back(child);
        return out;
    }

    TComponent& FRoot;
};

}  // namespace

std::string WriteForm(TComponent& root) { return PrintForm(TWriter(root).Root()); }

void SaveFormToFile(TComponent& root, const std::string& path) {
    const std::string text = WriteForm(root);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw EComponentError("cannot write " + path);
    out << text;
    if (!out.flush()) throw EComponentError("cannot write " + path);
}

}  // namespace vcl
