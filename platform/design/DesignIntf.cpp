/*
 * Keeps one registry of palette pages, icon-less classes and component editors, and finds the
 * editor for a component in it. The Register functions log their own name first and then store
 * what they were given, so Calls keeps the order in which a package made them. GetComponentEditor
 * reads the stored editors back and falls back to the plain TComponentEditor, whose virtual
 * methods offer no verbs.
 */
#include "ombrel/platform/design/DesignIntf.h"

namespace vcl {

TComponentEditor::TComponentEditor(TComponent* component, IFormDesigner* designer)
    : FComponent(component), FDesigner(designer) {}

TComponentEditor::~TComponentEditor() = default;

void TComponentEditor::Edit() {
    // The count is virtual, so a derived editor with verbs gets the double click for free, and
    // ExecuteVerb is not asked for verb 0 when there is none.
    if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(int) {}
std::string TComponentEditor::GetVerb(int) { return {}; }
int TComponentEditor::GetVerbCount() { return 0; }
void TComponentEditor::Copy() {}

TDesignRegistry& DesignRegistry() {
    // Built on the first call, so a registration that runs during static initialization finds it
    // ready.
    static TDesignRegistry registry;
    return registry;
}

void RegisterComponents(const std::string& page, std::initializer_list<TComponentClass> classes) {
    auto& registry = DesignRegistry();
    registry.Calls.push_back("RegisterComponents");
    TDesignRegistry::TPage* target = nullptr;
    for (auto& p : registry.Pages)
        if (p.Name == page) target = &p;
    if (!target) target = &registry.Pages.emplace_back(TDesignRegistry::TPage{page, {}});
    for (TComponentClass cls : classes) {
        target->Classes.push_back(cls);
        RegisterClass(cls);  // a palette class can be read from form files too
    }
}

void RegisterNoIcon(std::initializer_list<TComponentClass> classes) {
    auto& registry = DesignRegistry();
    registry.Calls.push_back("RegisterNoIcon");
    registry.NoIcon.insert(registry.NoIcon.end(), classes.begin(), classes.end());
}

void RegisterComponentEditor(TComponentClass cls, const TComponentEditorClass* editor) {
    auto& registry = DesignRegistry();
    registry.Calls.push_back("RegisterComponentEditor");
    for (auto& e : registry.Editors)
        if (e.Class == cls) {
            e.Editor = editor;  // a later registration for the same class wins
            return;
        }
    registry.Editors.push_back({cls, editor});
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* component, IFormDesigner* designer) {
    if (component) {
        // Goes from the component's own class up through Parent, so the nearest class wins. An
        // entry with a null editor or no Create is passed over and the search goes on to the
        // ancestors.
        for (TComponentClass cls = ClassOf(*component); cls; cls = cls->Parent)
            for (const auto& e : DesignRegistry().Editors)
                if (e.Class == cls && e.Editor && e.Editor->Create) return e.Editor->Create(component, designer);
    }
    return std::make_unique<TComponentEditor>(component, designer);
}

void RegisterClasses(std::initializer_list<TComponentClass> classes) {
    DesignRegistry().Calls.push_back("RegisterClasses");
    for (TComponentClass cls : classes) RegisterClass(cls);
}

}  // namespace vcl
