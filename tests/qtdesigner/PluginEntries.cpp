// The plugin loaded the way Designer loads it, its widget box entries, and the Qt classes and
// properties it gives the package's controls.

#ifdef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

// Loads the Designer plugin as a library and checks what it hands over: the entries, their XML and
// icons, and the Qt properties of the widgets they create. Tests mostly take an entry by class
// name through Entry, make a control with createWidget, and compare two views of that object: the
// Qt view (metaobject, geometry, parent) and the component view reached by dynamic_cast. Two
// parameterised suites cover the entries and single property writes; the other tests follow
// resets, names that wait for their group, layout and re-parenting. With OMBREL_NO_DESIGNER_PLUGIN
// defined, one skipped test takes the place of them all.
TEST(DesignerPlugin, NotBuilt) { GTEST_SKIP() << "built without the Qt Designer plugin"; }

#else

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QIcon>
#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QRect>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>
#include <memory>
#include <ostream>

#include "DesignerSupport.h"
#include "ombrel/control/Published.h"
#include "ombrel/platform/properties/Published.h"

using namespace designer_support;
using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

namespace {

// The entries outlive the local loader: destroying a QPluginLoader does not unload its library,
// and the root object lives until an explicit unload. Repeated calls therefore work on the same
// plugin instance.
QList<QDesignerCustomWidgetInterface*> Entries() {
    QPluginLoader loader(QStringLiteral(OMBREL_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    // The checks here are non-fatal because a fatal one needs a function returning void. After a
    // failed load the null instance passes through qobject_cast as null, and the caller gets an
    // empty list.
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    EXPECT_NE(collection, nullptr);
    return collection ? collection->customWidgets() : QList<QDesignerCustomWidgetInterface*>{};
}

// Gives null for a name the plugin does not offer. The match is exact and case-sensitive.
QDesignerCustomWidgetInterface* Entry(const QString& name) {
    for (QDesignerCustomWidgetInterface* e : Entries())
        if (e->name() == name) return e;
    return nullptr;
}

// What Designer should be told about one class. Container matters beyond the label, since Designer
// lets other widgets be dropped only into containers.
struct EntryCase {
    const char* Name;
    const char* Group;  // "[invisible]": known to Designer, not in its widget box
    bool Icon;
    bool Container;
    const char* DefaultName;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.Name; }

class PluginEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PluginEntry, ComesFromTheDesignRegistry) {
    const EntryCase& c = GetParam();
    QDesignerCustomWidgetInterface* e = Entry(QString::fromLatin1(c.Name));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->group().toStdString(), c.Group);
    // Only the presence of an icon is compared here, so an entry without one must return a null
    // QIcon and not an empty picture.
    EXPECT_EQ(!e->icon().isNull(), c.Icon);
    EXPECT_EQ(e->isContainer(), c.Container);
    EXPECT_EQ(e->toolTip().toStdString(), std::string(c.Name) + " (Ombrel)");

    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(e->domXml()));
    // The widget element must be a direct child of the root. If the root were the widget itself,
    // this would be a null element with empty attributes, and both comparisons below would fail.
    const QDomElement widget = dom.documentElement().firstChildElement("widget");
    EXPECT_EQ(widget.attribute("class").toStdString(), c.Name);
    EXPECT_EQ(widget.attribute("name").toStdString(), c.DefaultName);

    // Made without a parent it is the control, under its class name for Qt.
    std::unique_ptr<QWidget> made(e->createWidget(nullptr));
    ASSERT_NE(made, nullptr);
    // The class name is kept twice, in Qt's metaobject and in the component's own class
    // description. Both must equal the name Designer stores in a form, or a form read back would
    // not match its entry.
    EXPECT_STREQ(made->metaObject()->className(), c.Name);
    auto* component = dynamic_cast<vcl::TComponent*>(made.get());
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->ClassType()->Name, c.Name);
}

