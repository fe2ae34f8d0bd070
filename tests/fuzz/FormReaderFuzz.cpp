// libFuzzer harness for the form reader: any input either reads into a form or is rejected
// with a form error; whatever reads is written and read again.

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/control/Published.h"
#include "ombrel/platform/widgets/Form.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"

namespace {

QApplication* App() {
    static int argc = 1;
    static char name[] = "form-reader-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* a = new QApplication(argc, argv);
        ombrel::RegisterOmbrelClasses();
        return a;
    }();
    return app;
}

// Every handler a file names exists, so that inputs get past handler lookup.
void RegisterNamedHandlers(vcl::TForm& form, const vcl::TFormObject& object) {
    for (const auto& p : object.Properties)
        if (p.Value.Kind == vcl::TValue::TKind::Identifier) form.RegisterHandler(p.Value.Text, [](vcl::TComponent*) {});
    for (const auto& child : object.Children) RegisterNamedHandlers(form, child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* form = new vcl::TForm(nullptr);
    try {
        RegisterNamedHandlers(*form, vcl::ParseForm(text, "fuzz"));
        vcl::ReadForm(*form, text, "fuzz");
        const std::string written = vcl::WriteForm(*form);
        auto* again = new vcl::TForm(nullptr);
        RegisterNamedHandlers(*again, vcl::ParseForm(written, "written"));
        try {
            vcl::ReadForm(*again, written, "written");
        } catch (const vcl::EFormError& error) {
            // What the writer wrote must read back.
            delete again;
            delete form;
            std::fprintf(stderr, "written form does not read back: %s\n%s\n", error.what(), written.c_str());
            std::abort();
        }
        delete again;
    } catch (const vcl::EFormError&) {
    } catch (const vcl::EComponentError&) {
        // A form that reads may still hold something the writer refuses (a nameless owner).
    }
    delete form;
    return 0;
}
