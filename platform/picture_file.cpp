/*
 * Turns a QImage into a flat byte form and back: a signature, six little-endian header words, the
 * palette, then the raw scanlines as QImage lays them out. PicturePixels first converts the
 * picture to one of four stored formats. PictureFromPixels checks each part against its limits
 * before it copies any pixels, and can report why it failed through an optional string.
 * ReadPicture takes the bytes from a file or a Qt resource and warns when they give no picture.
 */
#include "platform/picture_file.h"

#include <QFile>
#include <QImage>
#include <QResource>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

// Every byte array in this form begins with these eight bytes; PictureFromPixels refuses anything
// that does not.
constexpr QByteArrayView Signature = "MRVPIXL1";
constexpr int HeaderWords = 6;  // width, height, format, dots per metre x and y, colours
// Larger sides are refused; at 4096 x 4096 pixels and 32 bits each, the pixels take 64 MiB, well
// within int range.
constexpr quint32 LargestSide = 4096;
// One byte per pixel can name at most 256 colours.
constexpr quint32 LargestPalette = 256;

constexpr std::array StoredFormats = {QImage::Format_Indexed8, QImage::Format_Grayscale8,
                                      QImage::Format_RGB32, QImage::Format_ARGB32};

// Bits per pixel of a stored format, 0 for any other number.
int StoredDepth(quint32 format) {
    const auto* stored =
        std::find_if(StoredFormats.begin(), StoredFormats.end(),
                     [&](QImage::Format known) { return quint32(known) == format; });
    if (stored == StoredFormats.end()) {
        return 0;
    }
    // Indexed8 and Grayscale8 take one byte per pixel; RGB32 and ARGB32 take four.
    return *stored == QImage::Format_Indexed8 || *stored == QImage::Format_Grayscale8 ? 8 : 32;
}

bool IsStoredFormat(QImage::Format format) {
    return StoredDepth(quint32(format)) != 0;
}

