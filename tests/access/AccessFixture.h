#pragma once
// A window as a user meets it: a line edit, a bar and a push button, in that Tab order. The
// bar is 120 × 200 with three groups: Mail (six buttons, more than fit: two show whole, the
// third in part), Calendar (two) and Tasks (none).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>

#include "ombrel/control/OmbrelNavigator.h"

namespace access_test {

struct Window {
    Window() {
        window = std::make_unique<QWidget>();
        window->resize(320, 220);
        edit = new QLineEdit(window.get());
        edit->setGeometry(130, 10, 150, 24);
        bar = new ombrel::TOmbrel(nullptr);  // Qt's deletion of the window frees it
        bar->setParent(window.get());
        bar->SetBounds(0, 0, 120, 200);
        push = new QPushButton("OK", window.get());
        push->setGeometry(130, 50, 80, 24);
        mail = AddGroup("Mail", {"Inbox", "Outbox", "Drafts", "Sent", "Deleted", "Junk"});
        calendar = AddGroup("Calendar", {"Today", "Week"});
        tasks = AddGroup("Tasks", {});
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus();
        Settle();
    }

    ombrel::TOmbrelGroup* AddGroup(const char* caption, std::vector<const char*> buttons) {
        auto* group = new ombrel::TOmbrelGroup(bar);
        group->SetParent(bar);
        group->SetCaption(caption);
        for (const char* name : buttons) {
            auto* button = new ombrel::TOmbrelButton(bar);
            button->SetParent(group);
            button->SetCaption(name);
            button->OnClick = [this](vcl::TComponent* sender) {
                clicks.push_back(static_cast<ombrel::TOmbrelButton*>(sender)->Caption());
            };
        }
        return group;
    }

    ombrel::TOmbrelButton* Button(const std::string& caption) const {
        for (int g = 0; g < bar->GroupCount(); ++g)
            for (int b = 0; b < bar->GetGroup(g)->ButtonCount(); ++b)
                if (bar->GetGroup(g)->GetButton(b)->Caption() == caption) return bar->GetGroup(g)->GetButton(b);
        return nullptr;
    }

    // Every control of the bar, for looking at all of their pixels at once.
    std::vector<vcl::TCustomControl*> Controls() const {
        std::vector<vcl::TCustomControl*> all{bar};
        for (int g = 0; g < bar->GroupCount(); ++g) {
            all.push_back(bar->GetGroup(g));
            for (int b = 0; b < bar->GetGroup(g)->ButtonCount(); ++b) all.push_back(bar->GetGroup(g)->GetButton(b));
        }
        return all;
    }

    // Delivers what is pending and runs every pending paint.
    void Settle() const {
        QApplication::processEvents();
        for (vcl::TCustomControl* c : Controls()) c->Update();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        Settle();
    }

    // "[Mail]" for a header, the caption for a button, "none" without an item.
    std::string FocusName() const {
        const ombrel::TOmbrelFocusItem item = bar->Navigator()->FocusItem();
        if (!item) return "none";
        return item.Button ? item.Button->Caption() : "[" + item.Group->Caption() + "]";
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* edit;
    ombrel::TOmbrel* bar;
    QPushButton* push;
    ombrel::TOmbrelGroup* mail;
    ombrel::TOmbrelGroup* calendar;
    ombrel::TOmbrelGroup* tasks;
    std::vector<std::string> clicks;
};

// Every pixel of every control of the bar, and how many paint cycles each ran.
struct Picture {
    explicit Picture(const Window& w) {
        for (vcl::TCustomControl* c : w.Controls()) {
            surfaces.push_back(c->Surface().copy());
            paints.push_back(c->PaintCount());
        }
    }
    std::vector<QImage> surfaces;
    std::vector<int> paints;
};

// Names the first control whose pixels differ, or succeeds.
inline ::testing::AssertionResult SamePixels(const Picture& a, const Picture& b) {
    for (size_t i = 0; i < a.surfaces.size(); ++i)
        if (a.surfaces[i] != b.surfaces[i]) return ::testing::AssertionFailure() << "control " << i << " looks different";
    return ::testing::AssertionSuccess();
}

}  // namespace access_test
