#include <algorithm>
#include <fstream>
#include <set>

#include "ombrel/platform/core/Component.h"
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

[[noreturn]] void CannotStore(TComponent& component, const TPropInfo& p, const std::string& why) {
    throw EComponentError("cannot store " + p.Name + " of " +
                          (component.Name().empty() ? std::string(component.ClassName()) : component.Name()) + ": " +
                          why);
}

// What the parser would refuse is refused here, before a file is written that cannot be read.
void CheckLimits(TComponent& component, const TPropInfo& p, const TValue& v) {
    if (v.Kind == TValue::TKind::String && v.Text.size() > TFormLimits::MaxString)
        CannotStore(component, p, "the text is longer than a form file holds (" + std::to_string(TFormLimits::MaxString) +
                                      " bytes)");
    if (v.Kind == TValue::TKind::Binary && v.Text.size() > TFormLimits::MaxBinary)
        CannotStore(component, p, "the data is longer than a form file holds (" + std::to_string(TFormLimits::MaxBinary) +
                                      " bytes)");
}

// The stored properties of a component, by the rules of its class description: the stored
// predicate first, then the declared default; texts only when not empty (or declared to be
// stored empty too), references only when set (by name), events only when a named handler is
// assigned. Every value is in its codec's written form.
std::vector<TFormProperty> StoredProperties(TComponent& component, TComponentClass cls) {
    std::vector<TFormProperty> out;
    for (const TPropInfo* p : cls->AllProperties()) {
        if (p->Stored && !p->Stored(component)) continue;
        TFormProperty written;
        written.Name = p->Name;
        try {
            std::optional<TValue> value;
            switch (p->Kind) {
                case TPropKind::Reference: value = EncodeReference(p->GetRef(component)); break;
                case TPropKind::Event: value = EncodeEvent(p->GetEvent(component)); break;
                default:
                    value = p->Get(component);
                    if (p->Default && *value == *p->Default) value.reset();
                    else if (p->Kind == TPropKind::String && value->Text.empty() && !p->StoredWhenEmpty) value.reset();
            }
            if (!value) continue;
            written.Value = std::move(*value);
        } catch (const EPropertyValue& error) {
            CannotStore(component, *p, error.what());
        }
        CheckLimits(component, *p, written.Value);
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

    // Only what the root owns is stored; parts that components make for themselves have no
    // owner, and components of other forms are referred to, not stored.
    std::vector<TComponent*> Children(TComponent& component, TComponentClass cls) {
        std::vector<TComponent*> out;
        for (TComponent* child : cls->StoredChildren(component))
            if (child->Owner() == &FRoot) out.push_back(child);
        return out;
    }

    // The root holds first the components it owns that stand on their own (image lists,
    // menus; a control without a parent), then its stored children (its child controls).
    // What stands in a container is stored there, or nowhere when the root does not own it.
    std::vector<TComponent*> RootChildren(TComponentClass cls) {
        std::set<TComponent*> inside;
        std::vector<TComponent*> owned;
        for (int i = 0; i < FRoot.ComponentCount(); ++i) owned.push_back(FRoot.Components(i));
        for (TComponent* c : owned)
            if (TComponentClass cc = ClassOf(*c))
                for (TComponent* nested : Children(*c, cc)) inside.insert(nested);
        std::vector<TComponent*> out;
        for (TComponent* c : owned)
            if (!inside.count(c) && !StandsInAContainer(*c)) out.push_back(c);
        for (TComponent* child : Children(FRoot, cls))
            if (std::find(out.begin(), out.end(), child) == out.end()) out.push_back(child);
        return out;
    }

    // By its class's placement property (a control's HasParent); none: it stands on its own.
    static bool StandsInAContainer(TComponent& c) {
        TComponentClass cls = ClassOf(c);
        if (!cls) return false;
        for (const TPropInfo* p : cls->AllProperties())
            if (p->Placement && p->Number && p->Get) return p->Number->Decode(p->Get(c), p->Name) != 0;
        return false;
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
