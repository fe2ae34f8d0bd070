#include "ombrel/platform/widgets/CustomControl.h"

#include <QApplication>
#include <QBackingStore>
#include <QWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <utility>

#include "ombrel/platform/graphics/Surface.h"
#include "ombrel/platform/graphics/SystemColors.h"
#include "ombrel/platform/widgets/Application.h"
#include "ombrel/platform/widgets/WindowPixels.h"

namespace vcl {

namespace {

// Surfaces a paint would give back, most recently drawn first. They stay with their controls
// while they fit the budget, so that the control under the pointer draws its feedback without
// painting anew each time. Beyond the budget the oldest are packed, which costs a few KiB
// where a surface costs tens, so that a column of buttons out of view keeps its pixels and
// brings them back without a paint; the packed ones wait in a list of their own, oldest last,
// and are freed when they outgrow the budget in turn. Unless a budget was set, a control that
// has shown pointer feedback keeps its surface while it stays shown, outside the budget, so
// that the pointer walking over a column of buttons on screen paints none of them anew; what
// such surfaces hold is bounded by what is on screen, as a hidden control gives its surface up.
struct TSpareList {
    TCustomControl* First = nullptr;
    TCustomControl* Last = nullptr;
};

struct TSpareSurfaces {
    TSpareList Held;    // spares that hold their surface (and maybe its packed form too)
    TSpareList Packed;  // spares that hold only the packed form
    qsizetype Bytes = 0;  // of the spares the budget counts
    // The surface unpacked last: it comes into view row by row as its group opens, a paint
    // event a frame, and packing it again at once would unpack it for each of them. It is
    // packed last, after the oldest packed spares have gone.
    TCustomControl* Unpacked = nullptr;
    qsizetype Budget = TCustomControl::DefaultSpareBudget;
    bool FollowsScreen = true;
};

TSpareSurfaces& Spares() {
    static TSpareSurfaces spares;
    return spares;
}

// A budget that follows the screen keeps the same controls' spares at any device pixel ratio:
// it grows with the device pixels a logical one takes.
qsizetype BudgetBytes(const TSpareSurfaces& spares) {
    if (!spares.FollowsScreen || !qGuiApp) return spares.Budget;
    const qreal ratio = qGuiApp->devicePixelRatio();
    return ratio <= 1.0 ? spares.Budget : static_cast<qsizetype>(static_cast<qreal>(spares.Budget) * ratio * ratio);
}

}  // namespace

bool TCustomControl::BudgetCounts() const { return !(Spares().FollowsScreen && FShowedFeedback); }

qsizetype TCustomControl::SpareBytes() const {
    return (FSurface.isNull() ? 0 : FSurface.sizeInBytes()) + (FPacked ? FPacked->Bytes() : 0);
}

void TCustomControl::TrimSpares() {
    TSpareSurfaces& spares = Spares();
    while (spares.Bytes > BudgetBytes(spares)) {
        // Packing or freeing may paint anew (a check of feedback), which may change the lists:
        // start again from their ends.
        TCustomControl* oldest = spares.Held.Last;
        while (oldest && (!oldest->BudgetCounts() || oldest == spares.Unpacked)) oldest = oldest->FSparePrev;
        if (oldest) {
            if (spares.FollowsScreen) oldest->PackSpare();
            else oldest->FreeSpare();
            continue;
        }
        oldest = spares.Packed.Last;
        while (oldest && !oldest->BudgetCounts()) oldest = oldest->FSparePrev;
        if (oldest) {
            oldest->FreeSpare();
            continue;
        }
        TCustomControl* last = spares.Unpacked;
        if (!last || !last->FSpare || last->FSparePacked || !last->BudgetCounts()) break;
        last->PackSpare();
    }
}

qsizetype TCustomControl::SpareSurfaceBudget() {
    return Spares().FollowsScreen ? SpareBudgetFollowsScreen : Spares().Budget;
}

void TCustomControl::SetSpareSurfaceBudget(qsizetype bytes) {
    TSpareSurfaces& spares = Spares();
    spares.FollowsScreen = bytes == SpareBudgetFollowsScreen;
    spares.Budget = spares.FollowsScreen ? DefaultSpareBudget : std::max<qsizetype>(bytes, 0);
    if (!spares.FollowsScreen) {  // a budget that is set counts surfaces as they are: none packed
        spares.Unpacked = nullptr;
        while (spares.Packed.First) spares.Packed.First->FreeSpare();
        for (TCustomControl* spare = spares.Held.First; spare; spare = spare->FSpareNext) spare->FPacked.reset();
    }
    spares.Bytes = 0;
    for (const TSpareList* list : {&spares.Held, &spares.Packed})
        for (TCustomControl* spare = list->First; spare; spare = spare->FSpareNext)
            if (spare->BudgetCounts()) spares.Bytes += spare->SpareBytes();
    TrimSpares();
}

void TCustomControl::MakeSpare() {
    TSpareSurfaces& spares = Spares();
    Unspare();
    if (!spares.FollowsScreen) FPacked.reset();
    const bool counts = BudgetCounts();
    // A control's first spare is packed at once: a control shown once is mostly not looked at
    // again soon, and the room for raw spares is kept for those whose pixels were wanted again
    // (a window's first frame keeps none of its controls' surfaces raw).
    const bool first = !std::exchange(FSparedBefore, true);
    // The other: one that would push every other spare out.
    if (counts && ((first && spares.FollowsScreen) || SpareBytes() > BudgetBytes(spares))) {
        if (!spares.FollowsScreen) {
            FreeSpare();
            return;
        }
        // Packed it may fit (a bar's surface is mostly one colour). Checking feedback on its
        // face paints, and a Paint may destroy the control.
        TGuard<TCustomControl> self(this);
        PackSpare();
        if (!self || !FSpare) return;  // kept with feedback on its face, or freed as it cannot be packed
        if (SpareBytes() > BudgetBytes(spares)) FreeSpare();
        else TrimSpares();
        return;
    }
    ListSpare();
    if (counts) TrimSpares();
}

void TCustomControl::ListSpare() {
    TSpareSurfaces& spares = Spares();
    FSparePacked = FSurface.isNull();
    TSpareList& list = FSparePacked ? spares.Packed : spares.Held;
    FSpare = true;
    FSparePrev = nullptr;
    FSpareNext = list.First;
    (list.First ? list.First->FSparePrev : list.Last) = this;
    list.First = this;
    if (BudgetCounts()) spares.Bytes += SpareBytes();
}

void TCustomControl::Unspare() {
    if (!FSpare) return;
    TSpareSurfaces& spares = Spares();
    TSpareList& list = FSparePacked ? spares.Packed : spares.Held;
    (FSparePrev ? FSparePrev->FSpareNext : list.First) = FSpareNext;
    (FSpareNext ? FSpareNext->FSparePrev : list.Last) = FSparePrev;
    FSparePrev = FSpareNext = nullptr;
    FSpare = false;
    FSparePacked = false;
    if (BudgetCounts()) spares.Bytes -= SpareBytes();
}

void TCustomControl::FreeSpare() {
    Unspare();
    // Feedback drawn outside the cycle is checked only now, when the room is wanted, so that
    // the pointer leaving a control costs no paint; feedback still on the face keeps it.
    if (FDrawnOutsideCycle && !PaintGivesBack()) return;
    FSurface = QImage();
    FPacked.reset();
    FReleased = true;
    FShowedFeedback = false;
}

void TCustomControl::PackSpare() {
    Unspare();
    // As when freeing it: feedback still on the face keeps the surface as it is.
    if (FDrawnOutsideCycle && !PaintGivesBack()) return;
    if (!FPacked) FPacked = TPackedSurface::Pack(FSurface);
    FSurface = QImage();
    FReleased = true;
    FShowedFeedback = false;
    if (!FPacked) return;  // not packable: freed
    ListSpare();
}

bool TCustomControl::Unpack() {
    if (!FPacked) return false;
    // Only pixels that a paint here would draw come back: none owed, the same ratio and part.
    const qreal ratio = SurfaceRatio();
    if (FNeedsPaint || FPacked->Ratio() != ratio || FPacked->Bounds() != VisiblePart(ratio)) {
        DropPacked();
        return false;
    }
    QImage image = FPacked->Unpack();
    if (image.isNull()) {
        DropPacked();
        return false;
    }
    Unspare();  // it holds a surface again: a spare once more after its next blit
    Spares().Unpacked = this;
    FSurface = std::move(image);
    FReleased = false;
    // Not fresh: these are the pixels last sent to the screen (anything that would change them
    // there drops the packed form), so drawing on them sends only what it drew.
    return true;
}

void TCustomControl::DropPacked() {
    if (!FPacked) return;
    if (FSpare && FSparePacked) {  // nothing else held: no spare any more
        Unspare();
    } else if (FSpare && BudgetCounts()) {
        Spares().Bytes -= FPacked->Bytes();
    }
    FPacked.reset();
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(static_cast<ICanvasTarget*>(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const bool followsScheme = [] {
        SetSystemColorsChangedHandler(&TCustomControl::InvalidateAll);
        return true;
    }();
    (void)followsScheme;
}

void TCustomControl::InvalidateAll() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* control = dynamic_cast<TCustomControl*>(widget)) control->Invalidate();
}

qreal TCustomControl::SurfaceRatio() const { return devicePixelRatioF(); }

void TCustomControl::changeEvent(QEvent* event) {
    TWinControl::changeEvent(event);
    switch (event->type()) {
        // System colours may now resolve to other values; the style may bring its own palette.
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
            Invalidate();
            break;
        default:
            break;
    }
}

bool TCustomControl::event(QEvent* event) {
    // On another screen the window may have another device pixel ratio.
    if (event->type() == QEvent::ScreenChangeInternal) Invalidate();
    // A control without a parent takes the platform's font as its parent's (ParentFont); those
    // inside a layer container follow their parent instead.
    if (event->type() == QEvent::ApplicationFontChange && !Parent() && !Destroying()) ParentFontChanged();
    return TWinControl::event(event);
}

TCustomControl::~TCustomControl() {
    Unspare();
    if (Spares().Unpacked == this) Spares().Unpacked = nullptr;
}

QImage* TCustomControl::AcquireSurface() {
    // A surface in use is no spare until its next blit offers it again.
    Unspare();
    if (Width() <= 0 || Height() <= 0) {
        FSurface = QImage();
        FPacked.reset();
        return nullptr;
    }
    if (FSurface.isNull() && FReleased && !Unpack()) {
        TGuard<TCustomControl> self(this);
        PaintAgain();
        if (!self) return nullptr;  // destroyed by its own Paint: nothing to draw on
    }
    FPacked.reset();  // whoever asked for the surface may draw on it
    const qreal ratio = SurfaceRatio();
    const TRect part = VisiblePart(ratio);
    if (part.Right <= part.Left || part.Bottom <= part.Top) {  // nothing of it can be seen
        FSurface = QImage();
        return nullptr;
    }
    const bool sameRatio = FSurface.devicePixelRatio() == ratio;
    if (!sameRatio || LogicalBounds(FSurface) != part) {
        // A resized surface keeps what it showed, as a resized window does; new parts hold the
        // background until the next paint cycle (a group that shrinks during a slide and does
        // not repaint its header face must keep that face). At another ratio it is painted anew.
        QImage resized = ResizeSurface(std::move(FSurface), part, ratio, ToQRgb(Color()), ReserveFor(part, ratio));
        if (resized.isNull()) {  // no memory for it: nothing is drawn
            FSurface = QImage();
            return nullptr;
        }
        FSurface = std::move(resized);
        FNeedsPaint = true;
        FFreshSurface = true;
    }
    return &FSurface;
}

namespace {

TCustomControl::TSurfaceReserve* InnermostReserve = nullptr;

// The logical length of a surface's side at the most: the limit holds in device pixels, so
// that a high ratio costs no more memory.
int64_t SideLimit(qreal ratio) {
    return ratio > 1.0 ? static_cast<int64_t>(TCustomControl::MaxSurfaceSide / ratio) : TCustomControl::MaxSurfaceSide;
}

}  // namespace

int TCustomControl::ReservedSurfaceHeight() const {
    for (const TSurfaceReserve* reserve = InnermostReserve; reserve; reserve = reserve->FOuter) {
        if (reserve->FGrowing.Get() == this) return reserve->FGrowingHeight;
        if (reserve->FShrinking.Get() == this) return reserve->FShrinkingHeight;
    }
    return 0;
}

int TCustomControl::ReserveFor(const TRect& part, qreal ratio) const {
    if (!InnermostReserve) return 0;
    const int reserved = ReservedSurfaceHeight();
    if (reserved <= part.Bottom) return 0;
    // What a surface can hold at the most (see VisiblePart): no more than the window's height,
    // or the part itself when it is larger, and MaxSurfaceSide device rows.
    const QWidget* top = window();
    int64_t most = std::max<int64_t>(top && top != this ? top->height() : 0, part.Height());
    most = std::min<int64_t>(most, SideLimit(ratio));
    return static_cast<int>(std::min<int64_t>(reserved, int64_t{part.Top} + most));
}

TCustomControl::TSurfaceReserve::TSurfaceReserve(TCustomControl* growing, int height, TCustomControl* shrinking)
    : FGrowing(growing), FShrinking(shrinking != growing ? shrinking : nullptr),
      FGrowingHeight(std::max(height, 0)), FShrinkingHeight(FShrinking ? std::max(FShrinking->Height(), 0) : 0),
      FOuter(InnermostReserve) {
    InnermostReserve = this;
}

TCustomControl::TSurfaceReserve::~TSurfaceReserve() {
    // Reserves end in the order they began, but one that does not is unlinked all the same.
    TSurfaceReserve** link = &InnermostReserve;
    while (*link && *link != this) link = &(*link)->FOuter;
    if (*link) *link = FOuter;
    // The room each did not grow into (a slide cut short) or shrank out of goes back, unless a
    // reserve that is still live holds it.
    for (TCustomControl* control : {FShrinking.Get(), FGrowing.Get()})
        if (control && control->ReservedSurfaceHeight() == 0) HandBackSurfaceRoom(control->FSurface);
}

TRect TCustomControl::VisiblePart(qreal ratio) const {
    // A control no larger than its window holds all of itself, wherever it lies: one that its
    // containers or the window edge hide in part (a button coming into view as its group slides)
    // keeps its pixels as more of it shows. A larger one holds the part its window shows, so
    // that absurd bounds cannot exhaust memory. In the control's coordinates; 64 bits, as
    // positions and sizes may each be near the int limits.
    int64_t left = 0, top = 0, right = Width(), bottom = Height();
    int64_t x = 0, y = 0;  // where the window has its origin, in the control's coordinates
    const QWidget* window = nullptr;
    for (const QWidget* child = this; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        x -= child->x();
        y -= child->y();
        window = child->parentWidget();
    }
    if (window && (Width() > window->width() || Height() > window->height())) {
        left = std::max(left, x);
        top = std::max(top, y);
        right = std::min(right, x + window->width());
        bottom = std::min(bottom, y + window->height());
    }
    const int64_t limit = SideLimit(ratio);
    right = std::min(right, left + limit);
    bottom = std::min(bottom, top + limit);
    if (right <= left || bottom <= top) return {};
    return Rect(int(left), int(top), int(right), int(bottom));
}

void TCustomControl::SurfaceDrawn(const TRect& where) {
    // Drawing outside the paint cycle reaches the screen with the next blit; the pixels stay
    // until a paint cycle draws over them, as on a window's device context.
    if (FInPaint) return;
    FDrawnOutsideCycle = true;
    FPartOnly = false;  // the surface no longer holds what the last cycle drew
    if (MouseInside() && isVisible()) FShowedFeedback = true;
    FBlitPending = true;
    if (FBlitWhole) return;  // the whole control goes to the screen anyway
    // Only what was drawn goes to the screen (a hot outline is a ring of thin lines), unless
    // the surface was made anew since the last blit: then the screen may show other pixels.
    int64_t left = where.Left, top = where.Top, right = where.Right, bottom = where.Bottom;
    if (!FSurface.isNull() && FSurface.devicePixelRatio() != 1.0) {
        // A logical pixel's device pixels may reach half a pixel past its logical edges.
        --left, --top, ++right, ++bottom;
    }
    left = std::max<int64_t>(left, 0), top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, Width()), bottom = std::min<int64_t>(bottom, Height());
    if (FFreshSurface || right <= left || bottom <= top) {
        FFreshSurface = false;
        FBlitWhole = true;
        AskForBlit(rect());
        return;
    }
    // Whether only the border changed counts for the first drawing a move owes (see
    // BlitToWindow); it holds for the rectangle as drawn, neither grown nor cut to the control.
    const bool framed = HandlingPointerMove() && FOwedBlit.isEmpty() && left == where.Left && top == where.Top &&
                        right == where.Right && bottom == where.Bottom && FCanvas.DrawnAsFrame();
    AskForBlit(QRect(int(left), int(top), int(right - left), int(bottom - top)), framed);
}

