#include "ombrel/platform/graphics/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <unordered_map>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vcl {

QImage NewSurface(int width, int height, qreal ratio) {
    QImage image(DeviceCoord(width, ratio), DeviceCoord(height, ratio), QImage::Format_RGB32);
    if (!image.isNull()) image.setDevicePixelRatio(ratio);
    return image;
}

namespace {

// Fills columns x0..x1 of rows y0..y1 (device pixels, exclusive ends): the first row pixel by
// pixel, the others copied from it, which is several times faster than filling each.
void FillDevice(uchar* bits, qsizetype stride, int x0, int x1, int y0, int y1, uint32_t argb) {
    if (x0 >= x1 || y0 >= y1) return;
    auto* first = reinterpret_cast<uint32_t*>(bits + y0 * stride) + x0;
    std::fill(first, first + (x1 - x0), argb);
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(reinterpret_cast<uint32_t*>(bits + y * stride) + x0, first, bytes);
}

// Rows at the start of a larger buffer: a surface that only changes its height (a group during
// a slide) is made over the same buffer again instead of being copied into new memory. The
// buffer is an image of its own, held by the surfaces made over it.
struct TRowBuffer {
    QImage Buffer;
    int Users = 0;
};

std::unordered_map<const uchar*, TRowBuffer*>& RowBuffers() {
    static std::unordered_map<const uchar*, TRowBuffer*> buffers;
    return buffers;
}

void ReleaseRows(void* info) {
    auto* rows = static_cast<TRowBuffer*>(info);
    if (--rows->Users > 0) return;
    RowBuffers().erase(rows->Buffer.constBits());
    delete rows;
}

// A surface over the first `height` rows of the buffer.
QImage RowsOf(TRowBuffer* rows, int height) {
    ++rows->Users;
    QImage view(rows->Buffer.bits(), rows->Buffer.width(), height, rows->Buffer.bytesPerLine(), rows->Buffer.format(),
                ReleaseRows, rows);
    view.setDevicePixelRatio(rows->Buffer.devicePixelRatio());
    return view;
}

TRowBuffer* NewRows(QImage&& buffer) {
    auto* rows = new TRowBuffer{std::move(buffer), 0};
    RowBuffers()[rows->Buffer.constBits()] = rows;
    return rows;
}

// The room of a new buffer below the rows in use holds nothing yet, but its memory may be pages
// that earlier buffers of the slide wrote to and freed: handed back, so that a group's surface
// keeps resident only the rows it has grown into, whatever memory malloc gave it. Pages come
// back zeroed when a row is written there. Only a room of many pages is worth the call.
void ForgetRows(uchar* from, uchar* to) {
#if defined(__linux__) && defined(MADV_DONTNEED)
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(to) & ~(page - 1);
    if (end >= begin + 16 * page) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    (void)from;
    (void)to;
#endif
}

void FillRows(QImage& image, int from, int to, uint32_t fill) {
    FillDevice(image.bits(), image.bytesPerLine(), 0, image.width(), from, to, fill);
}

// The same surface at another height, where only the height changes: rows it keeps stay in
// place, new ones are filled. `reserve`: device rows it is known to grow to. Null when it does
// not apply.
QImage Reheight(QImage&& old, int height, uint32_t fill, int reserve) {
    if (!old.isDetached() || old.format() != QImage::Format_RGB32 || height <= 0) return {};
    const int had = old.height();
    auto found = RowBuffers().find(old.constBits());
    TRowBuffer* rows = found != RowBuffers().end() ? found->second : nullptr;
    const int capacity = rows ? rows->Buffer.height() : had;
    // Within the buffer, and not so far below it that most of it would be held for nothing,
    // unless the surface is known to grow into it.
    if (height <= capacity && (height * 2 >= capacity || capacity <= reserve)) {
        if (!rows) rows = NewRows(std::move(old));  // its memory becomes the buffer
        QImage view = RowsOf(rows, height);
        old = QImage();
        if (height > had) FillRows(view, had, height, fill);
        return view;
    }
    if (height <= had) return {};  // shrunk far: a buffer of its own size
    // Growing: room for the height it is known to reach, or else for several more steps like
    // this one (a slide's steps lengthen as it goes, and each new buffer copies every row), at
    // most twice the height.
    const bool reserved = reserve > height;
    const int room = reserved ? reserve
                              : static_cast<int>(std::min<int64_t>(int64_t{height} * 2,
                                                                   int64_t{height} + int64_t{height - had} * 8));
    QImage buffer(old.width(), room, old.format());
    if (buffer.isNull()) return {};
    buffer.setDevicePixelRatio(old.devicePixelRatio());
    // Row by row, as everywhere else here: short copies stay on memcpy's vector path.
    uchar* const to = buffer.bits();
    const uchar* const from = old.constBits();
    const qsizetype stride = old.bytesPerLine();
    for (int y = 0; y < had; ++y) std::memcpy(to + y * stride, from + y * stride, static_cast<size_t>(stride));
    // Room the surface is known to grow into is written within the slide: handing it back
    // would only fault it in again.
    if (!reserved) ForgetRows(to + height * stride, to + room * stride);
    QImage view = RowsOf(NewRows(std::move(buffer)), height);
    FillRows(view, had, height, fill);
    old = QImage();
    return view;
}

// A new surface of `height` device rows over memory for `reserve` rows, when that is more;
// null when there is no memory for it.
QImage NewReserved(int width, int height, int reserve, qreal ratio) {
    QImage buffer(width, reserve, QImage::Format_RGB32);
    if (buffer.isNull()) return buffer;
    buffer.setDevicePixelRatio(ratio);
    return RowsOf(NewRows(std::move(buffer)), height);
}

}  // namespace

