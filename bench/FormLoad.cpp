// Form load: a form file of 50 groups × 20 buttons read into a new form, against QUiLoader
// loading a .ui file of a QToolBox with 50 pages × 20 QToolButtons, with the same icons
// (decoded once per load from one strip on both sides) and without icons. The clock covers
// creating the root and reading the file into it, not freeing it afterwards.

#include "FormLoad.h"

#include <QBuffer>
#include <QToolButton>
#include <QUiLoader>
#include <map>
#include <tuple>

#include "Harness.h"

namespace bench {

namespace {

// MakeUiText writes this name into the .ui and LoadPeer reads it back from the buttons; if the two
// differed, the peer would load without icons.
constexpr const char* IconIndexProperty = "iconIndex";

// Draws the icons side by side, icon i in the columns from 32 * i, and encodes them as PNG on the
// first call; later calls return the same bytes. Icon 3 starts at x = 96, and LoadPeer cuts at the
// same step, so an icon's place in the strip is its index.
QByteArray StripPng() {
    static const QByteArray png = [] {
        QImage strip(32 * static_cast<int>(Icons().size()), 32, QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        for (size_t i = 0; i < Icons().size(); ++i)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) strip.setPixel(32 * static_cast<int>(i) + x, y, Icons()[i].pixel(x, y));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        strip.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

// Builds the tree as live components, lets vcl::WriteForm turn it into text and deletes the form
// again; it is never shown.
std::string MakeFormText(int groups, int buttons, bool icons) {
    // LoadOurs registers nothing itself; a text made here has had the classes registered before it
    // can be loaded.
    ombrel::RegisterOmbrelClasses();
    auto* form = new vcl::TForm(nullptr);
    form->SetName("LoadForm");
    form->SetBounds(0, 0, 400, 600);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetName("Bar");
    bar->SetParent(form);
    if (icons) {
        auto* images = new vcl::TImageList(form);
        images->SetName("Icons");
        images->SetWidth(32);
        images->SetHeight(32);
        for (const QImage& icon : Icons()) images->Add(icon);
        bar->SetImages(images);
    }
    for (int g = 0; g < groups; ++g) {
        auto* group = new ombrel::TOmbrelGroup(form);
        group->SetName("Group" + std::to_string(g));
        group->SetParent(bar);
        group->SetCaption("Group " + std::to_string(g));
        for (int b = 0; b < buttons; ++b) {
            auto* button = new ombrel::TOmbrelButton(form);
            // The underscore keeps names unique: without it, button 11 of group 1 and button 1 of
            // group 11 would both be Button111.
            button->SetName("Button" + std::to_string(g) + "_" + std::to_string(b));
            button->SetParent(group);
            button->SetCaption("Button " + std::to_string(b));
            // The index runs from 1 to 7 and starts over: button 6 gets 7, button 7 gets 1.
            // MakeUiText uses the same formula, so both sides show the same icon on the same
            // button.
            if (icons) button->SetImage(1 + b % 7);
        }
    }
    std::string written = vcl::WriteForm(*form);
    delete form;
    return written;
}

QByteArray MakeUiText(int groups, int buttons, bool icons) {
    QString xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>LoadForm</class>\n"
        "<widget class=\"QWidget\" name=\"LoadForm\">\n"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>600</height></rect></property>\n"
        "<widget class=\"QToolBox\" name=\"box\">\n"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>100</width><height>600</height></rect></property>\n";
    for (int g = 0; g < groups; ++g) {
        // One arg() call replaces every %1, so the page name, its label and the layout name all
        // take the group's number.
        xml += QString("<widget class=\"QWidget\" name=\"page%1\">\n<attribute name=\"label\"><string>Group %1</string></attribute>\n"
                       "<layout class=\"QVBoxLayout\" name=\"layout%1\">\n")
                   .arg(g);
        for (int b = 0; b < buttons; ++b) {
            // The first arg() fills %1 and the second both %2: group 3, button 7 becomes button3_7
            // with the text Button 7.
            xml += QString("<item><widget class=\"QToolButton\" name=\"button%1_%2\">"
                           "<property name=\"text\"><string>Button %2</string></property>"
                           "<property name=\"autoRaise\"><bool>true</bool></property>")
                       .arg(g)
                       .arg(b);
            if (icons)
                xml += QString("<property name=\"%1\" stdset=\"0\"><number>%2</number></property>")
                           .arg(IconIndexProperty)
                           .arg(1 + b % 7);
            xml += "</widget></item>\n";
        }
        xml += "</layout>\n</widget>\n";
    }
    xml += "</widget>\n</widget>\n</ui>\n";
    return xml.toUtf8();
}

}  // namespace

// Makes each text once per combination of arguments. A new key starts as an empty string, which is
// the sign that the text is still to be made. Adding to a std::map does not move its other
// entries, so a returned reference stays valid while further texts are made.
const std::string& LoadFormText(int groups, int buttons, bool icons) {
    static std::map<std::tuple<int, int, bool>, std::string> texts;
    std::string& text = texts[{groups, buttons, icons}];
    if (text.empty()) text = MakeFormText(groups, buttons, icons);
    return text;
}

const QByteArray& LoadUiText(int groups, int buttons, bool icons) {
    static std::map<std::tuple<int, int, bool>, QByteArray> texts;
    QByteArray& text = texts[{groups, buttons, icons}];
    if (text.isEmpty()) text = MakeUiText(groups, buttons, icons);
    return text;
}

vcl::TForm* LoadOurs(const std::string& text) {
    auto* form = new vcl::TForm(nullptr);
    vcl::ReadForm(*form, text, "load.form");
    return form;
}

// Returns null when the loader fails, and the caller has to check for it. The icons are set after
// the load, in a second pass over the finished buttons.
QWidget* LoadPeer(QUiLoader& loader, const QByteArray& ui, bool icons) {
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the data goes in first.
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    QWidget* root = loader.load(&buffer);
    if (!root || !icons) return root;
    const QImage strip = QImage::fromData(StripPng(), "PNG");
    std::vector<QIcon> cut;
    // Takes whole cells only: a strip 256 pixels wide gives x = 0 to 224, eight icons. An image
    // that failed to decode has width 0 and gives none, and the range test below then leaves the
    // buttons bare.
    for (int x = 0; x + 32 <= strip.width(); x += 32) cut.emplace_back(QPixmap::fromImage(strip.copy(x, 0, 32, 32)));
    for (QToolButton* button : root->findChildren<QToolButton*>()) {
        const QVariant index = button->property(IconIndexProperty);
        // The validity test matters because an invalid QVariant converts to 0, which would pass
        // the range test and give a button without the property icon 0.
        if (index.isValid() && index.toInt() >= 0 && index.toInt() < static_cast<int>(cut.size()))
            button->setIcon(cut[static_cast<size_t>(index.toInt())]);
    }
    return root;
}

namespace {

constexpr int Groups = 50, Buttons = 20;

// Argument 1: with icons; 0: without.
void BM_FormLoad_Ombrel(benchmark::State& state) {
    // Fetched ahead of the loop, so that making the text stays off the clock.
    const std::string& text = LoadFormText(Groups, Buttons, state.range(0) != 0);
    Region region;
    for (auto _ : state) {
        region.Start();
        vcl::TForm* form = LoadOurs(text);
        state.SetIterationTime(region.Stop());
        delete form;
        // Handles what the load and the deletion left pending, which would otherwise run in a
        // later timed region.
        Pump();
    }
}
BENCHMARK(BM_FormLoad_Ombrel)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FormLoad_QUiLoader(benchmark::State& state) {
    const bool icons = state.range(0) != 0;
    const QByteArray& ui = LoadUiText(Groups, Buttons, icons);
    QUiLoader loader;
    Region region;
    for (auto _ : state) {
        region.Start();
        QWidget* root = LoadPeer(loader, ui, icons);
        state.SetIterationTime(region.Stop());
        if (!root) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("QUiLoader could not load the .ui");
            break;
        }
        delete root;
        Pump();
    }
}
BENCHMARK(BM_FormLoad_QUiLoader)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
