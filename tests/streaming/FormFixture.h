#pragma once
// Builds forms the way an application does, for the form file tests.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/Published.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"
#include "ombrel/platform/widgets/Form.h"

namespace streaming_test {

struct FormDeleter {
    void operator()(vcl::TForm* form) const { delete form; }
};
using FormPtr = std::unique_ptr<vcl::TForm, FormDeleter>;

inline FormPtr NewForm(const std::string& name = "Form1") {
    ombrel::RegisterOmbrelClasses();
    FormPtr form(new vcl::TForm(nullptr));
    form->SetName(name);
    return form;
}

inline ombrel::TOmbrel* AddBar(vcl::TForm& form, const std::string& name = "Ombrel1") {
    auto* bar = new ombrel::TOmbrel(&form);
    bar->SetName(name);
    bar->SetParent(&form);
    return bar;
}

inline ombrel::TOmbrelGroup* AddGroup(vcl::TForm& form, ombrel::TOmbrel* bar, const std::string& name,
                                      const std::string& caption = {}) {
    auto* group = new ombrel::TOmbrelGroup(&form);
    group->SetName(name);
    group->SetParent(bar);
    if (!caption.empty()) group->SetCaption(caption);
    return group;
}

inline ombrel::TOmbrelButton* AddButton(vcl::TForm& form, ombrel::TOmbrelGroup* group, const std::string& name,
                                        const std::string& caption = {}) {
    auto* button = new ombrel::TOmbrelButton(&form);
    button->SetName(name);
    button->SetParent(group);
    if (!caption.empty()) button->SetCaption(caption);
    return button;
}

// Writes the form and reads the text back into a new form.
inline FormPtr RoundTrip(vcl::TForm& form) {
    const std::string text = vcl::WriteForm(form);
    FormPtr copy = NewForm(form.Name());
    vcl::ReadForm(*copy, text, "roundtrip.form");
    return copy;
}

template <class T>
T* Find(vcl::TForm& form, const std::string& name) {
    return dynamic_cast<T*>(form.FindComponent(name));
}

// Everything a form file could say about a component: its class, parent and every published
// property that its stored predicate lets the file hold, declared defaults included, in
// written form (references by name, events by handler name).
inline std::string DescribeComponent(vcl::TComponent& c) {
    using namespace vcl;
    std::string out = c.Name() + ": " + c.ClassName();
    if (auto* control = dynamic_cast<TControl*>(&c))
        out += " in " + (control->Parent() ? control->Parent()->Name() + "#" + std::to_string([&] {
            for (int i = 0; i < control->Parent()->ControlCount(); ++i)
                if (control->Parent()->Controls(i) == control) return i;
            return -1;
        }()) : std::string("nothing"));
    out += "\n";
    for (const TPropInfo* p : ClassOf(c)->AllProperties()) {
        if (p->Stored && !p->Stored(c)) continue;
        std::string value;
        switch (p->Kind) {
            case TPropKind::Reference: {
                TComponent* target = p->GetRef(c);
                value = target ? target->Name() : "(none)";
                break;
            }
            case TPropKind::Event: value = p->GetEvent(c).Name(); break;
            default: value = PrintValue(p->Get(c), 2);
        }
        out += "  " + p->Name + " = " + value + "\n";
    }
    return out;
}

// The root, then everything it owns by name (a read creates in stored order, which need not
// be the order in which the components were made).
inline std::string DescribeTree(vcl::TForm& form) {
    std::vector<std::string> owned;
    for (int i = 0; i < form.ComponentCount(); ++i) owned.push_back(DescribeComponent(*form.Components(i)));
    std::sort(owned.begin(), owned.end());
    std::string out = DescribeComponent(form);
    for (const std::string& c : owned) out += c;
    return out;
}

}  // namespace streaming_test