QImage ResizeSurface(QImage&& old, const TRect& part, qreal ratio, uint32_t fill, int reserve) {
    const QPoint origin(part.Left, part.Top);
    const bool keep = !old.isNull() && old.devicePixelRatio() == ratio;
    // In device rows, and only for a surface that starts at the top of what it grows into.
    const int reserveRows = reserve > part.Bottom && part.Top >= 0 ? DeviceCoord(reserve - part.Top, ratio) : 0;
    if (keep && old.offset() == origin && old.width() == DeviceCoord(part.Width(), ratio) &&
        DeviceCoord(part.Width(), ratio) > 0) {
        QImage same = Reheight(std::move(old), DeviceCoord(part.Height(), ratio), fill, reserveRows);
        if (!same.isNull()) {
            same.setOffset(origin);
            return same;
        }
        if (old.isNull()) return {};
    }
    QImage resized;
    if (reserveRows > DeviceCoord(part.Height(), ratio) && part.Width() > 0 && part.Height() > 0)
        resized = NewReserved(DeviceCoord(part.Width(), ratio), DeviceCoord(part.Height(), ratio), reserveRows, ratio);
    if (resized.isNull()) resized = NewSurface(part.Width(), part.Height(), ratio);
    if (resized.isNull()) return resized;
    if (!keep) {
        resized.fill(fill);
        resized.setOffset(origin);
        return resized;
    }
    if (keep && (ratio != std::floor(ratio) || old.format() != resized.format())) {
        // Logical and device offsets differ by rounding at such ratios: Qt's painter places it.
        resized.fill(fill);
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(old.offset() - origin, old);
        resized.setOffset(origin);
        return resized;
    }
    // Rows: what both cover is copied, the rest filled; at a whole ratio device offsets are
    // the logical ones times the ratio.
    const int scale = static_cast<int>(ratio);
    QRect kept;
    QPoint shift;  // device offset of the old image's first pixel in the new one
    if (keep) {
        shift = (old.offset() - origin) * scale;
        kept = resized.rect() & old.rect().translated(shift);
    }
    uchar* const to = resized.bits();
    const qsizetype toStride = resized.bytesPerLine();
    const uchar* const from = keep ? old.constBits() : nullptr;
    const qsizetype fromStride = keep ? old.bytesPerLine() : 0;
    const int width = resized.width();
    for (int y = 0; y < resized.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(to + y * toStride);
        if (kept.isEmpty() || y < kept.top() || y > kept.bottom()) {
            std::fill(line, line + width, fill);
            continue;
        }
        std::fill(line, line + kept.left(), fill);
        std::memcpy(line + kept.left(), from + (y - shift.y()) * fromStride + (kept.left() - shift.x()) * 4,
                    static_cast<size_t>(kept.width()) * 4);
        std::fill(line + kept.right() + 1, line + width, fill);
    }
    resized.setOffset(origin);
    return resized;
}

