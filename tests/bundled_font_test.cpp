// The font file the Windows packages carry is registered only where the family the forms ask
// for is missing, and a missing or broken file is passed over without harm.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>

#include "platform/bundled_font.h"
#include "support/test_platform.h"

#ifndef MERIVO_IPA_FONT
#error "MERIVO_IPA_FONT must name IPA P Gothic's font file"
#endif
#ifndef MERIVO_NOT_A_FONT
#error "MERIVO_NOT_A_FONT must name a file that is not a font"
#endif

namespace {

// A family name that no installed font is expected to carry, so the rows that pair it with a real
// font file expect the font to be added.
const QString MissingFamily = QStringLiteral("Merivo No Such Family");

}  // namespace

class BundledFontTest : public QObject {
    Q_OBJECT

private slots:
    void registersOnlyWhereTheFamilyIsMissing_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("fontFile");
        QTest::addColumn<bool>("registered");
        const QString font = QStringLiteral(MERIVO_IPA_FONT);
        // QFontDatabase::families() lists the installed families. value(0) gives an empty string
        // when that list is empty, which is why the test body first checks that the list has
        // entries.
        const QString installed = QFontDatabase::families().value(0);
        QTest::newRow("missing family") << MissingFamily << font << true;
        // Changing only the case of the family must not change the outcome. The upper-cased
        // missing name still registers and the lower-cased installed name still does not.
        QTest::newRow("missing family, other case") << MissingFamily.toUpper() << font << true;
        QTest::newRow("installed family") << installed << font << false;
        QTest::newRow("installed family, other case") << installed.toLower() << font << false;
        QTest::newRow("no such file") << MissingFamily << font + QStringLiteral(".gone") << false;
        QTest::newRow("not a font") << MissingFamily << QStringLiteral(MERIVO_NOT_A_FONT) << false;
        QTest::newRow("no file named") << MissingFamily << QString() << false;
    }

    void registersOnlyWhereTheFamilyIsMissing() {
        QFETCH(QString, family);
        QFETCH(QString, fontFile);
        QFETCH(bool, registered);
        // Without at least one installed family, the "installed family" rows would pass an empty
        // name instead of a real one.
        QVERIFY(!QFontDatabase::families().isEmpty());
        QCOMPARE(platform::AddFontWhereFamilyMissing(family, fontFile), registered);
    }
};

int main(int argc, char** argv) {
    // This runs before the QGuiApplication is built. The font database the tests query needs that
    // application object to exist.
    UseTestPlatform();
    QGuiApplication application(argc, argv);
    BundledFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bundled_font_test.moc"
