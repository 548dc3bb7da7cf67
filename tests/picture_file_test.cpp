// The pixel form the program's pictures are compiled in: what goes in comes out, what is not a
// whole picture is refused with a reason, and the compiled pictures are their source files.

#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include "platform/picture_file.h"

#ifndef MERIVO_RESOURCE_DIR
#error "MERIVO_RESOURCE_DIR must name the resources directory"
#endif

namespace {

// A small picture with a pattern in every row, so that a lost or shifted row shows.
QImage Pattern(QImage::Format format) {
    QImage picture(5, 3, format);  // 5 pixels: the rows of 8-bit formats carry padding
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(12, 34, 56)});
    } else if (format == QImage::Format_Mono) {
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    const int values = picture.colorCount() > 0 ? std::min(picture.colorCount(), 3) : 256;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int value = (x * 7 + y * 3) % values;
            picture.colorCount() > 0 ? picture.setPixel(x, y, uint(value))
                                     : picture.setPixel(x, y, qRgba(value, 255 - value, x, 200));
        }
    }
    picture.setDotsPerMeterX(2834);
    picture.setDotsPerMeterY(3780);
    return picture;
}

// Gives the four bytes of `value` in little-endian order whatever the host's byte order is, so 5
// becomes 05 00 00 00.
QByteArray Word(quint32 value) {
    const quint32 little = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&little), sizeof little);
}

// The form of a picture with the given header words and pixel bytes.
QByteArray Stored(std::initializer_list<quint32> words, const QByteArray& rest) {
    QByteArray out("MRVPIXL1");
    for (const quint32 word : words) {
        out += Word(word);
    }
    return out + rest;
}

}  // namespace

