// The bar's Qt view of its groups: the expanded group by index (currentIndex) and its caption
// (currentItemText), kept when set before the groups exist as a .ui file sets it; groups
// moved in the list; and the sets and enumerations among the Qt properties (Anchors, Cursor,
// Font_Style) and a form's Caption, as uic's code and the library's loader set them.

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <memory>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>
#ifndef OMBREL_NO_UILOADER
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <ombrel/uiloader/UiLoader.h>

#include "qtside/PluginLoader.h"
#include "ui_properties.h"
#endif

using namespace vcl;
using ombrel::TOmbrel;
using ombrel::TOmbrelGroup;

namespace {

std::vector<std::string> Names(const TOmbrel& bar) {
    std::vector<std::string> names;
    for (int i = 0; i < bar.GroupCount(); ++i) names.push_back(bar.GetGroup(i)->Name());
    return names;
}

// A bar in a plain Qt parent, as uic makes one, that counts the slides it starts.
class QtBar : public ::testing::Test {
protected:
    void SetUp() override {
        Bar = new TOmbrel(&Parent);
        Bar->SetBounds(0, 0, 120, 200);
        QObject::connect(Bar, &TOmbrel::switchStarted, [this] { ++Slides; });
    }
    TOmbrelGroup* Add(const char* name) {
        auto* g = new TOmbrelGroup(Bar);
        g->setObjectName(QString::fromLatin1(name));
        g->SetCaption(std::string("Caption ") + name);
        return g;
    }

    QWidget Parent;
    TOmbrel* Bar = nullptr;
    int Slides = 0;
};

TEST_F(QtBar, CurrentIndexOfAListedGroupSlidesThereAndNegativeOnesChangeNothing) {
    EXPECT_EQ(Bar->currentIndex(), -1);
    Add("a");
    Add("b");
    Add("c");
    EXPECT_EQ(Bar->currentIndex(), 0);  // the first group to join
    Bar->setProperty("currentIndex", 2);
    EXPECT_EQ(Bar->ActiveGroup(), Bar->GetGroup(2));
    EXPECT_EQ(Slides, 1);
    Bar->setCurrentIndex(-1);
    EXPECT_EQ(Bar->currentIndex(), 2);
    EXPECT_EQ(Slides, 1);
    Bar->SetActive(Bar->GetGroup(1));
    EXPECT_EQ(Bar->property("currentIndex").toInt(), 1);
}

// What a .ui file does: the index comes before the groups it names.
TEST_F(QtBar, AnIndexPastTheListIsKeptUntilItsGroupJoinsAndAppliedWithoutASlide) {
    Bar->setCurrentIndex(2);
    EXPECT_EQ(Bar->currentIndex(), 2);  // reads back while kept
    Add("a");
    EXPECT_EQ(Bar->ActiveGroup(), Bar->GetGroup(0));
    EXPECT_EQ(Bar->currentIndex(), 2);
    Add("b");
    Add("c");
    EXPECT_EQ(Bar->ActiveGroup(), Bar->GetGroup(2));
    EXPECT_EQ(Bar->currentIndex(), 2);
    EXPECT_EQ(Slides, 0);
    // Laid out for it: the expanded group fills what the two headers leave.
    EXPECT_EQ(Bar->GetGroup(2)->Height(), 200 - 4 - 2 * 20);
    Add("d");  // applied once only
    EXPECT_EQ(Bar->ActiveGroup(), Bar->GetGroup(2));
}

struct KeptCase {
    const char* Name;
    void (*Then)(TOmbrel& bar);  // after index 3 was kept on a bar of a and b, a expanded
    int Expanded;                // after c and d joined
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.Name; }

class KeptIndex : public QtBar, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptIndex, GoesWhenAnotherGroupIsChosen) {
    Add("a");
    Add("b");
    Bar->setCurrentIndex(3);
    GetParam().Then(*Bar);
    Add("c");
    Add("d");
    EXPECT_EQ(Bar->currentIndex(), GetParam().Expanded);
    EXPECT_EQ(Bar->ActiveGroup(), Bar->GetGroup(GetParam().Expanded));
}

