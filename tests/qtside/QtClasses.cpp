// The controls as Qt sees them: their Qt classes answer qobject_cast, findChild and inherits,
// and their Qt properties are the published properties, with the declared defaults and the
// published setters behind them.

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include <ombrel/Ombrel.h>

using namespace vcl;

namespace {

struct ClassCase {
    const char* Name;  // the class's registered name
    TComponentClass (*Class)();
};

void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.Name; }

std::unique_ptr<TControl> Make(const ClassCase& c) {
    return std::unique_ptr<TControl>(dynamic_cast<TControl*>(c.Class()->Create(nullptr)));
}

class EachClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(EachClass, IsAQtClassOfItsOwnName) {
    std::unique_ptr<TControl> control = Make(GetParam());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(std::string(control->metaObject()->className()), std::string("ombrel::") + GetParam().Name);
    EXPECT_TRUE(control->inherits("vcl::TCustomControl"));
    EXPECT_EQ(qobject_cast<TControl*>(control.get()), control.get());
    EXPECT_EQ(qobject_cast<TCustomControl*>(static_cast<QObject*>(control.get())), control.get());
}

// Every published integer, boolean, string and colour property is a Qt property of the same
// name (a sub-property's dot turned into "_") that reads what the published reader reads and,
// where a default is declared, resets to it.
TEST_P(EachClass, PublishedPropertiesAreQtPropertiesWithTheirDefaults) {
    std::unique_ptr<TControl> control = Make(GetParam());
    const QMetaObject* meta = control->metaObject();
    for (const TPropInfo* p : GetParam().Class()->AllProperties()) {
        if (p->Kind != TPropKind::Integer && p->Kind != TPropKind::Boolean && p->Kind != TPropKind::String &&
            p->Kind != TPropKind::Color)
            continue;
        if (p->Name == "Name" || p->Name == "Left" || p->Name == "Top" || p->Name == "Width" || p->Name == "Height" ||
            p->Name == "HasParent")
            continue;  // objectName, geometry and Qt's own parent
        std::string qtName = p->Name;
        for (char& ch : qtName)
            if (ch == '.') ch = '_';
        SCOPED_TRACE(qtName);
        const int index = meta->indexOfProperty(qtName.c_str());
        ASSERT_GE(index, 0) << "no Qt property";
        const QMetaProperty qp = meta->property(index);
        // A value as the form file writes it, as the Qt property holds it.
        const auto asQt = [&](const TValue& v) -> QVariant {
            if (p->Kind == TPropKind::Boolean) return v.Text == "True";
            if (p->Kind == TPropKind::Color && v.Kind == TValue::TKind::Integer)
                return QString::asprintf("$%08X", static_cast<unsigned>(v.Int));
            if (v.Kind == TValue::TKind::Integer) return static_cast<int>(v.Int);
            return QString::fromStdString(v.Text);
        };
        const QVariant fresh = qp.read(control.get());
        EXPECT_EQ(fresh, asQt(p->Get(*control)));
        if (!p->Default) {
            EXPECT_FALSE(qp.isResettable());
            continue;
        }
        const auto declared = [&] { return asQt(*p->Default); };
        ASSERT_TRUE(qp.isResettable());
        // Away from the default first, so that the reset has something to do.
        const QVariant other = p->Kind == TPropKind::Boolean ? QVariant(!declared().toBool())
                               : p->Kind == TPropKind::Color ? QVariant(QStringLiteral("clFuchsia"))
                                                              : QVariant(declared().toInt() + 7);
        ASSERT_TRUE(qp.write(control.get(), other));
        EXPECT_NE(qp.read(control.get()), declared());
        qp.reset(control.get());
        EXPECT_EQ(qp.read(control.get()), declared());
    }
}

