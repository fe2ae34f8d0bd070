// Forms designed in Designer, without Designer: the example .ui compiled by uic at build time
// and the same file read by the library's loader give the same bar, pixel for pixel; the
// loader reports what it cannot make.

#ifndef OMBREL_NO_UILOADER

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QUiLoader>
#include <memory>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>
#include <ombrel/uiloader/UiLoader.h>

#include "qtside/PluginLoader.h"
#include "ui_aligned.h"
#include "ui_sidebar.h"

using namespace vcl;
using ombrel::TOmbrel;
using ombrel::TOmbrelGroup;

namespace {

const QString ExampleFile = QStringLiteral(OMBREL_EXAMPLES "/designer/sidebar.ui");

std::unique_ptr<TImageList> Images() {
    auto images = std::make_unique<TImageList>(nullptr);
    images->SetWidth(32);
    images->SetHeight(32);
    for (QRgb rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0x00FFFFu}) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(0xFF000000u | rgb);
        images->Add(image);
    }
    return images;
}

// The bar's structure as the example holds it: groups and buttons in the designed order.
std::vector<std::string> Outline(const TOmbrel& bar) {
    std::vector<std::string> out;
    for (int i = 0; i < bar.GroupCount(); ++i) {
        const TOmbrelGroup* g = bar.GetGroup(i);
        out.push_back(g->Name() + " " + g->Caption() + (g == bar.ActiveGroup() ? " expanded" : ""));
        for (int j = 0; j < g->ButtonCount(); ++j)
            out.push_back("  " + g->GetButton(j)->Name() + " " + g->GetButton(j)->Caption() + " " +
                          std::to_string(g->GetButton(j)->ImageIndex()));
    }
    return out;
}

