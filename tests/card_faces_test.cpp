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

constexpr int kFaceCount = 7;
constexpr int kFaceSize = 48;
constexpr int kIconSize = 32;
constexpr int kMaxGreyLevels = 15;

// The slot pictures' palette, index by index.
constexpr std::array<int, 16> kPlaceholderGreys = {0,   255, 254, 251, 245, 235, 223, 203,
                                                   176, 152, 128, 105, 84,  70,  46,  255};

QString resourcePath(const QString& name) {
    return QStringLiteral(MERIVO_RESOURCE_DIR) + QLatin1Char('/') + name;
}

QImage loadResource(const QString& name) {
    QImage image(resourcePath(name));
    if (image.isNull()) {
        qWarning("cannot read %s", qPrintable(resourcePath(name)));
    }
    return image;
}

QImage loadFace(int index) {
    return loadResource(QStringLiteral("face%1.xpm").arg(index));
}

struct Extent {
    int left;
    int top;
    int right;
    int bottom;
};

// The smallest box holding every pixel that is not pure white.
Extent extentOf(const QImage& image) {
    Extent e{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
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
    void faceIsPureGreyInFewLevels_data() {
        QTest::addColumn<int>("face");
        for (int face = 0; face < kFaceCount; ++face) {
            QTest::addRow("face %d", face) << face;
        }
    }

    void faceIsPureGreyInFewLevels() {
        QFETCH(int, face);
        const QImage image = loadFace(face);
        QCOMPARE(image.size(), QSize(kFaceSize, kFaceSize));
        QSet<int> levels;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel) ||
                    qAlpha(pixel) != 255) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not an opaque grey")
                                         .arg(x)
                                         .arg(y)
                                         .arg(pixel, 8, 16, QLatin1Char('0'))));
                }
                levels.insert(qRed(pixel));
            }
        }
        QVERIFY2(levels.size() <= kMaxGreyLevels,
                 qPrintable(QStringLiteral("%1 grey levels").arg(levels.size())));
        QVERIFY(levels.contains(255));
    }

    void faceExtent_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("centred");
        QTest::newRow("0 ku") << 0 << 12 << 32 << 4 << 42 << true;
        QTest::newRow("1 ta") << 1 << 6 << 41 << 5 << 41 << true;
        QTest::newRow("2 ma") << 2 << 7 << 40 << 5 << 42 << true;
        QTest::newRow("3 no") << 3 << 5 << 41 << 7 << 40 << true;
        QTest::newRow("4 ru") << 4 << 8 << 39 << 5 << 42 << true;
        QTest::newRow("5 rabbit") << 5 << 2 << 43 << 3 << 45 << false;
        QTest::newRow("6 question mark") << 6 << 12 << 36 << 9 << 38 << true;
    }

    void faceExtent() {
        QFETCH(int, face);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(bool, centred);
        const Extent e = extentOf(loadFace(face));
        const QString measured = QStringLiteral("measured x %1..%2, y %3..%4")
                                     .arg(e.left)
                                     .arg(e.right)
                                     .arg(e.top)
                                     .arg(e.bottom);
        QVERIFY2(std::abs(e.left - left) <= 1, qPrintable(measured));
        QVERIFY2(std::abs(e.right - right) <= 1, qPrintable(measured));
        QVERIFY2(std::abs(e.top - top) <= 1, qPrintable(measured));
        QVERIFY2(std::abs(e.bottom - bottom) <= 1, qPrintable(measured));
        if (centred) {
            QVERIFY2(std::abs((e.left + e.right) / 2.0 - 23.0) <= 1.0, qPrintable(measured));
            QVERIFY2(std::abs((e.top + e.bottom) / 2.0 - 23.0) <= 1.0, qPrintable(measured));
        }
    }

    // Glyphs are solid black strokes; in the rabbit only the eye centres are
    // black.
    void blackPixels_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<bool>("onlyEyes");
        for (int face = 0; face < kFaceCount; ++face) {
            QTest::addRow("face %d", face) << face << (face == 5);
        }
    }

    void blackPixels() {
        QFETCH(int, face);
        QFETCH(bool, onlyEyes);
        const QImage image = loadFace(face);
        const QPoint eyes[] = {{18, 30}, {29, 30}};
        QSet<int> eyesSeen;
        int black = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qRed(image.pixel(x, y)) != 0) {
                    continue;
                }
                ++black;
                if (!onlyEyes) {
                    continue;
                }
                bool nearAnEye = false;
                for (int i = 0; i < 2; ++i) {
                    if (std::abs(x - eyes[i].x()) <= 1 && std::abs(y - eyes[i].y()) <= 1) {
                        nearAnEye = true;
                        eyesSeen.insert(i);
                    }
                }
                QVERIFY2(nearAnEye, qPrintable(QStringLiteral("black at (%1, %2)").arg(x).arg(y)));
            }
        }
        if (onlyEyes) {
            QCOMPARE(eyesSeen.size(), 2);
        } else {
            // A 4-pixel stroke leaves a core of solid black along its length.
            QVERIFY2(black >= 100, qPrintable(QStringLiteral("%1 black pixels").arg(black)));
        }
    }

    void rabbitUsesPlaceholderGreys() {
        const QSet<int> palette(kPlaceholderGreys.begin(), kPlaceholderGreys.end());
        const QImage image = loadFace(5);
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
        for (int i = 0; i < static_cast<int>(kPlaceholderGreys.size()); ++i) {
            QTest::addRow("index %d", i) << i << kPlaceholderGreys[i];
        }
    }

    void placeholderPalette() {
        QFETCH(int, index);
        QFETCH(int, grey);
        const QImage image = loadResource(QStringLiteral("placeholder.xpm"));
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QCOMPARE(image.colorCount(), static_cast<int>(kPlaceholderGreys.size()));
        QCOMPARE(image.color(index), qRgb(grey, grey, grey));
    }

    void placeholderIsTheRabbit() {
        const QImage placeholder = loadResource(QStringLiteral("placeholder.xpm"));
        const QImage rabbit = loadFace(5);
        QCOMPARE(placeholder.size(), QSize(kFaceSize, kFaceSize));
        QCOMPARE(placeholder.format(), QImage::Format_Indexed8);
        for (int y = 0; y < kFaceSize; ++y) {
            for (int x = 0; x < kFaceSize; ++x) {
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
        QCOMPARE(icon.pixel(kIconSize - 1, kIconSize - 1), qRgb(255, 255, 255));
        // The desktop's 32-pixel icon is the same picture.
        QCOMPARE(loadResource(QStringLiteral("icons/merivo-32.png"))
                     .convertToFormat(QImage::Format_RGB32),
                 icon.convertToFormat(QImage::Format_RGB32));
    }

    // The .ico holds Explorer's sizes as PNGs, on a transparent ground; the
    // sizes the Linux icons also have are the same pictures.
    void windowsIconFile() {
        QFile file(resourcePath(QStringLiteral("merivo.ico")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ico = file.readAll();
        constexpr int kDirectorySize = 6;
        constexpr int kEntrySize = 16;
        const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.data() + at); };
        const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.data() + at); };
        QVERIFY(ico.size() >= kDirectorySize);
        QCOMPARE(u16(0), 0);
        QCOMPARE(u16(2), 1);
        const QList<int> sizes = {16, 32, 48, 256};
        QCOMPARE(u16(4), sizes.size());
        QVERIFY(ico.size() >= kDirectorySize + kEntrySize * sizes.size());
        for (int i = 0; i < sizes.size(); ++i) {
            const int size = sizes[i];
            const qsizetype entry = kDirectorySize + kEntrySize * i;
            QCOMPARE(static_cast<quint8>(ico[entry]), size % 256);
            QCOMPARE(static_cast<quint8>(ico[entry + 1]), size % 256);
            QCOMPARE(u16(entry + 6), 32);
            const quint32 length = u32(entry + 8);
            const quint32 offset = u32(entry + 12);
            QVERIFY(offset + length <= static_cast<quint32>(ico.size()));
            const QByteArray png = ico.mid(offset, length);
            QVERIFY(png.startsWith("\x89PNG"));
            const QImage image = QImage::fromData(png, "PNG");
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            // From 48 pixels up the Linux icons are the same vector drawing; their 32x32 one is
            // the 16-colour window icon.
            const QString linuxIcon = QStringLiteral("icons/merivo-%1.png").arg(size);
            if (size >= 48) {
                QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
                         loadResource(linuxIcon).convertToFormat(QImage::Format_ARGB32));
            }
        }
    }
};

QTEST_GUILESS_MAIN(CardFacesTest)
#include "card_faces_test.moc"
