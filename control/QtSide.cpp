// The bar's Qt side: constructors that take the container as Qt parent, the expanded group by
// name and the signals that go with the events.

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/platform/core/Text.h"

#include <algorithm>

namespace ombrel {

using namespace vcl;

// The static_cast picks the constructor that takes a TComponent*; without it the constructor would
// delegate to itself. The Qt parent is taken only after that constructor has finished.
TOmbrelGroup::TOmbrelGroup(TOmbrel* bar) : TOmbrelGroup(static_cast<TComponent*>(bar)) { TakeQtParent(bar); }

TOmbrelButton::TOmbrelButton(TOmbrelGroup* group) : TOmbrelButton(static_cast<TComponent*>(group)) {
    TakeQtParent(group);
}

void TOmbrelButton::Click() {
    // A click handler may delete the button, so the guard is asked before the signal is emitted
    // from it.
    TGuard<TOmbrelButton> self(this);
    TCustomControl::Click();
    if (self) Q_EMIT clicked();
}

void TOmbrelGroup::SetNameValue(const std::string& name) {
    TCustomControl::SetNameValue(name);
    // The new name may be the one that a kept request for the active group is waiting for.
    if (FBar) FBar->ApplyPendingActive();
}

QString TOmbrel::ActiveGroupName() const {
    // A name still waiting for its group is reported first, so it reads back as it was set.
    if (!FPendingActive.empty()) return QString::fromStdString(FPendingActive);
    return FActiveGroup ? QString::fromStdString(FActiveGroup->Name()) : QString();
}

void TOmbrel::SetActiveGroupName(const QString& qname) {
    const std::string name = qname.toStdString();
    // Any new name replaces both kept requests, the name and the index. An empty name therefore
    // only cancels them and leaves the expanded group as it is.
    FPendingActive.clear();
    FPendingIndex = -1;
    if (name.empty()) return;
    for (TOmbrelGroup* group : FGroups)
        if (SameText(group->Name(), name)) {
            SetActive(group);
            return;
        }
    FPendingActive = name;
}

void TOmbrel::ApplyPendingActive() {
    if (Destroying()) return;
    TOmbrelGroup* found = nullptr;
    if (!FPendingActive.empty()) {
        for (TOmbrelGroup* group : FGroups)
            if (SameText(group->Name(), FPendingActive)) {
                FPendingActive.clear();
                found = group;
                break;
            }
    } else if (FPendingIndex >= 0) {
        // The kept index is given up when another group was expanded since it was kept; without a
        // group held from that time, this test does not apply.
        if (FPendingIndexHeld && FActiveGroup != FPendingIndexHeld) FPendingIndex = -1;
        else if (FPendingIndex < FGroups.Count()) {
            found = FGroups[FPendingIndex];
            FPendingIndex = -1;
        }
    }
    if (!found) return;
    // A form being read: the group is expanded as read, without a slide.
    FActiveGroup = found;
    UpdateGroups();
    AnnounceActive();
}

int TOmbrel::currentIndex() const {
    // A kept index is stale once another group was expanded by other means.
    if (FPendingIndex >= 0 && !(FPendingIndexHeld && FActiveGroup != FPendingIndexHeld)) return FPendingIndex;
    return FActiveGroup ? FGroups.IndexOf(FActiveGroup) : -1;
}

void TOmbrel::setCurrentIndex(int index) {
    if (index < 0) return;
    FPendingActive.clear();
    FPendingIndex = -1;
    if (index < FGroups.Count()) {
        SetActive(FGroups[index]);
        return;
    }
    // Kept until enough groups exist: with two groups, index 3 waits until there are four.
    FPendingIndex = index;
    FPendingIndexHeld = FActiveGroup;
}

QString TOmbrel::currentItemText() const {
    return FActiveGroup ? QString::fromStdString(FActiveGroup->Caption()) : QString();
}

void TOmbrel::setCurrentItemText(const QString& text) {
    if (FActiveGroup) FActiveGroup->SetCaption(text.toStdString());
}

void TOmbrel::MoveGroup(TOmbrelGroup* group, int index) {
    const int from = FGroups.IndexOf(group);
    if (from < 0 || FScrolling) return;
    // The group was found, so the list has at least one entry and the upper bound is not below 0.
    const int to = std::clamp(index, 0, FGroups.Count() - 1);
    if (to == from) return;
    // The index counts in the list without the group: moving A to 2 in A, B, C leaves B, C and
    // then gives B, C, A.
    FGroups.Delete(from);
    FGroups.Insert(to, group);
    if (!Loading()) UpdateGroups();
}

void TOmbrel::AnnounceActive() {
    if (FSwitchDepth > 0 || Destroying() || FActiveGroup == FAnnouncedActive) return;
    // Noted before the signal goes out, so a slot that leads back here does not announce the same
    // group again.
    FAnnouncedActive = FActiveGroup;
    Q_EMIT activeGroupChanged(FActiveGroup);
}

}  // namespace ombrel