QImage Shot(QWidget& form) {
    form.show();
    Application->ProcessMessages();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(UiForms, UicCodeAndTheLoaderBuildTheSameBar) {
    std::unique_ptr<TImageList> images = Images();

    QWidget compiled;
    Ui::SidebarForm ui;
    ui.setupUi(&compiled);
    ui.sideBar->SetImages(images.get());

    ombrel::TUiLoader loader;
    loader.clearPluginPaths();  // no Designer plugin
    std::unique_ptr<QWidget> loaded(loader.Load(ExampleFile));
    ASSERT_NE(loaded, nullptr) << loader.ErrorString().toStdString();
    auto* bar = loaded->findChild<TOmbrel*>("sideBar");
    ASSERT_NE(bar, nullptr);
    bar->SetImages(images.get());

    const std::vector<std::string> expected{
        "mailGroup Mail",         "  inboxButton Inbox 1", "  sentButton Sent 2",   "  draftsButton Drafts 3",
        "calendarGroup Calendar expanded", "  todayButton Today 1", "  weekButton Week 2", "  monthButton Month 3",
        "  yearButton Year 4",    "contactsGroup Contacts", "  peopleButton People 1"};
    EXPECT_EQ(Outline(*ui.sideBar), expected);
    EXPECT_EQ(Outline(*bar), expected);
    EXPECT_EQ(ui.sideBar->Color(), clTeal);
    EXPECT_EQ(bar->Color(), clTeal);
    EXPECT_EQ(ui.calendarGroup->Bar(), ui.sideBar);
    EXPECT_EQ(ui.yearButton->Group(), ui.calendarGroup);

    const QImage a = Shot(compiled), b = Shot(*loaded);
    ASSERT_EQ(a.size(), QSize(360, 320));
    EXPECT_TRUE(a == b) << "the uic form and the loaded form differ";
#ifdef OMBREL_DESIGNER_PLUGIN
    {
        // And what QUiLoader builds with the Designer plugin's classes.
        std::unique_ptr<QWidget> viaPlugin = LoadWithDesignerPlugin(ExampleFile);
        ASSERT_NE(viaPlugin, nullptr);
        auto* pluginBar = viaPlugin->findChild<TOmbrel*>("sideBar");
        ASSERT_NE(pluginBar, nullptr);
        EXPECT_STREQ(pluginBar->metaObject()->className(), "TOmbrel");
        pluginBar->SetImages(images.get());
        EXPECT_EQ(Outline(*pluginBar), expected);
        EXPECT_TRUE(Shot(*viaPlugin) == a) << "the uic form and the plugin's form differ";
    }
#endif
    // Not trivially equal: the expanded group's body shows the bar's teal below its buttons,
    // and its first button the icon of index 1.
    EXPECT_EQ(a.pixel(5, 292) & 0xFFFFFF, 0x008080u);
    EXPECT_EQ(a.pixel(ui.todayButton->mapTo(&compiled, QPoint(ui.todayButton->Width() / 2, 20))) & 0xFFFFFF,
              0x00FF00u);

    // Both are working bars: a press on a collapsed header switches there.
    ui.contactsGroup->Perform(WM_LBUTTONDOWN, 0, PackPoint(10, 5));
    ui.contactsGroup->Perform(WM_LBUTTONUP, 0, PackPoint(10, 5));
    bar->GetGroup(2)->Perform(WM_LBUTTONDOWN, 0, PackPoint(10, 5));
    bar->GetGroup(2)->Perform(WM_LBUTTONUP, 0, PackPoint(10, 5));
    EXPECT_EQ(ui.sideBar->ActiveGroup(), ui.contactsGroup);
    EXPECT_TRUE(Shot(compiled) == Shot(*loaded));
}

// The demo's image list, as its form file holds it: the list the example's icon strip was
// taken from.
std::unique_ptr<TForm> DemoForm() {
    ombrel::RegisterOmbrelClasses();
    auto form = std::make_unique<TForm>(nullptr);
    form->RegisterHandler("ButtonClick", [](TComponent*) {});
    LoadFormFromFile(*form, OMBREL_EXAMPLES "/sidebar.form");
    return form;
}

// The icons the example names from its resource file (Icons), without any image list given in
// code: the same in uic's form, the loader's and the plugin's, and the same as the demo's list.
TEST(UiForms, UicCodeAndTheLoaderShowTheFormsIcons) {
    QWidget compiled;
    Ui::SidebarForm ui;
    ui.setupUi(&compiled);
    ombrel::TUiLoader loader;
    loader.clearPluginPaths();
    std::unique_ptr<QWidget> loaded(loader.Load(ExampleFile));
    ASSERT_NE(loaded, nullptr) << loader.ErrorString().toStdString();
    auto* bar = loaded->findChild<TOmbrel*>("sideBar");
    ASSERT_NE(bar, nullptr);
    for (TOmbrel* b : {ui.sideBar, bar}) {
        ASSERT_NE(b->IconList(), nullptr) << "no icons from :/sidebar/icons.png";
        EXPECT_EQ(b->Images(), b->IconList());
        EXPECT_EQ(b->IconList()->Count(), 18);
        EXPECT_EQ(b->IconList()->Width(), 32);
    }
    const QImage a = Shot(compiled);
    EXPECT_TRUE(a == Shot(*loaded)) << "the uic form and the loaded form differ";
#ifdef OMBREL_DESIGNER_PLUGIN
    {
        std::unique_ptr<QWidget> viaPlugin = LoadWithDesignerPlugin(ExampleFile);
        ASSERT_NE(viaPlugin, nullptr);
        EXPECT_TRUE(Shot(*viaPlugin) == a) << "the uic form and the plugin's form differ";
    }
#endif

    // The strip is the demo's list: cell for cell, and drawn alike.
    std::unique_ptr<TForm> demo = DemoForm();
    auto* demoIcons = dynamic_cast<TImageList*>(demo->FindComponent("Icons"));
    ASSERT_NE(demoIcons, nullptr);
    ASSERT_EQ(demoIcons->Count(), bar->IconList()->Count());
    for (int i = 0; i < demoIcons->Count(); ++i) EXPECT_TRUE(demoIcons->Image(i) == bar->IconList()->Image(i)) << i;
    bar->SetImages(demoIcons);
    EXPECT_TRUE(bar->Icons().isNull());
    EXPECT_TRUE(Shot(*loaded) == a) << "the strip and the demo's list draw differently";

    // Not trivially: the expanded group's first button shows icon 1 (opaque dark pixels on
    // the teal), the icon area of a button without an index none.
    const QImage icon = demoIcons->Image(1).convertToFormat(QImage::Format_ARGB32);
    const QPoint at = ui.todayButton->mapTo(&compiled, QPoint((ui.todayButton->Width() - 32) / 2, 4));
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(icon.pixel(x, y)) == 255 && (a.pixel(at + QPoint(x, y)) & 0xFFFFFF) != 0x008080u) ++drawn;
    EXPECT_GT(drawn, 20);
}

// A pixmap chosen as a file in Designer is stored relative to the form; the loader reads it
// from there whatever the application's current folder, and leaves its working folder as it was.
TEST(UiLoader, ReadsAFormsIconFileFromTheFormsFolder) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    ombrel::TUiLoader loader;
    loader.setWorkingDirectory(QDir(QStringLiteral("/nonexistent")));
    std::unique_ptr<QWidget> form(loader.Load(QStringLiteral(OMBREL_QTSIDE_DATA "/iconfile.ui")));
    QDir::setCurrent(before);
    ASSERT_NE(form, nullptr) << loader.ErrorString().toStdString();
    auto* bar = form->findChild<TOmbrel*>("fileBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->IconList(), nullptr) << "icons.png was not found";
    EXPECT_EQ(bar->IconList()->Count(), 18);
    EXPECT_EQ(loader.workingDirectory().path(), QStringLiteral("/nonexistent"));
}

