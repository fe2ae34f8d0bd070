#pragma once
// TCustomControl: a windowed control that paints itself into a surface of its own through
// a canvas. The paint cycle is the erase-background message, then Paint; drawing outside the
// cycle goes straight into the surface and stays there until the next cycle. It reaches the
// screen with a blit of the rectangle it drew (of the whole control when the surface was made
// anew since the last blit, or the drawing named no rectangle).
//
// The surface is held at the window's device pixel ratio and addressed in logical pixels (see
// Surface.h); a palette or style change, or a move to a screen of another ratio, paints anew.
//
// Surfaces cost memory (a 94 × 60 button holds 22 KiB of pixels), so a control keeps its
// surface only while it holds pixels a paint would not give back: drawing outside the cycle
// not yet painted over, or a control that asked to keep it (its Paint leaves parts as they
// were). Otherwise the surface is a spare once its pixels are on screen: the most recently
// drawn spares stay up to SpareSurfaceBudget bytes in all. What outgrows the budget is first
// packed (TPackedSurface, a few KiB for a button), the oldest first, and only when the packed
// ones outgrow it too are the oldest of them freed, as Qt's own widgets keep no pixels. When the
// pixels of a packed one are wanted again they are unpacked; those of a freed one the control
// paints anew, which is not counted as a paint cycle.

#include <QImage>
#include <memory>

#include "ombrel/platform/graphics/Canvas.h"
#include "ombrel/platform/widgets/Control.h"

namespace vcl {

class TPackedSurface;

class TCustomControl : public TWinControl, private ICanvasTarget {
    Q_OBJECT

public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    const char* ClassName() const override { return "TCustomControl"; }

    // Valid at any time, also outside Paint: it draws on the control's surface.
    TCanvas* Canvas() { return &FCanvas; }
    // A surface holds only the part of the control its containers let show (its whole rectangle
    // without a container), and at most this many device pixels on a side (1 GiB at the most), so
    // that absurd bounds cannot exhaust memory; drawing beyond it is clipped away, and reading
    // there gives clInvalid.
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
    const QImage& Surface();
    // Whether the control holds a surface now, not counting a packed one (for tests and benchmarks).
    bool HoldsSurface() const { return !FSurface.isNull(); }
    // Whether it holds its surface packed (for tests and benchmarks).
    bool HoldsPackedSurface() const { return FPacked != nullptr; }
    // Marks every control for a paint cycle (the colours of system colours changed).
    static void InvalidateAll();
    // Bytes of spare surfaces kept in all, packed ones as packed (0 frees each spare at once). Unless set (or set to
    // SpareBudgetFollowsScreen), DefaultSpareBudget, and controls that have shown pointer
    // feedback keep their surfaces outside it while they stay shown.
    static constexpr qsizetype DefaultSpareBudget = 128 * 1024;
    static constexpr qsizetype SpareBudgetFollowsScreen = -1;
    static qsizetype SpareSurfaceBudget();
    static void SetSpareSurfaceBudget(qsizetype bytes);

    // While one lives, the surface of `growing` is known to grow to `height` (the group a slide
    // opens grows to the old group's height) and that of `shrinking` to shrink (the old group):
    // the memory each grows into or shrinks within is taken once and kept from frame to frame,
    // instead of a new buffer with a copy of every row every few frames and pages handed back
    // and faulted in again. As it ends, the room each holds beyond its rows is handed back
    // (HandBackSurfaceRoom). They nest, an inner one lasting until it ends; a control destroyed
    // meanwhile is left alone. Pixels and messages are as without one.
    class TSurfaceReserve {
    public:
        TSurfaceReserve(TCustomControl* growing, int height, TCustomControl* shrinking = nullptr);
        ~TSurfaceReserve();
        TSurfaceReserve(const TSurfaceReserve&) = delete;
        TSurfaceReserve& operator=(const TSurfaceReserve&) = delete;