namespace {

// The window a blit was asked of its next paint pass for, until a pass runs: Qt has a request
// for that pass on its way, and one more blit goes with it.
QPointer<QWidget> PassAskedFor;

// The control whose blit owed for the pointer move it handles is a frame alone (an outline):
// only the frame's border changed. Set as the first rectangle is owed, so a stale value never
// stands for a control that owes nothing.
const TCustomControl* OwedFrameOf = nullptr;

}  // namespace

void TCustomControl::AskForBlit(const QRect& rect, bool framed) {
    // Feedback drawn for a pointer move (a hot outline) goes to the screen once the move has
    // been handled, by a paint pass right then, unless a pass is on its way (the pointer
    // leaving the last button asked for one): asking Qt for a pass of its own would post a
    // request and wake the event loop for it.
    if (HandlingPointerMove()) {
        if (FOwedBlit.isEmpty()) OwedFrameOf = framed ? this : nullptr;
        else if (OwedFrameOf == this) OwedFrameOf = nullptr;
        FOwedBlit |= rect;
        return;
    }
    PassAskedFor = window();
    update(rect);
}

void TCustomControl::PointerMoveHandled() {
    TWinControl::PointerMoveHandled();
    if (FOwedBlit.isEmpty()) return;
    const QRect owed = std::exchange(FOwedBlit, QRect());
    const bool framed = std::exchange(OwedFrameOf, nullptr) == this;
    if (PassAskedFor == window()) update(owed);
    else if (!BlitToWindow(owed, framed)) repaint(owed);
}

