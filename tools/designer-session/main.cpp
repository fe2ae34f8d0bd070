// A designer session: the package is registered, a bar is dropped on an empty designed form,
// and the bar is built through the component editors' verbs alone, the way a person builds it
// from the context menus. Each step is printed; at the end the form file and a picture of the
// form are written and their paths printed.
//
//   ombrel_designer_session [--form FILE] [--png FILE] [--show]
//
//   --form FILE   the form file to write (default designer-session.form)
//   --png FILE    the picture to write (default designer-session.png)
//   --show        afterwards keep the designed form open in a window, in design mode: a
//                 press selects, a vertical drag of a button re-sorts its group

#include <QApplication>
#include <QFont>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/design/Register.h"
#include "ombrel/platform/widgets/Application.h"
#include "ombrel/platform/design/DesignIntf.h"
#include "ombrel/platform/design/DesignerHost.h"
#include "ombrel/platform/widgets/Form.h"
#include "ombrel/platform/forms/FormStreaming.h"

namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

class Session {
public:
    explicit Session(vcl::TForm* form) : FForm(form), FHost(form) {}

    // The palette's class on that page, dropped on the form as a person drops it.
    vcl::TComponent* Drop(const std::string& page, const std::string& className) {
        for (const auto& p : vcl::DesignRegistry().Pages) {
            if (p.Name != page) continue;
            for (vcl::TComponentClass cls : p.Classes) {
                if (cls->Name != className) continue;
                using vcl::KeepBound;
                vcl::TComponent* made = FHost.CreateComponent(cls, FForm, KeepBound, KeepBound, KeepBound, KeepBound);
                std::printf("%-14s drop %s from the \"%s\" page -> %s\n", FForm->Name().c_str(), className.c_str(),
                            page.c_str(), made->Name().c_str());
                return made;
            }
        }
        throw std::runtime_error(className + " is not on the palette page " + page);
    }

    // Runs the verb with that text from the component's context menu and says what came of it.
    void Verb(vcl::TComponent* component, const std::string& verb) {
        auto editor = FHost.EditorFor(component);
        int index = -1;
        for (int i = 0; i < editor->GetVerbCount(); ++i)
            if (editor->GetVerb(i) == verb) index = i;
        if (index < 0) throw std::runtime_error(component->Name() + " offers no verb \"" + verb + "\"");

        vcl::TComponent* selected = FHost.Selection();
        int frames = 0;
        vcl::Application->OnMessagesProcessed = [&frames] { ++frames; };
        editor->ExecuteVerb(index);
        vcl::Application->OnMessagesProcessed = nullptr;
        vcl::Application->ProcessMessages();

        std::string result;
        if (vcl::TComponent* made = FHost.Selection(); made && made != selected) {
            result = "-> " + made->Name() + " in " + ParentName(made);
        } else if (auto* group = dynamic_cast<TOmbrelGroup*>(component); group && group->Bar()) {
            result = "-> " + group->Bar()->ActiveGroup()->Name() + " expanded";
            if (frames > 0) result += ", after " + std::to_string(frames) + " animation frames";
        }
        std::printf("%-14s %-12s %s\n", component->Name().c_str(), verb.c_str(), result.c_str());
    }

    vcl::TDesignerHost& Host() { return FHost; }

private:
    static std::string ParentName(vcl::TComponent* component) {
        auto* control = dynamic_cast<vcl::TControl*>(component);
        return control && control->Parent() ? control->Parent()->Name() : std::string("no parent");
    }

    vcl::TForm* FForm;
    vcl::TDesignerHost FHost;
};

bool MakeFolderFor(const QString& path) {
    const QString dir = QFileInfo(path).absolutePath();
    if (QDir().mkpath(dir)) return true;
    std::fprintf(stderr, "ombrel_designer_session: cannot create %s\n", qPrintable(dir));
    return false;
}

int Usage(FILE* out) {
    std::fprintf(out, "usage: ombrel_designer_session [--form FILE] [--png FILE] [--show]\n");
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string formPath = "designer-session.form";
    std::string pngPath = "designer-session.png";
    bool show = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--form") == 0 && i + 1 < argc) formPath = argv[++i];
        else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) pngPath = argv[++i];
        else if (std::strcmp(argv[i], "--show") == 0) show = true;
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return Usage(stdout);
        else return Usage(stderr);
    }
    // The picture comes out the same on every machine: drawn offscreen unless a window is wanted.
    if (!show) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Controls start with the platform's font, and the form file written stores it: the same
    // face on every machine, so that the file matches the example.
    QApplication::setFont(QFont("DejaVu Sans", 8));

    auto* form = new vcl::TForm(nullptr);
    int rc = 0;
    try {
        form->SetName("Form1");
        form->SetCaption("Designer session");
        form->SetBounds(0, 0, 240, 300);
        Session session(form);
        form->Show();
        vcl::Application->ProcessMessages();

        ombrel::Register();
        std::printf("Register: %zu calls (", vcl::DesignRegistry().Calls.size());
        for (size_t i = 0; i < vcl::DesignRegistry().Calls.size(); ++i)
            std::printf("%s%s", i ? ", " : "", vcl::DesignRegistry().Calls[i].c_str());
        std::printf(")\n");

        auto* bar = static_cast<TOmbrel*>(session.Drop("Samples", "TOmbrel"));
        session.Verb(bar, "Add Group");
        TOmbrelGroup* first = bar->GetGroup(0);
        session.Verb(first, "Add Button");
        session.Verb(first, "Add Button");
        session.Verb(first->GetButton(1), "Add Button");
        session.Verb(first, "Add Group");
        session.Verb(first->GetButton(0), "Add Group");
        TOmbrelGroup* last = bar->GetGroup(bar->GroupCount() - 1);
        session.Verb(last, "Add Button");
        session.Verb(last->GetButton(0), "Add Button");
        session.Verb(last, "Select Group");
        session.Host().Select(nullptr);

        const QString png = QString::fromStdString(pngPath);
        if (!MakeFolderFor(QString::fromStdString(formPath)) || !MakeFolderFor(png)) {
            rc = 1;
        } else {
            vcl::SaveFormToFile(*form, formPath);
            std::printf("form file: %s\n", formPath.c_str());
            form->Repaint();
            vcl::Application->ProcessMessages();
            if (form->grab().toImage().save(png, "PNG")) {
                std::printf("picture:   %s\n", pngPath.c_str());
            } else {
                std::fprintf(stderr, "ombrel_designer_session: cannot write %s\n", pngPath.c_str());
                rc = 1;
            }
        }
        if (rc == 0 && show) {
            QApplication::setQuitOnLastWindowClosed(true);
            rc = vcl::Application->Run();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrel_designer_session: %s\n", e.what());
        rc = 1;
    }
    delete form;
    return rc;
}
