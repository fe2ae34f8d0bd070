// What keeps a control small must not change what it does: guards that are links in their
// component's list, fonts that share their family name, the parts of a control made on first
// use, and a grown surface buffer that hands back the room it has not used.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/graphics/Surface.h"
#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/widgets/Menus.h"

namespace platform_tests {
namespace {

using vcl::TComponent;
using vcl::TGuard;

// Reads the guard it is given when it hears of a removal: a guard holds until the
// announcement is over.
class TListener : public TComponent {
public:
    using TComponent::TComponent;
    TGuard<TComponent>* Watched = nullptr;
    bool SawAlive = false;

protected:
    void Notification(TComponent* component, vcl::TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == vcl::opRemove && Watched) SawAlive = Watched->Get() == component;
    }
};

TEST(GuardLinks, EmptyOnlyOnceTheDestructionIsAnnounced) {
    TComponent owner(nullptr);
    auto* listener = new TListener(&owner);
    auto* target = new TComponent(&owner);
    listener->FreeNotification(target);
    TGuard<TComponent> guard(target);
    listener->Watched = &guard;
    delete target;
    EXPECT_TRUE(listener->SawAlive);
    EXPECT_EQ(guard.Get(), nullptr);
    EXPECT_FALSE(guard);
    listener->Watched = nullptr;
}

// Many guards, taken, copied, assigned and dropped in every order, against a plain model of
// what each must read.
TEST(GuardLinks, CopiesAssignmentsAndOrdersOfGoing) {
    struct TCase {
        const char* name;
        int guards;
        bool dropEveryOther;   // drop some before the component goes, from the middle of the list
        bool reassignToOther;  // move some over to a second component
    };
    const TCase cases[] = {
        {"one", 1, false, false},
        {"many, none dropped", 9, false, false},
        {"many, some dropped", 9, true, false},
        {"many, some moved to another", 9, false, true},
        {"many, dropped and moved", 12, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* first = new TComponent(nullptr);
        auto* second = new TComponent(nullptr);
        std::vector<std::unique_ptr<TGuard<TComponent>>> guards;
        std::vector<TComponent*> expected;
        for (int i = 0; i < c.guards; ++i) {
            guards.push_back(std::make_unique<TGuard<TComponent>>(first));
            expected.push_back(first);
        }
        // Copies in a vector that grows (each element copied to its new place).
        std::vector<TGuard<TComponent>> copies;
        for (int i = 0; i < c.guards; ++i) copies.push_back(*guards[static_cast<size_t>(i)]);
        for (int i = 0; i < c.guards; ++i) {
            if (c.dropEveryOther && i % 2 == 1) {
                guards[static_cast<size_t>(i)].reset();
                expected[static_cast<size_t>(i)] = nullptr;
            } else if (c.reassignToOther && i % 3 == 0) {
                *guards[static_cast<size_t>(i)] = TGuard<TComponent>(second);
                expected[static_cast<size_t>(i)] = second;
            }
        }
        TGuard<TComponent> self(first);
        self = self;  // assigning a guard to itself keeps it
        EXPECT_EQ(self.Get(), first);
        for (size_t i = 0; i < guards.size(); ++i) {
            if (guards[i]) {
                EXPECT_EQ(guards[i]->Get(), expected[i]) << i;
            }
        }
        delete first;
        EXPECT_EQ(self.Get(), nullptr);
        for (const auto& copy : copies) EXPECT_EQ(copy.Get(), nullptr);
        for (size_t i = 0; i < guards.size(); ++i) {
            if (guards[i]) {
                EXPECT_EQ(guards[i]->Get(), expected[i] == second ? second : nullptr) << i;
            }
        }
        // A guard taken of a component being destroyed, or copied from an empty one, is empty.
        TGuard<TComponent> fromEmpty(self);
        EXPECT_EQ(fromEmpty.Get(), nullptr);
        delete second;
        for (const auto& guard : guards) {
            if (guard) {
                EXPECT_EQ(guard->Get(), nullptr);
            }
        }
    }
}

TEST(GuardLinks, GuardsThatOutliveTheirComponentAndGoInAnyOrder) {
    std::vector<TGuard<TComponent>> guards;
    {
        TComponent owner(nullptr);
        for (int i = 0; i < 5; ++i) guards.emplace_back(new TComponent(&owner));
        guards.emplace_back(&owner);
        guards.erase(guards.begin() + 2);  // relinks the ones after it as they are copied down
        EXPECT_EQ(guards.back().Get(), &owner);
    }  // the owner frees its components, then itself
    for (const auto& guard : guards) EXPECT_EQ(guard.Get(), nullptr);
    guards.clear();
}

TEST(SharedFontNames, ReadCompareCopyAndAssignAsStrings) {
    vcl::TFont a;
    EXPECT_EQ(a.Name(), vcl::TFont::DefaultName);
    int changes = 0;
    a.OnChange = {[](void* count) { ++*static_cast<int*>(count); }, &changes};
    a.SetName("Serif Test");
    a.SetName("Serif Test");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(a.Name(), "Serif Test");
    vcl::TFont b;
    EXPECT_FALSE(a.SameAs(b));
    b.SetName(std::string("Serif ") + "Test");  // the same name made anew
    EXPECT_TRUE(a.SameAs(b));
    {
        auto c = std::make_unique<vcl::TFont>(a);
        EXPECT_FALSE(c->OnChange);  // a copy does not carry the listener
        a.SetName(vcl::TFont::DefaultName);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(c->Name(), "Serif Test");  // the copy keeps its name
        b.SetName("Other Test");
        EXPECT_EQ(c->Name(), "Serif Test");
    }  // the last font naming it goes
    vcl::TFont d;
    d.SetName("Serif Test");
    EXPECT_EQ(d.Name(), "Serif Test");
    a.Assign(d);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(a.Name(), "Serif Test");
    a.Assign(d);
    EXPECT_EQ(changes, 3);
    a.SetName("");
    EXPECT_EQ(a.Name(), "");
    EXPECT_EQ(a.ToQFont().family().isEmpty(), QFont(QString()).family().isEmpty());
}

TEST(ControlExtras, DefaultsWithoutThemAndValuesOnceSet) {
    vcl::TControl control(nullptr);
    EXPECT_EQ(control.Hint(), "");
    EXPECT_EQ(control.PopupMenu(), nullptr);
    EXPECT_EQ(control.HelpContext(), 0);
    EXPECT_EQ(control.Constraints().MinWidth, 0);
    EXPECT_EQ(control.Constraints().MaxHeight, 0);
    control.SetHint("");
    control.SetHelpContext(0);
    control.SetPopupMenu(nullptr);
    control.SetBounds(1, 2, 30, 40);
    EXPECT_EQ(control.Width(), 30);

    control.SetConstraints({10, 10, 20, 20});
    EXPECT_EQ(control.Width(), 20);
    EXPECT_EQ(control.Height(), 20);
    control.SetBounds(1, 2, 5, 5);
    EXPECT_EQ(control.Width(), 10);
    control.SetConstraints({});
    control.SetBounds(1, 2, 5, 5);
    EXPECT_EQ(control.Width(), 5);

    control.SetHint("press here");
    control.SetHelpContext(7);
    EXPECT_EQ(control.Hint(), "press here");
    EXPECT_EQ(control.HelpContext(), 7);
    {
        vcl::TPopupMenu menu(nullptr);
        control.SetPopupMenu(&menu);
        EXPECT_EQ(control.PopupMenu(), &menu);
    }
    EXPECT_EQ(control.PopupMenu(), nullptr);  // held weakly
    control.SetHint("");
    EXPECT_EQ(control.Hint(), "");
}

// A surface that grows step by step, as a group's does during a slide, far enough that its
// buffer's room spans many pages: every row drawn stays, every new row holds the fill.
TEST(GrownSurfaceRoom, RowsKeptAndNewRowsFilledWhileGrowingIntoTheRoom) {
    constexpr int Width = 96;
    constexpr uint32_t Fill = 0xFF336699;
    QImage surface = vcl::ResizeSurface(QImage(), {0, 0, Width, 20}, 1.0, Fill);
    ASSERT_FALSE(surface.isNull());
    auto mark = [](int y) { return 0xFF000000u | static_cast<uint32_t>(y * 2654435761u & 0xFFFFFF); };
    int drawn = 0;
    for (int height : {20, 200, 420, 900, 1300, 2100, 3000, 3256, 1700, 3256}) {
        surface = vcl::ResizeSurface(std::move(surface), {0, 0, Width, height}, 1.0, Fill);
        ASSERT_EQ(surface.height(), height);
        const int kept = std::min(drawn, height);
        for (int y = 0; y < height; ++y) {
            const uint32_t want = y < kept ? mark(y) : Fill;
            ASSERT_EQ(surface.pixel(0, y), want) << height << " row " << y;
            ASSERT_EQ(surface.pixel(Width - 1, y), want) << height << " row " << y;
        }
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(surface.scanLine(y));
            std::fill(row, row + Width, mark(y));
        }
        drawn = height;
    }
}

}  // namespace
}  // namespace platform_tests
