// The demo: a form with a side bar of four groups of image buttons and a panel that names the
// last button clicked. The bar comes from the form file examples/sidebar.form.
//
//   ombrel_demo                    opens a window when there is a display, renders pictures otherwise
//   ombrel_demo --png DIR          renders pictures into DIR on the offscreen platform, prints their paths:
//                                  the demo's states, the form under a light, a dark and a high-contrast
//                                  palette (theme-*.png) and at scale factors 1, 1.5 and 2 (scale-*.png)
//   ombrel_demo --scale-png F FILE renders the form alone at scale factor F into FILE
//   ombrel_demo --form FILE        uses another form file (its bar must be named Bar)
//   ombrel_demo --write-form FILE  builds the form in code, icons included, and writes it to FILE:
//                                  how examples/sidebar.form is made

#include <ombrel/Ombrel.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProcess>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Themes.h"

namespace {

constexpr int IconSize = 32;

// --- Icons, drawn once at start-up -------------------------------------------------------

using Painter = std::function<void(QPainter&)>;

QImage DrawIcon(const Painter& paint) {
    QImage image(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    paint(p);
    return image;
}

void Envelope(QPainter& p, QRectF r, QColor fill) {
    p.setBrush(fill);
    p.drawRoundedRect(r, 2, 2);
    QPainterPath flap;
    flap.moveTo(r.topLeft() + QPointF(1, 1));
    flap.lineTo(r.center().x(), r.center().y() + 2);
    flap.lineTo(r.topRight() + QPointF(-1, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

void Tray(QPainter& p, QColor fill) {
    QPainterPath tray;
    tray.moveTo(3, 18);
    tray.lineTo(10, 18);
    tray.lineTo(12, 22);
    tray.lineTo(20, 22);
    tray.lineTo(22, 18);
    tray.lineTo(29, 18);
    tray.lineTo(29, 28);
    tray.lineTo(3, 28);
    tray.closeSubpath();
    p.setBrush(fill);
    p.drawPath(tray);
}

void Arrow(QPainter& p, bool down, QColor fill) {
    QPolygonF arrow;
    if (down) arrow << QPointF(13, 2) << QPointF(19, 2) << QPointF(19, 10) << QPointF(23, 10) << QPointF(16, 17)
                    << QPointF(9, 10) << QPointF(13, 10);
    else arrow << QPointF(13, 17) << QPointF(19, 17) << QPointF(19, 9) << QPointF(23, 9) << QPointF(16, 2)
               << QPointF(9, 9) << QPointF(13, 9);
    p.setBrush(fill);
    p.drawPolygon(arrow);
}

void CalendarPage(QPainter& p, const QString& text) {
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 26, 24), 2, 2);
    p.setBrush(QColor(210, 50, 45));
    p.drawRect(QRectF(3, 5, 26, 7));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(10, 2), QPointF(10, 8));
    p.drawLine(QPointF(22, 2), QPointF(22, 8));
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(3, 12, 26, 17), Qt::AlignCenter, text);
}

void Person(QPainter& p, QPointF at, double scale, QColor fill) {
    p.setBrush(fill);
    p.drawEllipse(at + QPointF(0, -7 * scale), 5 * scale, 5 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-10 * scale, 12 * scale));
    body.cubicTo(at + QPointF(-10 * scale, 0), at + QPointF(10 * scale, 0), at + QPointF(10 * scale, 12 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

QPolygonF Star(QPointF centre, double outer, double inner) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 ? inner : outer;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return star;
}

void Sheet(QPainter& p, QColor fill, int lines) {
    p.setBrush(fill);
    p.drawRect(QRectF(5, 3, 22, 26));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int i = 0; i < lines; ++i) p.drawLine(QPointF(9, 9 + 5 * i), QPointF(23, 9 + 5 * i));
}

struct IconDef {
    const char* name;
    Painter paint;
};

const std::vector<IconDef>& Icons() {
    static const std::vector<IconDef> icons = {
        {"Inbox", [](QPainter& p) { Tray(p, QColor(90, 150, 220)); Arrow(p, true, QColor(80, 190, 90)); }},
        {"Outbox", [](QPainter& p) { Tray(p, QColor(90, 150, 220)); Arrow(p, false, QColor(240, 160, 40)); }},
        {"Sent",
         [](QPainter& p) {
             QPolygonF plane;
             plane << QPointF(2, 15) << QPointF(30, 3) << QPointF(22, 29) << QPointF(15, 19);
             p.setBrush(QColor(235, 240, 250));
             p.drawPolygon(plane);
             p.drawLine(QPointF(15, 19), QPointF(30, 3));
         }},
        {"Drafts",
         [](QPainter& p) {
             Envelope(p, QRectF(2, 8, 24, 17), QColor(250, 240, 200));
             p.setPen(QPen(QColor(40, 40, 40), 1));
             p.setBrush(QColor(240, 190, 60));
             QPolygonF pencil;
             pencil << QPointF(18, 26) << QPointF(28, 12) << QPointF(31, 14) << QPointF(21, 28) << QPointF(17, 30);
             p.drawPolygon(pencil);
         }},
        {"Junk",
         [](QPainter& p) {
             Envelope(p, QRectF(2, 6, 26, 18), QColor(220, 220, 220));
             p.setPen(QPen(QColor(200, 30, 30), 3));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(23, 23), 6, 6);
             p.drawLine(QPointF(19, 27), QPointF(27, 19));
         }},
        {"Archive",
         [](QPainter& p) {
             p.setBrush(QColor(190, 140, 80));
             p.drawRect(QRectF(3, 5, 26, 7));
             p.drawRect(QRectF(5, 12, 22, 16));
             p.setBrush(QColor(240, 220, 170));
             p.drawRoundedRect(QRectF(12, 15, 8, 4), 1, 1);
         }},
        {"Trash",
         [](QPainter& p) {
             p.setBrush(QColor(170, 175, 185));
             p.drawRect(QRectF(6, 8, 20, 4));
             p.drawRect(QRectF(13, 4, 6, 4));
             QPolygonF bin;
             bin << QPointF(8, 12) << QPointF(24, 12) << QPointF(22, 29) << QPointF(10, 29);
             p.drawPolygon(bin);
             for (double x : {13.0, 16.0, 19.0}) p.drawLine(QPointF(x, 15), QPointF(x, 26));
         }},
        {"Today", [](QPainter& p) { CalendarPage(p, "17"); }},
        {"Week", [](QPainter& p) { CalendarPage(p, "7"); }},
        {"Month", [](QPainter& p) { CalendarPage(p, "31"); }},
        {"Reminders",
         [](QPainter& p) {
             p.setBrush(QColor(255, 250, 235));
             p.drawEllipse(QPointF(16, 17), 12, 12);
             p.setPen(QPen(QColor(40, 40, 40), 2));
             p.drawLine(QPointF(16, 17), QPointF(16, 9));
             p.drawLine(QPointF(16, 17), QPointF(22, 20));
         }},
        {"People", [](QPainter& p) { Person(p, QPointF(16, 16), 1.1, QColor(90, 150, 220)); }},
        {"Teams",
         [](QPainter& p) {
             Person(p, QPointF(22, 15), 0.85, QColor(150, 190, 230));
             Person(p, QPointF(11, 18), 0.95, QColor(90, 150, 220));
         }},
        {"Favourites",
         [](QPainter& p) {
             p.setBrush(QColor(250, 200, 40));
             p.drawPolygon(Star(QPointF(16, 17), 14, 6));
         }},
        {"Notes", [](QPainter& p) { Sheet(p, QColor(255, 240, 130), 4); }},
        {"Tasks",
         [](QPainter& p) {
             Sheet(p, Qt::white, 0);
             p.setPen(QPen(QColor(40, 140, 60), 3));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF() << QPointF(9, 16) << QPointF(14, 22) << QPointF(24, 9));
         }},
        {"Ideas",
         [](QPainter& p) {
             p.setBrush(QColor(255, 230, 90));
             p.drawEllipse(QPointF(16, 12), 9, 9);
             p.setBrush(QColor(160, 160, 170));
             p.drawRect(QRectF(12, 21, 8, 7));
         }},
    };
    return icons;
}

