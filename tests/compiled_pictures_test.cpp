// The pictures compiled into the program are their source files under resources/, as any
// image viewer reads them: format, palette and every pixel.

#include <QImageReader>
#include <QtTest>

#include "platform/compiled_pictures.h"

#ifndef MERIVO_RESOURCE_DIR
#error "MERIVO_RESOURCE_DIR must name the resources directory"
#endif

class CompiledPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // One row per compiled picture: its name for platform::ReadPicture and its source file under
    // the resources directory; the loop's seven faces run face0 to face6.
    void compiledPicturesAreTheirSourceFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        for (int face = 0; face < 7; ++face) {
            QTest::addRow("face %d", face)
                << QStringLiteral("face%1").arg(face) << QStringLiteral("face%1.xpm").arg(face);
        }
        QTest::newRow("placeholder") << "placeholder"
                                     << "placeholder.xpm";
        QTest::newRow("icon") << "MAINICON"
                              << "merivo.xpm";
    }
    void compiledPicturesAreTheirSourceFiles() {
        QFETCH(QString, name);
        QFETCH(QString, source);
        const QImage expected =
            QImageReader(QStringLiteral(MERIVO_RESOURCE_DIR "/") + source).read();
        // A missing or unreadable source file fails here rather than comparing against a null
        // image.
        QVERIFY(!expected.isNull());
        const QImage compiled = platform::ReadPicture(name);
        // Format and colour table are checked first, so a mismatch names the difference before the
        // whole-image comparison.
        QCOMPARE(compiled.format(), expected.format());
        QCOMPARE(compiled.colorTable(), expected.colorTable());
        QCOMPARE(compiled, expected);
    }

    void anUnknownPictureIsNamed() {
        // The test fails unless this exact warning is emitted; face7 is one past the last face in
        // the data table.
        QTest::ignoreMessage(QtWarningMsg, "The program carries no picture named face7");
        QVERIFY(platform::ReadPicture(u"face7").isNull());
    }
};

QTEST_GUILESS_MAIN(CompiledPicturesTest)
#include "compiled_pictures_test.moc"