// Enumerations as Designer writes them, with and without the class's scope.
TEST(UiForms, AlignIsAQtEnumerationForUicAndTheLoader) {
    QWidget compiled;
    Ui::AlignedForm ui;
    ui.setupUi(&compiled);
    EXPECT_EQ(ui.rightBar->Align(), alRight);
    EXPECT_EQ(ui.plainBar->Align(), alNone);

    ombrel::TUiLoader loader;
    std::unique_ptr<QWidget> loaded(loader.Load(QStringLiteral(OMBREL_QTSIDE_DATA "/aligned.ui")));
    ASSERT_NE(loaded, nullptr) << loader.ErrorString().toStdString();
    EXPECT_EQ(loaded->findChild<TOmbrel*>("rightBar")->Align(), alRight);
    EXPECT_EQ(loaded->findChild<TOmbrel*>("plainBar")->Align(), alNone);
}

QString Form(const QString& widgets, const QString& customWidgets = {}) {
    return QStringLiteral("<ui version=\"4.0\"><class>F</class><widget class=\"QWidget\" name=\"F\">") + widgets +
           QStringLiteral("</widget><customwidgets>") + customWidgets + QStringLiteral("</customwidgets></ui>");
}

std::unique_ptr<QWidget> LoadText(ombrel::TUiLoader& loader, const QString& text) {
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<QWidget>(loader.Load(&buffer));
}

struct BadForm {
    const char* Label;
    QString Text;
    const char* Named;  // what the error names
};

class LoaderErrors : public ::testing::TestWithParam<BadForm> {};

TEST_P(LoaderErrors, AreReportedAndNothingIsKept) {
    ombrel::TUiLoader loader;
    loader.clearPluginPaths();
    std::unique_ptr<QWidget> form = LoadText(loader, GetParam().Text);
    EXPECT_EQ(form, nullptr);
    EXPECT_TRUE(loader.ErrorString().contains(QLatin1String(GetParam().Named))) << loader.ErrorString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ui, LoaderErrors,
    ::testing::Values(
        // A custom widget whose class nothing can make: QUiLoader alone would give a QWidget.
        BadForm{"UnknownCustomWidget",
                Form("<widget class=\"TSideBarX\" name=\"x\"/>",
                     "<customwidget><class>TSideBarX</class><extends>QWidget</extends>"
                     "<header>x.h</header></customwidget>"),
                "'TSideBarX'"},
        BadForm{"UnknownClass", Form("<widget class=\"QNoSuchWidget\" name=\"y\"/>"), "'QNoSuchWidget'"},
        BadForm{"InsideTheBar",
                Form("<widget class=\"TOmbrel\" name=\"bar\"><widget class=\"TOmbrelGroupX\" name=\"g\"/></widget>"),
                "'TOmbrelGroupX'"},
        BadForm{"NotAForm", QStringLiteral("<ui version=\"4.0\"><widget"), ""}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(UiLoader, MakesTheBarsClassesByEitherNameBesideQtWidgets) {
    ombrel::TUiLoader loader;
    loader.clearPluginPaths();
    std::unique_ptr<QWidget> form = LoadText(
        loader, Form("<widget class=\"ombrel::TOmbrel\" name=\"bar\">"
                     "<property name=\"ActiveGroup\" stdset=\"0\"><string>second</string></property>"
                     "<widget class=\"TOmbrelGroup\" name=\"first\"/>"
                     "<widget class=\"ombrel::TOmbrelGroup\" name=\"second\">"
                     "<property name=\"Caption\" stdset=\"0\"><string>Two</string></property></widget>"
                     "</widget><widget class=\"QLabel\" name=\"label\"/>"));
    ASSERT_NE(form, nullptr) << loader.ErrorString().toStdString();
    EXPECT_TRUE(loader.ErrorString().isEmpty());
    auto* bar = form->findChild<TOmbrel*>("bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GroupCount(), 2);
    EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(1));
    EXPECT_EQ(bar->GetGroup(1)->Caption(), "Two");
    EXPECT_EQ(bar->property("ActiveGroup").toString(), QStringLiteral("second"));
    EXPECT_NE(form->findChild<QLabel*>("label"), nullptr);
    EXPECT_TRUE(bar->dynamicPropertyNames().isEmpty());
}

TEST(UiLoader, AMissingFileIsNamed) {
    ombrel::TUiLoader loader;
    EXPECT_EQ(loader.Load(QStringLiteral("/nonexistent/form.ui")), nullptr);
    EXPECT_TRUE(loader.ErrorString().startsWith(QStringLiteral("/nonexistent/form.ui: ")));
}

}  // namespace

#endif