void HandBackSurfaceRoom(QImage& surface) {
    if (surface.isNull() || !surface.isDetached()) return;
    auto found = RowBuffers().find(surface.constBits());
    if (found == RowBuffers().end()) return;
    const QImage& buffer = found->second->Buffer;
    const qsizetype stride = buffer.bytesPerLine();
    if (surface.height() * 2 < buffer.height()) {
        QImage own(surface.width(), surface.height(), surface.format());
        if (!own.isNull()) {
            own.setDevicePixelRatio(surface.devicePixelRatio());
            own.setOffset(surface.offset());
            uchar* const to = own.bits();
            const uchar* const from = surface.constBits();
            for (int y = 0; y < surface.height(); ++y)
                std::memcpy(to + y * own.bytesPerLine(), from + y * stride, static_cast<size_t>(own.bytesPerLine()));
            surface = std::move(own);
            return;
        }
    }
    // Through the buffer's own pointer: the surface's rows stay as they are.
    uchar* const base = const_cast<uchar*>(buffer.constBits());
    ForgetRows(base + qsizetype{surface.height()} * stride, base + qsizetype{buffer.height()} * stride);
}

int SurfaceRoomRows(const QImage& surface) {
    if (surface.isNull()) return 0;
    auto found = RowBuffers().find(surface.constBits());
    return found == RowBuffers().end() ? 0 : std::max(found->second->Buffer.height() - surface.height(), 0);
}

int LogicalWidth(const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    return ratio == 1.0 ? image.width() : static_cast<int>(std::llround(image.width() / ratio));
}

int LogicalHeight(const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    return ratio == 1.0 ? image.height() : static_cast<int>(std::llround(image.height() / ratio));
}

TRect LogicalBounds(const QImage& image) {
    const QPoint origin = image.offset();
    return Rect(origin.x(), origin.y(), origin.x() + LogicalWidth(image), origin.y() + LogicalHeight(image));
}

bool FillSurface(QImage& image, const TRect& rect, uint32_t argb) {
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, LogicalWidth(image));
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, LogicalHeight(image));
    if (left >= right || top >= bottom) return false;
    const qreal ratio = image.devicePixelRatio();
    const int x0 = DeviceCoord(left, ratio), x1 = std::min(DeviceCoord(right, ratio), image.width());
    const int y0 = DeviceCoord(top, ratio), y1 = std::min(DeviceCoord(bottom, ratio), image.height());
    // One detach for the whole fill, not one per row.
    uchar* const bits = image.bits();
    if (!bits) return false;
    FillDevice(bits, image.bytesPerLine(), x0, x1, y0, y1, argb);
    return true;
}

bool FillLogical(QImage& image, const TRect& rect, uint32_t argb) {
    const QPoint origin = image.offset();
    if (origin.isNull()) return FillSurface(image, rect, argb);
    // Into the surface's own pixels; in 64 bits the subtraction cannot overflow.
    const auto local = [](int v, int o) {
        return static_cast<int>(std::clamp<int64_t>(int64_t(v) - o, -1, INT32_MAX));
    };
    return FillSurface(image,
                       Rect(local(rect.Left, origin.x()), local(rect.Top, origin.y()), local(rect.Right, origin.x()),
                            local(rect.Bottom, origin.y())),
                       argb);
}

uint32_t LogicalPixel(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    const QPoint origin = image.offset();
    return reinterpret_cast<const uint32_t*>(
        image.constScanLine(DeviceCoord(y - origin.y(), ratio)))[DeviceCoord(x - origin.x(), ratio)];
}

void AlignPainter(QPainter& painter, const QImage& image) {
    if (!image.offset().isNull()) painter.translate(-image.offset());
}

namespace {

// A packed surface is a stream of words: a header (the kind in the low two bits, a count of
// pixels above them), then, for a run, its colour, for pixels as they are, those pixels. A
// copy of the row above covers whole rows and may cover many.
enum TPackKind : uint32_t { PackPixels = 0, PackRun = 1, PackRowsAbove = 2 };
constexpr int PackShift = 2;
// Shorter runs cost no less as pixels as they are.
constexpr int ShortestRun = 3;

uint32_t PackHeader(TPackKind kind, size_t count) { return static_cast<uint32_t>(count << PackShift) | kind; }

}  // namespace

