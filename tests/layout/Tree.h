#pragma once
// Builds side-bar trees the way an application does: a form owns the bar, the groups and the
// buttons; the bar is parented to the form, groups to the bar, buttons to a group.

#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/Pixels.h"

namespace layout_tests {

// Bounds as the layer keeps them (negative values included).
struct Box {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};
inline void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.Left << ", " << b.Top << ") " << b.Width << " x " << b.Height;
}
inline Box BoxOf(const vcl::TControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

// A form whose client height is the bar's: the bar docks alLeft at full client height.
class Tree {
public:
    explicit Tree(int groupCount = 0, int barHeight = 200, int barWidth = 100) {
        form = new vcl::TForm(nullptr);
        form->SetBounds(0, 0, 400, barHeight);
        bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        if (barWidth != bar->Width()) bar->SetWidth(barWidth);
        for (int i = 0; i < groupCount; ++i) AddGroup("Group " + std::to_string(i));
    }
    ~Tree() { delete form; }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    ombrel::TOmbrelGroup* AddGroup(const std::string& caption = {}) {
        auto* group = new ombrel::TOmbrelGroup(form);
        group->SetCaption(caption);
        group->SetParent(bar);
        groups.push_back(group);
        return group;
    }

    ombrel::TOmbrelButton* AddButton(ombrel::TOmbrelGroup* group) {
        auto* button = new ombrel::TOmbrelButton(form);
        button->SetParent(group);
        return button;
    }

    std::vector<ombrel::TOmbrelButton*> AddButtons(ombrel::TOmbrelGroup* group, int count) {
        std::vector<ombrel::TOmbrelButton*> added;
        for (int i = 0; i < count; ++i) added.push_back(AddButton(group));
        return added;
    }

    vcl::TForm* form = nullptr;
    ombrel::TOmbrel* bar = nullptr;
    std::vector<ombrel::TOmbrelGroup*> groups;  // in the order they were parented
};

// Clears the frame observer however the test ends.
struct ObserverScope {
    explicit ObserverScope(std::function<void()> observer) {
        vcl::Application->OnMessagesProcessed = std::move(observer);
    }
    ~ObserverScope() { vcl::Application->OnMessagesProcessed = nullptr; }
    ObserverScope(const ObserverScope&) = delete;
    ObserverScope& operator=(const ObserverScope&) = delete;
};

// gtest parameter names must be identifiers.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace layout_tests
