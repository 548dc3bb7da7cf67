// Measures the committed card faces, placeholder picture, window icon and
// Windows icon file under resources/ against what the card strip, the window
// and Explorer rely on.

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <QtTest>
#include <array>
#include <cmath>

#ifndef MERIVO_RESOURCE_DIR
#error "MERIVO_RESOURCE_DIR must name the resources directory"
#endif

namespace {

// Seven faces, indices 0 to 6, each carried at every scale in kFaceScales.
constexpr int kFaceCount = 7;
constexpr int kFaceSize = 48;
constexpr int kIconSize = 32;
// The most distinct grey values one face may use, white included.
constexpr int kMaxGreyLevels = 15;

// The slot pictures' palette, index by index.
constexpr std::array<int, 16> kPlaceholderGreys = {0,   255, 254, 251, 245, 235, 223, 203,
                                                   176, 152, 128, 105, 84,  70,  46,  255};

// Joins the resources directory fixed at build time with a relative name such as
// "icons/merivo-32.png".
QString resourcePath(const QString& name) {
    return QStringLiteral(MERIVO_RESOURCE_DIR) + QLatin1Char('/') + name;
}

// On a missing or unreadable file this only warns and returns a null image. The caller's later
// size or pixel checks are what fail.
QImage loadResource(const QString& name) {
    QImage image(resourcePath(name));
    if (image.isNull()) {
        qWarning("cannot read %s", qPrintable(resourcePath(name)));
    }
    return image;
}

// A face as the program carries it: 48x48, or at `scale` times that size for denser screens
// (face0@2x.xpm is face 0 at 96x96, face0@3x.xpm at 144x144).
QImage loadFace(int index, int scale = 1) {
    return loadResource(scale == 1 ? QStringLiteral("face%1.xpm").arg(index)
                                   : QStringLiteral("face%1@%2x.xpm").arg(index).arg(scale));
}

// The scales a face is carried at.
constexpr int kFaceScales[] = {1, 2, 3};

// Inclusive pixel bounds: right and bottom are the last non-white column and row, not one past
// them.
struct Extent {
    int left;
    int top;
    int right;
    int bottom;
};

// The smallest box holding every pixel that is not pure white.
Extent extentOf(const QImage& image) {
    // The box starts inverted so the first non-white pixel sets all four sides. An all-white image
    // comes back unchanged, with left equal to the width and right equal to -1.
    Extent e{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // pixel() includes alpha, so only opaque white counts as background.
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                e.left = std::min(e.left, x);
                e.top = std::min(e.top, y);
                e.right = std::max(e.right, x);
                e.bottom = std::max(e.bottom, y);
            }
        }
    }
    return e;
}

}  // namespace

