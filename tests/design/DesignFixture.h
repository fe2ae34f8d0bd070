#pragma once
// Designed forms for the editor and designer tests: a form under a designer host, trees built
// the way an application builds them, a designer that counts what is asked of it, and a
// recorder of the group-switch frames.

#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ombrel/control/Published.h"
#include "ombrel/design/Editors.h"
#include "ombrel/platform/design/DesignIntf.h"
#include "ombrel/platform/design/DesignerHost.h"

namespace design_tests {

// The editors attached as the package's Register attaches them, and the classes known to
// the form reader.
inline void RegisterEditors() {
    ombrel::RegisterOmbrelClasses();
    vcl::RegisterComponentEditor(ombrel::OmbrelClass(), ombrel::OmbrelEditorClass());
    vcl::RegisterComponentEditor(ombrel::OmbrelGroupClass(), ombrel::OmbrelGroupEditorClass());
    vcl::RegisterComponentEditor(ombrel::OmbrelButtonClass(), ombrel::OmbrelButtonEditorClass());
}

// A form designer that records every call and every reference taken, and can hand the
// creation on to a real host or fail it.
class CountingDesigner final : public vcl::IFormDesigner {
public:
    struct Creation {
        vcl::TComponentClass Class;
        vcl::TComponent* Parent;
        int Left, Top, Width, Height;
        int HeldWhileCreating;  // references held when the call came in
    };

    explicit CountingDesigner(vcl::TDesignerHost* host = nullptr) : FHost(host) {}

    void AddRef() override { ++AddRefs; }
    void Release() override { ++Releases; }
    vcl::TComponent* CreateComponent(vcl::TComponentClass cls, vcl::TComponent* parent, int left, int top, int width,
                                     int height) override {
        Creations.push_back({cls, parent, left, top, width, height, Held()});
        if (FailCreation) throw std::runtime_error("the designer could not create the component");
        return FHost ? FHost->CreateComponent(cls, parent, left, top, width, height) : nullptr;
    }
    vcl::TComponent* GetRoot() override {
        ++OtherCalls;
        return FHost ? FHost->GetRoot() : nullptr;
    }
    void Modified() override { ++OtherCalls; }

    int Held() const { return AddRefs - Releases; }
    // Nothing was asked of the designer at all.
    bool Untouched() const { return AddRefs == 0 && Releases == 0 && Creations.empty() && OtherCalls == 0; }

    bool FailCreation = false;
    int AddRefs = 0, Releases = 0, OtherCalls = 0;
    std::vector<Creation> Creations;

private:
    vcl::TDesignerHost* FHost;
};

// A form 300 × 260 in design mode with its host. The form is freed at the end unless a test
// destroyed it; the host goes after it.
class DesignedForm {
public:
    DesignedForm() {
        RegisterEditors();
        form = new vcl::TForm(nullptr);
        form->SetName("Form1");
        form->SetBounds(0, 0, 300, 260);
        formAlive = vcl::TGuard<vcl::TForm>(form);
        host = std::make_unique<vcl::TDesignerHost>(form);
    }
    ~DesignedForm() {
        vcl::Application->OnMessagesProcessed = nullptr;
        if (formAlive) delete form;
    }
    DesignedForm(const DesignedForm&) = delete;
    DesignedForm& operator=(const DesignedForm&) = delete;

    // A bar dropped on the form, as from the palette.
    ombrel::TOmbrel* DropBar() {
        return static_cast<ombrel::TOmbrel*>(host->CreateComponent(ombrel::OmbrelClass(), form, -1, -1, -1, -1));
    }

    // Application-style members (owner form, named, captioned, parented).
    ombrel::TOmbrelGroup* Group(vcl::TWinControl* parent, const std::string& name) {
        auto* g = new ombrel::TOmbrelGroup(form);
        g->SetName(name);
        g->SetCaption(name);
        g->SetParent(parent);
        return g;
    }
    ombrel::TOmbrelButton* Button(vcl::TWinControl* parent, const std::string& name) {
        auto* b = new ombrel::TOmbrelButton(form);
        b->SetName(name);
        b->SetCaption(name);
        b->SetParent(parent);
        return b;
    }

    // Runs the verb with that text through the editor the registry gives the component;
    // false when the editor offers no such verb.
    bool Run(vcl::TComponent* component, const std::string& verb) {
        auto editor = host->EditorFor(component);
        for (int i = 0; i < editor->GetVerbCount(); ++i) {
            if (editor->GetVerb(i) == verb) {
                editor->ExecuteVerb(i);
                return true;
            }
        }
        return false;
    }

    vcl::TForm* form = nullptr;
    vcl::TGuard<vcl::TForm> formAlive;
    std::unique_ptr<vcl::TDesignerHost> host;
};

// Names of a bar's groups, or a group's buttons, in list order.
inline std::vector<std::string> GroupNames(const ombrel::TOmbrel& bar) {
    std::vector<std::string> out;
    for (int i = 0; i < bar.GroupCount(); ++i) out.push_back(bar.GetGroup(i)->Name());
    return out;
}
inline std::vector<std::string> ButtonNames(const ombrel::TOmbrelGroup& group) {
    std::vector<std::string> out;
    for (int i = 0; i < group.ButtonCount(); ++i) out.push_back(group.GetButton(i)->Name());
    return out;
}

// Records the bounds of the given groups after every ProcessMessages, for as long as it lives.
class FrameRecorder {
public:
    explicit FrameRecorder(std::vector<ombrel::TOmbrelGroup*> groups) : FGroups(std::move(groups)) {
        vcl::Application->OnMessagesProcessed = [this] {
            std::vector<int> heights;
            for (auto* g : FGroups) heights.push_back(g->Height());
            Frames.push_back(std::move(heights));
        };
    }
    ~FrameRecorder() { vcl::Application->OnMessagesProcessed = nullptr; }
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    std::vector<std::vector<int>> Frames;  // the groups' heights, one row per frame

private:
    std::vector<ombrel::TOmbrelGroup*> FGroups;
};

// gtest parameter names must be identifiers.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.Name;
}

}  // namespace design_tests