// --- The form ------------------------------------------------------------------------------

struct GroupDef {
    const char* caption;
    std::vector<const char*> buttons;
};

// Mail has more buttons than its group shows in the demo's window, so its down arrow appears.
const std::vector<GroupDef> Groups = {
    {"Mail", {"Inbox", "Outbox", "Sent", "Drafts", "Junk", "Archive", "Trash"}},
    {"Calendar", {"Today", "Week", "Month", "Reminders"}},
    {"Contacts", {"People", "Teams", "Favourites"}},
    {"Notes", {"Notes", "Tasks", "Ideas"}},
};

// Keeps a plain Qt widget filling the part of the form right of the bar.
class FillRightOf : public QObject {
public:
    FillRightOf(QWidget* widget, vcl::TControl* bar) : QObject(widget), FWidget(widget), FBar(bar) {
        widget->parentWidget()->installEventFilter(this);
        Place();
    }

    void Place() {
        const QWidget* form = FWidget->parentWidget();
        const int left = FBar->Left() + FBar->Width() + 12;
        FWidget->setGeometry(left, 12, std::max(0, form->width() - left - 12), std::max(0, form->height() - 24));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) Place();
        return false;
    }

private:
    QWidget* FWidget;
    vcl::TControl* FBar;
};

struct Demo {
    vcl::TForm* form = nullptr;
    vcl::TImageList* images = nullptr;
    ombrel::TOmbrel* bar = nullptr;
    std::vector<ombrel::TOmbrelGroup*> groups;
    QLabel* panel = nullptr;
    std::string formFile;
};

