#pragma once
// A group's members as text, for comparing two groups laid out by different routes: each
// member's place, size and visibility in the layer's child order, Qt's stacking when asked,
// and the top index.

#include <QObject>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>

namespace layout_tests {

inline std::string MemberLabel(const ombrel::TOmbrelGroup& group, const QObject* o) {
    if (o == group.ScrollUpArrow()) return "up";
    if (o == group.ScrollDownArrow()) return "down";
    if (auto* b = dynamic_cast<const ombrel::TOmbrelButton*>(o)) return b->Name();
    return "other";
}

inline std::vector<std::string> GroupState(const ombrel::TOmbrelGroup& group, bool qtStacking) {
    std::vector<std::string> state;
    for (int i = 0; i < group.ControlCount(); ++i) {
        const vcl::TControl* c = group.Controls(i);
        state.push_back(MemberLabel(group, c) + " (" + std::to_string(c->Left()) + ", " + std::to_string(c->Top()) +
                        ") " + std::to_string(c->Width()) + "x" + std::to_string(c->Height()) +
                        (c->Visible() ? " shown" : " hidden"));
    }
    if (qtStacking) {
        std::string qt = "Qt:";
        for (const QObject* o : group.children()) qt += " " + MemberLabel(group, o);
        state.push_back(qt);
    }
    state.push_back("topIndex " + std::to_string(group.TopIndex()));
    return state;
}

}  // namespace layout_tests
