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
    void compiledPicturesAreTheirSourceFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        for (int face = 0; face < 7; ++face) {
            QTest::addRow("face %d", face)
                << QStringLiteral("face%1").arg(face) << QStringLiteral("face%1.xpm").arg(face);
            for (int scale : {2, 3}) {
                QTest::addRow("face %d at %dx", face, scale)
                    << QStringLiteral("face%1@%2x").arg(face).arg(scale)
                    << QStringLiteral("face%1@%2x.xpm").arg(face).arg(scale);
            }
        }
        QTest::newRow("placeholder") << "placeholder"
                                     << "placeholder.xpm";
        QTest::newRow("icon") << "MAINICON"
                              << "merivo.xpm";
    }
    void compiledPicturesAreTheirSourceFiles() {
        QFETCH(QString, name);
        QFETCH(QString, source);
        QImage expected = QImageReader(QStringLiteral(MERIVO_RESOURCE_DIR "/") + source).read();
        QVERIFY(!expected.isNull());
        // The reader takes "@2x" or "@3x" in a file name for the picture's device pixel ratio; the
        // program holds every picture at ratio 1 and scales for the screen itself.
        expected.setDevicePixelRatio(1);
        const QImage compiled = platform::ReadPicture(name);
        QCOMPARE(compiled.format(), expected.format());
        QCOMPARE(compiled.colorTable(), expected.colorTable());
        QCOMPARE(compiled, expected);
    }

    void anUnknownPictureIsNamed() {
        QTest::ignoreMessage(QtWarningMsg, "The program carries no picture named face7");
        QVERIFY(platform::ReadPicture(u"face7").isNull());
    }
};

QTEST_GUILESS_MAIN(CompiledPicturesTest)
#include "compiled_pictures_test.moc"