namespace {

// Copies the rows of `part` (in the target's pixels) from `surface`, whose pixel (0, 0) lies at
// `surfaceAt` in the target; both plain 32-bit images, `part` inside both.
void CopyRows(QImage& target, const QImage& surface, QPoint surfaceAt, const QRect& part) {
    if (part.isEmpty()) return;
    const qsizetype toStride = target.bytesPerLine(), fromStride = surface.bytesPerLine();
    uchar* row = target.bits() + part.top() * toStride + part.left() * 4;
    const uchar* source =
        surface.constBits() + (part.top() - surfaceAt.y()) * fromStride + (part.left() - surfaceAt.x()) * 4;
    if (part.width() == 1) {  // a column: one pixel a row
        for (int n = part.height(); n > 0; --n, row += toStride, source += fromStride)
            *reinterpret_cast<uint32_t*>(row) = *reinterpret_cast<const uint32_t*>(source);
        return;
    }
    const size_t bytes = static_cast<size_t>(part.width()) * 4;
    for (int n = part.height(); n > 0; --n, row += toStride, source += fromStride) std::memcpy(row, source, bytes);
}

}  // namespace

// A paint pass for a few pixels of feedback walks the window's dirty widgets, the siblings
// stacked over each, paints and flushes; when the control's pixels are plainly what the pass
// would put there, the rows are copied into the backing store and that part flushed. Plainly:
// the surface holds what a paint event would show (no paint owed, ratio 1, a plain format), the
// part shows through every container with nothing stacked over it, and no native child, mask,
// graphics effect, disabled update, hidden or unexposed window or non-raster surface is in the
// way. Qt's own pending work stays its own: a pass that is owed paints what it owes from the
// same surface later, so no pixel it shows can be older than these.
bool TCustomControl::BlitToWindow(const QRect& rect, bool framed) {
    if (!ShowsFeedbackWithoutPaintPass() || FNeedsPaint || FInPaint || FSurface.isNull() ||
        FSurface.devicePixelRatio() != 1.0 || FSurface.format() != QImage::Format_RGB32 || !isVisible() ||
        !updatesEnabled())
        return false;
    QRect shown = Cut(Cut(rect, QWidget::rect()), QRect(FSurface.offset(), FSurface.size()));
    if (shown.isEmpty() || ShownOver(children(), nullptr, shown)) return false;
    QPoint origin;  // the control's, in the window
    // Partly hidden by a container: only what shows goes.
    const QWidget* widget = ShownUpToWindow(this, shown, origin, true);
    if (!widget) return false;
    QBackingStore* store = PlainWindowStore(widget);
    if (!store) return false;
    QWindow* handle = widget->windowHandle();
    const QRegion region(shown);
    store->beginPaint(region);
    QPaintDevice* device = store->paintDevice();
    auto* target = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const bool fits = target && target->devicePixelRatio() == 1.0 &&
                      (target->format() == QImage::Format_RGB32 ||
                       target->format() == QImage::Format_ARGB32_Premultiplied) &&
                      target->rect().contains(shown);
    if (fits) {
        const QPoint surfaceAt = origin + FSurface.offset();  // the surface's first pixel in the window
        // The rows of a part of `shown`, in the window's coordinates.
        const auto copy = [&](const QRect& part) { CopyRows(*target, FSurface, surfaceAt, part); };
        // A frame's inside changed on neither side, unless a backing store with alpha cleared it
        // for the paint: then the whole square goes, as its pixels are the control's anyway.
        if (framed && target->format() == QImage::Format_RGB32 && shown.width() > 2 && shown.height() > 2) {
            const QRect r = rect.translated(origin);
            copy(Cut(QRect(r.left(), r.top(), r.width(), 1), shown));
            copy(Cut(QRect(r.left(), r.bottom(), r.width(), 1), shown));
            copy(Cut(QRect(r.left(), r.top() + 1, 1, r.height() - 2), shown));
            copy(Cut(QRect(r.right(), r.top() + 1, 1, r.height() - 2), shown));
        } else {
            copy(shown);
        }
    }
    store->endPaint();
    if (!fits) return false;
    store->flush(region, handle);
    // As after the paint event that would have shown it.
    FBlitPending = false;
    FBlitWhole = false;
    if (FFreshSurface && shown.translated(-origin) == QWidget::rect()) FFreshSurface = false;
    TApplication::NoteFrameDrawn();
    ReleaseIfRepaintable();
    return true;
}

