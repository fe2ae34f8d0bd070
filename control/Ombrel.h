#pragma once
// TOmbrel: the side bar. It lists the TOmbrelGroup children that join it, keeps one of them
// expanded, stacks them inside a 2-pixel sunken frame and slides them when the expanded group
// changes.

#include <QImage>
#include <QPixmap>
#include <memory>
#include <string>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/core/List.h"
#include "ombrel/control/Metrics.h"
#include "ombrel/platform/properties/QtProperties.h"

namespace ombrel {

class TOmbrelGroup;
class TOmbrelButton;
class TOmbrelNavigator;
class TOmbrelWheel;

// The colour of a new bar.
inline constexpr vcl::TColor DefaultBarColor = vcl::clInactiveCaption;

class TOmbrel : public vcl::TCustomControl {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign RESET reset_Align)
    Q_PROPERTY(bool Enabled READ get_Enabled WRITE set_Enabled RESET reset_Enabled)
    Q_PROPERTY(bool Visible READ get_Visible WRITE set_Visible RESET reset_Visible)
    Q_PROPERTY(bool ShowHint READ get_ShowHint WRITE set_ShowHint)
    Q_PROPERTY(AnchorsSet Anchors READ get_Anchors WRITE set_Anchors RESET reset_Anchors)
    Q_PROPERTY(int Constraints_MaxHeight READ get_Constraints_MaxHeight WRITE set_Constraints_MaxHeight RESET reset_Constraints_MaxHeight)
    Q_PROPERTY(int Constraints_MaxWidth READ get_Constraints_MaxWidth WRITE set_Constraints_MaxWidth RESET reset_Constraints_MaxWidth)
    Q_PROPERTY(int Constraints_MinHeight READ get_Constraints_MinHeight WRITE set_Constraints_MinHeight RESET reset_Constraints_MinHeight)
    Q_PROPERTY(int Constraints_MinWidth READ get_Constraints_MinWidth WRITE set_Constraints_MinWidth RESET reset_Constraints_MinWidth)
    Q_PROPERTY(QString Font_Color READ get_Font_Color WRITE set_Font_Color)
    Q_PROPERTY(QString Font_Name READ get_Font_Name WRITE set_Font_Name)
    Q_PROPERTY(int Font_Size READ get_Font_Size WRITE set_Font_Size)
    Q_PROPERTY(vcl::TControl::Font_StyleSet Font_Style READ get_Font_Style WRITE set_Font_Style)
    Q_PROPERTY(QString Color READ get_Color WRITE set_Color RESET reset_Color)
    // The expanded group's name; see SetActiveGroupName.
    Q_PROPERTY(QString ActiveGroup READ ActiveGroupName WRITE SetActiveGroupName)
    // The buttons' icons as one strip of square cells; see SetIcons (QtImages.cpp).
    Q_PROPERTY(QPixmap Icons READ Icons WRITE SetIcons RESET ResetIcons)
    // The expanded group by its place in the list, and its caption; see setCurrentIndex.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString currentItemText READ currentItemText WRITE setCurrentItemText STORED false)

public:
    // The anchors as a Qt set (<set>akLeft|akTop</set>, uic's TOmbrel::akLeft); the bits are
    // those of vcl::TAnchors.
    enum AnchorsFlag { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
    Q_DECLARE_FLAGS(AnchorsSet, AnchorsFlag)
    Q_FLAG(AnchorsSet)

    // A new bar is 100 × 200 (metrics::BarWidth × BarHeight), aligned alLeft, coloured
    // clInactiveCaption, with no groups, no expanded group and no image list; it accepts
    // child controls.
    explicit TOmbrel(vcl::TComponent* owner);
    // The same bar in a Qt parent (see TControl::TakeQtParent); it has no owner.
    template <vcl::QtParentOnly P>
    explicit TOmbrel(P* parent) : TOmbrel(static_cast<vcl::TComponent*>(nullptr)) {
        TakeQtParent(parent);
    }
    ~TOmbrel() override;
    const char* ClassName() const override { return "TOmbrel"; }
    const vcl::TClassInfo* ClassType() const override;

    // The expanded group: nullptr exactly when no group is listed, one of the listed groups
    // otherwise (unless application code stored an unlisted one through SetActive).
    TOmbrelGroup* ActiveGroup() const { return FActiveGroup; }
    // Slides from the expanded group to `group`, then makes it expanded and lays out. Any
    // group is stored, also nullptr or one that is not listed; the same group does nothing.
    // A listed target that leaves the bar or is destroyed while the slide lets messages
    // through is not stored: the expanded group is then the one its removal chose.
    void SetActive(TOmbrelGroup* group);

    // The image list of every button; nullptr when none is set or the list was destroyed.
    vcl::TImageList* Images() const { return FImages.Get(); }
    // Stores the list and repaints the bar, also when the same list is assigned again.
    void SetImages(vcl::TImageList* images);

    // Places every listed group: the expanded one fills what the others' headers leave.
    void UpdateGroups();
    // The listed group at index, or nullptr outside 0..GroupCount()-1.
    TOmbrelGroup* GetGroup(int index) const;
    int GroupCount() const { return FGroups.Count(); }

    // Fixed height of a collapsed group and of every header strip: metrics::HeaderHeight (20).
    int HeaderHeight() const { return FHeaderHeight; }
    // True while the bar is placing its groups (the groups' layout gate is open).
    bool Updating() const { return FUpdating; }
    // True while the switch animation runs.
    bool Scrolling() const { return FScrolling; }

    void WndProc(vcl::TMessage& message) override;

