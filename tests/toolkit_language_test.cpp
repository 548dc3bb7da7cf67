// Qt's own texts follow the desktop's language while the window keeps its captions and its
// font. Registered once per locale; MERIVO_EXPECTED_LANGUAGE names the language Qt's texts
// are expected in there.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QTest>

#include "support/main_form_fixture.h"
#include "support/widget_test_main.h"

namespace {

// The interval field's menu, as Qt's translation for that language writes it.
QStringList ExpectedMenuTexts(const QString& language) {
    if (language == u"ja") {
        return {u"元に戻す(&U)"_qs, u"やり直す(&R)"_qs, u"切り取り(&T)"_qs, u"コピー(&C)"_qs,
                u"貼り付け(&P)"_qs, u"削除"_qs,         u"すべてを選択"_qs};
    }
    return {u"&Undo"_qs,  u"&Redo"_qs,  u"Cu&t"_qs,      u"&Copy"_qs,
            u"&Paste"_qs, u"Delete"_qs, u"Select All"_qs};
}

QMenu* OpenMenu() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(window); menu != nullptr && menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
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
        QLineEdit* field = form_->ui->Edit2;
        QContextMenuEvent click(QContextMenuEvent::Mouse, field->rect().center(),
                                field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &click);
        QMenu* menu = OpenMenu();
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text().section(u'\t', 0, 0);
            }
        }
        QCOMPARE(texts, ExpectedMenuTexts(language_));
        QCOMPARE(QFontInfo(menu->font()).family(), QFontInfo(form_->font()).family());
        QCOMPARE(QFontInfo(menu->font()).pixelSize(), QFontInfo(form_->font()).pixelSize());
        menu->close();
    }

    // The error box and the texts laid out before the form's font arrives use the
    // application's font: the window's family in every language the font has names in.
    void applicationFontIsTheWindowsFamily() {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QFontInfo(form_->font()).family());
    }

    void titleStaysAsItIs() {
        QCOMPARE(form_->windowTitle(), u"Merivoさんのカード探し支援システム"_qs);
    }
};

MERIVO_WIDGET_TEST_MAIN(ToolkitLanguageTest)
#include "toolkit_language_test.moc"
