#include "platform/timagelist.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/picture_file.h"

namespace platform {

TImageList::TImageList(QWidget* parent) : QWidget(parent) {
    // A store of pictures, not a control: hidden for good.
    setVisible(false);
}

void TImageList::setImageFiles(const QStringList& fileNames) {
    imageFiles_ = fileNames;
    images_.clear();
    std::transform(
        fileNames.begin(), fileNames.end(), std::back_inserter(images_),
        [](const QString& fileName) {
            return Image{ReadPicture(fileName).convertToFormat(QImage::Format_RGB32), {}};
        });
}

const QImage& TImageList::MatchedTo(const Image& image, const QImage& bitmap) const {
    if (image.matched.format() != bitmap.format() ||
        image.matched.colorTable() != bitmap.colorTable()) {
        // Each colour becomes the first of the palette entries nearest to it.
        QImage cell = image.pixels.copy(QRect(QPoint(0, 0), size()));
        image.matched = bitmap.format() == QImage::Format_Indexed8
                            ? cell.convertToFormat(QImage::Format_Indexed8, bitmap.colorTable())
                            : cell.convertToFormat(bitmap.format());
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