INSTANTIATE_TEST_SUITE_P(Designer, PluginEntry,
                         ::testing::Values(EntryCase{"TOmbrel", "Samples", true, true, "ombrel"},
                                           EntryCase{"TOmbrelGroup", "[invisible]", false, true, "ombrelGroup"},
                                           EntryCase{"TOmbrelButton", "[invisible]", false, false, "ombrelButton"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DesignerPlugin, OffersEachRegisteredClassOnce) {
    QStringList names;
    for (QDesignerCustomWidgetInterface* e : Entries()) names << e->name();
    // List equality goes by position, so a class offered twice, one left out, or a changed order
    // all fail.
    EXPECT_EQ(names, (QStringList{"TOmbrel", "TOmbrelGroup", "TOmbrelButton"}));
}

// The icon is the palette bitmap: 24 x 24, inside a green ring that takes in the lower-left
// pixel (a bitmap read upside down or with a wrong colour table would not have it there).
TEST(DesignerPlugin, BarIconIsThePaletteBitmap) {
    QDesignerCustomWidgetInterface* bar = Entry("TOmbrel");
    ASSERT_NE(bar, nullptr);
    const QIcon icon = bar->icon();
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    EXPECT_EQ(icon.availableSizes().first(), QSize(24, 24));
    const QImage image = icon.pixmap(24, 24).toImage();
    // qRgb sets alpha to 255, giving 0xFF008000. The masks below drop that byte, so the comparison
    // is on 0x008000 and does not depend on how the pixmap stores alpha.
    const QRgb green = qRgb(0, 128, 0);
    // Four corners plus the middle of the bottom and left edges, so a ring with gaps at those
    // places is noticed as well as a missing corner.
    for (const QPoint p : {QPoint(0, 23), QPoint(0, 0), QPoint(23, 0), QPoint(23, 23), QPoint(12, 23), QPoint(0, 12)})
        EXPECT_EQ(image.pixel(p) & 0xFFFFFF, green & 0xFFFFFF) << p.x() << "," << p.y();
    // The centre must differ, otherwise a bitmap filled with plain green would pass the checks
    // above.
    EXPECT_NE(image.pixel(12, 12) & 0xFFFFFF, green & 0xFFFFFF);
}

// A group made by the plugin with a bar as parent joins the bar, as when QUiLoader or
// Designer read a form.
TEST(DesignerPlugin, AControlMadeInsideAContainerJoinsIt) {
    // Only the bar is held by a smart pointer. The group is its Qt child and the button its
    // grandchild, so both are deleted with it and must not be deleted here.
    std::unique_ptr<QWidget> bar(Entry("TOmbrel")->createWidget(nullptr));
    QWidget* group = Entry("TOmbrelGroup")->createWidget(bar.get());
    QWidget* button = Entry("TOmbrelButton")->createWidget(group);
    auto* b = dynamic_cast<TOmbrel*>(bar.get());
    auto* g = dynamic_cast<TOmbrelGroup*>(group);
    ASSERT_TRUE(b && g);
    EXPECT_EQ(b->GetGroup(0), g);
    // Nothing asked for this expansion: the first group to join a bar without one becomes the
    // active group.
    EXPECT_EQ(b->ActiveGroup(), g);
    EXPECT_EQ(g->GetButton(0), dynamic_cast<TOmbrelButton*>(button));
    // Designer's objectName is the component's name.
    group->setObjectName("mail");
    EXPECT_EQ(g->Name(), "mail");
}

// Each published property that a Designer form can hold is a Qt property of the class; the
// others (Name and the bounds, which are Designer's objectName and geometry, events, image
// lists and menus) are not.
TEST(DesignerPlugin, QtPropertiesFollowThePublishedDescriptions) {
    for (const char* name : {"TOmbrel", "TOmbrelGroup", "TOmbrelButton"}) {
        std::unique_ptr<QWidget> w(Entry(name)->createWidget(nullptr));
        const QMetaObject* meta = w->metaObject();
        std::vector<std::string> published, held;
        for (const vcl::TPropInfo* p : dynamic_cast<vcl::TComponent*>(w.get())->ClassType()->AllProperties())
            published.push_back(p->Name);
        // Starting at propertyOffset leaves out what is inherited, such as QWidget's own
        // properties, so only those declared by the control's class are compared.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) held.push_back(meta->property(i).name());
        std::vector<std::string> expected;
        for (std::string p : published) {
            // The exclusion is decided on the published name, before the dots are replaced. A new
            // published property that a form can't hold has to be added to this list.
            const bool own = p == "Name" || p == "Left" || p == "Top" || p == "Width" || p == "Height" ||
                             p == "OnClick" || p == "Images" || p == "PopupMenu" || p == "HasParent";
            // A Qt property name can't usefully hold a dot, so a nested name is flattened:
            // "Font.Style" becomes "Font_Style". The loop takes its string by value, which leaves
            // the published list as it was.
            std::replace(p.begin(), p.end(), '.', '_');
            if (!own) expected.push_back(p);
        }
        // The order counts too: Qt properties must be declared in the order of the published
        // descriptions.
        EXPECT_EQ(held, expected) << name;
    }
}

// One write through Qt, checked from both sides: Holds asks the control itself, ReadsBack the Qt
// property. The two can differ, as when ActiveGroup reads "later" while the control has no active
// group.
struct PropertyCase {
    const char* Name;
    const char* Class;
    const char* Property;
    // Takes the property because an enum value has to carry the property's own metatype, which is
    // known only at run time.
    std::function<QVariant(const QMetaProperty&)> Value;
    std::function<bool(QWidget*)> Holds;  // what the control shows afterwards
    const char* ReadsBack;                 // the property's value as text afterwards
};
void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.Name; }

// Builds a value of the property's enum type from key names without naming that C++ type. Flags
// accept several keys joined by "|", as in "akLeft|akBottom"; a plain enum takes one key.
QVariant Enum(const QMetaProperty& p, const char* keys) {
    const QMetaEnum e = p.enumerator();
    const int v = e.isFlag() ? e.keysToValue(keys) : e.keyToValue(keys);
    // QVariant copies the integer from the address, so pointing at a local is fine.
    return QVariant(p.metaType(), &v);
}

template <class T>
T* As(QWidget* w) {
    return dynamic_cast<T*>(w);
}

// Turns a value into the text a case expects. Enum values become key names, since toString would
// not give those in a dependable form; the rest use Qt's conversion, so 3 gives "3" and true gives
// "true".
QString AsText(const QMetaProperty& p, const QVariant& v) {
    if (p.isEnumType()) {
        const int value = v.toInt();
        return p.enumerator().isFlag() ? QString::fromLatin1(p.enumerator().valueToKeys(value))
                                       : QString::fromLatin1(p.enumerator().valueToKey(value));
    }
    return v.toString();
}

class QtProperty : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(QtProperty, WritesThroughTheDescription) {
    const PropertyCase& c = GetParam();
    std::unique_ptr<QWidget> w(Entry(c.Class)->createWidget(nullptr));
    const QMetaObject* meta = w->metaObject();
    const int index = meta->indexOfProperty(c.Property);
    ASSERT_GE(index, 0);
    const QMetaProperty p = meta->property(index);
    // The write must report success even in the cases where the control keeps its old value. A
    // refusal therefore shows only in the two checks that follow, not in this result.
    ASSERT_TRUE(p.write(w.get(), c.Value(p)));
    EXPECT_TRUE(c.Holds(w.get()));
    EXPECT_EQ(AsText(p, p.read(w.get())).toStdString(), c.ReadsBack);
}

// The colour cases show how text is normalised: "clteal" is matched without regard to case and
// reads back as "clTeal", and 0x8000000F reads back under its name, clBtnFace. "$1FFFFFFFF" needs
// 33 bits, so it is refused and the default stays. The Tag case writes 1 shifted left by 40, which
// is 1099511627776 and would be lost in a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Designer, QtProperty,
    ::testing::Values(
        PropertyCase{"Caption", "TOmbrelGroup", "Caption", [](auto&) { return QVariant("Mail"); },
                     [](QWidget* w) { return As<TOmbrelGroup>(w)->Caption() == "Mail"; }, "Mail"},
        PropertyCase{"Align", "TOmbrel", "Align", [](auto& p) { return Enum(p, "alClient"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Align() == vcl::alClient; }, "alClient"},
        PropertyCase{"ColourByName", "TOmbrel", "Color", [](auto&) { return QVariant("clteal"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Color() == vcl::clTeal; }, "clTeal"},
        PropertyCase{"ColourByNumber", "TOmbrel", "Color", [](auto&) { return QVariant("$00123456"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Color() == 0x123456u; }, "$00123456"},
        PropertyCase{"SystemColourNumber", "TOmbrel", "Color", [](auto&) { return QVariant("0x8000000F"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Color() == vcl::clBtnFace; }, "clBtnFace"},
        PropertyCase{"NoColourChangesNothing", "TOmbrel", "Color", [](auto&) { return QVariant("teal-ish"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Color() == vcl::clInactiveCaption; },
                     "clInactiveCaption"},
        PropertyCase{"ColourOutOfRange", "TOmbrel", "Color", [](auto&) { return QVariant("$1FFFFFFFF"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Color() == vcl::clInactiveCaption; },
                     "clInactiveCaption"},
        PropertyCase{"Anchors", "TOmbrel", "Anchors", [](auto& p) { return Enum(p, "akLeft|akBottom"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Anchors() == vcl::TAnchors{vcl::akLeft, vcl::akBottom}; },
                     "akLeft|akBottom"},
        PropertyCase{"FontStyle", "TOmbrelButton", "Font_Style", [](auto& p) { return Enum(p, "fsBold|fsItalic"); },
                     [](QWidget* w) {
                         // Font_Style is a flattened name, so the effect is looked up on the
                         // button's nested Font object.
                         return As<TOmbrelButton>(w)->Font()->Style() == vcl::TFontStyles{vcl::fsBold, vcl::fsItalic};
                     },
                     "fsBold|fsItalic"},
        PropertyCase{"ImageIndex", "TOmbrelButton", "ImageIndex", [](auto&) { return QVariant(3); },
                     [](QWidget* w) { return As<TOmbrelButton>(w)->ImageIndex() == 3; }, "3"},
        PropertyCase{"ParentFont", "TOmbrelButton", "ParentFont", [](auto&) { return QVariant(true); },
                     [](QWidget* w) { return As<TOmbrelButton>(w)->ParentFont(); }, "true"},
        PropertyCase{"Constraint", "TOmbrel", "Constraints_MaxWidth", [](auto&) { return QVariant(60); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Width() == 60; }, "60"},
        // The property's codec refuses numbers that have no written form; nothing changes.
        PropertyCase{"AlignWithoutANameChangesNothing", "TOmbrel", "Align",
                     [](auto& p) { const int v = 6; return QVariant(p.metaType(), &v); },
                     [](QWidget* w) { return As<TOmbrel>(w)->Align() == vcl::alLeft; }, "alLeft"},
        PropertyCase{"TagBeyond32Bits", "TOmbrelButton", "Tag", [](auto&) { return QVariant(qlonglong(1) << 40); },
                     [](QWidget* w) { return As<TOmbrelButton>(w)->Tag() == intptr_t{1} << 40; }, "1099511627776"},
        PropertyCase{"UnknownGroupStaysPending", "TOmbrel", "ActiveGroup", [](auto&) { return QVariant("later"); },
                     [](QWidget* w) { return As<TOmbrel>(w)->ActiveGroup() == nullptr; }, "later"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DesignerPlugin, ResetGivesTheDeclaredDefault) {
    std::unique_ptr<QWidget> w(Entry("TOmbrel")->createWidget(nullptr));
    auto* bar = dynamic_cast<TOmbrel*>(w.get());
    // Both properties are first moved off their defaults, otherwise a reset that did nothing would
    // pass.
    bar->SetAlign(vcl::alTop);
    bar->SetColor(vcl::clRed);
    for (const char* name : {"Align", "Color"}) {
        const QMetaProperty p = w->metaObject()->property(w->metaObject()->indexOfProperty(name));
        // This also catches a misspelt name: index -1 gives an invalid property, which is not
        // resettable.
        ASSERT_TRUE(p.isResettable()) << name;
        EXPECT_TRUE(p.reset(w.get()));
    }
    EXPECT_EQ(bar->Align(), vcl::alLeft);
    EXPECT_EQ(bar->Color(), vcl::clInactiveCaption);
}

// A form read names its bar's expanded group before the group exists; the name is applied
// once a group of that name joins, even after the first group that joined was expanded.
TEST(DesignerPlugin, AnExpandedGroupNamedBeforeItExistsIsAppliedWhenItJoins) {
    QWidget root;
    QWidget* w = Entry("TOmbrel")->createWidget(&root);
    auto* bar = dynamic_cast<TOmbrel*>(w);
    // No group exists yet, so the bar can only remember the name.
    w->setProperty("ActiveGroup", "second");
    QWidget* first = Entry("TOmbrelGroup")->createWidget(w);
    first->setObjectName("first");
    // The waiting name does not hold back the usual rule that the first group to join is expanded.
    EXPECT_EQ(bar->ActiveGroup(), dynamic_cast<TOmbrelGroup*>(first));
    // While a name is waiting, the property answers with it and not with the group now expanded,
    // so a form stored at this point would keep "second".
    EXPECT_EQ(w->property("ActiveGroup").toString(), "second");
    QWidget* second = Entry("TOmbrelGroup")->createWidget(w);
    // The group joined the bar in createWidget but gets its name only here, so the bar has to look
    // at the waiting name again when a member is renamed, not just when one joins.
    second->setObjectName("second");
    EXPECT_EQ(bar->ActiveGroup(), dynamic_cast<TOmbrelGroup*>(second));
    EXPECT_EQ(w->property("ActiveGroup").toString(), "second");

    // Once another group is expanded by other means, the property tells that one.
    w->setProperty("ActiveGroup", "third");
    // An explicit expansion drops the waiting name. The property now answers "first", and the
    // group called "third" that joins later leaves the expansion alone.
    bar->SetActive(dynamic_cast<TOmbrelGroup*>(first));
    EXPECT_EQ(w->property("ActiveGroup").toString(), "first");
    QWidget* third = Entry("TOmbrelGroup")->createWidget(w);
    third->setObjectName("third");
    EXPECT_EQ(bar->ActiveGroup(), dynamic_cast<TOmbrelGroup*>(first));
}

// Qt geometry of a control inside a container goes through the control's own rules: a group
// keeps the place its bar gives it, a button dragged below its neighbour takes its new top
// and its group re-sorts.
TEST(DesignerPlugin, QtGeometryPassesTheLayoutGate) {
    QWidget root;
    root.resize(300, 300);
    root.show();
    QWidget* w = Entry("TOmbrel")->createWidget(&root);
    auto* bar = dynamic_cast<TOmbrel*>(w);
    auto* group = dynamic_cast<TOmbrelGroup*>(Entry("TOmbrelGroup")->createWidget(w));
    QWidget* b1 = Entry("TOmbrelButton")->createWidget(group);
    QWidget* b2 = Entry("TOmbrelButton")->createWidget(group);
    ASSERT_EQ(group->ButtonCount(), 2);

    const QRect placed = group->geometry();
    // Asks for a place and size the bar would not give; the bar's layout must win in Qt's geometry
    // and in the layer's Top alike.
    group->setGeometry(40, 50, 10, 10);
    EXPECT_EQ(group->geometry(), placed);
    EXPECT_EQ(group->Top(), placed.top());

    // Ten pixels below the neighbour's top is enough to sort b1 second. The group then lays both
    // out again, ending with tops of 25 and 85, which are 60 apart.
    b1->move(b1->x(), b2->y() + 10);
    EXPECT_EQ(group->GetButton(0), dynamic_cast<TOmbrelButton*>(b2));
    EXPECT_EQ(group->GetButton(1), dynamic_cast<TOmbrelButton*>(b1));
    EXPECT_EQ(b2->y(), 25);
    EXPECT_EQ(b1->y(), 85);
    (void)bar;
}

// Qt re-parenting reaches the layer: out of the bar into a plain widget, and back in (at the
// end, as every joining group).
TEST(DesignerPlugin, QtReparentingReachesTheLayer) {
    QWidget root;
    QWidget* w = Entry("TOmbrel")->createWidget(&root);
    auto* bar = dynamic_cast<TOmbrel*>(w);
    QWidget* g1 = Entry("TOmbrelGroup")->createWidget(w);
    QWidget* g2 = Entry("TOmbrelGroup")->createWidget(w);
    g1->setParent(&root);
    EXPECT_EQ(bar->GroupCount(), 1);
    // The group taken out was the expanded one, as the first to join, so the expansion has to pass
    // to the group that remains.
    EXPECT_EQ(bar->ActiveGroup(), dynamic_cast<TOmbrelGroup*>(g2));
    EXPECT_EQ(g1->parentWidget(), &root);
    // The two parents part here: Qt's is the plain widget, while the layer's is null because root
    // is not one of its controls.
    EXPECT_EQ(dynamic_cast<vcl::TControl*>(g1)->Parent(), nullptr);
    g1->setParent(w);
    ASSERT_EQ(bar->GroupCount(), 2);
    // It was at index 0 before it left; coming back puts it after g2, at index 1.
    EXPECT_EQ(bar->GetGroup(1), dynamic_cast<TOmbrelGroup*>(g1));
}

}  // namespace

#endif
