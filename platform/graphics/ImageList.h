#pragma once
// TImageList: a component holding images of one logical size, drawn by index.
//
// Each image keeps up to 3× its logical size of detail (an image added larger is scaled to at
// most 3×, one added at the logical size stays at 1×), so that it is drawn crisp on HiDPI
// screens. Images are kept in shared sheets of cells of one resolution, grown as images come,
// so that many small images cost about their pixels and not a picture object each.

#include <QImage>
#include <string>
#include <vector>

#include "ombrel/platform/core/Component.h"

namespace vcl {

class TCanvas;

class TImageList : public TComponent {
public:
    // A new list holds no images and has 16 × 16 cells.
    explicit TImageList(TComponent* owner);
    const char* ClassName() const override { return "TImageList"; }
    const TClassInfo* ClassType() const override;

    static constexpr qreal MaxDetail = 3.0;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Changing the cell size empties the list. Sizes below 1 are taken as 1.
    void SetWidth(int width);
    void SetHeight(int height);

    int Count() const { return FCount; }
    // Appends an image, scaled to the cell size (keeping up to MaxDetail times its detail)
    // when it has another one; returns its index, or -1 for a null image or no memory.
    int Add(const QImage& image);
    // Loads an image file (PNG and the other formats Qt reads); -1 when it cannot be read.
    int AddFromFile(const std::string& path);
    void Clear();
    // Room for the next `count` images of the cell size in one sheet, made as the first of them
    // is added: a strip read at once is then stored once, at its own size, instead of in
    // sheets that double and copy. Changes no image; Clear forgets it.
    void Reserve(int count);
    // The image at index, at the detail kept (its device pixel ratio says how much, its
    // logical size is the cell size), or a null image for an index the list does not hold.
    QImage Image(int index) const;
    // Bytes of pixels the list holds (for tests and benchmarks).
    qsizetype PixelBytes() const;

    // Draws image `index` with its alpha at (x, y), at the canvas's resolution; greyed when not
    // enabled. An index the list does not hold, negative ones included, draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

private:
    // Cells of one device size in a column; capacity doubles up to CellsPerSheet.
    struct TSheet {
        QImage Cells;
        QSize Cell;  // device size of one cell
        int Count = 0;
        int First = 0;  // index of its first image
    };
    static constexpr int CellsPerSheet = 64;
    TSheet* SheetFor(QSize cell);

    int FWidth = 16;
    int FHeight = 16;
    int FCount = 0;
    int FReserve = 0;
    std::vector<TSheet> FSheets;
};

}  // namespace vcl
