// libFuzzer harness for the form reader. Every input goes three ways:
//  - read into a new form, with the handlers of some of the names it uses missing; what reads
//    is shown and painted, written, and must read back;
//  - read into a form that already holds a bar, shown; a read that fails must leave the form's
//    written text exactly as it was;
//  - saved to a file and loaded through LoadFormFromFile, which must agree with ReadForm.
// Anything other than a form error (or a component error from the writer) is a finding.

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/Published.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"
#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/widgets/Form.h"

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

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Registers the names the file gives as values, so that inputs get past handler lookup, but
// leaves out those whose hash says so: a missing handler must be reported, not crash.
void RegisterNamedHandlers(vcl::TForm& form, const vcl::TFormObject& object, bool leaveSomeOut) {
    for (const auto& p : object.Properties) {
        if (p.Value.Kind != vcl::TValue::TKind::Identifier) continue;
        if (leaveSomeOut && std::hash<std::string>{}(p.Value.Text) % 5 == 0) continue;
        form.RegisterHandler(p.Value.Text, [](vcl::TComponent*) {});
    }
    for (const auto& child : object.Children) RegisterNamedHandlers(form, child, leaveSomeOut);
}

void Register(vcl::TForm& form, const std::string& text, bool leaveSomeOut) {
    try {
        RegisterNamedHandlers(form, vcl::ParseForm(text, "fuzz"), leaveSomeOut);
    } catch (const vcl::EFormError&) {
    }
}

// What painting would give the controls' back buffers at most. A control holds pixels only for
// its visible part, which is within the window, but a file of many window-sized controls would
// still take gigabytes: such forms are read, checked and written but not shown.
bool SurfacesFitInMemory(vcl::TForm& form) {
    constexpr int64_t Budget = int64_t{512} << 20;
    constexpr int64_t WindowSide = 8192;  // the largest window the layer gives Qt
    const int64_t formWidth = std::clamp<int64_t>(form.Width(), 0, WindowSide);
    const int64_t formHeight = std::clamp<int64_t>(form.Height(), 0, WindowSide);
    int64_t bytes = formWidth * formHeight * 4;
    for (int i = 0; i < form.ComponentCount() && bytes <= Budget; ++i)
        if (auto* control = dynamic_cast<vcl::TCustomControl*>(form.Components(i)))
            bytes += std::clamp<int64_t>(control->Width(), 0, formWidth) *
                     std::clamp<int64_t>(control->Height(), 0, formHeight) * 4;
    return bytes <= Budget;
}

// Shows the form and paints a window's worth of it, as an application would.
void ShowAndPaint(vcl::TForm& form) {
    if (!SurfacesFitInMemory(form)) return;
    form.Show();
    QApplication::processEvents();
    (void)form.grab(QRect(0, 0, 320, 240));
    QApplication::processEvents();
}

// Reads into a new form; returns the error's text, or "" when the file reads.
std::string ReadFresh(const std::string& text) {
    auto* form = new vcl::TForm(nullptr);
    Register(*form, text, true);
    std::string outcome;
    try {
        vcl::ReadForm(*form, text, "fuzz");
        ShowAndPaint(*form);
        const std::string written = vcl::WriteForm(*form);
        auto* again = new vcl::TForm(nullptr);
        Register(*again, written, false);
        try {
            vcl::ReadForm(*again, written, "written");
        } catch (const vcl::EFormError& error) {
            delete again;
            delete form;
            Finding(std::string("written form does not read back: ") + error.what() + "\n" + written);
        }
        delete again;
    } catch (const vcl::EFormError& error) {
        outcome = error.what();
    } catch (const vcl::EComponentError&) {
        // A form that reads may still hold something the writer refuses (a nameless owner).
    }
    delete form;
    return outcome;
}

// A shown form with a bar, two groups, buttons and an image list, as an application has one.
vcl::TForm* ExistingForm() {
    auto* form = new vcl::TForm(nullptr);
    form->SetName("Form1");
    auto* images = new vcl::TImageList(form);
    images->SetName("ImageList1");
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetName("Ombrel1");
    bar->SetParent(form);
    bar->SetImages(images);
    for (int g = 0; g < 2; ++g) {
        auto* group = new ombrel::TOmbrelGroup(form);
        group->SetName("Group" + std::to_string(g));
        group->SetParent(bar);
        for (int b = 0; b < 3; ++b) {
            auto* button = new ombrel::TOmbrelButton(form);
            button->SetName("Button" + std::to_string(g) + std::to_string(b));
            button->SetParent(group);
        }
    }
    ShowAndPaint(*form);
    return form;
}

void ReadIntoExisting(const std::string& text) {
    vcl::TForm* form = ExistingForm();
    Register(*form, text, true);
    const std::string before = vcl::WriteForm(*form);
    try {
        vcl::ReadForm(*form, text, "fuzz");
        ShowAndPaint(*form);
    } catch (const vcl::EFormError& error) {
        const std::string after = vcl::WriteForm(*form);
        if (after != before)
            Finding(std::string("a failed read changed the form: ") + error.what() + "\n--- before\n" + before +
                    "--- after\n" + after);
    } catch (const vcl::EComponentError&) {
    }
    delete form;
}

void LoadThroughAFile(const std::string& text, const std::string& freshOutcome) {
    static const std::string path = [] {
        char name[] = "/tmp/form-reader-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        return std::string(name);
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    auto* form = new vcl::TForm(nullptr);
    Register(*form, text, true);
    std::string outcome;
    try {
        vcl::LoadFormFromFile(*form, path);
    } catch (const vcl::EFormError& error) {
        outcome = error.what();
    }
    delete form;
    // The same verdict at the same place; only the file name in the message differs.
    const auto strip = [](const std::string& message, const std::string& file) {
        return message.rfind(file, 0) == 0 ? message.substr(file.size()) : message;
    };
    if (strip(outcome, path) != strip(freshOutcome, "fuzz"))
        Finding("LoadFormFromFile and ReadForm disagree:\n  " + outcome + "\n  " + freshOutcome);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string outcome = ReadFresh(text);
    ReadIntoExisting(text);
    LoadThroughAFile(text, outcome);
    return 0;
}
