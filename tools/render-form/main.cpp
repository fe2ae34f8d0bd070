// Renders a form file to a PNG picture, and on request every frame of a switch to a group.
//
//   ombrel_render_form FORM OUT.png
//   ombrel_render_form FORM OUT.png --switch-to GROUP FRAMES_DIR
//
// Handlers named in the file are taken as registered (they do nothing), so any form renders.

#include <ombrel/Ombrel.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ombrel/control/Published.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: ombrel_render_form FORM OUT.png [--switch-to GROUP FRAMES_DIR]\n"
                 "  Renders the form in FORM to OUT.png; with --switch-to also writes each frame of the\n"
                 "  switch to the named group into FRAMES_DIR (frame-00.png, ...) and the final picture.\n");
    return 2;
}

// Walks the object tree depth first and registers an empty handler on the one form for every
// handler name found, nested objects included. A property counts when its name starts with "On"
// and its value is an identifier: OnClick = DoIt registers DoIt, while a string value is passed
// over.
void RegisterHandlersNamedIn(vcl::TForm& form, const vcl::TFormObject& object) {
    for (const auto& p : object.Properties)
        if (p.Name.rfind("On", 0) == 0 && p.Value.Kind == vcl::TValue::TKind::Identifier)
            form.RegisterHandler(p.Value.Text, [](vcl::TComponent*) {});
    for (const auto& child : object.Children) RegisterHandlersNamedIn(form, child);
}

// Pending events are handled first so that the grab shows the form's current state. Written paths
// go to stdout and errors to stderr.
bool Save(vcl::TForm& form, const QString& path) {
    QApplication::processEvents();
    if (!form.grab().save(path, "PNG")) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

// Exit status is 0 on success, 1 when reading, rendering or saving fails, and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) return Usage();
    if (argc == 6 && std::string(argv[3]) != "--switch-to") return Usage();
    // Must precede QApplication, which picks its platform plugin when constructed; the final 1
    // overrides a value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // pictures, not windows
    QApplication app(argc, argv);
    ombrel::RegisterOmbrelClasses();

    auto* form = new vcl::TForm(nullptr);
    int status = 0;
    try {
        std::FILE* probe = std::fopen(argv[1], "rb");
        if (!probe) throw vcl::EFormError(argv[1], 1, 1, "cannot open the file");
        std::string text;
        char buffer[65536];
        // Appends exactly the bytes read, so a 70000-byte file arrives as 65536 and then 4464.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, probe)) > 0;) text.append(buffer, n);
        std::fclose(probe);
        // A separate parse collects the handler names, because they have to be registered before
        // ReadForm meets them.
        RegisterHandlersNamedIn(*form, vcl::ParseForm(text, argv[1]));
        vcl::ReadForm(*form, text, argv[1]);
        form->Show();
        if (!Save(*form, argv[2])) status = 1;
        if (status == 0 && argc == 6) {
            // An unknown name and a component of another class both end up null here.
            auto* group = dynamic_cast<ombrel::TOmbrelGroup*>(form->FindComponent(argv[4]));
            if (!group || !group->Bar()) {
                std::fprintf(stderr, "error: %s is no group of a bar in %s\n", argv[4], argv[1]);
                status = 1;
            } else {
                const QDir dir(QString::fromLocal8Bit(argv[5]));
                QDir().mkpath(dir.path());
                int frame = 0;
                // Runs during SetActive below. The number advances even when a save fails, and the
                // switch carries on with status 1.
                vcl::Application->OnMessagesProcessed = [&] {
                    if (!Save(*form, dir.filePath(QString::asprintf("frame-%02d.png", frame++)))) status = 1;
                };
                group->Bar()->SetActive(group);
                // The callback refers to dir and frame, so it is detached before they go out of
                // scope.
                vcl::Application->OnMessagesProcessed = nullptr;
                if (!Save(*form, dir.filePath("final.png"))) status = 1;
            }
        }
    } catch (const vcl::EFormError& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        status = 1;
    }
    // Widgets must be destroyed while app still exists.
    delete form;
    return status;
}