const QImage& TCustomControl::Surface() {
    if (FSurface.isNull() && FReleased) AcquireSurface();
    return FSurface;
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
            Unspare();
            FSurface = QImage();
            FPacked.reset();
            FShowedFeedback = false;
            FReleased = false;
            FNeedsPaint = true;
        },
        Qt::QueuedConnection);
}

void TCustomControl::Invalidate() {
    DropPacked();
    FNeedsPaint = true;
    FPartOnly = false;
    update();
}

void TCustomControl::InvalidatePart(const TRect& rect) {
    // Only pixels the last cycle drew may stand for what a paint gives back.
    if (FSurface.isNull() || FReleased || FDrawnOutsideCycle || FInPaint || (FNeedsPaint && !FPartOnly)) {
        Invalidate();
        return;
    }
    const QRect part = QRect(rect.Left, rect.Top, rect.Width(), rect.Height()) & QRect(0, 0, Width(), Height());
    if (part.isEmpty()) {
        if (!FNeedsPaint) {
            AcquireSurface();  // the new size; what it keeps is what a paint would draw
            FNeedsPaint = false;
        }
        return;
    }
    const QRect marked = FNeedsPaint ? part.united(QRect(FPaintPart.Left, FPaintPart.Top, FPaintPart.Width(),
                                                         FPaintPart.Height()))
                                     : part;
    FPaintPart = Rect(marked.left(), marked.top(), marked.right() + 1, marked.bottom() + 1);
    FNeedsPaint = true;
    FPartOnly = true;
    update(part);
}

