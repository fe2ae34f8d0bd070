#pragma once
// TOmbrelScroll: the 16 × 16 arrow (metrics::ArrowSize) with which a group scrolls its buttons by one.

#include <cstdint>

#include "ombrel/platform/widgets/CustomControl.h"

namespace ombrel {

class TOmbrelGroup;

enum class TOmbrelScrollStyle : uint8_t { osUp = 0, osDown = 1 };
using enum TOmbrelScrollStyle;

class TOmbrelScroll : public vcl::TCustomControl {
    Q_OBJECT

public:
    // 16 × 16, style osUp, no group until its group sets one.
    explicit TOmbrelScroll(vcl::TComponent* owner);
    const char* ClassName() const override { return "TOmbrelScroll"; }

    TOmbrelScrollStyle Style() const { return FStyle; }
    TOmbrelGroup* Group() const { return FGroup; }
    // Between a press on the arrow and its release, for screen readers.
    bool Pressed() const { return FPressed; }
    // Draws the face straight on the canvas, pressed (sunken) or released (raised).
    void DrawButton(bool down);

    void WndProc(vcl::TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
    friend class TOmbrelGroup;

    void CMDesignHitTest(vcl::TMessage& message);

    TOmbrelGroup* FGroup = nullptr;
    TOmbrelScrollStyle FStyle = osUp;
    bool FPressed = false;
};

}  // namespace ombrel