namespace {

// Counts the words a surface packs to, and writes them into a block of exactly that size,
// for a surface too large to pack once on the stack (TPackedSurface::Pack).
struct TWordCount {
    size_t Words = 0;
    size_t Header(uint32_t) { return Words++; }
    void Word(uint32_t) { ++Words; }
    void Pixels(const uint32_t*, size_t count) { Words += count; }
    void Grow(size_t, uint32_t) {}
};

struct TWordWriter {
    uint32_t* const Base;
    uint32_t* To = Base;
    size_t Header(uint32_t header) {
        *To = header;
        return static_cast<size_t>(To++ - Base);
    }
    void Word(uint32_t word) { *To++ = word; }
    void Pixels(const uint32_t* pixels, size_t count) {
        std::memcpy(To, pixels, count * 4);
        To += count;
    }
    void Grow(size_t header, uint32_t by) { Base[header] += by; }
};

// Writes into a block of words it was given until the block is full; the words written then
// stand for nothing.
struct TBoundedWriter {
    uint32_t* const Base;
    const size_t Capacity;
    size_t Used = 0;
    bool Full = false;
    bool Room(size_t words) {
        if (Full || Capacity - Used < words) Full = true;
        return !Full;
    }
    size_t Header(uint32_t header) {
        if (!Room(1)) return 0;
        Base[Used] = header;
        return Used++;
    }
    void Word(uint32_t word) {
        if (Room(1)) Base[Used++] = word;
    }
    void Pixels(const uint32_t* pixels, size_t count) {
        if (!Room(count)) return;
        std::memcpy(Base + Used, pixels, count * 4);
        Used += count;
    }
    void Grow(size_t header, uint32_t by) {
        if (!Full) Base[header] += by;
    }
};

template <class TSink>
void PackRows(const QImage& image, TSink& sink) {
    const int width = image.width(), height = image.height();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    size_t rowsHeader = SIZE_MAX;  // the header of a copy of rows above that may grow
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        if (y > 0 && std::memcmp(row, image.constScanLine(y - 1), rowBytes) == 0) {
            if (rowsHeader == SIZE_MAX) rowsHeader = sink.Header(PackHeader(PackRowsAbove, 0));
            sink.Grow(rowsHeader, static_cast<uint32_t>(width) << PackShift);
            continue;
        }
        rowsHeader = SIZE_MAX;
        int pixels = 0;  // start of the pixels as they are not yet written
        for (int x = 0; x < width;) {
            int end = x + 1;
            while (end < width && row[end] == row[x]) ++end;
            if (end - x >= ShortestRun || (x == pixels && end == width)) {
                if (pixels < x) {
                    sink.Header(PackHeader(PackPixels, static_cast<size_t>(x - pixels)));
                    sink.Pixels(row + pixels, static_cast<size_t>(x - pixels));
                }
                sink.Header(PackHeader(PackRun, static_cast<size_t>(end - x)));
                sink.Word(row[x]);
                pixels = end;
            }
            x = end;
        }
        if (pixels < width) {
            sink.Header(PackHeader(PackPixels, static_cast<size_t>(width - pixels)));
            sink.Pixels(row + pixels, static_cast<size_t>(width - pixels));
        }
    }
}

}  // namespace

std::unique_ptr<TPackedSurface> TPackedSurface::Pack(const QImage& image) {
    if (image.isNull() || image.format() != QImage::Format_RGB32) return nullptr;
    // Counts of pixels must fit beside the kind in one word.
    if (int64_t{image.width()} * image.height() >= (int64_t{1} << (32 - PackShift))) return nullptr;
    // A surface mostly packs to a few KiB: it is packed once, into a block on the stack, and
    // copied into one of its exact size. One that does not fit is packed twice, counting the
    // words first, so that the packed form holds no slack and leaves no freed blocks behind.
    constexpr size_t ScratchWords = 8192;
    uint32_t scratch[ScratchWords];
    TBoundedWriter once{scratch, ScratchWords};
    PackRows(image, once);
    size_t words = once.Used;
    if (once.Full) {
        TWordCount count;
        PackRows(image, count);
        words = count.Words;
    }
    auto packed = std::unique_ptr<TPackedSurface>(new (std::nothrow) TPackedSurface);
    if (!packed) return nullptr;
    packed->FWords.reset(new (std::nothrow) uint32_t[words]);
    if (!packed->FWords) return nullptr;
    packed->FCount = words;
    packed->FWidth = image.width();
    packed->FHeight = image.height();
    packed->FRatio = image.devicePixelRatio();
    packed->FOffset = image.offset();
    packed->FBounds = LogicalBounds(image);
    if (!once.Full) {
        std::memcpy(packed->FWords.get(), scratch, words * sizeof(uint32_t));
    } else {
        TWordWriter writer{packed->FWords.get()};
        PackRows(image, writer);
    }
    return packed;
}