void ShowClicked(QLabel* panel, const std::string& caption) {
    panel->setText(QString("<p style='font-size:15pt'><b>%1</b></p>"
                           "<p>Press a group's header to open it. The arrows scroll a group whose "
                           "buttons do not fit; the last button clicked is named above.</p>")
                       .arg(caption.empty() ? QString("Nothing clicked yet") : QString::fromStdString(caption)));
}

// The panel in the desktop's text colours: its base and text, as a document view has them.
void ColourPanel(QLabel* panel) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    panel->setPalette(palette);
}

// The panel right of the bar, a plain Qt widget that is not part of the form file.
void AddPanel(Demo& demo) {
    demo.panel = new QLabel(demo.form);
    demo.panel->setWordWrap(true);
    demo.panel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    demo.panel->setMargin(12);
    demo.panel->setAutoFillBackground(true);
    demo.panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ColourPanel(demo.panel);
    new FillRightOf(demo.panel, demo.bar);
    ShowClicked(demo.panel, {});
}

// The one handler the form file names: every button's OnClick.
void RegisterHandlers(Demo& demo) {
    Demo* self = &demo;
    demo.form->RegisterHandler("ButtonClick", [self](vcl::TComponent* sender) {
        if (self->panel) ShowClicked(self->panel, static_cast<ombrel::TOmbrelButton*>(sender)->Caption());
    });
}