TRect TCustomControl::PaintRect() const { return FInPaint && FPartOnly ? FPaintPart : ClientRect(); }

void TCustomControl::Update() {
    if (FNeedsPaint) PaintCycle();
}

void TCustomControl::Repaint() {
    FPartOnly = false;
    PaintCycle();
}

void TCustomControl::PaintCycle() { RunCycle(true); }

void TCustomControl::RunCycle(bool counted) {
    if (FInPaint) return;
    if (FSurface.isNull()) FPartOnly = false;  // nothing kept: every pixel is painted
    FReleased = false;  // the cycle paints every pixel anyway
    if (!AcquireSurface()) {
        FNeedsPaint = false;
        FPartOnly = false;
        return;
    }
    FNeedsPaint = false;
    FInPaint = true;
    TGuard<TCustomControl> self(this);
    TMessage erase{WM_ERASEBKGND, reinterpret_cast<intptr_t>(FCanvas.Handle()), 0, 0};
    WndProc(erase);
    if (!self) return;
    Paint();
    if (!self) return;
    FInPaint = false;
    FDrawnOutsideCycle = false;
    const bool partOnly = std::exchange(FPartOnly, false);
    if (counted) {
        ++FPaintCount;
        // A cycle that a paint event runs reaches the screen with that event's blit; asking
        // again would only paint the control (and whatever lies under it) once more next time.
        if (FInPaintEvent) return;
        if (partOnly) {
            update(QRect(FPaintPart.Left, FPaintPart.Top, FPaintPart.Width(), FPaintPart.Height()));
        } else {
            update();
            FFreshSurface = false;  // that update shows the whole new surface
        }
    }
}

