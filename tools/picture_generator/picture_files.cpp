// File encodings that Qt does not write the way the program needs them: the
// pictures as XPM source with their palettes in order, the multi-size Windows
// icon and the desktop entry.

#include <QBuffer>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

#include "pictures.h"

namespace pictures {

namespace {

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

// The characters a pixel is written with: printable, and neither a quote nor a
// backslash, so that the file is C source as it stands.
constexpr char kPixelCharacters[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.#";
constexpr int kPixelCharacterCount = sizeof(kPixelCharacters) - 1;

int nearestPaletteIndex(int grey) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(kPlaceholderGreys.size()); ++i) {
        // Strictly closer only: on a tie the lower index stays, so white is
        // index 1 and never 15.
        if (std::abs(kPlaceholderGreys[i] - grey) < std::abs(kPlaceholderGreys[best] - grey)) {
            best = i;
        }
    }
    return best;
}

// The characters that stand for palette index `index` when every index takes
// `width` characters.
QByteArray pixelCode(int index, int width) {
    QByteArray code;
    for (int k = 0; k < width; ++k, index /= kPixelCharacterCount) {
        code.prepend(kPixelCharacters[index % kPixelCharacterCount]);
    }
    return code;
}

}  // namespace

QImage placeholderPicture(const QImage& face) {
    QImage placeholder(face.size(), QImage::Format_Indexed8);
    QVector<QRgb> palette;
    for (int grey : kPlaceholderGreys) {
        palette.append(qRgb(grey, grey, grey));
    }
    placeholder.setColorTable(palette);
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            placeholder.setPixel(x, y, nearestPaletteIndex(qGray(face.pixel(x, y))));
        }
    }
    return placeholder;
}

QImage indexedGreys(const QImage& grey) {
    QSet<int> used;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            used.insert(qGray(grey.pixel(x, y)));
        }
    }
    QList<int> levels(used.begin(), used.end());
    std::sort(levels.begin(), levels.end());
    QImage indexed(grey.size(), QImage::Format_Indexed8);
    QVector<QRgb> palette;
    for (int level : levels) {
        palette.append(qRgb(level, level, level));
    }
    indexed.setColorTable(palette);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(grey.pixel(x, y));
            indexed.setPixel(x, y, static_cast<int>(levels.indexOf(level)));
        }
    }
    return indexed;
}

QByteArray encodeXpm(const QImage& indexed, const QByteArray& name) {
    const int colours = indexed.colorCount();
    const int width = colours <= kPixelCharacterCount ? 1 : 2;
    QByteArray out = "/* XPM */\nstatic const char* const " + name + "[] = {\n";
    out += QStringLiteral("\"%1 %2 %3 %4\",\n")
               .arg(indexed.width())
               .arg(indexed.height())
               .arg(colours)
               .arg(width)
               .toLatin1();
    for (int index = 0; index < colours; ++index) {
        const QRgb colour = indexed.color(index);
        out += '"' + pixelCode(index, width) + " c #" +
               QByteArray::number(colour & 0xffffff, 16).rightJustified(6, '0') + "\",\n";
    }
    for (int y = 0; y < indexed.height(); ++y) {
        out += '"';
        for (int x = 0; x < indexed.width(); ++x) {
            out += pixelCode(indexed.pixelIndex(x, y), width);
        }
        out += y + 1 < indexed.height() ? "\",\n" : "\"};\n";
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
