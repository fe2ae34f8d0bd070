#include <ombrel/Ombrel.h>
#include <QApplication>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto* form = new vcl::TForm(nullptr);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    for (const char* caption : {"Mail", "Calendar", "Contacts", "Notes"}) {
        auto* group = new ombrel::TOmbrelGroup(form);
        group->SetParent(bar);
        group->SetCaption(caption);
    }
    form->Show();
    int rc = app.exec();
    delete form;
    return rc;
}
