#include "platform/timagelist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "platform/compiled_pictures.h"
#include "platform/timage.h"

namespace platform {

namespace {

// An indexed picture with its colours matched to `palette`. Qt matches pixel by pixel; an
// indexed picture has at most 256 colours, so only its colours are matched, with Qt's own
// rule, and its pixels then looked up.
QImage IndexedMatchedTo(const QImage& indexed, const QList<QRgb>& palette) {
    const QList<QRgb> colours = indexed.colorTable();
    QImage colourRow(static_cast<int>(colours.size()), 1, QImage::Format_RGB32);
    std::transform(colours.begin(), colours.end(), reinterpret_cast<QRgb*>(colourRow.bits()),
                   [](QRgb colour) { return colour | 0xff000000U; });
    const QImage matchedRow = colourRow.convertToFormat(QImage::Format_Indexed8, palette);
    std::array<uchar, 256> entryOf{};
    std::copy_n(matchedRow.constBits(), colours.size(), entryOf.begin());
    QImage matched(indexed.size(), QImage::Format_Indexed8);
    matched.setColorTable(palette);
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* row = indexed.constScanLine(y);
        std::transform(row, row + indexed.width(), matched.scanLine(y),
                       [&](uchar index) { return entryOf[index]; });
    }
    return matched;
}

// The scales the program carries each of its pictures at besides the cell size.
constexpr int LargerScales[] = {2, 3};

// The larger scale to draw `deviceWidth` pixels of a cell `cellWidth` wide from: one whose
// picture divides exactly onto it where there is one, else the smallest that is larger, else
// the largest.
int SourceScale(int cellWidth, int deviceWidth) {
    const auto* const end = std::end(LargerScales);
    const auto* found = std::find_if(std::begin(LargerScales), end, [&](int scale) {
        return cellWidth * scale >= deviceWidth && cellWidth * scale % deviceWidth == 0;
    });
    if (found == end) {
        found = std::find_if(std::begin(LargerScales), end,
                             [&](int scale) { return cellWidth * scale >= deviceWidth; });
    }
    return found != end ? *found : end[-1];
}

// A picture in the format and palette of bitmap, each colour matched to the first of the
// palette entries nearest to it.
QImage InFormatOf(const QImage& picture, const QImage& bitmap) {
    if (bitmap.format() != QImage::Format_Indexed8) {
        return picture.convertToFormat(bitmap.format());
    }
    if (picture.format() == QImage::Format_Indexed8) {
        return IndexedMatchedTo(picture, bitmap.colorTable());
    }
    return picture.convertToFormat(QImage::Format_Indexed8, bitmap.colorTable());
}

}  // namespace

TImageList::TImageList(QWidget* parent) : QWidget(parent) {
    // A store of pictures, not a control: hidden for good.
    setVisible(false);
}

void TImageList::setImageNames(const QStringList& names) {
    imageNames_ = names;
    images_.clear();
    for (const QString& name : names) {
        Add(ReadPicture(name));
        images_.back().name = name;
    }
}

int TImageList::Add(const QImage& image) {
    // Indexed pictures stay indexed, for the quick palette matching below; others are opaque
    // colour.
    images_.push_back({image.format() == QImage::Format_Indexed8
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32),
                       {},
                       {},
                       {},
                       {}});
    return Count() - 1;
}

const QImage& TImageList::MatchedTo(const Image& image, const QImage& bitmap) const {
    if (image.matched.format() != bitmap.format() ||
        image.matched.colorTable() != bitmap.colorTable()) {
        image.matched = InFormatOf(image.pixels.copy(QRect(QPoint(0, 0), size())), bitmap);
    }
    return image.matched;
}

const QImage& TImageList::PictureFor(const Image& image, QSize deviceSize) const {
    if (image.name.isEmpty() || deviceSize.isEmpty()) {
        return image.pixels;
    }
    const int scale = SourceScale(width(), deviceSize.width());
    QImage& picture = image.larger[scale];
    if (picture.isNull()) {
        picture = ReadPicture(QStringLiteral("%1@%2x").arg(image.name).arg(scale));
    }
    return picture.isNull() ? image.pixels : picture;
}

QImage TImageList::Rendition(int index, qreal ratio, const QImage& bitmap) const {
    const Image& image = images_.at(static_cast<std::size_t>(index));
    const QSize deviceSize = (QSizeF(size()) * ratio).toSize();
    QImage& rendition = image.rendition;
    if (rendition.size() != deviceSize || rendition.devicePixelRatio() != ratio ||
        rendition.format() != bitmap.format() || rendition.colorTable() != bitmap.colorTable()) {
        const QImage& source = PictureFor(image, deviceSize);
        // Scaled before its colours are matched, so that the slot's palette rule holds at
        // every size.
        rendition = InFormatOf(
            source.size() == deviceSize
                ? source
                : source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            bitmap);
        rendition.setDevicePixelRatio(ratio);
    }
    return rendition;
}

bool TImageList::GetBitmap(int index, TImage& image) const {
    if (!GetBitmap(index, image.Picture())) {
        return false;
    }
    image.DrawnFrom(this, index);
    return true;
}

bool TImageList::GetBitmap(int index, QImage& bitmap) const {
    if (index < 0 || index >= Count()) {
        return false;
    }
    if (bitmap.size() != size()) {
        // copy() keeps the format and palette and fills what it adds with zero.
        bitmap = bitmap.isNull() ? QImage(size(), QImage::Format_RGB32)
                                 : bitmap.copy(QRect(QPoint(0, 0), size()));
    }
    const QImage& matched = MatchedTo(images_[static_cast<std::size_t>(index)], bitmap);
    // Drawn in place: the bitmap keeps its own storage, format and palette.
    const auto rowBytes = static_cast<std::size_t>(bitmap.bytesPerLine());
    for (int y = 0; y < bitmap.height(); ++y) {
        std::memcpy(bitmap.scanLine(y), matched.constScanLine(y), rowBytes);
    }
    return true;
}

}  // namespace platform
