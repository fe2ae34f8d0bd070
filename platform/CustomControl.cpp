#include "platform/CustomControl.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/Application.h"

namespace vcl {

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TCanvas>(static_cast<ICanvasTarget*>(this))) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TCustomControl::~TCustomControl() = default;

QImage* TCustomControl::AcquireSurface() {
    if (Width() <= 0 || Height() <= 0) {
        FSurface = QImage();
        return nullptr;
    }
    const int width = std::min(Width(), MaxSurfaceSide), height = std::min(Height(), MaxSurfaceSide);
    if (FSurface.width() != width || FSurface.height() != height) {
        // A resized surface keeps what it showed, as a resized window does; new parts hold the
        // background until the next paint cycle (a group that shrinks during a slide and does
        // not repaint its header face must keep that face).
        QImage resized(width, height, QImage::Format_RGB32);
        if (resized.isNull()) {  // no memory for it: nothing is drawn
            FSurface = QImage();
            return nullptr;
        }
        resized.fill(ToQRgb(Color()));
        if (!FSurface.isNull()) {
            QPainter painter(&resized);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, FSurface);
        }
        FSurface = std::move(resized);
        FNeedsPaint = true;
    }
    return &FSurface;
}

void TCustomControl::SurfaceDrawn() {
    // Drawing outside the paint cycle reaches the screen with the next blit; the pixels stay
    // until a paint cycle draws over them, as on a window's device context.
    if (!FInPaint && !FBlitPending) {
        FBlitPending = true;
        update();
    }
}

void TCustomControl::hideEvent(QHideEvent* event) {
    // A control that stays hidden keeps no surface (a group's scrolled-out buttons, a closed
    // form) and is painted anew when shown. Layouts hide and show again at once (the arrows on
    // every layout of their group), so the surface goes only once pending messages are done.
    TWinControl::hideEvent(event);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() || FInPaint) return;
            FSurface = QImage();
            FNeedsPaint = true;
        },
        Qt::QueuedConnection);
}

void TCustomControl::Invalidate() {
    FNeedsPaint = true;
    update();
}

void TCustomControl::Update() {
    if (FNeedsPaint) PaintCycle();
}

void TCustomControl::Repaint() { PaintCycle(); }

void TCustomControl::PaintCycle() {
    if (FInPaint) return;
    if (!AcquireSurface()) {
        FNeedsPaint = false;
        return;
    }
    FNeedsPaint = false;
    FInPaint = true;
    TGuard<TCustomControl> self(this);
    TMessage erase{WM_ERASEBKGND, reinterpret_cast<intptr_t>(FCanvas->Handle()), 0, 0};
    WndProc(erase);
    if (!self) return;
    Paint();
    if (!self) return;
    FInPaint = false;
    ++FPaintCount;
    update();
}

void TCustomControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            PaintCycle();
            break;
        case WM_ERASEBKGND: {
            // The default erase fills the whole surface with the control's colour.
            auto* canvas = reinterpret_cast<TCanvas*>(message.WParam);
            if (QImage* surface = canvas ? canvas->Surface() : nullptr) surface->fill(ToQRgb(Color()));
            message.Result = 1;
            break;
        }
        default:
            TWinControl::WndProc(message);
    }
}

void TCustomControl::paintEvent(QPaintEvent* event) {
    FBlitPending = false;
    TGuard<TCustomControl> self(this);
    if (FNeedsPaint) PaintCycle();
    if (!self || FSurface.isNull()) return;
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), FSurface, event->rect());
    TApplication::NoteFrameDrawn();
}

}  // namespace vcl