class PictureFileTest : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryPixel_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QImage::Format>("storedAs");
        QTest::newRow("indexed") << Pattern(QImage::Format_Indexed8) << QImage::Format_Indexed8;
        QTest::newRow("grey") << Pattern(QImage::Format_Grayscale8) << QImage::Format_Grayscale8;
        QTest::newRow("rgb") << Pattern(QImage::Format_RGB32) << QImage::Format_RGB32;
        QTest::newRow("argb") << Pattern(QImage::Format_ARGB32) << QImage::Format_ARGB32;
        // Mono and RGB888 are read back widened to Indexed8 and RGB32, so `storedAs` differs from
        // the source format in these two rows.
        QTest::newRow("one bit") << Pattern(QImage::Format_Mono) << QImage::Format_Indexed8;
        QTest::newRow("24 bit") << Pattern(QImage::Format_RGB888) << QImage::Format_RGB32;
    }
    void keepsEveryPixel() {
        QFETCH(QImage, picture);
        QFETCH(QImage::Format, storedAs);
        QString error;
        // Round trip through the stored form. On failure the result is null and `error` holds the
        // reason that QVERIFY2 prints.
        const QImage read = platform::PictureFromPixels(platform::PicturePixels(picture), &error);
        QVERIFY2(!read.isNull(), qPrintable(error));
        QCOMPARE(read.format(), storedAs);
        // Compares against the source converted to `storedAs`, because the widened rows cannot
        // equal their 1-bit or 24-bit source.
        QCOMPARE(read, picture.convertToFormat(storedAs));
        QCOMPARE(read.dotsPerMeterX(), 2834);
        QCOMPARE(read.dotsPerMeterY(), 3780);
    }

    void refusesWhatIsNotAWholePicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // 16 bytes: each 5-pixel grey row takes 8 bytes, and there are 2 rows.
        const QByteArray greyRows(8 * 2, '\0');  // 2 rows of 5 grey pixels, padded to 8
        const quint32 grey = QImage::Format_Grayscale8;
        const quint32 indexed = QImage::Format_Indexed8;
        QTest::newRow("empty") << QByteArray() << "not a picture";
        QTest::newRow("a PNG file") << QByteArray("\x89PNG\r\n\x1a\n", 8) << "not a picture";
        // Only three of the six header words are present.
        QTest::newRow("header cut short") << Stored({5, 2, grey}, {}) << "header is cut short";
        QTest::newRow("no width") << Stored({0, 2, grey, 0, 0, 0}, {}) << "size of 0 x 2";
        QTest::newRow("too high") << Stored({5, 5000, grey, 0, 0, 0}, {}) << "size of 5 x 5000";
        // Pixel bytes of the right size, so only the format word is at fault.
        QTest::newRow("unknown format") << Stored({5, 2, 999, 0, 0, 0}, greyRows) << "format 999";
        QTest::newRow("indexed, no palette")
            << Stored({5, 2, indexed, 0, 0, 0}, greyRows) << "0 palette colours";
        // A palette of one colour is refused for a grey picture; only the indexed rows carry a
        // palette.
        QTest::newRow("grey with a palette")
            << Stored({5, 2, grey, 0, 0, 1}, Word(0) + greyRows) << "1 palette colours";
        // The count of 257 is refused with no palette words following, so the count is checked
        // before any palette is read.
        QTest::newRow("palette of 257")
            << Stored({5, 2, indexed, 0, 0, 257}, greyRows) << "257 palette colours";
        // Four colours are declared but only one word follows.
        QTest::newRow("palette cut short")
            << Stored({5, 2, indexed, 0, 0, 4}, Word(0)) << "palette is cut short";
        // The pixel bytes must be exactly 2 rows of 8, padding included: one byte fewer or one
        // more is refused.
        QTest::newRow("a byte short")
            << Stored({5, 2, grey, 0, 0, 0}, greyRows.chopped(1)) << "15 bytes of pixels where 16";
        QTest::newRow("a byte over")
            << Stored({5, 2, grey, 0, 0, 0}, greyRows + 'x') << "17 bytes of pixels where 16";
        QByteArray beyond = greyRows;
        // Byte 3 is pixel x = 3 of the first row, inside the 5 real pixels. Its index 2 is out of
        // range of the two-colour palette, whose indices are 0 and 1.
        beyond[3] = 2;
        QTest::newRow("index beyond the palette")
            << Stored({5, 2, indexed, 0, 0, 2}, Word(0) + Word(0) + beyond) << "beyond the palette";
    }
    void refusesWhatIsNotAWholePicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(platform::PictureFromPixels(bytes, &error).isNull());
        // The reason only has to appear somewhere in the message, so the message may carry more
        // text around it.
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void aFileItCannotReadIsNamed() {
        // ReadPicture must warn with the path it could not read. QTest fails the test if that
        // warning is not emitted.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Cannot read the picture :/merivo/none: .+"));
        QVERIFY(platform::ReadPicture(QStringLiteral(":/merivo/none")).isNull());
    }

    void compiledPicturesAreTheirSourceFiles_data() {
        QTest::addColumn<QString>("compiled");
        QTest::addColumn<QString>("source");
        // Seven face resources, `:/merivo/face0` to `:/merivo/face6`, are each checked against
        // faceN.png in the resources directory.
        for (int face = 0; face < 7; ++face) {
            QTest::addRow("face %d", face) << QStringLiteral(":/merivo/face%1").arg(face)
                                           << QStringLiteral("face%1.png").arg(face);
        }
        QTest::newRow("placeholder") << ":/merivo/placeholder"
                                     << "placeholder.bmp";
        QTest::newRow("icon") << ":/MAINICON"
                              << "merivo.png";
    }
    void compiledPicturesAreTheirSourceFiles() {
        QFETCH(QString, compiled);
        QFETCH(QString, source);
        const QImage expected =
            QImageReader(QStringLiteral(MERIVO_RESOURCE_DIR "/") + source).read();
        QVERIFY(!expected.isNull());
        const QImage read = platform::ReadPicture(compiled);
        // Format and colour table are compared before the whole picture, so a mismatch reports
        // which of them differs.
        QCOMPARE(read.format(), expected.format());
        QCOMPARE(read.colorTable(), expected.colorTable());
        QCOMPARE(read, expected);
        QCOMPARE(read.dotsPerMeterX(), expected.dotsPerMeterX());
    }
};

QTEST_GUILESS_MAIN(PictureFileTest)
#include "picture_file_test.moc"
