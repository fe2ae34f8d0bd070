// The demo's peer for the whole-process comparison: the demo's window (480 × 400, the bar's
// 100-pixel column on the left, the white panel on the right) built from Qt's own widgets, a
// QToolBox with the demo's four groups and seventeen buttons, their icons cut from the PNG
// strip the demo's form file holds (scripts/bench-process extracts it).
//
//   ombrel_toolbox_peer ICONS.png              shows the window until it is closed
//   ombrel_toolbox_peer ICONS.png --png FILE   draws the window into FILE instead, to look at

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct GroupDef {
    const char* caption;
    std::vector<const char*> buttons;
};

// As in the demo's form; the buttons' images are 1, 2, 3, ... in this order (0 is blank).
const std::vector<GroupDef> Groups = {
    {"Mail", {"Inbox", "Outbox", "Sent", "Drafts", "Junk", "Archive", "Trash"}},
    {"Calendar", {"Today", "Week", "Month", "Reminders"}},
    {"Contacts", {"People", "Teams", "Favourites"}},
    {"Notes", {"Notes", "Tasks", "Ideas"}},
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool picture = argc == 4 && std::strcmp(argv[2], "--png") == 0;
    if (argc != 2 && !picture) {
        std::fprintf(stderr, "usage: ombrel_toolbox_peer ICONS.png [--png FILE]\n");
        return 2;
    }
    const QImage strip(QString::fromLocal8Bit(argv[1]));
    if (strip.isNull()) {
        std::fprintf(stderr, "ombrel_toolbox_peer: cannot read %s\n", argv[1]);
        return 1;
    }
    QWidget window;
    window.setWindowTitle("Ombrel demo");
    window.resize(480, 400);
    auto* box = new QToolBox(&window);
    box->setGeometry(0, 0, 100, 400);
    // The form file gives the bar's buttons 8-point DejaVu Sans, the headers the application's
    // font: the peer draws its captions in the same two sizes.
    const QFont buttonFont("DejaVu Sans", 8);
    int image = 0;
    for (const GroupDef& group : Groups) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        for (const char* caption : group.buttons) {
            auto* button = new QToolButton;
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(32, 32));
            ++image;
            button->setIcon(QIcon(QPixmap::fromImage(strip.copy(32 * image, 0, 32, 32))));
            button->setText(caption);
            button->setFont(buttonFont);
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            layout->addWidget(button);
        }
        layout->addStretch();
        box->addItem(page, group.caption);
    }
    auto* panel = new QLabel(&window);
    panel->setWordWrap(true);
    panel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    panel->setMargin(12);
    panel->setAutoFillBackground(true);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    panel->setText("<p style='font-size:15pt'><b>Nothing clicked yet</b></p>"
                   "<p>Press a group's header to open it. The arrows scroll a group whose "
                   "buttons do not fit; the last button clicked is named above.</p>");
    panel->setGeometry(112, 12, 480 - 112 - 12, 400 - 24);
    if (picture) return window.grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    window.show();
    return app.exec();
}
