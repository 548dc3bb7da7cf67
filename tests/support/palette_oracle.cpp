/*
 * Works out the nearest-grey palette match with its own loop, for comparison with the program's
 * pictures.
 */
#include "support/palette_oracle.h"

#include <cstdlib>

int NearestPaletteEntry(QRgb colour, const QList<QRgb>& palette) {
    const int grey = qGray(colour);
    int nearest = 0;
    for (int entry = 1; entry < palette.size(); ++entry) {
        // Strictly nearer only, so of two entries at equal distance the lower index stays.
        if (std::abs(qGray(palette[entry]) - grey) < std::abs(qGray(palette[nearest]) - grey)) {
            nearest = entry;
        }
    }
    return nearest;
}

QImage NearestPaletteGreys(const QImage& picture, const QList<QRgb>& palette) {
    QImage matched = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < matched.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(matched.scanLine(y));
        for (int x = 0; x < matched.width(); ++x) {
            // Alpha is forced to full, whatever the entry holds.
            row[x] = palette[NearestPaletteEntry(row[x], palette)] | 0xff000000U;
        }
    }
    return matched;
}
