// TForm: defaults, docking of aligned children, and fonts handed down to children.

#include <gtest/gtest.h>

#include <QApplication>

#include "Probes.h"
#include "ombrel/platform/widgets/Form.h"

namespace platform_tests {
namespace {

using namespace vcl;

// Matches part anywhere in a line and keeps the order, so a test can compare the result whole.
// With no match the journal comes back empty, so back() may only be called where a match is
// certain.
Journal Only(const Journal& journal, const std::string& part) {
    Journal kept;
    for (const std::string& line : journal)
        if (line.find(part) != std::string::npos) kept.push_back(line);
    return kept;
}

// Visible() is the control's own answer and isVisible() is Qt's; both are checked so that the two
// can't drift apart.
TEST(Form, StartsHiddenAt400By300InButtonFace) {
    TForm form;
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ClientRect(), Rect(0, 0, 400, 300));
    EXPECT_EQ(form.Color(), clBtnFace);
    form.SetCaption("Demo");
    EXPECT_EQ(form.windowTitle(), QString("Demo"));
    form.Show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isWindow());
}

// Goes through both sets of calls: Show() and Visible() belong to the control, while close(),
// hide() and show() are Qt's. A change made on either side has to show on the other. The form is a
// local object, so close() must leave it alive for the next Show().
TEST(Form, WindowClosedOrHiddenOnTheQtSideIsNoLongerVisibleAndShowsAgain) {
    TForm form;
    form.Show();
    form.close();  // as the user closing the window
    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_TRUE(form.isVisible());
    form.hide();
    EXPECT_FALSE(form.Visible());
    form.show();
    EXPECT_TRUE(form.Visible());
}

class Docking : public ::testing::Test {
protected:
    // Align is set before the parent, so bar docks as soon as SetParent gives it a client area. Of
    // the bounds set first only the width of 100 lasts; left, top and height come from the form.
    void SetUp() override {
        bar = new TProbe(&form, &journal, "Bar");
        bar->SetBounds(30, 40, 100, 200);
        bar->SetAlign(alLeft);
        bar->SetParent(&form);
    }
    // Declared before form so that it is destroyed after it: the form's children write to the
    // journal while they are freed.
    Journal journal;
    TForm form;
    TProbe* bar = nullptr;
};

TEST_F(Docking, LeftChildTakesTheFullClientHeightAtTheLeftEdge) {
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, 100, 300));
    // Only the last size line counts, since setting the bounds before docking may note a size too.
    EXPECT_EQ(Only(journal, "size").back(), "Bar size 100x300");
}

TEST_F(Docking, FormResizedByCodeDocksTheChildAgain) {
    // With the set-up's lines gone, the exact comparison below also proves that one resize of the
    // form sizes bar just once.
    journal.clear();
    form.SetBounds(0, 0, 500, 250);
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, 100, 250));
    EXPECT_EQ(Only(journal, "size"), Journal{"Bar size 100x250"});
}

TEST_F(Docking, WindowResizedOnTheQtSideDocksTheChildAgain) {
    form.Show();
    // Lets the events of showing the form pass before the journal is cleared, so that their sizes
    // aren't taken for the resize under test.
    QApplication::processEvents();
    journal.clear();
    form.resize(300, 180);
    QApplication::processEvents();
    EXPECT_EQ(form.Width(), 300);
    EXPECT_EQ(form.Height(), 180);
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, 100, 180));
    EXPECT_EQ(Only(journal, "size"), Journal{"Bar size 100x180"});
}

// Code setting a docked child's bounds docks it again at once; only what the alignment leaves
// free (an alLeft child's width) is taken.
TEST_F(Docking, BoundsGivenToADockedChildDockAgainAtOnce) {
    // Left 10, top 20 and height 50 are overruled by the docking; the width of 120 stays.
    bar->SetBounds(10, 20, 120, 50);
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, 120, 300));
    // Docking again must start from the new width of 120, not from the 100 given in SetUp.
    form.SetBounds(0, 0, 400, 260);
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, 120, 260));
}

// Each alignment keeps, of bounds code sets, only what it leaves free, on a 400 x 300 form.
struct RedockCase {
    const char* name;
    TAlign align;
    // The bounds expected after SetBounds(10, 20, 120, 50), as edges: left, top, right, bottom.
    TRect docked;
};
// GoogleTest finds this by name and prints the case's name instead of its raw bytes.
void PrintTo(const RedockCase& c, std::ostream* os) { *os << c.name; }

class Redocking : public ::testing::TestWithParam<RedockCase> {};

TEST_P(Redocking, SetBoundsKeepsWhatTheAlignmentLeavesFree) {
    Journal journal;  // outlives the form, whose child writes to it while being freed
    TForm form;
    auto* child = new TProbe(&form, &journal, "Child");
    child->SetAlign(GetParam().align);
    child->SetParent(&form);
    // Comes after SetParent, so the child is already docked and these bounds have to be reconciled
    // with its alignment.
    child->SetBounds(10, 20, 120, 50);
    EXPECT_EQ(child->BoundsRect(), GetParam().docked);
}

