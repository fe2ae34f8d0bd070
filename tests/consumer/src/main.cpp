// An application that knows Ombrel only through its installed package: it builds a form with a
// bar, groups, buttons and an image list, and checks that the pieces work together.

#include <ombrel/Ombrel.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMainWindow>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Check adds to this count and main reads it once both scenarios have run, so it decides the
// closing line and the exit status.
int failures = 0;

// Only records the result, so one run reports every failed expectation. The condition is evaluated
// before the call, so a null pointer inside it would still crash.
void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

// A bar in a form, the class library's way.
void BarInForm() {
    auto* form = new vcl::TForm(nullptr);
    form->SetBounds(0, 0, 320, 300);

    // The form is passed as owner here and for the bar, groups and button below, so the single
    // delete at the end frees them all.
    auto* images = new vcl::TImageList(form);
    images->SetWidth(32);
    images->SetHeight(32);
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    images->Add(icon);  // index 0 shows no image
    icon.fill(QColor(200, 0, 0));
    images->Add(icon);

    auto* bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    bar->SetImages(images);
    ombrel::TOmbrelGroup* groups[3];
    const char* captions[] = {"Mail", "Calendar", "Notes"};
    // Order matters: the first group to get the bar as parent becomes the expanded one, and the
    // later ones join collapsed.
    for (int i = 0; i < 3; ++i) {
        groups[i] = new ombrel::TOmbrelGroup(form);
        groups[i]->SetParent(bar);
        groups[i]->SetCaption(captions[i]);
    }
    auto* button = new ombrel::TOmbrelButton(form);
    button->SetParent(groups[0]);
    button->SetCaption("Inbox");
    button->SetImage(1);
    std::string clicked;
    // Holds a reference to the local string, which outlives the button because the form is deleted
    // before this function returns.
    button->OnClick = [&clicked](vcl::TComponent* sender) {
        clicked = static_cast<ombrel::TOmbrelButton*>(sender)->Caption();
    };
    form->Show();
    vcl::Application->ProcessMessages();

    Check(bar->GroupCount() == 3 && bar->ActiveGroup() == groups[0], "form: the first group joins expanded");
    Check(bar->Left() == 0 && bar->Height() == form->ClientHeight(), "form: the bar is docked to the left edge");
    // Two collapsed headers and 4 pixels come off the bar's height: at 300 with headers of 20, the
    // expanded group gets 300 - 40 - 4 = 256.
    Check(groups[0]->Height() == bar->Height() - 2 * bar->HeaderHeight() - 4 && groups[1]->Height() == 20,
          "form: the expanded group fills what the headers leave");
    Check(button->Group() == groups[0] && button->Top() == 25 && button->Visible(),
          "form: the button takes its first slot");

    bar->Repaint();
    Check(bar->Canvas()->Pixels(1, 1) == vcl::clBlack, "form: the bar paints its sunken frame");
    button->Repaint();
    // The icon is centred across the button and within its height less 20; adding 16 to each
    // coordinate samples the middle of the 32-pixel icon.
    const int iconX = (button->Width() - 32) / 2, iconY = (button->Height() - 20 - 32) / 2;
    // A TColor keeps red in its low byte, so the icon's red of 200 reads back as 0x0000C8.
    Check(vcl::ColorToRGB(button->Canvas()->Pixels(iconX + 16, iconY + 16)) == 0x0000C8,
          "form: the button draws its icon from the bar's image list");

    // One point serves all three messages, so the release lands over the button, which a click
    // needs besides the left press.
    const intptr_t centre = vcl::PackPoint(button->Width() / 2, 20);
    button->Perform(vcl::WM_MOUSEMOVE, 0, centre);
    button->Perform(vcl::WM_LBUTTONDOWN, 0, centre);
    button->Perform(vcl::WM_LBUTTONUP, 0, centre);
    Check(clicked == "Inbox", "form: a click on the button fires OnClick");

    bar->SetActive(groups[2]);
    Check(bar->ActiveGroup() == groups[2] && groups[2]->Height() > 20 && groups[0]->Height() == 20,
          "form: SetActive switches the expanded group");
    delete form;
}

// A bar in a plain Qt window: a layout sizes it, and Qt's parent deletion frees it.
void BarInQtLayout() {
    auto* window = new QMainWindow;
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    // With no owner, the bar is freed only through its Qt parent, the central widget it joins
    // through the layout.
    auto* bar = new ombrel::TOmbrel(nullptr);
    bar->SetWidth(120);
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    for (const char* caption : {"Mail", "Calendar"}) {
        auto* group = new ombrel::TOmbrelGroup(bar);  // the bar owns and frees its groups
        group->SetParent(bar);
        group->SetCaption(caption);
        auto* button = new ombrel::TOmbrelButton(bar);
        button->SetParent(group);
        button->SetCaption("Open");
    }
    layout->addWidget(bar);
    layout->addWidget(new QTextEdit);
    window->setCentralWidget(central);
    window->resize(480, 360);
    window->show();
    // The layout's sizes are read only after pending events have been handled.
    vcl::Application->ProcessMessages();

    const int h = central->height();
    Check(bar->Width() == 120 && bar->Height() == h, "layout: the bar takes the height the layout gives it");
    // One collapsed header of 20 and 4 pixels come off, so a height of 360 leaves 336.
    Check(bar->GetGroup(0)->Height() == h - 20 - 4, "layout: the groups are laid out for that height");
    window->resize(480, 420);
    vcl::Application->ProcessMessages();
    Check(bar->Height() == central->height() && bar->GetGroup(0)->Height() == central->height() - 24,
          "layout: a resized window lays the bar out again");
    // Takes the central widget, the bar and the text edit with it.
    delete window;
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed; the final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BarInForm();
    BarInQtLayout();
    std::printf("%s\n", failures ? "installed package: FAILED" : "installed package: ok");
    return failures ? 1 : 0;
}
