#include "ombrel/design/Editors.h"

#include <array>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/Published.h"

namespace ombrel {

using namespace vcl;

namespace {

template <size_t N>
std::string VerbText(const std::array<const char*, N>& verbs, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return {};
    return verbs[static_cast<size_t>(index)];
}

// Where a creating verb moves its new control, found from the selected control once the
// designer has created it.
using TMoveTo = TWinControl* (*)(TControl* selected);
TWinControl* ParentOf(TControl* selected) { return selected->Parent(); }
TWinControl* GrandParentOf(TControl* selected) {
    TWinControl* parent = selected->Parent();
    return parent ? parent->Parent() : nullptr;
}

// The four steps of every creating verb: fetch the designer, have it create a T as a child
// of the selected control, move it (unless moveTo is null), caption it with its name. The
// designer reference goes with `designer`, so it is released however the steps end.
//
// A container that is missing (a selected control without the parent the verb moves to)
// leaves the new control without a parent control, as SetParent(nullptr) does. Nothing
// happens without a designer, and nothing after the creation when the designer gives back
// no T.
template <class T>
void AddMember(const TComponentEditor& editor, TComponentClass cls, TControl* selected, TMoveTo moveTo) {
    TGuard<TControl> selectedAlive(selected);
    TInterfacePtr<IFormDesigner> designer = editor.GetDesigner();
    if (!designer) return;
    TComponent* made = designer->CreateComponent(cls, selected, KeepBound, KeepBound, KeepBound, KeepBound);
    auto* created = dynamic_cast<T*>(made);
    if (!created) return;
    TGuard<T> alive(created);
    if (moveTo && selectedAlive) created->SetParent(moveTo(selected));
    if (alive) created->SetCaption(created->Name());
}

const std::array<const char*, 1> BarVerbs = {"Add Group"};
const std::array<const char*, 3> GroupVerbs = {"Select Group", "Add Group", "Add Button"};
const std::array<const char*, 2> ButtonVerbs = {"Add Group", "Add Button"};

}  // namespace

// ---- TOmbrelEditor -------------------------------------------------------------------------

void TOmbrelEditor::ExecuteVerb(int index) {
    auto* bar = dynamic_cast<TOmbrel*>(Component());
    if (!bar) return;
    if (index == 0) AddMember<TOmbrelGroup>(*this, OmbrelGroupClass(), bar, nullptr);
}

std::string TOmbrelEditor::GetVerb(int index) { return VerbText(BarVerbs, index); }
int TOmbrelEditor::GetVerbCount() { return static_cast<int>(BarVerbs.size()); }

// ---- TOmbrelGroupEditor --------------------------------------------------------------------

void TOmbrelGroupEditor::ExecuteVerb(int index) {
    auto* group = dynamic_cast<TOmbrelGroup*>(Component());
    if (!group) return;
    switch (index) {
        case 0:
            // The bar the group is listed in, not its parent control; a group outside any bar
            // has none to expand it in, and the verb does nothing.
            if (TOmbrel* bar = group->Bar()) bar->SetActive(group);
            break;
        case 1: AddMember<TOmbrelGroup>(*this, OmbrelGroupClass(), group, ParentOf); break;
        case 2: AddMember<TOmbrelButton>(*this, OmbrelButtonClass(), group, nullptr); break;
        default: break;
    }
}

std::string TOmbrelGroupEditor::GetVerb(int index) { return VerbText(GroupVerbs, index); }
int TOmbrelGroupEditor::GetVerbCount() { return static_cast<int>(GroupVerbs.size()); }

// ---- TOmbrelButtonEditor -------------------------------------------------------------------

void TOmbrelButtonEditor::ExecuteVerb(int index) {
    auto* button = dynamic_cast<TOmbrelButton*>(Component());
    if (!button) return;
    switch (index) {
        case 0: AddMember<TOmbrelGroup>(*this, OmbrelGroupClass(), button, GrandParentOf); break;
        case 1: AddMember<TOmbrelButton>(*this, OmbrelButtonClass(), button, ParentOf); break;
        default: break;
    }
}

std::string TOmbrelButtonEditor::GetVerb(int index) { return VerbText(ButtonVerbs, index); }
int TOmbrelButtonEditor::GetVerbCount() { return static_cast<int>(ButtonVerbs.size()); }

const TComponentEditorClass* OmbrelEditorClass() {
    static const auto cls = EditorClass<TOmbrelEditor>("TOmbrelEditor");
    return &cls;
}
const TComponentEditorClass* OmbrelGroupEditorClass() {
    static const auto cls = EditorClass<TOmbrelGroupEditor>("TOmbrelGroupEditor");
    return &cls;
}
const TComponentEditorClass* OmbrelButtonEditorClass() {
    static const auto cls = EditorClass<TOmbrelButtonEditor>("TOmbrelButtonEditor");
    return &cls;
}

}  // namespace ombrel
