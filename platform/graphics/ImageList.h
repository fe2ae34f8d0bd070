#pragma once
// TImageList: a component holding images of one size, drawn by index.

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

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Changing the cell size empties the list. Sizes below 1 are taken as 1.
    void SetWidth(int width);
    void SetHeight(int height);

    int Count() const { return static_cast<int>(FImages.size()); }
    // Appends an image, scaled to the cell size when it has another one; returns its index,
    // or -1 for a null image.
    int Add(const QImage& image);
    // Loads an image file (PNG and the other formats Qt reads); -1 when it cannot be read.
    int AddFromFile(const std::string& path);
    void Clear() { FImages.clear(); }
    // The image at index, or a null image for an index the list does not hold.
    QImage Image(int index) const;

    // Draws image `index` with its alpha at (x, y); greyed when not enabled. An index the
    // list does not hold, negative ones included, draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

private:
    int FWidth = 16;
    int FHeight = 16;
    std::vector<QImage> FImages;
};

}  // namespace vcl
