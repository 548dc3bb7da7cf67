#include "platform/timagelist.h"

#include <array>
#include <cstring>
#include <limits>

#include "platform/tbitmap.h"

namespace platform {

namespace {

int ColourDistance(QRgb a, QRgb b) {
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// The first palette entry nearest to the colour.
uchar NearestEntry(const QList<QRgb>& palette, QRgb colour) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int entry = 0; entry < palette.size(); ++entry) {
        const int distance = ColourDistance(palette[entry], colour);
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return static_cast<uchar>(best);
}

// Remembers the few colours a picture uses, each matched once to the palette.
class PaletteMatcher {
public:
    explicit PaletteMatcher(const QList<QRgb>& palette) : palette_(palette) {}

    uchar operator()(QRgb colour) {
        for (std::size_t i = 0; i < used_; ++i) {
            if (colours_[i] == colour) {
                return entries_[i];
            }
        }
        const uchar entry = NearestEntry(palette_, colour);
        if (used_ < colours_.size()) {
            colours_[used_] = colour;
            entries_[used_] = entry;
            ++used_;
        }
        return entry;
    }

private:
    const QList<QRgb>& palette_;
    std::array<QRgb, 32> colours_{};
    std::array<uchar, 32> entries_{};
    std::size_t used_ = 0;
};

}  // namespace

TImageList::TImageList(QWidget* parent) : QWidget(parent) {
    // A store of pictures, not a control: hidden for good.
    setVisible(false);
}

void TImageList::setImageFiles(const QStringList& fileNames) {
    imageFiles_ = fileNames;
    images_.clear();
    for (const QString& fileName : fileNames) {
        const QImage image(fileName);
        if (image.isNull()) {
            qWarning("Cannot read the image %s", qUtf8Printable(fileName));
        }
        images_.push_back(Masked(image));
    }
}

TImageList::MaskedImage TImageList::Masked(const QImage& cell) {
    MaskedImage masked;
    masked.pixels = cell.convertToFormat(QImage::Format_ARGB32);
    masked.transparent.reserve(static_cast<std::size_t>(cell.width()) *
                               static_cast<std::size_t>(cell.height()));
    for (int y = 0; y < cell.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(masked.pixels.constScanLine(y));
        for (int x = 0; x < cell.width(); ++x) {
            masked.transparent.push_back((line[x] & RGB_MASK) == 0xFFFFFF);
        }
    }
    return masked;
}

QImage TImageList::Render(const MaskedImage& source, const QImage& target) const {
    const bool indexed = target.format() == QImage::Format_Indexed8;
    QImage cell(CellWidth(), CellHeight(),
                indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    const QRgb background = bkColor_.rgb();
    const QList<QRgb> palette = target.colorTable();
    cell.setColorTable(palette);
    PaletteMatcher match(palette);

    if (indexed) {
        cell.fill(match(background));
    } else {
        cell.fill(background);
    }
    const int width = std::min(CellWidth(), source.pixels.width());
    const int height = std::min(CellHeight(), source.pixels.height());
    const auto rowLength = static_cast<std::size_t>(source.pixels.width());
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.pixels.constScanLine(y));
        uchar* to = cell.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const bool transparent = source.transparent[static_cast<std::size_t>(y) * rowLength +
                                                        static_cast<std::size_t>(x)];
            const QRgb colour = transparent ? background : (from[x] | 0xFF000000);
            if (indexed) {
                to[x] = match(colour);
            } else {
                reinterpret_cast<QRgb*>(to)[x] = colour;
            }
        }
    }
    return cell;
}

bool TImageList::GetBitmap(int index, TBitmap& bitmap) const {
    if (index < 0 || index >= Count()) {
        return false;
    }
    bitmap.SetSize(CellWidth(), CellHeight());
    QImage& target = bitmap.Image();
    if (target.format() != QImage::Format_Indexed8 && target.format() != QImage::Format_RGB32) {
        target = target.convertToFormat(QImage::Format_RGB32);
    }

    // A face is matched to a palette once; the strip draws into the same palette every time.
    MaskedImage& source = images_[static_cast<std::size_t>(index)];
    if (source.rendered.format() != target.format() ||
        source.rendered.colorTable() != target.colorTable() || source.renderedOn != bkColor_) {
        source.rendered = Render(source, target);
        source.renderedOn = bkColor_;
    }
    const auto rowBytes = static_cast<std::size_t>(target.bytesPerLine());
    for (int y = 0; y < target.height(); ++y) {
        std::memcpy(target.scanLine(y), source.rendered.constScanLine(y), rowBytes);
    }
    return true;
}

}  // namespace platform