QImage TPackedSurface::Unpack() const {
    QImage image(FWidth, FHeight, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(FRatio);
    image.setOffset(FOffset);
    // Rows of 32-bit pixels follow each other without padding, so the stream fills the
    // pixels in order however its pieces cross rows.
    auto* to = reinterpret_cast<uint32_t*>(image.bits());
    const uint32_t* word = FWords.get();
    const uint32_t* const end = word + FCount;
    while (word != end) {
        const uint32_t header = *word++;
        const size_t count = header >> PackShift;
        switch (header & ((1u << PackShift) - 1)) {
            case PackRun:
                std::fill(to, to + count, *word++);
                break;
            case PackRowsAbove: {
                // Row by row, each from the one just written: short copies stay on memcpy's
                // vector path.
                const size_t width = static_cast<size_t>(FWidth);
                for (size_t done = 0; done < count; done += width) std::memcpy(to + done, to + done - width, width * 4);
                break;
            }
            default:
                std::memcpy(to, word, count * 4);
                word += count;
                break;
        }
        to += count;
    }
    return image;
}

namespace {

// The pieces of one row that is not a copy of the row above: runs and pixels as they are that
// fill exactly `width` pixels (Pack writes no piece across rows). Decoded into `row`, or only
// stepped over without one; the word after the row, or null for a stream that breaks that rule.
const uint32_t* RowOfPieces(const uint32_t* word, const uint32_t* end, size_t width, uint32_t* row) {
    for (size_t x = 0; x < width;) {
        if (word == end) return nullptr;
        const uint32_t header = *word++;
        const size_t count = header >> PackShift;
        const uint32_t kind = header & ((1u << PackShift) - 1);
        if (kind == PackRowsAbove || count == 0 || count > width - x) return nullptr;
        const size_t words = kind == PackRun ? 1 : count;
        if (static_cast<size_t>(end - word) < words) return nullptr;
        if (row) {
            if (kind == PackRun) std::fill(row + x, row + x + count, *word);
            else std::memcpy(row + x, word, count * 4);
        }
        word += words;
        x += count;
    }
    return word;
}

}  // namespace

bool TPackedSurface::CopyRowsTo(QImage& target, QPoint surfaceAt, const QRect& part) const {
    if (part.isEmpty()) return true;
    const int top = part.top() - surfaceAt.y(), bottom = part.bottom() + 1 - surfaceAt.y();
    const int left = part.left() - surfaceAt.x();
    if (top < 0 || bottom > FHeight || left < 0 || left + part.width() > FWidth) return false;
    const size_t columns = static_cast<size_t>(part.width());
    const size_t width = static_cast<size_t>(FWidth);
    // Row by row into one row of scratch. Rows above the part are stepped over, but for the
    // last one that is not a copy of the row above, which a copy reaching into the part repeats.
    constexpr size_t StackPixels = 2048;
    uint32_t stackRow[StackPixels];
    std::unique_ptr<uint32_t[]> heapRow;
    uint32_t* row = stackRow;
    if (width > StackPixels) {
        heapRow.reset(new (std::nothrow) uint32_t[width]);
        if (!heapRow) return false;
        row = heapRow.get();
    }
    const qsizetype toStride = target.bytesPerLine();
    uchar* const to = target.bits() + qsizetype{part.left()} * 4;
    const auto show = [&](int y) {
        std::memcpy(to + qsizetype{y + surfaceAt.y()} * toStride, row + left, columns * 4);
    };
    const uint32_t* word = FWords.get();
    const uint32_t* const end = word + FCount;
    const uint32_t* lastRow = nullptr;  // where the pieces of the last row of pieces begin
    bool decoded = false;               // whether `row` holds that row
    int y = 0;
    while (y < bottom) {
        if (word == end) return false;
        if ((*word & ((1u << PackShift) - 1)) == PackRowsAbove) {
            const size_t rows = (*word++ >> PackShift) / width;
            if (!lastRow || rows == 0) return false;
            const int first = std::max(y, top), last = static_cast<int>(std::min<int64_t>(int64_t{y} + rows, bottom));
            if (first < last && !decoded) {
                if (!RowOfPieces(lastRow, end, width, row)) return false;
                decoded = true;
            }
            for (int at = first; at < last; ++at) show(at);
            y = static_cast<int>(std::min<int64_t>(int64_t{y} + rows, bottom));
            continue;
        }
        lastRow = word;
        decoded = y >= top;
        word = RowOfPieces(word, end, width, decoded ? row : nullptr);
        if (!word) return false;
        if (decoded) show(y);
        ++y;
    }
    return true;
}

qsizetype TPackedSurface::Bytes() const {
    // The heap block of the words and the one of this object, with what malloc adds to each.
    constexpr qsizetype BlockOverhead = 16;
    return static_cast<qsizetype>(FCount * sizeof(uint32_t) + sizeof(TPackedSurface)) + 2 * BlockOverhead;
}

}  // namespace vcl
