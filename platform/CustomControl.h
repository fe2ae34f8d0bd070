#pragma once
// TCustomControl: a windowed control that paints itself into a surface of its own through
// a canvas. The paint cycle is the erase-background message, then Paint; drawing outside the
// cycle goes straight into the surface and stays there until the next cycle.

#include <QImage>
#include <memory>

#include "platform/Canvas.h"
#include "platform/Control.h"

namespace vcl {

class TCustomControl : public TWinControl, private ICanvasTarget {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    const char* ClassName() const override { return "TCustomControl"; }

    // Valid at any time, also outside Paint: it draws on the control's surface.
    TCanvas* Canvas() { return FCanvas.get(); }
    // A surface covers at most this many pixels on a side (1 GiB at the most), so that absurd
    // bounds cannot exhaust memory; drawing beyond it is clipped away.
    static constexpr int MaxSurfaceSide = 16384;

    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void WndProc(TMessage& message) override;

    // Whether a paint cycle is pending.
    bool PaintPending() const { return FNeedsPaint; }
    // Number of paint cycles run so far (for tests and benchmarks).
    int PaintCount() const { return FPaintCount; }
    // The surface as last drawn, for tests and renderers; null before the first drawing.
    const QImage& Surface() const { return FSurface; }

protected:
    virtual void Paint() {}
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QImage* AcquireSurface() override;
    void SurfaceDrawn() override;
    void PaintCycle();

    QImage FSurface;
    std::unique_ptr<TCanvas> FCanvas;
    bool FNeedsPaint = true;
    bool FInPaint = false;
    bool FBlitPending = false;  // an update() for drawing outside the paint cycle is on its way
    int FPaintCount = 0;
};

}  // namespace vcl