// The form as examples/sidebar.form holds it, built in code.
void BuildForm(Demo& demo) {
    demo.form = new vcl::TForm(nullptr);
    demo.form->SetName("DemoForm");
    demo.form->SetCaption("Ombrel demo");
    demo.form->SetBounds(0, 0, 480, 400);
    RegisterHandlers(demo);

    // One image list for the whole bar. Index 0 means "no image" to a button, so it stays empty.
    demo.images = new vcl::TImageList(demo.form);
    demo.images->SetName("Icons");
    demo.images->SetWidth(IconSize);
    demo.images->SetHeight(IconSize);
    QImage blank(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    demo.images->Add(blank);
    auto indexOf = [](const char* name) {
        const auto& icons = Icons();
        for (size_t i = 0; i < icons.size(); ++i)
            if (std::strcmp(icons[i].name, name) == 0) return static_cast<int>(i) + 1;
        return 0;
    };
    for (const IconDef& icon : Icons()) demo.images->Add(DrawIcon(icon.paint));

    demo.bar = new ombrel::TOmbrel(demo.form);
    demo.bar->SetName("Bar");
    demo.bar->SetParent(demo.form);
    demo.bar->SetImages(demo.images);

    int buttons = 0;
    for (const GroupDef& def : Groups) {
        auto* group = new ombrel::TOmbrelGroup(demo.form);
        group->SetName(def.caption);
        group->SetParent(demo.bar);
        group->SetCaption(def.caption);
        demo.groups.push_back(group);
        for (const char* caption : def.buttons) {
            auto* button = new ombrel::TOmbrelButton(demo.form);
            button->SetName("Button" + std::to_string(++buttons));
            button->SetParent(group);
            button->SetCaption(caption);
            button->SetImage(indexOf(caption));
            button->OnClick = demo.form->FindHandler("ButtonClick");
        }
    }
}

// The form read from a form file; false (with the error printed) when it cannot be read.
bool LoadForm(Demo& demo, const std::string& path) {
    ombrel::RegisterOmbrelClasses();
    demo.form = new vcl::TForm(nullptr);
    RegisterHandlers(demo);
    try {
        vcl::LoadFormFromFile(*demo.form, path);
    } catch (const vcl::EFormError& error) {
        std::fprintf(stderr, "ombrel_demo: %s\n", error.what());
        return false;
    }
    demo.bar = dynamic_cast<ombrel::TOmbrel*>(demo.form->FindComponent("Bar"));
    if (!demo.bar || demo.bar->GroupCount() < 2) {
        std::fprintf(stderr, "ombrel_demo: %s has no bar named Bar with two groups or more\n", path.c_str());
        return false;
    }
    for (int i = 0; i < demo.bar->GroupCount(); ++i) demo.groups.push_back(demo.bar->GetGroup(i));
    return true;
}

// --- Pictures --------------------------------------------------------------------------------

class PictureWriter {
public:
    explicit PictureWriter(const QString& dir) : FDir(dir) {}

    bool Save(const QImage& image, const QString& name) {
        const QString path = FDir.filePath(name);
        if (!image.save(path)) {
            std::fprintf(stderr, "ombrel_demo: cannot write %s\n", qPrintable(path));
            FOk = false;
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    bool Ok() const { return FOk; }

private:
    QDir FDir;
    bool FOk = true;
};

QImage Grab(QWidget* widget) { return widget->grab().toImage(); }

QImage Zoom(const QImage& image, int factor) {
    return image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Frames side by side, with a gap of the form's background between them.
QImage Strip(const std::vector<QImage>& frames) {
    constexpr int Gap = 6;
    int width = 0, height = 0;
    for (const QImage& f : frames) {
        width += f.width() + Gap;
        height = std::max(height, f.height());
    }
    QImage strip(std::max(1, width - Gap), std::max(1, height), QImage::Format_RGB32);
    strip.fill(vcl::ToQColor(vcl::clBtnFace));
    QPainter p(&strip);
    int x = 0;
    for (const QImage& f : frames) {
        p.drawImage(x, 0, f);
        x += f.width() + Gap;
    }
    return strip;
}

void Press(vcl::TControl* control, int x, int y) {
    control->Perform(vcl::WM_MOUSEMOVE, 0, vcl::PackPoint(x, y));
    control->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(x, y));
}

void Release(vcl::TControl* control, int x, int y) { control->Perform(vcl::WM_LBUTTONUP, 0, vcl::PackPoint(x, y)); }

int RenderPictures(Demo& demo, const QString& dir) {
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "ombrel_demo: cannot create %s\n", qPrintable(dir));
        return 1;
    }
    PictureWriter out(dir);
    demo.form->Show();
    vcl::Application->ProcessMessages();

    // The whole form, Mail open: more buttons than fit, so its down arrow shows.
    out.Save(Grab(demo.form), "form.png");

    // One step down with the arrow: the first button scrolls away and the up arrow appears.
    ombrel::TOmbrelGroup* mail = demo.groups[0];
    ombrel::TOmbrelScroll* down = mail->ScrollDownArrow();
    Press(down, 8, 8);
    Release(down, 8, 8);
    vcl::Application->ProcessMessages();
    out.Save(Grab(demo.bar), "scrolled.png");

    // A switch from Mail to Calendar, the way a press on Calendar's header starts one; every
    // frame the animation lets through is grabbed (switch/00.png is the bar before the press,
    // the last one the bar after the final layout), and switch.png shows every other frame.
    std::vector<QImage> frames{Grab(demo.bar)};
    vcl::Application->OnMessagesProcessed = [&] { frames.push_back(Grab(demo.bar)); };
    ombrel::TOmbrelGroup* calendar = demo.groups[1];
    Press(calendar, 30, 10);
    vcl::Application->OnMessagesProcessed = nullptr;
    Release(calendar, 30, 10);
    vcl::Application->ProcessMessages();
    frames.push_back(Grab(demo.bar));
    QDir(dir).mkpath("switch");
    for (size_t i = 0; i < frames.size(); ++i)
        out.Save(frames[i], QString("switch/%1.png").arg(i, 2, 10, QChar('0')));
    std::vector<QImage> some;
    for (size_t i = 0; i < frames.size(); i += 2) some.push_back(frames[i]);
    if ((frames.size() - 1) % 2) some.push_back(frames.back());
    out.Save(Strip(some), "switch.png");

    // The pointer over the first Calendar button's icon column: the raised outline. Then a
    // press (sunken outline), and the release that clicks it.
    ombrel::TOmbrelButton* today = calendar->GetButton(0);
    const int x = today->Width() / 2, y = (ombrel::metrics::OutlineTop + ombrel::metrics::OutlineBottom) / 2;
    today->Perform(vcl::WM_MOUSEMOVE, 0, vcl::PackPoint(x, y));
    vcl::Application->ProcessMessages();
    out.Save(Grab(demo.form), "hot.png");
    out.Save(Zoom(Grab(today), 4), "hot-zoom.png");
    today->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(x, y));
    vcl::Application->ProcessMessages();
    out.Save(Zoom(Grab(today), 4), "pressed-zoom.png");
    Release(today, x, y);
    vcl::Application->ProcessMessages();
    out.Save(Grab(demo.form), "clicked.png");

    // The same form under other desktops' palettes: the bar repaints on its own.
    const QPalette start = QApplication::palette();
    for (const demo::Theme& theme : demo::Themes(start)) {
        QApplication::setPalette(theme.palette);
        ColourPanel(demo.panel);
        vcl::Application->ProcessMessages();
        vcl::Application->ProcessMessages();
        out.Save(Grab(demo.form), "theme-" + theme.name + ".png");
    }
    QApplication::setPalette(start);
    ColourPanel(demo.panel);

    // Scale factors are the application's from its start: each picture comes from a run of its own.
    for (const char* factor : {"1", "1.5", "2"}) {
        const QString path = QDir(dir).filePath(QString("scale-%1.png").arg(factor));
        const int rc = QProcess::execute(QCoreApplication::applicationFilePath(),
                                         {"--scale-png", factor, path, "--form", QString::fromStdString(demo.formFile)});
        if (rc != 0) {
            std::fprintf(stderr, "ombrel_demo: the picture at scale %s failed\n", factor);
            return 1;
        }
    }
    return out.Ok() ? 0 : 1;
}