void TCustomControl::PaintAgain() {
    // Called from the middle of other drawing too (the first line of a hot-tracking outline),
    // so the drawing tools and a pending paint cycle are left as they were.
    FReleased = false;
    if (FInPaint) return;
    const TCanvas::TState tools = FCanvas.SaveState();
    const bool pending = FNeedsPaint;
    TGuard<TCustomControl> self(this);
    RunCycle(false);
    if (!self) return;
    FNeedsPaint = pending;
    FCanvas.RestoreState(tools);
}

void TCustomControl::SetKeepsSurface(bool keep) {
    FKeepsSurface = keep;
    if (!keep && !FBlitPending && isVisible()) ReleaseIfRepaintable();
}

void TCustomControl::ReleaseIfRepaintable() {
    if (FKeepsSurface || FNeedsPaint || FInPaint || FSurface.isNull()) return;
    // Feedback drawn outside the cycle (a hot outline) lasts while the pointer is over the
    // control; once the pointer has gone, what is left may go too (see FreeSpare).
    if (FDrawnOutsideCycle && MouseInside()) return;
    MakeSpare();
}

bool TCustomControl::PaintGivesBack() {
    QImage held = std::move(FSurface);
    FSurface = QImage();
    TGuard<TCustomControl> self(this);
    PaintAgain();
    if (!self) return false;
    if (FSurface == held) return true;
    FSurface = std::move(held);
    FDrawnOutsideCycle = true;
    return false;
}

