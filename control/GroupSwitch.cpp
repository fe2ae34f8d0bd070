#include <algorithm>
#include <vector>

#include "control/Ombrel.h"
#include "control/OmbrelGroup.h"
#include "platform/Application.h"

namespace ombrel {

using namespace vcl;

void TOmbrel::SetActive(TOmbrelGroup* group) {
    if (group == FActiveGroup) return;
    TGuard<TOmbrel> self(this);
    TGuard<TOmbrelGroup> target(group);
    ScrollGroups(group);
    if (!self) return;
    // A target destroyed while the slide let messages through is gone; the removal has
    // already chosen the expanded group.
    if (group && !target) {
        UpdateGroups();
        return;
    }
    FActiveGroup = group;
    if (group && FGroups.IndexOf(group) < 0) FreeNotification(group);
    UpdateGroups();
}

// The switch animation. Frames let the application process messages, and those may change
// anything: a nested switch, a resize, a group removed or destroyed, the bar destroyed. The
// run keeps its indexes and target, re-reads the list, the expanded group and the width in
// every frame, and ends early when its indexes no longer fit the list, the groups it moves
// are gone, or the bar itself is gone.
void TOmbrel::ScrollGroups(TOmbrelGroup* group) {
    if (!FActiveGroup || group == FActiveGroup) return;
    FUpdating = true;
    FScrolling = true;

    int a = 0, b = 0;
    for (int i = 0; i < FGroups.Count(); ++i) {
        if (FGroups[i] == FActiveGroup) a = i;
        if (FGroups[i] == group) b = i;
    }
    std::vector<TGuard<TOmbrelGroup>> marked;
    const int firstMarked = std::min(a, b) + 1, lastMarked = std::max(a, b);
    for (int i = firstMarked; i <= lastMarked; ++i) {
        FGroups[i]->FSliding = true;
        marked.emplace_back(FGroups[i]);
    }

    const int travel = FActiveGroup->Height() - FHeaderHeight;
    const int step = travel / 15;
    long long progress = 0;
    int frame = 0;

    TGuard<TOmbrel> self(this);
    TGuard<TOmbrelGroup> target(group);
    // Clearing a bar's expanded group has no group to open; it runs no frames.
    const bool movable = group != nullptr && a != b;
    while (progress < travel) {
        if (movable) {
            if (!target || !FActiveGroup || std::max(a, b) >= FGroups.Count()) break;
            const int p = static_cast<int>(progress);
            const int w = Width() - 4;
            if (b < a) {
                group->SetBounds(2, group->Top(), w, FHeaderHeight + p);
                int y = group->Top() + group->Height() + 1;
                for (int i = b + 1; i <= a - 1; ++i) {
                    FGroups[i]->SetBounds(2, y, w, FHeaderHeight);
                    y += FHeaderHeight;
                }
                FActiveGroup->SetBounds(2, y, w, travel - p);
            } else {
                FActiveGroup->SetBounds(2, FActiveGroup->Top(), w, travel + FHeaderHeight - p);
                int y = FActiveGroup->Top() + FActiveGroup->Height() + 1;
                for (int i = a + 1; i <= b - 1; ++i) {
                    FGroups[i]->SetBounds(2, y, w, FHeaderHeight);
                    y += FHeaderHeight;
                }
                group->SetBounds(2, y, w, FHeaderHeight + p);
            }
            Application->ProcessMessages();
            if (!self) return;
        }
        ++frame;
        progress += step + frame;
    }

    for (TOmbrelGroup* listed : FGroups) listed->FSliding = false;
    for (const auto& moved : marked)
        if (moved) moved->FSliding = false;
    FScrolling = false;
    FUpdating = false;
}

}  // namespace ombrel
