#include "ombrel/platform/graphics/ImageList.h"

#include <QImageReader>

#include "ombrel/platform/graphics/Canvas.h"

namespace vcl {

TImageList::TImageList(TComponent* owner) : TComponent(owner) {
    SetHearsSiblingRemovals(false);  // nothing of its owner's other components concerns it
}

void TImageList::SetWidth(int width) {
    width = std::max(width, 1);
    if (width == FWidth) return;
    FWidth = width;
    FImages.clear();
}

void TImageList::SetHeight(int height) {
    height = std::max(height, 1);
    if (height == FHeight) return;
    FHeight = height;
    FImages.clear();
}

int TImageList::Add(const QImage& image) {
    if (image.isNull()) return -1;
    QImage cell = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (cell.width() != FWidth || cell.height() != FHeight)
        cell = cell.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages.push_back(std::move(cell));
    return Count() - 1;
}

int TImageList::AddFromFile(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    return Add(reader.read());
}

QImage TImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return {};
    return FImages[static_cast<size_t>(index)];
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || index < 0 || index >= Count()) return;
    canvas->DrawImage(x, y, FImages[static_cast<size_t>(index)], enabled);
}

}  // namespace vcl