    // The keyboard side: the focus item, its keys and its frame (OmbrelNavigator.h).
    TOmbrelNavigator* Navigator() const { return FNavigator.get(); }
    // The expanded group by name, for Qt code and .ui files. A name that no listed group has
    // yet is kept and applied, without a slide, when a group of that name joins or a member
    // takes that name (a .ui file names the expanded group before its groups are read); a
    // kept name goes when SetActive runs or another name is set. Empty clears nothing.
    QString ActiveGroupName() const;
    void SetActiveGroupName(const QString& name);
    // The expanded group's index in the list, -1 without one. Setting a listed index expands
    // that group as SetActive does; an index past the list is kept and applied, without a
    // slide, when the group of that index joins (a .ui file sets it before its groups are
    // read); it reads back while kept, and goes when another index or name is set or another
    // group is expanded by other means. A negative index changes nothing.
    int currentIndex() const;
    void setCurrentIndex(int index);
    // The expanded group's caption; empty, and setting it does nothing, without one.
    QString currentItemText() const;
    void setCurrentItemText(const QString& text);
    // Moves a listed group to `index` in the list (clamped to it) and lays the bar out; the
    // expanded group stays expanded. A group that is not listed, or a move while the switch
    // animation runs, changes nothing.
    void MoveGroup(TOmbrelGroup* group, int index);

    // The icons as one picture, for Qt code and .ui files: a strip of square cells, each as
    // high as the strip, cell i being image i of an image list that the bar makes and draws
    // from (ImageIndex chooses the cell; ImageIndex 0 shows none, so cell 0 is never shown).
    // The strip's device pixel ratio says its detail: a 64-pixel strip of ratio 2 has 32 × 32
    // cells kept at 2×. Whichever comes last draws: a strip, or a list given to SetImages.
    // Icons reads the strip while the bar draws from it, and a null pixmap otherwise.
    QPixmap Icons() const;
    void SetIcons(const QPixmap& strip);
    void ResetIcons() { SetIcons(QPixmap()); }
    // The list made from the strip (nullptr without one); the bar frees it.
    vcl::TImageList* IconList() const { return FIconList.get(); }

    void reset_Align() { ::vcl::qtprops::Reset(*this, "Align"); }
    OMBREL_QT_NUMBER_ACCESSORS(bool, Enabled, "Enabled")
    OMBREL_QT_NUMBER_ACCESSORS(bool, Visible, "Visible")
    OMBREL_QT_NUMBER_ACCESSORS(bool, ShowHint, "ShowHint")
    OMBREL_QT_NUMBER_ACCESSORS(int, Constraints_MaxHeight, "Constraints.MaxHeight")
    OMBREL_QT_NUMBER_ACCESSORS(int, Constraints_MaxWidth, "Constraints.MaxWidth")
    OMBREL_QT_NUMBER_ACCESSORS(int, Constraints_MinHeight, "Constraints.MinHeight")
    OMBREL_QT_NUMBER_ACCESSORS(int, Constraints_MinWidth, "Constraints.MinWidth")
    OMBREL_QT_FONT_ACCESSORS
    OMBREL_QT_TEXT_ACCESSORS(Color, "Color")
    OMBREL_QT_SET_ACCESSORS(AnchorsSet, Anchors, "Anchors")

Q_SIGNALS:
    // The expanded group changed (a switch, the first group joining, the expanded group
    // leaving). Sent once the bar is laid out for it, never between the frames of a slide:
    // a switch started from inside another one's frames is announced when the outer ends.
    void activeGroupChanged(ombrel::TOmbrelGroup* group);
    // SetActive began to change the expanded group from `from` to `to` (either may be
    // nullptr); sent before the first frame of the slide.
    void switchStarted(ombrel::TOmbrelGroup* from, ombrel::TOmbrelGroup* to);
    // That change is done and laid out; `group` is the expanded group now.
    void switchFinished(ombrel::TOmbrelGroup* group);

protected:
    void Paint() override;
    // Lays out once after a form file built the bar and its groups.
    void Loaded() override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    friend class TOmbrelGroup;
    friend class TOmbrelButton;

    void ScrollGroups(TOmbrelGroup* group);
    void InsertGroup(vcl::TControl* control);
    void RemoveGroup(vcl::TControl* control);
    void WMEraseBkgnd(vcl::TMessage& message);
    void WMSize(vcl::TMessage& message);
    void CMControlChange(vcl::TMessage& message);
    // Applies a kept ActiveGroup name once a listed group has it.
    void ApplyPendingActive();
    // Sends activeGroupChanged when the expanded group differs from the one last announced.
    void AnnounceActive();

    TOmbrelGroup* FActiveGroup = nullptr;
    vcl::TList<TOmbrelGroup> FGroups;  // members in joining order; each listed once
    // Held weakly: a list destroyed without telling the bar is never drawn from.
    vcl::TGuard<vcl::TImageList> FImages;
    int FHeaderHeight = metrics::HeaderHeight;
    bool FUpdating = false;
    bool FScrolling = false;
    std::unique_ptr<TOmbrelNavigator> FNavigator;
    std::unique_ptr<TOmbrelWheel> FWheel;
    std::string FPendingActive;  // a kept ActiveGroup name (Qt side)
    int FPendingIndex = -1;      // a kept currentIndex (Qt side)
    const TOmbrelGroup* FPendingIndexHeld = nullptr;  // expanded as the index was kept; compared only
    int FSwitchDepth = 0;        // SetActive calls running, nested ones included
    const TOmbrelGroup* FAnnouncedActive = nullptr;  // compared only
    QImage FIconStrip;                              // the Icons strip (Qt side)
    std::unique_ptr<vcl::TImageList> FIconList;     // made from it, drawn while it is Images
};

// What the bodies of a bar's groups and its buttons are filled with: the bar's Color, and
// DefaultBarColor for a group or button outside any bar.
vcl::TColor BodyColorOf(const TOmbrel* bar);

}  // namespace ombrel
