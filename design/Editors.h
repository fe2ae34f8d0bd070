#pragma once
// The component editors of the bar, its groups and its buttons: the verbs a designer offers
// in the context menu of a selected component.
//
// A creating verb asks the editor's designer to create the new control with the selected
// control as its requested parent and the default bounds (-1), moves it into its container
// where the verb says so, and sets its caption to the name the designer gave it, once: a
// later renaming leaves the caption alone. New groups and buttons always join the end of
// their container's list, whichever group or button was selected. The designer reference is
// held only while the verb runs and is released also when a step throws; the editors catch
// nothing.
//
// Indexes without a verb give no text (an empty string) and do nothing: no designer is
// fetched. An editor whose component is not of its class does nothing either.
//
// On a tree that is not a bar of groups of buttons: where the container a verb moves its new
// control to is missing (a group or button without a parent control, a button whose parent
// has none), the new control is left without a parent control, still owned by the form;
// "Select Group" on a group outside any bar does nothing.

#include "ombrel/platform/design/DesignIntf.h"

namespace ombrel {

// 0 "Add Group": a new group, created in the bar.
class TOmbrelEditor : public vcl::TComponentEditor {
public:
    using vcl::TComponentEditor::TComponentEditor;
    void ExecuteVerb(int index) override;
    std::string GetVerb(int index) override;
    int GetVerbCount() override;
};

// 0 "Select Group": the group's bar (Bar(), not the parent control) expands the group, with
//   the switch animation when it was collapsed. Fetches no designer.
// 1 "Add Group": a new group, created in the selected group, then moved to its parent.
// 2 "Add Button": a new button, created in the selected group.
class TOmbrelGroupEditor : public vcl::TComponentEditor {
public:
    using vcl::TComponentEditor::TComponentEditor;
    void ExecuteVerb(int index) override;
    std::string GetVerb(int index) override;
    int GetVerbCount() override;
};

// 0 "Add Group": a new group, created for the selected button (a designer puts it into the
//   nearest container, the button's group), then moved to the parent of the button's parent.
// 1 "Add Button": a new button, created for the selected button, then moved to its parent.
class TOmbrelButtonEditor : public vcl::TComponentEditor {
public:
    using vcl::TComponentEditor::TComponentEditor;
    void ExecuteVerb(int index) override;
    std::string GetVerb(int index) override;
    int GetVerbCount() override;
};

const vcl::TComponentEditorClass* OmbrelEditorClass();
const vcl::TComponentEditorClass* OmbrelGroupEditorClass();
const vcl::TComponentEditorClass* OmbrelButtonEditorClass();

}  // namespace ombrel