void TCustomControl::leaveEvent(QEvent* event) {
    TGuard<TCustomControl> self(this);
    TWinControl::leaveEvent(event);
    // A leave that draws nothing (an arrow released before the pointer went) brings no blit.
    if (self && !FBlitPending) ReleaseIfRepaintable();
}

void TCustomControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            PaintCycle();
            break;
        case WM_ERASEBKGND: {
            // The default erase fills the whole surface with the control's colour.
            auto* canvas = reinterpret_cast<TCanvas*>(message.WParam);
            if (QImage* surface = canvas ? canvas->Surface() : nullptr) {
                if (FInPaint && FPartOnly) FillLogical(*surface, FPaintPart, ToQRgb(Color()));
                else surface->fill(ToQRgb(Color()));
            }
            message.Result = 1;
            break;
        }
        default:
            TWinControl::WndProc(message);
    }
}

QImage* TCustomControl::PlainPaintTarget(QPoint* offset) const {
    if (sharedPainter()) return nullptr;
    QPaintDevice* device = redirected(offset);
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* target = static_cast<QImage*>(device);
    const QImage::Format format = target->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        target->devicePixelRatio() != 1.0)
        return nullptr;
    return target;
}

// The surface and the window's backing store are both plain 32-bit images in the usual
// case, so the blit is a copy of rows; a painter for it costs more than the copy itself.
// Anything else (a painter shared by render() or a graphics effect, a scaled or other
// format device) takes the painter.
bool TCustomControl::CopyToBackingStore(const QRegion& region) {
    QPoint offset;
    QImage* const target = PlainPaintTarget(&offset);
    if (!target || FSurface.format() != QImage::Format_RGB32 || FSurface.devicePixelRatio() != 1.0) return false;
    const QPoint origin = FSurface.offset();  // where the surface's first pixel lies in the widget
    const QRect bounds = target->rect().translated(offset) & FSurface.rect().translated(origin);
    // The region is in the widget's coordinates, the device's pixels lie `offset` from them.
    for (const QRect& part : region) CopyRows(*target, FSurface, origin - offset, (part & bounds).translated(-offset));
    return true;
}

bool TCustomControl::CopyPackedToBackingStore(const QRegion& region) {
    // For a few rows of it (the bar's gap row at the end of a slide): the rows are read from the
    // packed form, and the control stays packed. A paint of more of it unpacks it, as more of
    // it is likely to be asked for in the frames that follow (a button coming into view).
    if (!FPacked || FNeedsPaint || FPacked->Ratio() != 1.0) return false;
    if (int64_t{region.boundingRect().height()} * 8 > FPacked->DeviceHeight()) return false;
    if (SurfaceRatio() != 1.0 || FPacked->Bounds() != VisiblePart(1.0)) return false;  // Unpack drops it
    QPoint offset;
    QImage* const target = PlainPaintTarget(&offset);
    if (!target) return false;
    const QPoint origin(FPacked->Bounds().Left, FPacked->Bounds().Top);  // the surface's first pixel in the widget
    const QRect held = target->rect().translated(offset) &
                       QRect(origin, QSize(FPacked->Bounds().Width(), FPacked->Bounds().Height()));
    for (const QRect& part : region)
        if (!FPacked->CopyRowsTo(*target, origin - offset, (part & held).translated(-offset))) return false;
    // Its pixels were wanted: the most recent of the packed spares, as when it was unpacked.
    if (FSpare && FSparePacked) {
        Unspare();
        ListSpare();
    }
    return true;
}

bool TCustomControl::FillBackingStore(const QRegion& region) {
    QPoint offset;
    QImage* const target = PlainPaintTarget(&offset);
    if (!target || SurfaceRatio() != 1.0) return false;
    // What the erase leaves in a surface (opaque, as the surface has no alpha) and its blit copies.
    const uint32_t pixel = ToQRgb(Color()) | 0xFF000000u;
    const QRect bounds = target->rect().translated(offset) & rect();
    uchar* const to = target->bits();
    const qsizetype toStride = target->bytesPerLine();
    for (const QRect& part : region) {
        const QRect r = part & bounds;
        if (r.isEmpty()) continue;
        uchar* row = to + (r.top() - offset.y()) * toStride + (r.left() - offset.x()) * 4;
        for (int n = r.height(); n > 0; --n, row += toStride) std::fill_n(reinterpret_cast<uint32_t*>(row), r.width(), pixel);
    }
    return true;
}

