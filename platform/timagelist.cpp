#include "platform/timagelist.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/compiled_pictures.h"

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
    }
}

int TImageList::Add(const QImage& image) {
    // Indexed pictures stay indexed, for the quick palette matching below; others are opaque
    // colour.
    images_.push_back({image.format() == QImage::Format_Indexed8
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32),
                       {}});
    return Count() - 1;
}

const QImage& TImageList::MatchedTo(const Image& image, const QImage& bitmap) const {
    if (image.matched.format() != bitmap.format() ||
        image.matched.colorTable() != bitmap.colorTable()) {
        // Each colour becomes the first of the palette entries nearest to it.
        QImage cell = image.pixels.copy(QRect(QPoint(0, 0), size()));
        if (bitmap.format() != QImage::Format_Indexed8) {
            image.matched = cell.convertToFormat(bitmap.format());
        } else if (cell.format() == QImage::Format_Indexed8) {
            image.matched = IndexedMatchedTo(cell, bitmap.colorTable());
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
