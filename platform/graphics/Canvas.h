#pragma once
// TCanvas: drawing with pen, brush and font on a control's surface (or any QImage). All
// coordinates are logical pixels; the surface may be held at a device pixel ratio and hold only
// part of the drawing (see Surface.h).

#include <QImage>
#include <string>

#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/graphics/TextRepeat.h"
#include "ombrel/platform/core/Types.h"

namespace vcl {

class TCanvas;
// The device context that the user32-style calls take is the canvas itself.
using HDC = TCanvas*;

// What a canvas draws on: the owner hands out the surface and hears when it was drawn on.
class ICanvasTarget {
public:
    virtual ~ICanvasTarget() = default;
    // The surface to draw on, or nullptr when there is nothing to draw on (an empty control).
    virtual QImage* AcquireSurface() = 0;
    // `where`: the logical rectangle drawn, in the drawing's coordinates; an empty one stands
    // for anywhere.
    virtual void SurfaceDrawn(const TRect& where) = 0;
};

// Returned by Pixels for a point outside what the surface holds.
constexpr TColor clInvalid = 0xFFFFFFFF;

class TCanvas {
public:
    explicit TCanvas(ICanvasTarget* target);
    // A canvas on a plain image (the image must outlive the canvas).
    explicit TCanvas(QImage* image);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas();

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    HDC Handle() { return this; }

    // Fills the rectangle (right and bottom exclusive) with the brush; a clear brush fills nothing.
    void FillRect(const TRect& rect);
    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y) with the pen: the start pixel is lit, the end
    // pixel is not, and the pen position becomes (x, y).
    void LineTo(int x, int y);
    TPoint PenPos() const { return FPenPos; }
    // The colour of logical pixel (x, y) (its first device pixel).
    TColor Pixels(int x, int y);
    void SetPixel(int x, int y, TColor color);
    // Draws an image with its alpha at (x, y), clipped to the surface; disabled draws it greyed.
    // The image takes its logical size from its own device pixel ratio and is drawn at the
    // surface's resolution.
    void DrawImage(int x, int y, const QImage& image, bool enabled = true);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    // The surface, for drawing code of the layer (text, edges); nullptr when there is none.
    QImage* Surface();
    // Tells the target the surface was drawn on: within `where` (logical, the drawing's
    // coordinates), or anywhere.
    void Drawn();
    void Drawn(const TRect& where);
    // While the target hears of what a batch drew (in SurfaceDrawn): whether the batch drew
    // only lines a pixel wide on the border of the rectangle it reports (an outline), so that
    // the pixels inside stayed as they were. Worked out only when asked.
    bool DrawnAsFrame() const;

    // The last text the layer drew on a clear background and the pixels it left (DrawTextA).
    const TTextMark& LastText() const { return FLastText; }
    void SetLastText(const TTextMark& mark) { FLastText = mark; }

    // Drawing that goes to the target as one: the surface is acquired once, and the target
    // hears once, when the batch ends, of all that was drawn. Between its start and its end
    // only this canvas's drawing calls may run (a few lines of an outline); batches of one
    // canvas may nest, the outermost one reports.
    class TBatch {
    public:
        explicit TBatch(TCanvas& canvas);
        ~TBatch();
        TBatch(const TBatch&) = delete;
        TBatch& operator=(const TBatch&) = delete;

        // A surface's rows as a straight line writes them: its first pixel, its stride, its
        // size, and the drawing's point its first pixel shows (a surface may hold a part).
        struct TRows {
            uchar* Bits = nullptr;
            qsizetype Stride = 0;
            int Width = 0;
            int Height = 0;
            QPoint Origin;
        };

    private:
        friend class TCanvas;
        // Adds a drawn rectangle to what the batch reports when it ends.
        void Add(const TRect& where);

        TCanvas& FCanvas;
        TBatch* FOuter;
        QImage* FImage = nullptr;
        TRect FDrawn{};
        // The first rectangles drawn, to tell whether they all lie on FDrawn's border; one more
        // than fit when more were drawn.
        static constexpr int MaxPieces = 4;
        TRect FPieces[MaxPieces];
        int FPieceCount = 0;
        bool FAny = false;
        bool FAnywhere = false;
        // The rows of FImage, looked up once for the batch's lines when it is at ratio 1.
        bool FRowsKnown = false;
        bool FRowsPlain = false;
        TRows FRows;
    };

    // Pen, brush, font and pen position, so that a paint the layer runs in the middle of other
    // drawing leaves that drawing's tools as they were.
    struct TState {
        TPen Pen;
        TBrush Brush;
        TFont Font;
        TPoint PenPos;
    };
    TState SaveState() const { return {FPen, FBrush, FFont, FPenPos}; }
    void RestoreState(const TState& state);

private:
    void Plot(QImage& image, int x, int y, uint32_t rgb);
    // The innermost batch running, when it is this canvas's.
    TBatch* Batch() const;
    void Report(bool anywhere, const TRect& where);

    ICanvasTarget* FTarget = nullptr;
    QImage* FImage = nullptr;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
    TTextMark FLastText;
};

uint32_t ToQRgb(TColor color);

}  // namespace vcl