class CardFacesTest : public QObject {
    Q_OBJECT

private slots:
    // One row per face per scale, which gives 7 × 3 = 21 rows.
    void faceIsPureGreyInFewLevels_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("scale");
        for (int scale : kFaceScales) {
            for (int face = 0; face < kFaceCount; ++face) {
                QTest::addRow("face %d at %dx", face, scale) << face << scale;
            }
        }
    }

    void faceIsPureGreyInFewLevels() {
        QFETCH(int, face);
        QFETCH(int, scale);
        const QImage image = loadFace(face, scale);
        // The image must be exactly 48 pixels times the scale on each side, for example 144×144 at
        // 3x.
        QCOMPARE(image.size(), QSize(kFaceSize, kFaceSize) * scale);
        QSet<int> levels;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Every pixel needs equal red, green and blue and full alpha. The first pixel that
                // fails stops the test and reports its ARGB value in hex.
                if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel) ||
                    qAlpha(pixel) != 255) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not an opaque grey")
                                         .arg(x)
                                         .arg(y)
                                         .arg(pixel, 8, 16, QLatin1Char('0'))));
                }
                // Once the three channels are known to be equal, red alone stands for the grey
                // level.
                levels.insert(qRed(pixel));
            }
        }
        QVERIFY2(levels.size() <= kMaxGreyLevels,
                 qPrintable(QStringLiteral("%1 grey levels").arg(levels.size())));
        // White must be among the levels, since it is the ground the extent measurements read as
        // empty.
        QVERIFY(levels.contains(255));
    }

    // The columns run left, right, top, bottom, so each row below lists the values in that order,
    // not in Extent's order.
    void faceExtent_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<int>("scale");
        // The extents at 48x48. A larger face is the same drawing: it keeps to the 48x48
        // face's extent, every pixel a square of scale pixels.
        for (int scale : kFaceScales) {
            // addRow returns a reference. Returning its address lets each row be written as
            // *row(...) << ..., so the scale is added to the name once, in one place.
            const auto row = [scale](const char* name) {
                return &QTest::addRow("%s at %dx", name, scale);
            };
            *row("0 ku") << 0 << 12 << 32 << 4 << 42 << true << scale;
            *row("1 ta") << 1 << 6 << 41 << 5 << 41 << true << scale;
            *row("2 ma") << 2 << 7 << 40 << 5 << 42 << true << scale;
            *row("3 no") << 3 << 5 << 41 << 7 << 40 << true << scale;
            *row("4 ru") << 4 << 8 << 39 << 5 << 42 << true << scale;
            *row("5 rabbit") << 5 << 2 << 43 << 3 << 45 << false << scale;
            *row("6 question mark") << 6 << 12 << 36 << 9 << 38 << true << scale;
        }
    }

    void faceExtent() {
        QFETCH(int, face);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(bool, centred);
        QFETCH(int, scale);
        const Extent e = extentOf(loadFace(face, scale));
        // At a larger scale the listed numbers are not used. The expected box becomes the one
        // measured on the 48x48 face itself, and the larger face is held to that.
        if (scale > 1) {
            const Extent drawn = extentOf(loadFace(face));
            left = drawn.left;
            right = drawn.right;
            top = drawn.top;
            bottom = drawn.bottom;
        }
        const QString measured = QStringLiteral("measured x %1..%2, y %3..%4")
                                     .arg(e.left)
                                     .arg(e.right)
                                     .arg(e.top)
                                     .arg(e.bottom);
        // Within a pixel of the 48x48 face, on each side.
        QVERIFY2(std::abs(e.left - left * scale) <= scale, qPrintable(measured));
        // Pixel r at scale s covers columns r·s to (r+1)·s−1. With right 32 at 3x, the last column
        // should be 98, give or take 3.
        QVERIFY2(std::abs(e.right - ((right + 1) * scale - 1)) <= scale, qPrintable(measured));
        QVERIFY2(std::abs(e.top - top * scale) <= scale, qPrintable(measured));
        QVERIFY2(std::abs(e.bottom - ((bottom + 1) * scale - 1)) <= scale, qPrintable(measured));
        if (centred) {
            // At 1x this is 23.0 and at 3x it is 70.0. The box's midpoint on each axis must lie
            // within scale pixels of it.
            const double centre = 23.5 * scale - 0.5;
            QVERIFY2(std::abs((e.left + e.right) / 2.0 - centre) <= scale, qPrintable(measured));
            QVERIFY2(std::abs((e.top + e.bottom) / 2.0 - centre) <= scale, qPrintable(measured));
        }
    }

    // The larger face is the same drawing, sharper: brought down to 48x48 it is the face, a
    // few grey levels apart on average where the 48x48 face's edges were fitted to its extent
    // (up to 8 here); another face differs by 36 or more.
    void largerFaceIsTheSameDrawing_data() {
        // The loop's scale > 1 condition stops scale 1 from adding rows, so the rows are faces 0
        // to 6 at 2x and 3x, 14 in all.
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("scale");
        for (int scale : kFaceScales) {
            for (int face = 0; face < kFaceCount && scale > 1; ++face) {
                QTest::addRow("face %d at %dx", face, scale) << face << scale;
            }
        }
    }

    void largerFaceIsTheSameDrawing() {
        QFETCH(int, face);
        QFETCH(int, scale);
        // Both images are turned into 8-bit grey so that red() reads the grey value directly.
        const QImage face1x = loadFace(face).convertToFormat(QImage::Format_Grayscale8);
        const QImage larger = loadFace(face, scale).convertToFormat(QImage::Format_Grayscale8);
        double difference = 0;
        for (int y = 0; y < kFaceSize; ++y) {
            for (int x = 0; x < kFaceSize; ++x) {
                int sum = 0;
                // This averages the scale×scale block of the larger face that covers one 48x48
                // pixel. At 2x, a block of 255, 255, 0, 0 averages 127.5, and against a 1x pixel
                // of 128 that adds 0.5.
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        sum += larger.pixelColor(scale * x + dx, scale * y + dy).red();
                    }
                }
                difference += std::abs(sum / double(scale * scale) - face1x.pixelColor(x, y).red());
            }
        }
        // This is the mean over all 48 × 48 = 2304 pixels. The bound of 12 sits between the
        // matching faces' differences and another face's.
        const double mean = difference / (kFaceSize * kFaceSize);
        QVERIFY2(mean < 12, qPrintable(QStringLiteral("mean difference %1 grey levels").arg(mean)));
    }

    // Glyphs are solid black strokes; in the rabbit only the eye centres are
    // black.
    void blackPixels_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<bool>("onlyEyes");
        QTest::addColumn<int>("scale");
        for (int scale : kFaceScales) {
            for (int face = 0; face < kFaceCount; ++face) {
                // Face 5, the rabbit, is the only row where black is confined to the eyes.
                QTest::addRow("face %d at %dx", face, scale) << face << (face == 5) << scale;
            }
        }
    }

    void blackPixels() {
        QFETCH(int, face);
        QFETCH(bool, onlyEyes);
        QFETCH(int, scale);
        const QImage image = loadFace(face, scale);
        // The eye centres are given on the 48x48 grid and scaled, for example to (54, 90) and (87,
        // 90) at 3x.
        const QPoint eyes[] = {QPoint(18, 30) * scale, QPoint(29, 30) * scale};
        QSet<int> eyesSeen;
        int black = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Red 0 is taken as black. The grey test above holds the channels equal.
                if (qRed(image.pixel(x, y)) != 0) {
                    continue;
                }
                ++black;
                if (!onlyEyes) {
                    continue;
                }
                bool nearAnEye = false;
                for (int i = 0; i < 2; ++i) {
                    // A black pixel counts as an eye if it lies within scale pixels of a centre on
                    // both axes, a square 2·scale+1 wide.
                    if (std::abs(x - eyes[i].x()) <= scale && std::abs(y - eyes[i].y()) <= scale) {
                        nearAnEye = true;
                        eyesSeen.insert(i);
                    }
                }
                QVERIFY2(nearAnEye, qPrintable(QStringLiteral("black at (%1, %2)").arg(x).arg(y)));
            }
        }
        if (onlyEyes) {
            // Each eye must show at least one black pixel, not just one eye twice.
            QCOMPARE(eyesSeen.size(), 2);
        } else {
            // A 4-pixel stroke leaves a core of solid black along its length.
            QVERIFY2(black >= 100 * scale * scale,
                     qPrintable(QStringLiteral("%1 black pixels").arg(black)));
        }
    }

    void rabbitUsesPlaceholderGreys_data() {
        QTest::addColumn<int>("scale");
        for (int scale : kFaceScales) {
            QTest::addRow("%dx", scale) << scale;
        }
    }

    void rabbitUsesPlaceholderGreys() {
        QFETCH(int, scale);
        // The palette's repeated white collapses into one entry in the set, which is all the
        // membership test needs.
        const QSet<int> palette(kPlaceholderGreys.begin(), kPlaceholderGreys.end());
        const QImage image = loadFace(5, scale);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qRed(image.pixel(x, y));
                QVERIFY2(palette.contains(grey),
                         qPrintable(QStringLiteral("grey %1 at (%2, %3)").arg(grey).arg(x).arg(y)));
            }
        }
    }

    void placeholderPalette_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("grey");
        // One row per palette index, 16 rows, each checking a single entry.
        for (int i = 0; i < static_cast<int>(kPlaceholderGreys.size()); ++i) {
            QTest::addRow("index %d", i) << i << kPlaceholderGreys[i];
        }
    }

    void placeholderPalette() {
        QFETCH(int, index);
        QFETCH(int, grey);
        const QImage image = loadResource(QStringLiteral("placeholder.xpm"));
        // The file must load as 8-bit indexed, so that color(index) reads the palette entry the
        // row names.
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QCOMPARE(image.colorCount(), static_cast<int>(kPlaceholderGreys.size()));
        QCOMPARE(image.color(index), qRgb(grey, grey, grey));
    }

    // The placeholder must be the 48x48 rabbit pixel for pixel, and stored with the same palette
    // as the slot pictures.
    void placeholderIsTheRabbit() {
        const QImage placeholder = loadResource(QStringLiteral("placeholder.xpm"));
        const QImage rabbit = loadFace(5);
        QCOMPARE(placeholder.size(), QSize(kFaceSize, kFaceSize));
        QCOMPARE(placeholder.format(), QImage::Format_Indexed8);
        for (int y = 0; y < kFaceSize; ++y) {
            for (int x = 0; x < kFaceSize; ++x) {
                // This compares colours, not indices. The index check below then decides which of
                // the two whites the file uses.
                if (placeholder.pixel(x, y) != rabbit.pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
                }
                // White is written as the first of the two white entries.
                QVERIFY(placeholder.pixelIndex(x, y) != 15);
            }
        }
    }

    void windowIcon() {
        const QImage icon = loadResource(QStringLiteral("merivo.xpm"));
        QCOMPARE(icon.size(), QSize(kIconSize, kIconSize));
        // The icon may use only these sixteen fixed colours. Any other colour fails the test at
        // its first pixel.
        const QSet<QRgb> standard = {
            qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (!standard.contains(pixel)) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3")
                                         .arg(x)
                                         .arg(y)
                                         .arg(pixel, 8, 16, QLatin1Char('0'))));
                }
            }
        }
        // A white ground: the corners are white.
        QCOMPARE(icon.pixel(0, 0), qRgb(255, 255, 255));
        // The bottom-right corner is checked too, so both ends of the diagonal must be white.
        QCOMPARE(icon.pixel(kIconSize - 1, kIconSize - 1), qRgb(255, 255, 255));
        // The desktop's 32-pixel icon is the same picture.
        QCOMPARE(loadResource(QStringLiteral("icons/merivo-32.png"))
                     .convertToFormat(QImage::Format_RGB32),
                 icon.convertToFormat(QImage::Format_RGB32));
    }

    // The .ico holds Explorer's sizes as PNGs, on a transparent ground; the
    // sizes the Linux icons also have are the same pictures.
    void windowsIconFile() {
        // The ICO layout read here is a 6-byte header (reserved 0, type 1 for an icon, image
        // count) followed by one 16-byte entry per image.
        QFile file(resourcePath(QStringLiteral("merivo.ico")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ico = file.readAll();
        constexpr int kDirectorySize = 6;
        constexpr int kEntrySize = 16;
        const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.data() + at); };
        const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.data() + at); };
        // Each length is checked before u16 or u32 reads at that place, so no read runs past the
        // end of the file's bytes.
        QVERIFY(ico.size() >= kDirectorySize);
        QCOMPARE(u16(0), 0);
        QCOMPARE(u16(2), 1);
        const QList<int> sizes = {16, 32, 48, 256};
        QCOMPARE(u16(4), sizes.size());
        QVERIFY(ico.size() >= kDirectorySize + kEntrySize * sizes.size());
        for (int i = 0; i < sizes.size(); ++i) {
            const int size = sizes[i];
            const qsizetype entry = kDirectorySize + kEntrySize * i;
            // Width and height are single bytes, and 256 is written as 0. That is why size % 256
            // is compared: 256 % 256 is 0.
            QCOMPARE(static_cast<quint8>(ico[entry]), size % 256);
            QCOMPARE(static_cast<quint8>(ico[entry + 1]), size % 256);
            // Bits per pixel, at entry offset 6, must be 32.
            QCOMPARE(u16(entry + 6), 32);
            const quint32 length = u32(entry + 8);
            const quint32 offset = u32(entry + 12);
            // The image's byte range, taken from the entry's size and offset fields, must lie
            // inside the file.
            QVERIFY(offset + length <= static_cast<quint32>(ico.size()));
            const QByteArray png = ico.mid(offset, length);
            // The first four bytes of the PNG signature.
            QVERIFY(png.startsWith("\x89PNG"));
            const QImage image = QImage::fromData(png, "PNG");
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
            // The bottom-left corner must be fully transparent and the centre fully opaque.
            QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            // From 48 pixels up the Linux icons are the same vector drawing; their 32x32 one is
            // the 16-colour window icon.
            const QString linuxIcon = QStringLiteral("icons/merivo-%1.png").arg(size);
            // Only the 48 and 256 entries are compared with the Linux PNGs. The 16 and 32 entries
            // are checked for size and transparency alone.
            if (size >= 48) {
                QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
                         loadResource(linuxIcon).convertToFormat(QImage::Format_ARGB32));
            }
        }
    }

    // The installer's pictures are 24-bit bitmaps at the sizes its pages show them, and each
    // holds the application icon, drawn at its own size somewhere on it.
    void installerPictures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("iconSize");
        // Each row gives the bitmap, its required size, and the size of the application icon drawn
        // on it.
        QTest::newRow("welcome and finish") << "installer-side.bmp" << QSize(164, 314) << 128;
        QTest::newRow("header") << "installer-header.bmp" << QSize(150, 57) << 48;
    }
    void installerPictures() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(int, iconSize);
        QFile bitmap(resourcePath(file));
        QVERIFY(bitmap.open(QIODevice::ReadOnly));
        const QByteArray bytes = bitmap.readAll();
        // The file must start with "BM" and be longer than 30 bytes, so the 16-bit read at offset
        // 28 stays inside it.
        QVERIFY(bytes.startsWith("BM") && bytes.size() > 30);
        QCOMPARE(qFromLittleEndian<quint16>(bytes.data() + 28), 24);  // bits per pixel
        const QImage picture = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), size);
        const QImage icon = loadResource(QStringLiteral("icons/merivo-%1.png").arg(iconSize))
                                .convertToFormat(QImage::Format_ARGB32);
        // Only fully opaque icon pixels are compared, on colour alone. Partly transparent edge
        // pixels, blended into the bitmap's ground, are not checked.
        const auto iconAt = [&](int left, int top) {
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    const QRgb pixel = icon.pixel(x, y);
                    if (qAlpha(pixel) == 255 &&
                        (picture.pixel(left + x, top + y) & 0xffffff) != (pixel & 0xffffff)) {
                        return false;
                    }
                }
            }
            return true;
        };
        bool found = false;
        // Every top-left corner where the icon fits is tried until one matches. For the side
        // picture that is 37 × 187 = 6919 positions.
        for (int top = 0; !found && top + iconSize <= size.height(); ++top) {
            for (int left = 0; !found && left + iconSize <= size.width(); ++left) {
                found = iconAt(left, top);
            }
        }
        QVERIFY2(found, "the application icon is not on the picture");
    }
};

QTEST_GUILESS_MAIN(CardFacesTest)
#include "card_faces_test.moc"
