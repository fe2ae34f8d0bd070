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
        // A new surface holds the window's background until the next paint cycle draws it.
        FSurface = QImage(width, height, QImage::Format_RGB32);
        if (FSurface.isNull()) return nullptr;  // no memory for it: nothing is drawn
        FSurface.fill(ToQRgb(Color()));
        FNeedsPaint = true;
    }
    return &FSurface;
}

void TCustomControl::SurfaceDrawn() {
    // Drawing outside the paint cycle reaches the screen with the next blit; the pixels stay
    // until a paint cycle draws over them, as on a window's device context.
    if (!FInPaint) update();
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
    TGuard<TCustomControl> self(this);
    if (FNeedsPaint) PaintCycle();
    if (!self || FSurface.isNull()) return;
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), FSurface, event->rect());
    TApplication::NoteFrameDrawn();
}

}  // namespace vcl