INSTANTIATE_TEST_SUITE_P(Bar, EachClass,
                         ::testing::Values(ClassCase{"TOmbrel", ombrel::OmbrelClass},
                                           ClassCase{"TOmbrelGroup", ombrel::OmbrelGroupClass},
                                           ClassCase{"TOmbrelButton", ombrel::OmbrelButtonClass}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(QtClasses, AlignIsAnEnumerationWithItsNamesAndDefault) {
    ombrel::TOmbrel bar(nullptr);
    const QMetaProperty align = bar.metaObject()->property(bar.metaObject()->indexOfProperty("Align"));
    ASSERT_TRUE(align.isEnumType());
    EXPECT_STREQ(align.enumerator().valueToKey(static_cast<int>(alClient)), "alClient");
    EXPECT_EQ(align.read(&bar).value<TAlign>(), alLeft);
    ASSERT_TRUE(align.write(&bar, QVariant::fromValue(alTop)));
    EXPECT_EQ(bar.Align(), alTop);
    align.reset(&bar);
    EXPECT_EQ(bar.Align(), alLeft);  // the declared default
}

TEST(QtClasses, FindChildFindsTheBarAmongPlainWidgets) {
    QWidget window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* bar = new ombrel::TOmbrel(central);
    layout->addWidget(bar);
    auto* group = new ombrel::TOmbrelGroup(bar);
    EXPECT_EQ(window.findChild<ombrel::TOmbrel*>(), bar);
    EXPECT_EQ(window.findChild<ombrel::TOmbrelGroup*>(), group);
    EXPECT_EQ(window.findChild<ombrel::TOmbrelButton*>(), nullptr);
    EXPECT_EQ(qobject_cast<ombrel::TOmbrel*>(central), nullptr);
    EXPECT_EQ(qobject_cast<ombrel::TOmbrelGroup*>(static_cast<QWidget*>(bar)), nullptr);
    // The arrows are controls too.
    EXPECT_EQ(std::string(group->ScrollUpArrow()->metaObject()->className()), "ombrel::TOmbrelScroll");
    EXPECT_TRUE(TForm().inherits("vcl::TWinControl"));
}

// Constructors as uic's code calls them: a container given to a group or button is its owner
// and its Qt parent, and it joins; any other Qt parent is only the Qt parent. Names follow
// objectName from then on.
TEST(QtClasses, QtParentsGivenToConstructorsJoinTheContainer) {
    QWidget window;
    auto* bar = new ombrel::TOmbrel(&window);
    EXPECT_EQ(bar->parentWidget(), &window);
    EXPECT_EQ(bar->Owner(), nullptr);
    auto* group = new ombrel::TOmbrelGroup(bar);
    auto* button = new ombrel::TOmbrelButton(group);
    EXPECT_EQ(bar->GroupCount(), 1);
    EXPECT_EQ(group->Owner(), bar);
    EXPECT_EQ(group->Bar(), bar);
    EXPECT_EQ(button->Group(), group);
    EXPECT_EQ(button->Owner(), group);
    group->setObjectName("mailGroup");
    EXPECT_EQ(group->Name(), "mailGroup");
    EXPECT_EQ(bar->FindComponent("mailGroup"), group);
    // A name the layer refuses leaves the component's name as it was.
    group->setObjectName("not a name");
    EXPECT_EQ(group->Name(), "mailGroup");

    // Components passed to constructors stay owners, as in the class library.
    TForm form;
    auto* owned = new ombrel::TOmbrelGroup(&form);
    EXPECT_EQ(owned->Owner(), &form);
    EXPECT_EQ(owned->Parent(), nullptr);
}

struct WriteCase {
    const char* Label;
    const char* Class;
    const char* Property;
    QVariant Value;
    std::function<bool(TControl&)> Holds;
};

class QtWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(QtWrites, ReachThePublishedSetter) {
    const WriteCase& c = GetParam();
    ombrel::RegisterOmbrelClasses();
    std::unique_ptr<TControl> control(dynamic_cast<TControl*>(FindClass(c.Class)->Create(nullptr)));
    control->setProperty(c.Property, c.Value);
    EXPECT_TRUE(c.Holds(*control));
    EXPECT_TRUE(control->dynamicPropertyNames().isEmpty()) << "the value became a dynamic property";
}

template <class T>
std::function<bool(TControl&)> Check(std::function<bool(T&)> f) {
    return [f](TControl& c) { return f(static_cast<T&>(c)); };
}

INSTANTIATE_TEST_SUITE_P(
    Bar, QtWrites,
    ::testing::Values(
        WriteCase{"ColourName", "TOmbrel", "Color", QStringLiteral("clTeal"),
                  Check<ombrel::TOmbrel>([](auto& b) { return b.Color() == clTeal; })},
        WriteCase{"ColourNumber", "TOmbrel", "Color", QStringLiteral("$00123456"),
                  Check<ombrel::TOmbrel>([](auto& b) { return b.Color() == 0x123456u; })},
        WriteCase{"NoColourChangesNothing", "TOmbrel", "Color", QStringLiteral("clTea"),
                  Check<ombrel::TOmbrel>([](auto& b) { return b.Color() == clInactiveCaption; })},
        WriteCase{"GroupCaption", "TOmbrelGroup", "Caption", QStringLiteral("Mail"),
                  Check<ombrel::TOmbrelGroup>([](auto& g) { return g.Caption() == "Mail"; })},
        WriteCase{"ButtonImage", "TOmbrelButton", "ImageIndex", 3,
                  Check<ombrel::TOmbrelButton>([](auto& b) { return b.ImageIndex() == 3; })},
        WriteCase{"ButtonFontColour", "TOmbrelButton", "Font_Color", QStringLiteral("clYellow"),
                  Check<ombrel::TOmbrelButton>([](auto& b) { return b.Font()->Color() == clYellow; })},
        WriteCase{"BarConstraint", "TOmbrel", "Constraints_MaxWidth", 80,
                  Check<ombrel::TOmbrel>([](auto& b) { return b.Constraints().MaxWidth == 80 && b.Width() == 80; })}),
    [](const auto& info) { return std::string(info.param.Label); });

}  // namespace
