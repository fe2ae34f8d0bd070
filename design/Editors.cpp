#include "design/Editors.h"

namespace ombrel {

void TOmbrelEditor::ExecuteVerb(int) {}
std::string TOmbrelEditor::GetVerb(int) { return {}; }
int TOmbrelEditor::GetVerbCount() { return 0; }
void TOmbrelGroupEditor::ExecuteVerb(int) {}
std::string TOmbrelGroupEditor::GetVerb(int) { return {}; }
int TOmbrelGroupEditor::GetVerbCount() { return 0; }
void TOmbrelButtonEditor::ExecuteVerb(int) {}
std::string TOmbrelButtonEditor::GetVerb(int) { return {}; }
int TOmbrelButtonEditor::GetVerbCount() { return 0; }

const vcl::TComponentEditorClass* OmbrelEditorClass() {
    static const auto cls = vcl::EditorClass<TOmbrelEditor>("TOmbrelEditor");
    return &cls;
}
const vcl::TComponentEditorClass* OmbrelGroupEditorClass() {
    static const auto cls = vcl::EditorClass<TOmbrelGroupEditor>("TOmbrelGroupEditor");
    return &cls;
}
const vcl::TComponentEditorClass* OmbrelButtonEditorClass() {
    static const auto cls = vcl::EditorClass<TOmbrelButtonEditor>("TOmbrelButtonEditor");
    return &cls;
}

}  // namespace ombrel
