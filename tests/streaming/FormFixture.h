#pragma once
// Builds forms the way an application does, for the form file tests.

#include <memory>
#include <string>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/Published.h"
#include "ombrel/platform/widgets/Form.h"
#include "ombrel/platform/forms/FormStreaming.h"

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

}  // namespace streaming_test