namespace {

// Whether every pixel of `r` lies in `a` or in `b`, without region arithmetic: what `a` leaves
// of `r` is up to four bands, and each must lie in `b`.
bool CoveredBy(const TRect& r, const TRect& a, const TRect& b) {
    const auto inside = [&b](int left, int top, int right, int bottom) {
        return right <= left || bottom <= top ||
               (left >= b.Left && top >= b.Top && right <= b.Right && bottom <= b.Bottom);
    };
    if (r.Right <= r.Left || r.Bottom <= r.Top) return true;
    const int left = std::max(r.Left, a.Left), top = std::max(r.Top, a.Top);
    const int right = std::min(r.Right, a.Right), bottom = std::min(r.Bottom, a.Bottom);
    if (right <= left || bottom <= top) return inside(r.Left, r.Top, r.Right, r.Bottom);
    return inside(r.Left, r.Top, r.Right, top) && inside(r.Left, bottom, r.Right, r.Bottom) &&
           inside(r.Left, top, left, bottom) && inside(right, top, r.Right, bottom);
}

// The area of `region` inside `rect`.
int64_t CoveredArea(const QRegion& region, const QRect& rect) {
    int64_t area = 0;
    for (const QRect& part : region) {
        const QRect inside = Cut(part, rect);
        area += int64_t{inside.width()} * inside.height();
    }
    return area;
}

}  // namespace

void TCustomControl::paintEvent(QPaintEvent* event) {
    PassAskedFor = nullptr;
    FBlitPending = false;
    FBlitWhole = false;
    TGuard<TCustomControl> self(this);
    // Moved to a screen of another device pixel ratio, or another part of it shows: the pixels
    // are painted anew.
    if (!FSurface.isNull()) {
        const qreal ratio = SurfaceRatio();
        if (FSurface.devicePixelRatio() != ratio) {
            FNeedsPaint = true;
            FPartOnly = false;
        } else if (const TRect held = LogicalBounds(FSurface), now = VisiblePart(ratio); held != now) {
            // A part marked alone covers only what a resize added; anything else that came
            // into view is painted with the rest.
            if (FPartOnly && !CoveredBy(now, held, FPaintPart)) FPartOnly = false;
            FNeedsPaint = true;
        }
    }
    // Nothing drawn on it but its colour: the frame gets the colour, and the control no surface.
    if (FSurface.isNull() && !FPacked && (FNeedsPaint || FReleased) && PaintsOnlyColor() &&
        FillBackingStore(event->region())) {
        if (FNeedsPaint) ++FPaintCount;  // the cycle that was owed
        FNeedsPaint = false;
        FPartOnly = false;
        FReleased = true;  // a surface asked for later is painted anew
        TApplication::NoteFrameDrawn();
        return;
    }
    if (FNeedsPaint) {
        FInPaintEvent = true;
        PaintCycle();
        if (self) FInPaintEvent = false;
    } else if (FSurface.isNull() && FReleased) {
        if (CopyPackedToBackingStore(event->region())) {
            TApplication::NoteFrameDrawn();
            return;
        }
        if (!Unpack()) PaintAgain();
    }
    if (!self || FSurface.isNull()) return;
    // A blit of the whole control shows the whole surface, however new it is. Asked only of a
    // fresh surface, and by the bounding rectangle first: a region that covers the control
    // has a bounding rectangle that does, and one of a single rectangle is that rectangle. The
    // rectangles of a region do not overlap, so it covers the control when their parts inside
    // it add up to its area.
    if (FFreshSurface && event->rect().contains(rect()) &&
        (event->region().rectCount() == 1 || CoveredArea(event->region(), rect()) == int64_t{width()} * height()))
        FFreshSurface = false;
    if (!CopyToBackingStore(event->region())) {
        QPainter painter(this);
        if (FSurface.devicePixelRatio() == 1.0) {
            painter.drawImage(event->rect().topLeft(), FSurface, event->rect().translated(-FSurface.offset()));
        } else {
            painter.setClipRegion(event->region());
            painter.drawImage(FSurface.offset(), FSurface);
        }
    }
    TApplication::NoteFrameDrawn();
    ReleaseIfRepaintable();
}

QRect TCustomControl::OwedPixels() const {
    // The layer's size: Qt may not have been given it yet.
    const QRect whole(0, 0, std::max(Width(), 0), std::max(Height(), 0));
    if (FBlitPending || !FOwedBlit.isEmpty() || FInPaint || (FNeedsPaint && !FPartOnly)) return whole;
    if (!FNeedsPaint) return {};
    return QRect(FPaintPart.Left, FPaintPart.Top, FPaintPart.Width(), FPaintPart.Height()) & whole;
}

}  // namespace vcl
