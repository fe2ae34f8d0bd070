#pragma once
// The component editors of the bar, its groups and its buttons: the verbs a designer offers
// in the context menu of a selected component.

#include "platform/DesignIntf.h"

namespace ombrel {

// "Add Group".
class TOmbrelEditor : public vcl::TComponentEditor {
public:
    using vcl::TComponentEditor::TComponentEditor;
    void ExecuteVerb(int index) override;
    std::string GetVerb(int index) override;
    int GetVerbCount() override;
};

// "Select Group", "Add Group", "Add Button".
class TOmbrelGroupEditor : public vcl::TComponentEditor {
public:
    using vcl::TComponentEditor::TComponentEditor;
    void ExecuteVerb(int index) override;
    std::string GetVerb(int index) override;
    int GetVerbCount() override;
};

// "Add Group", "Add Button".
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
