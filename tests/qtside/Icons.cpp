// The bar's icons as one strip (the Icons Qt property): cut into the bar's own image list, drawn
// exactly as an image list holding the same cells is drawn, freed and replaced with the strip,
// and taking turns with a list given to SetImages.

#include <gtest/gtest.h>

#include <QImage>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include <ombrel/Ombrel.h>

using namespace vcl;
using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

namespace {

// A cell of device size `side` that no scaling leaves the same: a diagonal ramp of the hue
// `seed` with a transparent corner, so that alpha and smoothing both show.
QImage Cell(int side, int seed) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QLinearGradient ramp(0, 0, side, side);
    ramp.setColorAt(0, QColor::fromHsv((seed * 67) % 360, 255, 255));
    ramp.setColorAt(1, QColor::fromHsv((seed * 67 + 120) % 360, 200, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(ramp);
    p.drawEllipse(QRectF(side * 0.1, side * 0.1, side * 0.85, side * 0.8));
    return image;
}

// `count` cells side by side, of device height `side`, at the ratio.
QImage Strip(int side, int count, qreal ratio) {
    QImage strip(side * count, side, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < count; ++i) p.drawImage(i * side, 0, Cell(side, i));
    p.end();
    strip.setDevicePixelRatio(ratio);
    return strip;
}

// The list an application would build from the same cells.
std::unique_ptr<TImageList> ListOf(int logical, int side, int count) {
    auto list = std::make_unique<TImageList>(nullptr);
    list->SetWidth(logical);
    list->SetHeight(logical);
    for (int i = 0; i < count; ++i) list->Add(Cell(side, i));
    return list;
}

::testing::AssertionResult SameImages(const TImageList& a, const TImageList& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Count() != b.Count())
        return ::testing::AssertionFailure() << a.Width() << "x" << a.Height() << "/" << a.Count() << " vs "
                                             << b.Width() << "x" << b.Height() << "/" << b.Count();
    for (int i = 0; i < a.Count(); ++i) {
        const QImage x = a.Image(i), y = b.Image(i);
        if (x != y || x.devicePixelRatio() != y.devicePixelRatio())
            return ::testing::AssertionFailure() << "image " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// A bar in a plain Qt widget, one group of buttons showing these image indexes.
struct TBarForm {
    explicit TBarForm(const std::vector<int>& indexes) {
        host.resize(140, 420);
        bar = new TOmbrel(&host);
        bar->SetBounds(0, 0, 120, 420);
        auto* group = new TOmbrelGroup(bar);
        group->SetCaption("Icons");
        for (int index : indexes) {
            auto* button = new TOmbrelButton(group);
            button->SetCaption("#" + std::to_string(index));
            button->SetImage(index);
        }
    }
    QImage Shot() {
        host.show();
        Application->ProcessMessages();
        return host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The middle of the icon area of the group's button `i`.
    QPoint IconPoint(int i) const {
        TOmbrelButton* b = bar->GetGroup(0)->GetButton(i);
        return b->mapTo(&host, QPoint(b->Width() / 2, 20));
    }
    QWidget host;
    TOmbrel* bar = nullptr;
};

// Index 0 shows nothing, indexes past the end and negative ones are handed to the list.
const std::vector<int> ShownIndexes{1, 0, 2, 5, -1, 3};

TEST(Icons, ABarGivenTheStripDrawsAsABarGivenTheSameImageList) {
    const QImage strip = Strip(32, 4, 1.0);
    std::unique_ptr<TImageList> list = ListOf(32, 32, 4);

    TBarForm fromStrip(ShownIndexes), fromList(ShownIndexes);
    fromStrip.bar->SetIcons(QPixmap::fromImage(strip));
    fromList.bar->SetImages(list.get());
    ASSERT_NE(fromStrip.bar->IconList(), nullptr);
    EXPECT_EQ(fromStrip.bar->Images(), fromStrip.bar->IconList());
    EXPECT_TRUE(SameImages(*fromStrip.bar->IconList(), *list));

    const QImage a = fromStrip.Shot(), b = fromList.Shot();
    EXPECT_TRUE(a == b) << "the strip's bar and the list's bar differ";
    // Not trivially: the first button shows cell 1, the second (index 0) only the bar's colour.
    const QRgb body = a.pixel(fromStrip.IconPoint(1));
    EXPECT_NE(a.pixel(fromStrip.IconPoint(0)), body);
    EXPECT_EQ(body & 0xFFFFFF, ColorToRGB(clInactiveCaption) & 0xFFFFFF);
}

struct RatioCase {
    const char* Label;
    qreal Ratio;
    int Side;     // device height of the strip
    int Logical;  // the cell size it stands for
};

class IconRatios : public ::testing::TestWithParam<RatioCase> {};

// The strip's device pixel ratio is its detail: its cells are kept as an image list keeps
// pictures of that size added to a list of the logical size (up to 3×).
TEST_P(IconRatios, CellsAreKeptAtTheStripsDetail) {
    const RatioCase& c = GetParam();
    TBarForm form({1, 2});
    form.bar->SetIcons(QPixmap::fromImage(Strip(c.Side, 3, c.Ratio)));
    ASSERT_NE(form.bar->IconList(), nullptr);
    EXPECT_EQ(form.bar->IconList()->Width(), c.Logical);
    EXPECT_TRUE(SameImages(*form.bar->IconList(), *ListOf(c.Logical, c.Side, 3)));
    EXPECT_EQ(form.bar->IconList()->Image(2).devicePixelRatio(),
              std::min(qreal(c.Side) / c.Logical, TImageList::MaxDetail));
}

INSTANTIATE_TEST_SUITE_P(Ui, IconRatios,
                         ::testing::Values(RatioCase{"One", 1.0, 32, 32}, RatioCase{"OneAndAHalf", 1.5, 48, 32},
                                           RatioCase{"Two", 2.0, 64, 32}, RatioCase{"Three", 3.0, 48, 16},
                                           RatioCase{"FourKeptAtThree", 4.0, 128, 32},
                                           RatioCase{"TwoOfAnOddHeight", 2.0, 33, 17}),
                         [](const auto& info) { return std::string(info.param.Label); });

struct StripShape {
    const char* Label;
    int Width, Height;
    int Cells;
};

class IconStripShapes : public ::testing::TestWithParam<StripShape> {};

// Whole square cells from the left; columns after the last one are no cell.
TEST_P(IconStripShapes, GiveTheirWholeCells) {
    const StripShape& s = GetParam();
    QImage strip(s.Width, s.Height, QImage::Format_ARGB32);
    strip.fill(0xFF3366CCu);
    TBarForm form({1});
    form.bar->SetIcons(QPixmap::fromImage(strip));
    ASSERT_NE(form.bar->IconList(), nullptr);
    EXPECT_EQ(form.bar->IconList()->Count(), s.Cells);
    EXPECT_EQ(form.bar->IconList()->Width(), s.Height);
    EXPECT_EQ(form.bar->Icons().size(), strip.size());  // read back as given
    form.Shot();                                          // draws, whatever the list holds
}

INSTANTIATE_TEST_SUITE_P(Ui, IconStripShapes,
                         ::testing::Values(StripShape{"Exact", 96, 32, 3}, StripShape{"LeftOver", 100, 32, 3},
                                           StripShape{"OneCell", 32, 32, 1}, StripShape{"NarrowerThanHigh", 20, 32, 0},
                                           StripShape{"OnePixel", 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.Label); });

// Whichever comes last draws: the strip or a list given to SetImages. Icons reads the strip
// only while the bar draws from it.
struct TurnCase {
    const char* Label;
    std::function<void(TOmbrel&, TImageList& appList, const QPixmap& strip)> Steps;
    enum { None, Strip, AppList } Draws;
};

class IconTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(IconTurns, TheLastAssignmentDraws) {
    const QPixmap strip = QPixmap::fromImage(Strip(32, 3, 1.0));
    std::unique_ptr<TImageList> appList = ListOf(32, 32, 2);
    TBarForm form({1});
    GetParam().Steps(*form.bar, *appList, strip);
    switch (GetParam().Draws) {
        case TurnCase::None:
            EXPECT_EQ(form.bar->Images(), nullptr);
            EXPECT_TRUE(form.bar->Icons().isNull());
            break;
        case TurnCase::Strip:
            ASSERT_NE(form.bar->IconList(), nullptr);
            EXPECT_EQ(form.bar->Images(), form.bar->IconList());
            EXPECT_EQ(form.bar->Icons().toImage(), strip.toImage());
            break;
        case TurnCase::AppList:
            EXPECT_EQ(form.bar->Images(), appList.get());
            EXPECT_TRUE(form.bar->Icons().isNull());
            break;
    }
    form.Shot();
}

INSTANTIATE_TEST_SUITE_P(
    Ui, IconTurns,
    ::testing::Values(
        TurnCase{"StripAlone", [](TOmbrel& b, TImageList&, const QPixmap& s) { b.SetIcons(s); }, TurnCase::Strip},
        TurnCase{"ListAfterStrip",
                 [](TOmbrel& b, TImageList& l, const QPixmap& s) {
                     b.SetIcons(s);
                     b.SetImages(&l);
                 },
                 TurnCase::AppList},
        TurnCase{"StripAfterList",
                 [](TOmbrel& b, TImageList& l, const QPixmap& s) {
                     b.SetImages(&l);
                     b.SetIcons(s);
                 },
                 TurnCase::Strip},
        TurnCase{"SameStripAgainAfterList",
                 [](TOmbrel& b, TImageList& l, const QPixmap& s) {
                     b.SetIcons(s);
                     b.SetImages(&l);
                     b.SetIcons(s);
                 },
                 TurnCase::Strip},
        TurnCase{"StripReset",
                 [](TOmbrel& b, TImageList&, const QPixmap& s) {
                     b.SetIcons(s);
                     b.ResetIcons();
                 },
                 TurnCase::None},
        TurnCase{"ResetLeavesTheAppListDrawing",
                 [](TOmbrel& b, TImageList& l, const QPixmap& s) {
                     b.SetIcons(s);
                     b.SetImages(&l);
                     b.ResetIcons();
                 },
                 TurnCase::AppList},
        TurnCase{"NoListAfterStrip",
                 [](TOmbrel& b, TImageList&, const QPixmap& s) {
                     b.SetIcons(s);
                     b.SetImages(nullptr);
                 },
                 TurnCase::None},
        TurnCase{"NullPixmapOnAnEmptyBar", [](TOmbrel& b, TImageList&, const QPixmap&) { b.SetIcons(QPixmap()); },
                 TurnCase::None}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(Icons, ANewStripReplacesTheListItMadeAndTheBarFreesIt) {
    auto form = std::make_unique<TBarForm>(std::vector<int>{1});
    form->bar->SetIcons(QPixmap::fromImage(Strip(32, 3, 1.0)));
    TGuard<TImageList> first(form->bar->IconList());
    form->bar->SetIcons(QPixmap::fromImage(Strip(16, 5, 1.0)));
    EXPECT_FALSE(first) << "the first strip's list outlived its strip";
    ASSERT_NE(form->bar->IconList(), nullptr);
    EXPECT_EQ(form->bar->IconList()->Count(), 5);
    EXPECT_EQ(form->bar->Images(), form->bar->IconList());
    TGuard<TImageList> second(form->bar->IconList());
    form->Shot();
    form.reset();
    EXPECT_FALSE(second) << "the bar's own list outlived the bar";
}

// A shown bar shows a new strip at once, its buttons included (SetImages alone repaints the
// bar, not the buttons that draw the icons).
TEST(Icons, AShownBarShowsANewStripAtOnce) {
    TBarForm form({1});
    const QPoint icon = form.IconPoint(0);
    const QRgb body = form.Shot().pixel(icon);
    form.bar->SetIcons(QPixmap::fromImage(Strip(32, 2, 1.0)));
    const QRgb shown = form.Shot().pixel(icon);
    EXPECT_NE(shown, body);
    QImage inverted = Strip(32, 2, 1.0);
    inverted.invertPixels();
    form.bar->SetIcons(QPixmap::fromImage(inverted));
    const QRgb replaced = form.Shot().pixel(icon);
    EXPECT_NE(replaced, shown);
    EXPECT_NE(replaced, body);
    form.bar->ResetIcons();
    EXPECT_EQ(form.Shot().pixel(icon), body);
}

// The strip is a Qt-side property: a form file of the class library keeps image lists, so a bar
// drawing from its strip writes no Images reference (its own list has no name) and reads back
// without one.
TEST(Icons, AreNoPartOfTheClassLibrarysFormFiles) {
    ombrel::RegisterOmbrelClasses();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("StripForm");
    auto* bar = new TOmbrel(form.get());
    bar->SetName("Bar");
    bar->SetParent(form.get());
    bar->SetIcons(QPixmap::fromImage(Strip(32, 3, 1.0)));
    const std::string text = WriteForm(*form);
    EXPECT_EQ(text.find("Images"), std::string::npos) << text;
    EXPECT_EQ(text.find("Icon"), std::string::npos) << text;

    auto again = std::make_unique<TForm>(nullptr);
    ReadForm(*again, text);
    auto* read = dynamic_cast<TOmbrel*>(again->FindComponent("Bar"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Images(), nullptr);
}

// What Qt code, QUiLoader and uic's setProperty call do.
TEST(Icons, IsAResettableQtPropertyOfTypeQPixmap) {
    TBarForm form({1});
    const QMetaProperty p = form.bar->metaObject()->property(form.bar->metaObject()->indexOfProperty("Icons"));
    ASSERT_TRUE(p.isValid());
    EXPECT_EQ(p.metaType(), QMetaType::fromType<QPixmap>());
    EXPECT_TRUE(p.isResettable());
    EXPECT_TRUE(p.read(form.bar).value<QPixmap>().isNull()) << "a new bar has no strip";

    const QImage strip = Strip(24, 4, 1.0);
    ASSERT_TRUE(form.bar->setProperty("Icons", QVariant(QPixmap::fromImage(strip))));
    ASSERT_NE(form.bar->IconList(), nullptr);
    EXPECT_EQ(form.bar->IconList()->Count(), 4);
    EXPECT_EQ(form.bar->property("Icons").value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32), strip);
    EXPECT_TRUE(p.reset(form.bar));
    EXPECT_EQ(form.bar->Images(), nullptr);
    EXPECT_EQ(form.bar->IconList(), nullptr);
}

}  // namespace
