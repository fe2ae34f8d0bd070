#pragma once
// TOmbrelButton: the large image button a group stacks in its slots: an icon from the bar's
// image list above a caption, with a hot-tracked 3-D outline in the middle column.

#include <cstddef>
#include <string>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/properties/QtProperties.h"

namespace ombrel {

class TOmbrelGroup;

// A button outside a group (or in a group outside a bar) shows as in a default bar: it fills
// with clInactiveCaption, draws no image, erases its outline with that colour and tracks the
// pointer as usual.
class TOmbrelButton : public vcl::TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ get_Caption WRITE set_Caption)
    Q_PROPERTY(int ImageIndex READ get_ImageIndex WRITE set_ImageIndex)
    Q_PROPERTY(QString Font_Color READ get_Font_Color WRITE set_Font_Color)
    Q_PROPERTY(QString Font_Name READ get_Font_Name WRITE set_Font_Name)
    Q_PROPERTY(int Font_Size READ get_Font_Size WRITE set_Font_Size)
    Q_PROPERTY(vcl::TControl::Font_StyleSet Font_Style READ get_Font_Style WRITE set_Font_Style)
    Q_PROPERTY(bool ParentFont READ get_ParentFont WRITE set_ParentFont RESET reset_ParentFont)
    Q_PROPERTY(bool ParentShowHint READ get_ParentShowHint WRITE set_ParentShowHint RESET reset_ParentShowHint)

public:
    // Empty caption, ImageIndex 0, white font, ParentFont false.
    explicit TOmbrelButton(vcl::TComponent* owner);
    explicit TOmbrelButton(std::nullptr_t) : TOmbrelButton(static_cast<vcl::TComponent*>(nullptr)) {}
    // A button made in its group (as uic's code makes it): the group owns it and it joins.
    explicit TOmbrelButton(TOmbrelGroup* group);
    // A button in any other Qt parent (see TControl::TakeQtParent); it has no owner.
    template <vcl::QtParentOnly P>
    explicit TOmbrelButton(P* parent) : TOmbrelButton(static_cast<vcl::TComponent*>(nullptr)) {
        TakeQtParent(parent);
    }
    ~TOmbrelButton() override;
    const char* ClassName() const override { return "TOmbrelButton"; }
    const vcl::TClassInfo* ClassType() const override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    // Index into the bar's image list; 0 shows no image. Any value is accepted.
    int ImageIndex() const { return FImageIndex; }
    void SetImage(int index);

    // Draws or erases the outline square straight on the canvas.
    void DrawOutline(bool erase, bool down);

    // The button's half of the layout gate (see OmbrelButton.cpp).
    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(vcl::TMessage& message) override;

    TOmbrelGroup* Group() const { return FGroup; }
    bool Hot() const { return FHot; }
    bool Pressed() const { return FPressed; }

    OMBREL_QT_TEXT_ACCESSORS(Caption, "Caption")
    OMBREL_QT_NUMBER_ACCESSORS(int, ImageIndex, "ImageIndex")
    OMBREL_QT_FONT_ACCESSORS
    OMBREL_QT_NUMBER_ACCESSORS(bool, ParentFont, "ParentFont")
    OMBREL_QT_NUMBER_ACCESSORS(bool, ParentShowHint, "ParentShowHint")

Q_SIGNALS:
    // A click: sent right after OnClick runs, for every click that fires OnClick (also when
    // no handler is assigned) and only then.
    void clicked();

protected:
    // Fires OnClick, then sends clicked().
    void Click() override;
    void Paint() override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseMove(vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    // The outline a move draws goes straight to the window where nothing else shows over it.
    bool ShowsFeedbackWithoutPaintPass() const override { return true; }

private:
    friend class TOmbrelGroup;
    friend class TOmbrelNavigator;  // a keyboard click is the layer's Click

    void CMMouseLeave(vcl::TMessage& message);
    void WMEraseBkgnd(vcl::TMessage& message);
    vcl::TColor BackColor() const;

    // The outline path drawn last (its left edge and colours) and the surface's key right
    // after it: while the key stands, the surface still shows that path.
    struct TOutline {
        int Left = 0;
        vcl::TColor First = 0;
        vcl::TColor Second = 0;
        bool operator==(const TOutline&) const = default;
    };

    TOmbrelGroup* FGroup = nullptr;
    std::string FCaption;
    TOutline FOutline;
    qint64 FOutlineKey = 0;  // 0: none drawn that is known to stand
    bool FPressed = false;  // a press began while hot and has not ended
    bool FHot = false;      // the last move lay in the hot zone and the pointer is still here
    int FImageIndex = 0;
};

}  // namespace ombrel
