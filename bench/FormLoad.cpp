// Form load: a form file of 50 groups × 20 buttons read into a new form, against QUiLoader
// loading a .ui file of a QToolBox with 50 pages × 20 QToolButtons. Both files are made once,
// in memory (the .ui's icons are PNG files in a temporary folder, as a .ui names them); the
// clock covers creating the root and reading the file into it, not freeing it afterwards.

#include <QBuffer>
#include <QTemporaryDir>
#include <QUiLoader>

#include "Harness.h"

namespace bench {

namespace {

constexpr int Groups = 50, Buttons = 20;

const std::string& FormText() {
    static const std::string text = [] {
        ombrel::RegisterOmbrelClasses();
        auto* form = new vcl::TForm(nullptr);
        form->SetName("LoadForm");
        form->SetBounds(0, 0, 400, 600);
        auto* images = new vcl::TImageList(form);
        images->SetName("Icons");
        images->SetWidth(32);
        images->SetHeight(32);
        for (const QImage& icon : Icons()) images->Add(icon);
        auto* bar = new ombrel::TOmbrel(form);
        bar->SetName("Bar");
        bar->SetParent(form);
        bar->SetImages(images);
        for (int g = 0; g < Groups; ++g) {
            auto* group = new ombrel::TOmbrelGroup(form);
            group->SetName("Group" + std::to_string(g));
            group->SetParent(bar);
            group->SetCaption("Group " + std::to_string(g));
            for (int b = 0; b < Buttons; ++b) {
                auto* button = new ombrel::TOmbrelButton(form);
                button->SetName("Button" + std::to_string(g) + "_" + std::to_string(b));
                button->SetParent(group);
                button->SetCaption("Button " + std::to_string(b));
                button->SetImage(1 + b % 7);
            }
        }
        std::string written = vcl::WriteForm(*form);
        delete form;
        return written;
    }();
    return text;
}

struct UiFile {
    QTemporaryDir icons;
    QByteArray text;
};

const UiFile& Ui() {
    static const UiFile* file = [] {
        auto* ui = new UiFile;
        QStringList paths;
        for (size_t i = 0; i < Icons().size(); ++i) {
            const QString path = ui->icons.filePath(QString("icon%1.png").arg(i));
            Icons()[i].save(path);
            paths << path;
        }
        QString xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>LoadForm</class>\n"
            "<widget class=\"QWidget\" name=\"LoadForm\">\n"
            "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>600</height></rect></property>\n"
            "<widget class=\"QToolBox\" name=\"box\">\n"
            "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>100</width><height>600</height></rect></property>\n";
        for (int g = 0; g < Groups; ++g) {
            xml += QString("<widget class=\"QWidget\" name=\"page%1\">\n<attribute name=\"label\"><string>Group %1</string></attribute>\n"
                           "<layout class=\"QVBoxLayout\" name=\"layout%1\">\n")
                       .arg(g);
            for (int b = 0; b < Buttons; ++b)
                xml += QString("<item><widget class=\"QToolButton\" name=\"button%1_%2\">"
                               "<property name=\"text\"><string>Button %2</string></property>"
                               "<property name=\"icon\"><iconset><normaloff>%3</normaloff></iconset></property>"
                               "<property name=\"autoRaise\"><bool>true</bool></property></widget></item>\n")
                           .arg(g)
                           .arg(b)
                           .arg(paths[1 + b % 7]);
            xml += "</layout>\n</widget>\n";
        }
        xml += "</widget>\n</widget>\n</ui>\n";
        ui->text = xml.toUtf8();
        return ui;
    }();
    return *file;
}

void BM_FormLoad_Ombrel(benchmark::State& state) {
    const std::string& text = FormText();
    Region region;
    for (auto _ : state) {
        region.Start();
        auto* form = new vcl::TForm(nullptr);
        vcl::ReadForm(*form, text, "load.form");
        state.SetIterationTime(region.Stop());
        delete form;
        Pump();
    }
}
BENCHMARK(BM_FormLoad_Ombrel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FormLoad_QUiLoader(benchmark::State& state) {
    const UiFile& ui = Ui();
    QUiLoader loader;
    Region region;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(ui.text);
        buffer.open(QIODevice::ReadOnly);
        region.Start();
        QWidget* root = loader.load(&buffer);
        state.SetIterationTime(region.Stop());
        if (!root) state.SkipWithError("QUiLoader could not load the .ui");
        delete root;
        Pump();
    }
}
BENCHMARK(BM_FormLoad_QUiLoader)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
