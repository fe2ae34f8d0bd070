#include <algorithm>
#include <vector>

#include "ombrel/control/Metrics.h"
#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/platform/core/Saturate.h"
#include "ombrel/platform/widgets/Application.h"
#include "ombrel/platform/widgets/BandScroll.h"

namespace ombrel {

using namespace vcl;

void TOmbrel::SetActive(TOmbrelGroup* group) {
    if (group == FActiveGroup) return;
    FPendingActive.clear();
    TGuard<TOmbrel> self(this);
    TGuard<TOmbrelGroup> target(group);
    const bool wasListed = group && FGroups.IndexOf(group) >= 0;
    // The Qt side hears of the switch; the expanded-group change waits for the outermost one.
    ++FSwitchDepth;
    const auto finish = [this, &self] {
        --FSwitchDepth;
        Q_EMIT switchFinished(FActiveGroup);
        if (self) AnnounceActive();
    };
    Q_EMIT switchStarted(FActiveGroup, group);
    if (!self) return;
    ScrollGroups(group);
    if (!self) return;
    // A listed target that was destroyed or taken from the bar while the slide let messages
    // through is no longer the bar's to expand; its removal has already chosen the expanded
    // group. An unlisted target is only dropped when it is gone.
    if (group && (!target || (wasListed && FGroups.IndexOf(group) < 0))) {
        UpdateGroups();
        finish();
        return;
    }
    FActiveGroup = group;
    if (group && FGroups.IndexOf(group) < 0) FreeNotification(group);
    UpdateGroups();
    finish();
}

// The switch animation. Frames let the application process messages, and those may change
// anything: a nested switch, a resize, a group removed, added or destroyed, the bar destroyed.
// A nested switch or a resize leaves the membership alone and clears FUpdating, so the rest
// of the frames are refused by the groups' layout gate and only process messages. A change of
// membership ends the run, since its indexes no longer name the groups they named; so does the
// loss of the target, and the bar's own destruction ends it at once.
void TOmbrel::ScrollGroups(TOmbrelGroup* group) {
    if (!FActiveGroup || group == FActiveGroup) return;
    FUpdating = true;
    FScrolling = true;
    // Each frame shows a little of the bar between the groups (the gap after the group that
    // keeps its top); its pixels stay for the run instead of being painted anew every frame.
    SetKeepsSurface(true);

    int a = 0, b = 0;
    for (int i = 0; i < FGroups.Count(); ++i) {
        if (FGroups[i] == FActiveGroup) a = i;
        if (FGroups[i] == group) b = i;
    }
    // Clearing the expanded group has no group to open: nothing moves and nothing is marked.
    const bool moving = group != nullptr && a != b;
    // Guarded, so that a marked group that leaves or dies between frames is still unmarked
    // if it lives, and never touched if it does not.
    std::vector<TGuard<TOmbrelGroup>> marked;
    if (moving) {
        for (int i = std::min(a, b) + 1; i <= std::max(a, b); ++i) {
            FGroups[i]->FSliding = true;
            marked.emplace_back(FGroups[i]);
        }
    }

    // Wide, so that the last advance past travel cannot overflow; every height handed out
    // below lies between the header and the old group's height, so it fits an int again.
    const long long travel = static_cast<long long>(FActiveGroup->Height()) - FHeaderHeight;
    const long long step = travel / 15;
    long long progress = 0;
    int frame = 0;

    TGuard<TOmbrel> self(this);
    TGuard<TOmbrelGroup> target(group);
    // Compared, never dereferenced: only tells whether the membership changed.
    const std::vector<TOmbrelGroup*> members(FGroups.begin(), FGroups.end());
    const auto sameMembers = [&] { return std::equal(members.begin(), members.end(), FGroups.begin(), FGroups.end()); };

    // The opening group grows to the old group's height and the old group shrinks: their
    // surfaces keep the memory they take until the slide ends.
    const TCustomControl::TSurfaceReserve reserve(moving ? group : nullptr, FActiveGroup->Height(),
                                                  moving ? FActiveGroup : nullptr);
    while (moving && progress < travel) {
        // A nested SetActive(nullptr) from application code may have cleared the expanded group.
        if (!FActiveGroup) break;
        using metrics::FrameWidth, metrics::SlideGap;
        const int w = Saturate(int64_t{Width()} - 2 * FrameWidth);
        const int opened = static_cast<int>(FHeaderHeight + progress);
        const int closing = static_cast<int>(travel - progress);
        // The groups the frame places reach Qt together: as one scroll of the rows that move
        // where that shows what moving them one by one shows.
        std::vector<TControl*> placed;
        placed.reserve(static_cast<size_t>(std::max(a, b) - std::min(a, b) + 1));
        for (int i = std::min(a, b); i <= std::max(a, b); ++i) placed.push_back(FGroups[i]);
        TBandScroll band(this, std::move(placed));
        if (b < a) {
            // Placed from the bottom up, the target last: each group moves into room that the
            // one below it has left, so Qt can move its pixels on screen (a group moved onto
            // one that has not moved yet, or onto rows just marked for painting, is painted
            // anew with everything in it).
            const int64_t first = int64_t{group->Top()} + opened + SlideGap;
            const int64_t last = first + int64_t{a - 1 - b} * FHeaderHeight;
            // The old group reaches a pixel into the next one, which covers it there.
            TOmbrelGroup* next = GetGroup(a + 1);
            FActiveGroup->CoverUnder(next, Saturate(last), closing, false);
            FActiveGroup->SetBounds(FrameWidth, Saturate(last), w, closing);
            FActiveGroup->CoverUnder(next, FActiveGroup->Top(), FActiveGroup->Height(), true);
            for (int i = a - 1; i >= b + 1; --i)
                FGroups[i]->SetBounds(FrameWidth, Saturate(first + int64_t{i - b - 1} * FHeaderHeight), w, FHeaderHeight);
            group->SetBounds(FrameWidth, group->Top(), w, opened);
        } else {
            FActiveGroup->SetBounds(FrameWidth, FActiveGroup->Top(), w, closing + FHeaderHeight);
            int64_t y = int64_t{FActiveGroup->Top()} + FActiveGroup->Height() + SlideGap;
            for (int i = a + 1; i <= b - 1; ++i) {
                FGroups[i]->SetBounds(FrameWidth, Saturate(y), w, FHeaderHeight);
                y += FHeaderHeight;
            }
            // The target reaches a pixel into the next one, which covers it there.
            TOmbrelGroup* next = FGroups[b] == group ? GetGroup(b + 1) : nullptr;
            group->CoverUnder(next, Saturate(y), opened, false);
            group->SetBounds(FrameWidth, Saturate(y), w, opened);
            group->CoverUnder(next, group->Top(), group->Height(), true);
        }
        band.Settle();
        Application->ProcessMessages();
        if (!self) return;
        if (!target || !sameMembers()) break;
        ++frame;
        progress += step + frame;
    }

    SetKeepsSurface(false);
    // Qt gets the whole of each group again: a listed one with the layout that follows, so that
    // it moves in one step; one that has left the bar now.
    for (TOmbrelGroup* listed : FGroups) {
        listed->FSliding = false;
        listed->SetQtBottomCut(0, false);
    }
    for (const auto& moved : marked)
        if (moved) {
            moved->FSliding = false;
            if (moved->Bar() != this) moved->SetQtBottomCut(0);
        }
    FScrolling = false;
    FUpdating = false;
}

}  // namespace ombrel