bool HaveDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return std::strcmp(platform, "offscreen") != 0 && std::strcmp(platform, "minimal") != 0;
    return (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
           (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
}

int Usage() {
    std::fprintf(stderr, "usage: ombrel_demo [--png DIR | --scale-png FACTOR FILE] [--form FILE] | --write-form FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QString pngDir;
    bool png = false;
    std::string formFile = OMBREL_EXAMPLE_FORM, writeForm, scaleFactor, scalePng;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            png = true;
            pngDir = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--scale-png") == 0 && i + 2 < argc) {
            png = true;
            scaleFactor = argv[++i];
            scalePng = argv[++i];
        } else if (std::strcmp(argv[i], "--form") == 0 && i + 1 < argc) {
            formFile = argv[++i];
        } else if (std::strcmp(argv[i], "--write-form") == 0 && i + 1 < argc) {
            writeForm = argv[++i];
            png = true;  // nothing is shown
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage();
            return 0;
        } else {
            return Usage();
        }
    }
    if (!png && !HaveDisplay()) {
        png = true;
        pngDir = "ombrel-demo";
    }
    // Pictures come out the same on every machine: drawn offscreen, never on a screen.
    if (png) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!scaleFactor.empty()) setenv("QT_SCALE_FACTOR", scaleFactor.c_str(), 1);

    QApplication app(argc, argv);
    Demo demo;
    if (!writeForm.empty()) {
        BuildForm(demo);
        int rc = 0;
        try {
            vcl::SaveFormToFile(*demo.form, writeForm);
            std::printf("%s\n", writeForm.c_str());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ombrel_demo: %s\n", error.what());
            rc = 1;
        }
        delete demo.form;
        return rc;
    }
    if (!LoadForm(demo, formFile)) {
        delete demo.form;
        return 1;
    }
    demo.formFile = formFile;
    AddPanel(demo);
    int rc;
    if (!scalePng.empty()) {
        demo.form->Show();
        vcl::Application->ProcessMessages();
        rc = PictureWriter(".").Save(Grab(demo.form), QString::fromLocal8Bit(scalePng.c_str())) ? 0 : 1;
    } else if (png) {
        rc = RenderPictures(demo, pngDir);
    } else {
        // Closing the window ends the demo.
        demo.form->setAttribute(Qt::WA_QuitOnClose);
        demo.form->Show();
        rc = vcl::Application->Run();
    }
    delete demo.form;
    return rc;
}
