#include "platform/timagelist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "platform/picture_file.h"

namespace platform {

namespace {

// A grey picture with its colours matched to `palette`. Qt matches pixel by pixel; a grey
// picture has at most 256 colours, so only the levels it uses are matched, with Qt's own rule,
// and its pixels then looked up.
QImage GreyMatchedTo(const QImage& grey, const QList<QRgb>& palette) {
    if (grey.isNull()) {
        return {};
    }
    std::array<bool, 256> used{};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        std::for_each(row, row + grey.width(), [&](uchar level) { used[level] = true; });
    }
    QImage levels(static_cast<int>(std::count(used.begin(), used.end(), true)), 1,
                  QImage::Format_Grayscale8);
    std::array<uchar, 256> indexOf{};
    uchar* nextLevel = levels.bits();
    for (int value = 0, k = 0; value < 256; ++value) {
        if (used[value]) {
            indexOf[value] = static_cast<uchar>(k++);
            *nextLevel++ = static_cast<uchar>(value);
        }
    }
    const QImage levelIndexes = levels.convertToFormat(QImage::Format_Indexed8, palette);
    const uchar* paletteIndexOf = levelIndexes.constBits();
    std::transform(indexOf.begin(), indexOf.end(), indexOf.begin(),
                   [&](uchar levelIndex) { return paletteIndexOf[levelIndex]; });
    QImage matched(grey.size(), QImage::Format_Indexed8);
    matched.setColorTable(palette);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        std::transform(row, row + grey.width(), matched.scanLine(y),
                       [&](uchar level) { return indexOf[level]; });
    }
    return matched;
}

}  // namespace

TImageList::TImageList(QWidget* parent) : QWidget(parent) {
    // A store of pictures, not a control: hidden for good.
    setVisible(false);
}

void TImageList::setImageFiles(const QStringList& fileNames) {
    imageFiles_ = fileNames;
    images_.clear();
    std::transform(fileNames.begin(), fileNames.end(), std::back_inserter(images_),
                   [](const QString& fileName) {
                       const QImage picture = ReadPicture(fileName);
                       // Grey pictures stay grey, for the quick palette matching below; others are
                       // opaque colour.
                       return Image{picture.format() == QImage::Format_Grayscale8
                                        ? picture
                                        : picture.convertToFormat(QImage::Format_RGB32),
                                    {}};
                   });
}

const QImage& TImageList::MatchedTo(const Image& image, const QImage& bitmap) const {
    if (image.matched.format() != bitmap.format() ||
        image.matched.colorTable() != bitmap.colorTable()) {
        // Each colour becomes the first of the palette entries nearest to it.
        QImage cell = image.pixels.copy(QRect(QPoint(0, 0), size()));
        if (bitmap.format() != QImage::Format_Indexed8) {
            image.matched = cell.convertToFormat(bitmap.format());
        } else if (cell.format() == QImage::Format_Grayscale8) {
            image.matched = GreyMatchedTo(cell, bitmap.colorTable());
        } else {
            image.matched = cell.convertToFormat(QImage::Format_Indexed8, bitmap.colorTable());
        }
    }
    return image.matched;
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