// Right keeps the width, so its left edge is 400 - 120 = 280; Bottom keeps the height, so its top
// is 300 - 50 = 250. Client keeps nothing, and None keeps all four values, ending at 10 + 120 =
// 130 and 20 + 50 = 70.
INSTANTIATE_TEST_SUITE_P(Alignments, Redocking,
                         ::testing::Values(RedockCase{"Left", alLeft, Rect(0, 0, 120, 300)},
                                           RedockCase{"Right", alRight, Rect(280, 0, 400, 300)},
                                           RedockCase{"Top", alTop, Rect(0, 0, 400, 50)},
                                           RedockCase{"Bottom", alBottom, Rect(0, 250, 400, 300)},
                                           RedockCase{"Client", alClient, Rect(0, 0, 400, 300)},
                                           RedockCase{"None", alNone, Rect(10, 20, 130, 70)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header is parented after bar and yet takes the full width, because top children are placed
// before left ones. Left children then line up in the order they were parented, bar to 100 and
// second to 150, and the client child gets the rest.
TEST_F(Docking, AlignedChildrenShareTheClientAreaInAlignOrder) {
    auto* header = new TProbe(&form, &journal, "Header");
    header->SetHeight(30);
    header->SetAlign(alTop);
    header->SetParent(&form);
    auto* second = new TProbe(&form, &journal, "Second");
    second->SetWidth(50);
    second->SetAlign(alLeft);
    second->SetParent(&form);
    auto* client = new TProbe(&form, &journal, "Client");
    client->SetAlign(alClient);
    client->SetParent(&form);
    EXPECT_EQ(header->BoundsRect(), Rect(0, 0, 400, 30));
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 30, 100, 300));
    EXPECT_EQ(second->BoundsRect(), Rect(100, 30, 150, 300));
    EXPECT_EQ(client->BoundsRect(), Rect(150, 30, 400, 300));

    bar->Hide();  // a hidden aligned child gives its room away
    EXPECT_EQ(second->BoundsRect(), Rect(0, 30, 50, 300));
    EXPECT_EQ(client->BoundsRect(), Rect(50, 30, 400, 300));
    // A width set while hidden must count once bar is shown again: second then starts at 80 and
    // the client child at 80 + 50 = 130.
    bar->SetWidth(80);
    bar->Show();
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 30, 80, 300));
    EXPECT_EQ(second->BoundsRect(), Rect(80, 30, 130, 300));
    EXPECT_EQ(client->BoundsRect(), Rect(130, 30, 400, 300));
}

// The distances are taken on the 400 x 300 form. The pinned child ends 10 short of the right edge,
// so at width 500 it spans 450 to 490 with its width unchanged. The stretched one is tied to all
// four edges and keeps 10 on each side, so it grows to 490 and shrinks to 190.
TEST(Anchors, RightAnchoredChildKeepsItsDistanceToTheRightEdge) {
    TForm form;
    auto* pinned = new TProbe(&form, nullptr);
    pinned->SetBounds(350, 10, 40, 20);
    pinned->SetAnchors({akTop, akRight});
    pinned->SetParent(&form);
    auto* stretched = new TProbe(&form, nullptr);
    stretched->SetBounds(10, 10, 380, 280);
    stretched->SetAnchors({akLeft, akTop, akRight, akBottom});
    stretched->SetParent(&form);
    form.SetBounds(0, 0, 500, 200);
    EXPECT_EQ(pinned->BoundsRect(), Rect(450, 10, 490, 30));
    EXPECT_EQ(stretched->BoundsRect(), Rect(10, 10, 490, 190));
}

// ---- ParentFont -------------------------------------------------------------------------

TEST(ParentFont, ChildFollowsItsParentsFontUntilItsOwnFontChanges) {
    TForm form;
    form.Font()->SetSize(12);
    auto* outer = new TProbe(&form, nullptr);
    // Owned by the form but parented to outer below, so the font has to travel along the parents,
    // not the owner.
    auto* inner = new TProbe(&form, nullptr);
    EXPECT_TRUE(outer->ParentFont());
    outer->SetParent(&form);
    inner->SetParent(outer);
    EXPECT_EQ(outer->Font()->Size(), 12) << "taken when parented";
    EXPECT_EQ(inner->Font()->Size(), 12);

    form.Font()->SetColor(clRed);
    EXPECT_EQ(outer->Font()->Color(), clRed) << "followed when the parent's font changes";
    EXPECT_EQ(inner->Font()->Color(), clRed) << "and handed on down";
    EXPECT_TRUE(outer->ParentFont());
    EXPECT_TRUE(inner->ParentFont());

    inner->Font()->SetSize(20);
    EXPECT_FALSE(inner->ParentFont()) << "a font change of its own clears ParentFont";
    form.Font()->SetSize(9);
    EXPECT_EQ(outer->Font()->Size(), 9);
    EXPECT_EQ(inner->Font()->Size(), 20);

    inner->SetParentFont(true);
    EXPECT_EQ(inner->Font()->Size(), 9) << "setting ParentFont again takes the parent's font";
    EXPECT_EQ(inner->Font()->Color(), clRed);
}

TEST(ParentFont, ControlWithItsOwnFontKeepsItWhenParented) {
    TForm form;
    form.Font()->SetSize(14);
    auto* probe = new TProbe(&form, nullptr);
    TFont own;
    own.SetName("DejaVu Serif");
    probe->SetFont(own);
    EXPECT_FALSE(probe->ParentFont());
    probe->SetParent(&form);
    EXPECT_EQ(probe->Font()->Name(), "DejaVu Serif");
    // The whole font is kept, not just its name: the size is the default one rather than the
    // form's 14.
    EXPECT_EQ(probe->Font()->Size(), TFont::DefaultSize);
    probe->SetFont(own);  // the same description again is no change
    EXPECT_FALSE(probe->ParentFont());
}

}  // namespace
}  // namespace platform_tests