INSTANTIATE_TEST_SUITE_P(
    Qt, KeptIndex,
    ::testing::Values(KeptCase{"Kept", [](TOmbrel&) {}, 3},
                      KeptCase{"AnotherIndex", [](TOmbrel& bar) { bar.setCurrentIndex(0); }, 0},
                      KeptCase{"AName", [](TOmbrel& bar) { bar.SetActiveGroupName(QStringLiteral("d")); }, 3},
                      KeptCase{"ANameOfAListedGroup", [](TOmbrel& bar) { bar.SetActiveGroupName(QStringLiteral("b")); }, 1},
                      KeptCase{"ExpandedByOtherMeans", [](TOmbrel& bar) { bar.SetActive(bar.GetGroup(1)); }, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QtBar, ANameSetAfterAnIndexWinsAndAnIndexAfterANameToo) {
    Bar->SetActiveGroupName(QStringLiteral("b"));
    Bar->setCurrentIndex(2);
    Add("a");
    Add("b");
    Add("c");
    EXPECT_EQ(Bar->ActiveGroup()->Name(), "c");
}

TEST_F(QtBar, CurrentItemTextIsTheExpandedGroupsCaption) {
    EXPECT_EQ(Bar->currentItemText(), QString());
    Bar->setCurrentItemText(QStringLiteral("nothing to caption"));
    Add("a");
    Add("b");
    EXPECT_EQ(Bar->currentItemText(), "Caption a");
    Bar->setCurrentIndex(1);
    Bar->setProperty("currentItemText", QStringLiteral("Second"));
    EXPECT_EQ(Bar->GetGroup(1)->Caption(), "Second");
    EXPECT_EQ(Bar->GetGroup(0)->Caption(), "Caption a");
    // A caption is stored with its group, not with the bar.
    const QMetaProperty p = Bar->metaObject()->property(Bar->metaObject()->indexOfProperty("currentItemText"));
    EXPECT_FALSE(p.isStored());
}

TEST_F(QtBar, MoveGroupReordersAndLaysOutKeepingTheExpandedGroup) {
    TOmbrelGroup* a = Add("a");
    Add("b");
    TOmbrelGroup* c = Add("c");
    Bar->SetActive(c);
    const int slides = Slides;
    Bar->MoveGroup(c, 0);
    EXPECT_EQ(Names(*Bar), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(Bar->ActiveGroup(), c);
    EXPECT_EQ(Bar->currentIndex(), 0);
    EXPECT_EQ(c->Top(), 2);
    EXPECT_EQ(a->Top(), 2 + c->Height());
    EXPECT_EQ(Slides, slides);
    Bar->MoveGroup(a, 99);  // clamped to the end
    EXPECT_EQ(Names(*Bar), (std::vector<std::string>{"c", "b", "a"}));
    Bar->MoveGroup(a, -5);
    EXPECT_EQ(Names(*Bar), (std::vector<std::string>{"a", "c", "b"}));
    TOmbrelGroup outside(nullptr);
    Bar->MoveGroup(&outside, 0);
    Bar->MoveGroup(nullptr, 0);
    EXPECT_EQ(Names(*Bar), (std::vector<std::string>{"a", "c", "b"}));
}

TEST(QtSets, AnchorsCursorAndFontStyleAreQtSetsAndEnumerationsWithTheirNames) {
    TOmbrel bar(nullptr);
    const QMetaObject* meta = bar.metaObject();
    struct Case {
        const char* Property;
        bool Flags;
        const char* Keys;  // of the value written
        int Written;
    };
    for (const Case& c : {Case{"Anchors", true, "akLeft|akRight", TOmbrel::akLeft | TOmbrel::akRight},
                          Case{"Font_Style", true, "fsBold|fsUnderline", TOmbrel::fsBold | TOmbrel::fsUnderline},
                          Case{"Cursor", false, "crHandPoint", TOmbrel::crHandPoint}}) {
        SCOPED_TRACE(c.Property);
        const QMetaProperty p = meta->property(meta->indexOfProperty(c.Property));
        ASSERT_TRUE(p.isValid());
        EXPECT_EQ(p.isFlagType(), c.Flags);
        ASSERT_TRUE(p.isEnumType());
        const QMetaEnum e = p.enumerator();
        bool ok = false;
        const int value = c.Flags ? e.keysToValue(c.Keys, &ok) : e.keyToValue(c.Keys, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(value, c.Written);
        ASSERT_TRUE(p.write(&bar, value));
        EXPECT_EQ(p.read(&bar).toInt(), value);
    }
    EXPECT_EQ(bar.Anchors(), (TAnchors{akLeft, akRight}));
    EXPECT_EQ(bar.Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(bar.Cursor(), crHandPoint);
    EXPECT_EQ(bar.cursor().shape(), Qt::PointingHandCursor);
    // Back to the declared defaults.
    const auto reset = [&](const char* name) { meta->property(meta->indexOfProperty(name)).reset(&bar); };
    reset("Anchors");
    reset("Cursor");
    EXPECT_EQ(bar.Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(bar.Cursor(), crDefault);
    // Any number is a cursor (an application's own).
    bar.setProperty("Cursor", 5);
    EXPECT_EQ(bar.Cursor(), 5);
    EXPECT_EQ(bar.property("Cursor").toInt(), 5);
}

TEST(QtSets, AFormsCaptionIsAQtProperty) {
    TForm form(nullptr);
    EXPECT_TRUE(form.setProperty("Caption", QStringLiteral("Mail")));
    EXPECT_EQ(form.Caption(), "Mail");
    EXPECT_EQ(form.property("Caption").toString(), "Mail");
    EXPECT_TRUE(form.dynamicPropertyNames().isEmpty());
}

#ifndef OMBREL_NO_UILOADER
// A form as Designer saves it: the expanded group by index, anchors, cursors and font styles
// with and without the class's scope.
TEST(QtSets, UicCodeAndTheLoaderSetTheIndexSetsAndEnumerationsAlike) {
    QWidget compiled;
    Ui::PropertiesForm ui;
    ui.setupUi(&compiled);
    ombrel::TUiLoader loader;
    loader.clearPluginPaths();
    std::unique_ptr<QWidget> loaded(loader.Load(QStringLiteral(OMBREL_QTSIDE_DATA "/properties.ui")));
    ASSERT_NE(loaded, nullptr) << loader.ErrorString().toStdString();
    std::vector<QWidget*> forms{&compiled, loaded.get()};
#ifdef OMBREL_DESIGNER_PLUGIN
    // And QUiLoader with the Designer plugin's classes, whose scope is Designer's.
    std::unique_ptr<QWidget> viaPlugin = LoadWithDesignerPlugin(QStringLiteral(OMBREL_QTSIDE_DATA "/properties.ui"));
    ASSERT_NE(viaPlugin, nullptr);
    forms.push_back(viaPlugin.get());
#endif
    for (QWidget* form : forms) {
        SCOPED_TRACE(form == &compiled ? "uic" : form == loaded.get() ? "loader" : "plugin");
        auto* bar = form->findChild<TOmbrel*>("bar");
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(Names(*bar), (std::vector<std::string>{"first", "second", "third"}));
        EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(2));
        EXPECT_EQ(bar->currentIndex(), 2);
        EXPECT_EQ(bar->currentItemText(), "Third");
        EXPECT_EQ(bar->Anchors(), (TAnchors{akLeft, akTop, akBottom}));
        EXPECT_EQ(bar->Cursor(), crHandPoint);
        EXPECT_EQ(bar->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
        EXPECT_EQ(bar->GetGroup(1)->Font()->Style(), (TFontStyles{fsUnderline}));
        ASSERT_EQ(bar->GetGroup(2)->ButtonCount(), 1);
        EXPECT_EQ(bar->GetGroup(2)->GetButton(0)->Cursor(), crIBeam);
        EXPECT_EQ(bar->GetGroup(2)->GetButton(0)->Font()->Style(), (TFontStyles{fsStrikeOut}));
        EXPECT_TRUE(bar->dynamicPropertyNames().isEmpty());
    }
    for (QWidget* form : forms) form->show();
    Application->ProcessMessages();
    for (QWidget* form : forms)
        EXPECT_TRUE(compiled.grab().toImage() == form->grab().toImage()) << "the uic form and another differ";
    compiled.show();
    loaded->show();
    Application->ProcessMessages();
    EXPECT_TRUE(compiled.grab().toImage() == loaded->grab().toImage()) << "the uic form and the loaded form differ";
}
#endif

}  // namespace