    private:
        friend class TCustomControl;
        // Held here rather than in every control: one slide at a time reserves.
        TGuard<TCustomControl> FGrowing, FShrinking;
        int FGrowingHeight = 0, FShrinkingHeight = 0;
        TSurfaceReserve* FOuter = nullptr;  // the live reserves, innermost first
    };
    // The height a live TSurfaceReserve holds for the surface (0 for none; for tests).
    int ReservedSurfaceHeight() const;
    // The part of the control (its own coordinates) whose pixels on screen may still change
    // without a move: a paint cycle owed, drawing not yet shown; empty when none. For code that
    // moves the control's pixels on screen itself and must have Qt paint that part again.
    QRect OwedPixels() const;

protected:
    virtual void Paint() {}
    // Whether a paint cycle only fills the control with its colour: no Paint or erase of its
    // own. Such a control fills the window's pixels straight with its colour and keeps no
    // surface until its canvas is drawn on (a form's face, 750 KiB for 480 × 400).
    virtual bool PaintsOnlyColor() const { return false; }
    // Invalidate asks Qt to update the whole control; the cycle it marks runs at Qt's paint.
    bool WholePaintOwed() const override { return FNeedsPaint && !FPartOnly; }
    // The device pixel ratio the surface is held at: the window's.
    virtual qreal SurfaceRatio() const;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // For a control whose Paint leaves parts of the surface as they were, so that its pixels
    // cannot be painted anew.
    // One that stops keeping it offers it as a spare, as after a blit.
    void SetKeepsSurface(bool keep);
    // Marks only `rect` for the next paint cycle, for a control whose other pixels a paint would
    // give back as the surface holds them (a resize that keeps the picture's top-left corner):
    // the cycle still runs Paint, which may draw just PaintRect(), and only that part goes to the
    // screen. When the surface does not hold what the last cycle drew (none yet, given up,
    // drawn on outside the cycle, a whole cycle pending) it marks the whole control. An empty
    // rect needs no paint: the surface only takes the control's new size.
    void InvalidatePart(const TRect& rect);
    // The part the running paint cycle must draw: the whole control unless InvalidatePart
    // marked less.
    TRect PaintRect() const;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void PointerMoveHandled() override;
    // For a control whose paint events do nothing but show its surface (no override of
    // paintEvent, no children over it): what it draws for a pointer move may go straight into
    // the window's backing store, without a paint pass, where that shows what a pass would.
    virtual bool ShowsFeedbackWithoutPaintPass() const { return false; }

private:
    QImage* AcquireSurface() override;
    void SurfaceDrawn(const TRect& where) override;
    // Asks Qt for a blit of `rect`: now, once a pointer move being handled is done, or later.
    // `framed`: only its border changed.
    void AskForBlit(const QRect& rect, bool framed = false);
    // Copies `rect` of the surface (its border only when `framed`) into the window's backing
    // store and flushes it there, when nothing else can show in it; false (nothing done) when
    // Qt's paint pass must show it.
    bool BlitToWindow(const QRect& rect, bool framed);
    void PaintCycle();
    // The logical rectangle of the control that can show, in its own coordinates (see
    // MaxSurfaceSide); empty when none can.
    TRect VisiblePart(qreal ratio) const;
    // The logical height the surface of `part` takes room for: the reserve, within what a
    // surface can hold; 0 when there is none beyond the part.
    int ReserveFor(const TRect& part, qreal ratio) const;
    // The image a paint event draws into, when it is a plain 32-bit image at ratio 1 that no
    // shared painter holds; null otherwise. offset: where the control's origin lies in it.
    QImage* PlainPaintTarget(QPoint* offset) const;
    // Copies the surface straight into the backing store; false when the device needs a painter.
    bool CopyToBackingStore(const QRegion& region);
    // Copies the region straight from the packed surface into the backing store, when it is a
    // few rows of it that Unpack would bring back; false (nothing done) otherwise.
    bool CopyPackedToBackingStore(const QRegion& region);
    // Fills the region of the backing store with the control's colour as a paint cycle would
    // leave it; false when the device needs a painter.
    bool FillBackingStore(const QRegion& region);
    void RunCycle(bool counted);
    // Paints the surface anew after it was given up; not a paint cycle of the control's own.
    void PaintAgain();
    // Gives the surface up after a blit when a paint gives its pixels back.
    void ReleaseIfRepaintable();
    // Whether a paint now draws exactly what the surface holds.
    bool PaintGivesBack();
    void MakeSpare();
    // Puts it first in the list of spares of its kind (held or packed), its bytes counted.
    void ListSpare();
    void Unspare();
    void FreeSpare();
    // Packs a listed spare's surface, or frees it when it cannot be packed.
    void PackSpare();
    // Brings a packed surface back when it still shows what a paint would draw here; false
    // (and the packed one gone) otherwise.
    bool Unpack();
    // The packed surface no longer shows what the control holds or a paint would draw.
    void DropPacked();
    // What this control's spare costs the budget: its surface and its packed form.
    qsizetype SpareBytes() const;
    // Packs, then frees, the oldest spares until they fit the budget.
    static void TrimSpares();
    // Whether the budget counts this control's spare (see SpareSurfaceBudget).
    bool BudgetCounts() const;

    QImage FSurface;
    // The surface packed, while it shows what FSurface holds (when there is one) and what a
    // paint would draw: kept beside an unpacked surface, so that packing it again costs nothing.
    std::unique_ptr<TPackedSurface> FPacked;
    TCanvas FCanvas;  // in the object: one allocation fewer per control, made and freed
    bool FNeedsPaint = true;
    bool FInPaint = false;
    bool FSpare = false;  // listed among the spare surfaces, between these two
    bool FSparePacked = false;  // in the list of packed ones, which hold no surface
    bool FSparedBefore = false; // its surface has been a spare once: the first one is packed at once
    TCustomControl* FSparePrev = nullptr;
    TCustomControl* FSpareNext = nullptr;
    bool FBlitPending = false;  // an update() for drawing outside the paint cycle is on its way
    bool FBlitWhole = false;    // and it covers the whole control
    bool FFreshSurface = false; // the surface was made anew: the next blit covers the whole control
    int FPaintCount = 0;
    bool FKeepsSurface = false;
    bool FReleased = false;           // the surface was given up; its pixels come from a paint
    bool FDrawnOutsideCycle = false;  // drawing outside the cycle since the last cycle
    bool FShowedFeedback = false;     // drawn outside the cycle under the pointer since shown
    bool FPartOnly = false;           // the pending cycle has only FPaintPart to draw
    bool FInPaintEvent = false;       // the cycle runs from a paint event, whose blit shows it
    TRect FPaintPart;
    QRect FOwedBlit;  // drawn during the pointer move being handled, not yet asked for
};

}  // namespace vcl
