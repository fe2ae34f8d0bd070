#include "ombrel/control/FocusFrame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "ombrel/platform/widgets/CustomControl.h"

namespace ombrel {

void DrawFocusFrame(vcl::TCustomControl& control, const vcl::TRect& rect) {
    QImage* surface = control.Canvas()->Surface();
    if (!surface || rect.Width() <= 0 || rect.Height() <= 0) return;
    QStyleOptionFocusRect option;
    option.initFrom(&control);
    option.rect = QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
    // The caller decided that the frame shows; styles that draw it only after keyboard use
    // are told so.
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.backgroundColor = QColor::fromRgb(vcl::ToQRgb(control.Color()));
    {
        QPainter painter(surface);
        control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &control);
    }
    control.Canvas()->Drawn();
}

}  // namespace ombrel