// The stored format that holds every pixel of `picture` as it is.
QImage::Format StoredFormatFor(const QImage& picture) {
    if (IsStoredFormat(picture.format())) {
        return picture.format();
    }
    // Any other format that has a colour table becomes Indexed8; the rest become ARGB32 when they
    // have alpha, else RGB32.
    if (picture.colorCount() > 0) {
        return QImage::Format_Indexed8;
    }
    return picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

void AppendWord(QByteArray& out, quint32 word) {
    const quint32 little = qToLittleEndian(word);
    // The word is written lowest byte first, whatever the host's byte order.
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// Reads the little-endian words from the front of `in`, which it moves past them.
class WordReader {
public:
    explicit WordReader(QByteArrayView in) : in_(in) {}
    bool Read(quint32& word) {
        if (in_.size() < qsizetype(sizeof word)) {
            return false;
        }
        word = qFromLittleEndian<quint32>(in_.data());
        in_ = in_.sliced(sizeof word);
        return true;
    }
    QByteArrayView Rest() const { return in_; }

private:
    QByteArrayView in_;
};

QImage Failed(QString* error, const QString& reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return {};
}

bool IndexesFitPalette(const QImage& picture) {
    uchar highest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        // Scanlines can carry padding past the last pixel, so only the first width bytes of each
        // row are checked.
        highest = std::max(highest, *std::max_element(row, row + picture.width()));
    }
    // An index must be below the palette size: with 3 colours, an index of 3 is refused.
    return highest < picture.colorCount();
}

// The bytes of a file or, without a copy, of a resource stored uncompressed.
QByteArray FileBytes(const QString& fileName, QString& error) {
    if (fileName.startsWith(u':')) {
        const QResource resource(fileName);
        if (!resource.isValid()) {
            error = QStringLiteral("no such resource");
            return {};
        }
        return resource.uncompressedData();
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    return file.readAll();
}

}  // namespace

QByteArray PicturePixels(const QImage& picture) {
    const QImage stored = picture.convertToFormat(StoredFormatFor(picture));
    QByteArray out(Signature.data(), Signature.size());
    for (const int word : {stored.width(), stored.height(), int(stored.format()),
                           stored.dotsPerMeterX(), stored.dotsPerMeterY(), stored.colorCount()}) {
        AppendWord(out, quint32(word));
    }
    for (const QRgb colour : stored.colorTable()) {
        AppendWord(out, colour);
    }
    // sizeInBytes covers every padded row, which is exactly what the reader expects after the
    // palette.
    out.append(reinterpret_cast<const char*>(stored.constBits()), stored.sizeInBytes());
    return out;
}

// error may be null; a failure then still returns a null image, only without a reason.
QImage PictureFromPixels(QByteArrayView pixels, QString* error) {
    if (!pixels.startsWith(Signature)) {
        return Failed(error, QStringLiteral("not a picture in the program's pixel form"));
    }
    WordReader reader(pixels.sliced(Signature.size()));
    std::array<quint32, HeaderWords> header{};
    for (quint32& word : header) {
        if (!reader.Read(word)) {
            return Failed(error, QStringLiteral("the header is cut short"));
        }
    }
    const auto [width, height, format, dotsX, dotsY, colours] = header;
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) {
        return Failed(error, QStringLiteral("a size of %1 x %2 pixels").arg(width).arg(height));
    }
    const int depth = StoredDepth(format);
    if (depth == 0) {
        return Failed(error, QStringLiteral("unknown pixel format %1").arg(format));
    }
    const bool indexed = format == QImage::Format_Indexed8;
    // Only Indexed8 carries a palette, of 1 to 256 colours; every other format must declare none.
    if (indexed ? colours == 0 || colours > LargestPalette : colours != 0) {
        return Failed(error, QStringLiteral("%1 palette colours for this format").arg(colours));
    }
    QList<QRgb> palette(colours);
    for (QRgb& colour : palette) {
        if (!reader.Read(colour)) {
            return Failed(error, QStringLiteral("the palette is cut short"));
        }
    }
    // Rows are padded to whole 32-bit words, as a QImage lays them out.
    const qsizetype rowBytes = (qsizetype(width) * depth + 31) / 32 * 4;
    // For example, a 3 x 2 Indexed8 picture has (24 + 31) / 32 * 4 = 4 bytes per row, so 8 pixel
    // bytes must follow; at 32 bits the rows are 12 bytes each.
    if (reader.Rest().size() != rowBytes * height) {
        return Failed(error, QStringLiteral("%1 bytes of pixels where %2 belong")
                                 .arg(reader.Rest().size())
                                 .arg(rowBytes * height));
    }
    QImage picture(static_cast<int>(width), static_cast<int>(height),
                   static_cast<QImage::Format>(format));
    // The picture is null when Qt could not allocate it; matching its buffer size against the
    // input keeps the memcpy within both.
    if (picture.isNull() || picture.sizeInBytes() != reader.Rest().size()) {
        return Failed(error, QStringLiteral("no memory for the picture"));
    }
    std::memcpy(picture.bits(), reader.Rest().data(), std::size_t(picture.sizeInBytes()));
    // The palette is set before the index check, since that check compares against colorCount.
    picture.setColorTable(palette);
    if (indexed && !IndexesFitPalette(picture)) {
        return Failed(error, QStringLiteral("a pixel names a colour beyond the palette"));
    }
    // QImage takes the resolution as an int, so larger stored values are clamped to INT_MAX.
    picture.setDotsPerMeterX(int(std::min<quint32>(dotsX, INT_MAX)));
    picture.setDotsPerMeterY(int(std::min<quint32>(dotsY, INT_MAX)));
    return picture;
}

QImage ReadPicture(const QString& fileName) {
    QString error;
    const QByteArray bytes = FileBytes(fileName, error);
    // A file error skips decoding and is kept for the warning; otherwise the decoder fills in its
    // own reason.
    QImage picture = error.isEmpty() ? PictureFromPixels(bytes, &error) : QImage();
    if (picture.isNull()) {
        qWarning("Cannot read the picture %s: %s", qUtf8Printable(fileName), qUtf8Printable(error));
    }
    return picture;
}

}  // namespace platform
