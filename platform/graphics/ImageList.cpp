/*
 * Stores images as cells stacked in column-shaped sheets and hands them back by index. Adding an
 * image picks its resolution, scales it, finds or makes room through SheetFor and paints it into
 * the next free cell; drawing copies that cell out again and passes it to the canvas. Only the
 * last sheet ever takes new images, so each sheet holds one unbroken range of indexes starting at
 * its First. Changing the cell size drops images and reserve alike, so set the size before
 * reserving.
 */
#include "ombrel/platform/graphics/ImageList.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ombrel/platform/graphics/Canvas.h"

namespace vcl {

TImageList::TImageList(TComponent* owner) : TComponent(owner) {
    SetHearsSiblingRemovals(false);  // nothing of its owner's other components concerns it
}

void TImageList::SetWidth(int width) {
    width = std::max(width, 1);
    if (width == FWidth) return;
    FWidth = width;
    Clear();
}

void TImageList::SetHeight(int height) {
    height = std::max(height, 1);
    if (height == FHeight) return;
    FHeight = height;
    Clear();
}

void TImageList::Clear() {
    FSheets.clear();
    FCount = 0;
    FReserve = 0;
}

void TImageList::Reserve(int count) { FReserve = std::clamp(count, 0, CellsPerSheet); }

// The pointer points into FSheets and holds only until the next sheet is pushed. Null means the
// pixels could not be allocated.
TImageList::TSheet* TImageList::SheetFor(QSize cell) {
    TSheet* last = FSheets.empty() ? nullptr : &FSheets.back();
    if (last && last->Cell == cell && last->Count < CellsPerSheet) {
        const int capacity = last->Cells.height() / cell.height();
        if (last->Count < capacity) return last;
        // Without a reserve the capacity runs 1, 2, 4 up to 64; from a reserve of 5 it runs 5, 10,
        // 20, 40, 64.
        QImage grown(cell.width(), cell.height() * std::min(capacity * 2, CellsPerSheet),
                     QImage::Format_ARGB32_Premultiplied);
        if (grown.isNull()) return nullptr;
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, last->Cells);
        painter.end();
        last->Cells = std::move(grown);
        return last;
    }
    TSheet sheet;
    // The next new sheet uses up the reserve, even when its cells have another resolution and it
    // starts with one cell.
    const int cells = cell == QSize(FWidth, FHeight) ? std::max(FReserve, 1) : 1;
    FReserve = 0;
    sheet.Cells = QImage(cell.width(), cell.height() * cells, QImage::Format_ARGB32_Premultiplied);
    if (sheet.Cells.isNull()) return nullptr;
    // A single cell needs no clearing, because Add overwrites all its pixels in Source mode.
    if (cells > 1) sheet.Cells.fill(Qt::transparent);
    sheet.Cell = cell;
    sheet.First = FCount;
    FSheets.push_back(std::move(sheet));
    return &FSheets.back();
}

int TImageList::Add(const QImage& image) {
    if (image.isNull()) return -1;
    // The detail kept: as much as the image has, up to MaxDetail, never less than the cell.
    const qreal detail = std::clamp(std::min(qreal(image.width()) / FWidth, qreal(image.height()) / FHeight),
                                    qreal(1), MaxDetail);
    // With 16 × 16 cells, a 40 × 32 image gives min(2.5, 2) = 2 and a 32 × 32 cell; a 64 × 64 one
    // is held to 48 × 48.
    const QSize cell(static_cast<int>(std::lround(FWidth * detail)), static_cast<int>(std::lround(FHeight * detail)));
    QImage scaled = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (scaled.size() != cell) scaled = scaled.scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    TSheet* sheet = SheetFor(cell);
    if (!sheet || scaled.isNull()) return -1;
    QPainter painter(&sheet->Cells);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Sheets are addressed in device pixels, so a ratio carried over from the source must not
    // shrink the drawing.
    scaled.setDevicePixelRatio(1.0);
    painter.drawImage(0, sheet->Count * cell.height(), scaled);
    painter.end();
    ++sheet->Count;
    return FCount++;
}

int TImageList::AddFromFile(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    return Add(reader.read());
}

QImage TImageList::Image(int index) const {
    if (index < 0 || index >= FCount) return {};
    // Finds the last sheet whose First is not above index: with sheets starting at 0 and 64, index
    // 64 gives the second.
    const auto sheet = std::upper_bound(FSheets.begin(), FSheets.end(), index,
                                        [](int i, const TSheet& s) { return i < s.First; }) - 1;
    const QSize size = sheet->Cell;
    QImage cell = sheet->Cells.copy(0, (index - sheet->First) * size.height(), size.width(), size.height());
    cell.setDevicePixelRatio(qreal(size.width()) / FWidth);
    return cell;
}

qsizetype TImageList::PixelBytes() const {
    qsizetype bytes = 0;
    for (const TSheet& sheet : FSheets) bytes += sheet.Cells.sizeInBytes();
    return bytes;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || index < 0 || index >= FCount) return;
    canvas->DrawImage(x, y, Image(index), enabled);
}

}  // namespace vcl
