// Qt's own texts follow the desktop's language while the window keeps its captions, its font
// and its left-to-right layout, drawn pixel for pixel as in the C locale. Registered once per
// locale (and once with Qt's -reverse); MERIVO_EXPECTED_LANGUAGE names the language Qt's texts
// are expected in there, and MERIVO_WINDOW_PICTURE the picture of the window that the C
// locale's run saves (MERIVO_SAVE_WINDOW_PICTURE) for the others to compare with.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QMenu>
#include <QTest>

#include "support/field_menu.h"
#include "support/main_form_fixture.h"
#include "support/widget_test_main.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList EnglishMenuTexts = {u"&Undo"_s,  u"&Redo"_s,  u"Cu&t"_s,      u"&Copy"_s,
                                      u"&Paste"_s, u"Delete"_s, u"Select All"_s};

// The languages Qt writes from right to left.
bool IsRightToLeft(const QString& language) {
    return language == u"he" || language == u"ar";
}

}  // namespace

class ToolkitLanguageTest : public ShownMainFormTest {
    Q_OBJECT

private:
    QString language_ = qEnvironmentVariable("MERIVO_EXPECTED_LANGUAGE");

private slots:
    void initTestCase() {
        QVERIFY2(!language_.isEmpty(), "MERIVO_EXPECTED_LANGUAGE is not set");
        const QString translation = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                    QStringLiteral("/qtbase_%1.qm").arg(language_);
        if (language_ != u"en" && !QFile::exists(translation)) {
            QSKIP("Qt's translations are not installed (apt-get install qt6-translations-l10n)");
        }
    }

    void intervalFieldMenuIsInTheDesktopsLanguageAndTheWindowsFont() {
        QStringList texts;
        QFont menuFont;
        const bool shown = UseFieldMenu(form_->ui->Edit2, [&](QMenu& menu) {
            for (const QAction* action : menu.actions()) {
                if (!action->isSeparator()) {
                    texts << action->text().section(u'\t', 0, 0);
                }
            }
            menuFont = menu.font();
            menu.close();
        });
        QVERIFY(shown);
        if (language_ == u"ja") {
            QCOMPARE(texts, QStringList({u"元に戻す(&U)"_s, u"やり直す(&R)"_s, u"切り取り(&T)"_s,
                                         u"コピー(&C)"_s, u"貼り付け(&P)"_s, u"削除"_s,
                                         u"すべてを選択"_s}));
        } else if (language_ == u"en") {
            QCOMPARE(texts, EnglishMenuTexts);
        } else {
            // Hebrew and Arabic: every text translated, in its own script. (On Windows Qt adds
            // a submenu for the Unicode control characters, as the system's own fields have.)
            QVERIFY(texts.size() >= EnglishMenuTexts.size());
            for (const QString& text : texts) {
                QVERIFY2(text.isRightToLeft(), qPrintable(text));
            }
        }
        QCOMPARE(QFontInfo(menuFont).family(), QFontInfo(form_->font()).family());
        QCOMPARE(QFontInfo(menuFont).pixelSize(), QFontInfo(form_->font()).pixelSize());
    }

    // The error box and the texts laid out before the form's font arrives use the
    // application's font: the window's family in every language the font has names in.
    void applicationFontIsTheWindowsFamily() {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QFontInfo(form_->font()).family());
    }

    // The window is laid out left to right whatever the language: the same picture as in the C
    // locale, which that locale's run leaves behind for the others.
    void windowIsDrawnAsInTheCLocale() {
        // Qt's translation asks for its language's direction; the window keeps its own.
        QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION") == u"RTL",
                 IsRightToLeft(language_));
        QCOMPARE(form_->layoutDirection(), Qt::LeftToRight);
        const QString pictureFile = qEnvironmentVariable("MERIVO_WINDOW_PICTURE");
        QVERIFY(!pictureFile.isEmpty());
        // Shrunk, so that the scroll bars show too.
        form_->resize(300, 200);
        const QImage drawn = form_->grab().toImage();
        if (qEnvironmentVariableIsSet("MERIVO_SAVE_WINDOW_PICTURE")) {
            QVERIFY(drawn.save(pictureFile));
            return;
        }
        const QImage inTheCLocale(pictureFile);
        QVERIFY2(!inTheCLocale.isNull(), qPrintable(pictureFile + u" is missing"_s));
        if (drawn.convertToFormat(QImage::Format_RGB32) !=
            inTheCLocale.convertToFormat(QImage::Format_RGB32)) {
            const QString differing =
                pictureFile + u"."_s + QTest::currentAppName() + u"."_s + language_ + u".png"_s;
            drawn.save(differing);
            QFAIL(qPrintable(u"the window differs from the C locale's; drawn: "_s + differing));
        }
    }

    void titleStaysAsItIs() {
        QCOMPARE(form_->windowTitle(), u"Merivoさんのカード探し支援システム"_s);
    }
};

MERIVO_WIDGET_TEST_MAIN(ToolkitLanguageTest)
#include "toolkit_language_test.moc"
