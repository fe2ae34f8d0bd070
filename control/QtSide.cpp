// The bar's Qt side: constructors that take the container as Qt parent, the expanded group by
// name and the signals that go with the events.

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/platform/core/Text.h"

namespace ombrel {

using namespace vcl;

TOmbrelGroup::TOmbrelGroup(TOmbrel* bar) : TOmbrelGroup(static_cast<TComponent*>(bar)) { TakeQtParent(bar); }

TOmbrelButton::TOmbrelButton(TOmbrelGroup* group) : TOmbrelButton(static_cast<TComponent*>(group)) {
    TakeQtParent(group);
}

void TOmbrelButton::Click() {
    TGuard<TOmbrelButton> self(this);
    TCustomControl::Click();
    if (self) Q_EMIT clicked();
}

void TOmbrelGroup::SetNameValue(const std::string& name) {
    TCustomControl::SetNameValue(name);
    if (FBar) FBar->ApplyPendingActive();
}

QString TOmbrel::ActiveGroupName() const {
    if (!FPendingActive.empty()) return QString::fromStdString(FPendingActive);
    return FActiveGroup ? QString::fromStdString(FActiveGroup->Name()) : QString();
}

void TOmbrel::SetActiveGroupName(const QString& qname) {
    const std::string name = qname.toStdString();
    FPendingActive.clear();
    if (name.empty()) return;
    for (TOmbrelGroup* group : FGroups)
        if (SameText(group->Name(), name)) {
            SetActive(group);
            return;
        }
    FPendingActive = name;
}

void TOmbrel::ApplyPendingActive() {
    if (FPendingActive.empty() || Destroying()) return;
    for (TOmbrelGroup* group : FGroups)
        if (SameText(group->Name(), FPendingActive)) {
            FPendingActive.clear();
            // A form being read: the group is expanded as read, without a slide.
            FActiveGroup = group;
            UpdateGroups();
            AnnounceActive();
            return;
        }
}

void TOmbrel::AnnounceActive() {
    if (FSwitchDepth > 0 || Destroying() || FActiveGroup == FAnnouncedActive) return;
    FAnnouncedActive = FActiveGroup;
    Q_EMIT activeGroupChanged(FActiveGroup);
}

}  // namespace ombrel
