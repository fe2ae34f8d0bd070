#pragma once
// TOmbrelButton: the large image button a group stacks in its slots: an icon from the bar's
// image list above a caption, with a hot-tracked 3-D outline in the middle column.

#include <string>

#include "ombrel/platform/widgets/CustomControl.h"

namespace ombrel {

class TOmbrelGroup;

// A button outside a group (or in a group outside a bar) shows as in a default bar: it fills
// with clInactiveCaption, draws no image, erases its outline with that colour and tracks the
// pointer as usual.
class TOmbrelButton : public vcl::TCustomControl {
public:
    // Empty caption, ImageIndex 0, white font, ParentFont false.
    explicit TOmbrelButton(vcl::TComponent* owner);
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

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseMove(vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
    friend class TOmbrelGroup;
    friend class TOmbrelNavigator;  // a keyboard click is the layer's Click

    void CMMouseLeave(vcl::TMessage& message);
    void WMEraseBkgnd(vcl::TMessage& message);
    vcl::TColor BackColor() const;

    TOmbrelGroup* FGroup = nullptr;
    std::string FCaption;
    bool FPressed = false;  // a press began while hot and has not ended
    bool FHot = false;      // the last move lay in the hot zone and the pointer is still here
    int FImageIndex = 0;
};

}  // namespace ombrel
