#pragma once
// TOmbrelNavigator: the bar's keyboard side. The bar is one Tab stop; while it has focus, a
// focus item walks the group headers and the buttons of the expanded group, Enter or Space
// activates it, and the item is framed while the focus came or was used by keyboard. Nothing
// is drawn or sent while the bar has no focus, so a bar used by pointer alone looks and
// behaves as if the navigator were not there.

#include <QObject>
#include <QPointer>
#include <vector>

namespace vcl {
class TControl;
}

namespace ombrel {

class TOmbrel;
class TOmbrelGroup;
class TOmbrelButton;

// Where the focus item can be: a group's header (Button null) or a button of the expanded group.
struct TOmbrelFocusItem {
    TOmbrelGroup* Group = nullptr;
    TOmbrelButton* Button = nullptr;
    bool IsHeader() const { return Group && !Button; }
    explicit operator bool() const { return Group != nullptr; }
    bool operator==(const TOmbrelFocusItem&) const = default;
};

class TOmbrelNavigator : public QObject {
public:
    // Makes the bar a Tab stop (Qt::TabFocus; a press on a header takes focus as well) and
    // watches its focus and key events.
    explicit TOmbrelNavigator(TOmbrel* bar);
    ~TOmbrelNavigator() override;

    // The items in walking order: every enabled listed group's header, the enabled buttons of
    // the expanded group right after its header.
    std::vector<TOmbrelFocusItem> Items() const;
    // The item last moved to while it is still among Items(), otherwise its group's header,
    // otherwise the expanded group's header; empty when there is no item.
    TOmbrelFocusItem FocusItem() const;
    // Whether the focus item is framed: the bar has focus and it came by keyboard or a key was
    // used in the bar since (a press that gives focus shows no frame, as Qt's styles do).
    bool ShowsFocus() const;
    bool HasFocusOn(const TOmbrelFocusItem& item) const;

    // Makes `item` the focus item and scrolls a button into view one slot at a time.
    void MoveFocus(TOmbrelFocusItem item);
    // A header expands its group (SetActive, with its animation); a button is clicked.
    void Activate(TOmbrelFocusItem item);

    // Hooks of the controls.
    void HeaderPressed(TOmbrelGroup* group);    // a mouse press on a header
    void BarLaidOut();                           // the end of every layout of the bar
    void PaintHeaderFocus(TOmbrelGroup* group);  // from the paint of a group whose face was drawn
    void PaintButtonFocus(TOmbrelButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPressed(int key, bool autoRepeat);
    int PageSize() const;
    // Repaints where the frame is and where it should be, when those differ.
    void Refresh();
    void ScrollIntoView(TOmbrelButton* button);
    void AnnounceFocus();

    TOmbrel* FBar;
    QPointer<TOmbrelGroup> FGroup;     // the focus item as last set
    QPointer<TOmbrelButton> FButton;
    QPointer<vcl::TControl> FFramed;       // the control whose surface shows the frame now
    QPointer<TOmbrelGroup> FExpanded;  // the expanded group at the last layout
    bool FKeyboardCue = false;         // the focus came or was used by keyboard
};

}  // namespace ombrel
