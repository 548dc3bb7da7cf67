// File encodings that Qt does not write itself: the 4-bit placeholder BMP, the
// multi-size Windows icon and the desktop entry.

#include <QBuffer>
#include <QtEndian>
#include <cstdlib>

#include "pictures.h"

namespace pictures {

namespace {

constexpr int kBmpFileHeaderSize = 14;
constexpr int kBmpInfoHeaderSize = 40;
constexpr int kPaletteEntries = 16;
constexpr int kBitsPerPixel = 4;
constexpr int kPixelsPerMetre = 2834;  // 72 dots per inch

void appendU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

int nearestPaletteIndex(int grey) {
    int best = 0;
    for (int i = 1; i < kPaletteEntries; ++i) {
        // Strictly closer only: on a tie the lower index stays, so white is
        // index 1 and never 15.
        if (std::abs(kPlaceholderGreys[i] - grey) < std::abs(kPlaceholderGreys[best] - grey)) {
            best = i;
        }
    }
    return best;
}

}  // namespace

QByteArray encodePlaceholderBmp(const QImage& face) {
    const int width = face.width();
    const int height = face.height();
    // Rows are padded to whole 32-bit words.
    const int rowBytes = (width * kBitsPerPixel + 31) / 32 * 4;
    const int imageSize = rowBytes * height;
    const int pixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + kPaletteEntries * 4;

    QByteArray out;
    out.reserve(pixelOffset + imageSize);
    // BITMAPFILEHEADER
    out.append("BM", 2);
    appendU32(out, pixelOffset + imageSize);
    appendU16(out, 0);
    appendU16(out, 0);
    appendU32(out, pixelOffset);
    // BITMAPINFOHEADER: bottom-up, uncompressed (BI_RGB), all 16 colours used.
    appendU32(out, kBmpInfoHeaderSize);
    appendU32(out, width);
    appendU32(out, height);
    appendU16(out, 1);
    appendU16(out, kBitsPerPixel);
    appendU32(out, 0);
    appendU32(out, imageSize);
    appendU32(out, kPixelsPerMetre);
    appendU32(out, kPixelsPerMetre);
    appendU32(out, kPaletteEntries);
    appendU32(out, 0);
    // Palette, blue-green-red-reserved.
    for (int grey : kPlaceholderGreys) {
        out.append(static_cast<char>(grey));
        out.append(static_cast<char>(grey));
        out.append(static_cast<char>(grey));
        out.append('\0');
    }
    // Pixels, bottom row first, the left pixel of each pair in the high nibble.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = nearestPaletteIndex(qGray(face.pixel(x, y)));
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    return out;
}

QByteArray encodeIco(const QVector<QImage>& images) {
    constexpr int kDirectorySize = 6;
    constexpr int kEntrySize = 16;
    QVector<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pngs.append(png);
    }
    QByteArray out;
    // ICONDIR: reserved, type 1 (icon), number of images.
    appendU16(out, 0);
    appendU16(out, 1);
    appendU16(out, static_cast<quint16>(images.size()));
    // ICONDIRENTRY per image; a width or height of 256 is written as 0.
    quint32 offset = kDirectorySize + kEntrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        out.append(static_cast<char>(images[i].width() % 256));
        out.append(static_cast<char>(images[i].height() % 256));
        out.append('\0');  // no palette
        out.append('\0');
        appendU16(out, 1);   // colour planes
        appendU16(out, 32);  // bits per pixel
        appendU32(out, static_cast<quint32>(pngs[i].size()));
        appendU32(out, offset);
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs) {
        out.append(png);
    }
    return out;
}

QByteArray desktopEntry() {
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Merivo Card Finder\n"
                              "Name[ja]=Merivoさんのカード探し支援システム\n"
                              "GenericName=Card order finder\n"
                              "GenericName[ja]=カードの並び順探し\n"
                              "Comment=Browse the 5040 orderings of seven picture cards\n"
                              "Comment[ja]=カードの並び順を探す支援ツール\n"
                              "Keywords=cards;order;permutation;arrangement;\n"
                              "Keywords[ja]=カード;並び順;組合せ;順列;\n"
                              "Exec=merivo\n"
                              "Icon=") +
                          QLatin1String(kAppId) +
                          QStringLiteral(
                              "\n"
                              "Terminal=false\n"
                              "Categories=Utility;\n"
                              "StartupWMClass=merivo\n");
    return entry.toUtf8();
}

}  // namespace pictures
