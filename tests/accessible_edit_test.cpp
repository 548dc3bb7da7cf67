// A field's text as a screen reader asks for it: by character, word, sentence and line, at,
// before and after an offset, answered at once and rightly for texts of several words and
// sentences, characters beyond the basic plane and no text at all; a read-only field takes no
// text from it.

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "platform/accessible_edit.h"
#include "platform/tedit.h"
#include "support/test_platform.h"

using namespace Qt::StringLiterals;

namespace {

// Picks which of the three text-interface queries Ask makes, so one data row can name it.
enum class Query { At, Before, After };

}  // namespace

// Registering the enum as a metatype lets it be a column of QTest data tables and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Query)

class AccessibleEditTest : public QObject {
    Q_OBJECT

private:
    // Made anew by init before every test function and data row and destroyed by cleanup, so no
    // text, caret or read-only setting carries from one to the next.
    std::unique_ptr<platform::TEdit> edit_;

    QAccessibleTextInterface* Text() const {
        // Asks for the field's accessible interface on every call, so it follows the field made
        // for the current row.
        return QAccessible::queryAccessibleInterface(edit_.get())->textInterface();
    }

    // Sends one query to the field's text interface, which writes the answer's span to start and
    // end as offsets in UTF-16 code units.
    QString Ask(Query query, int offset, QAccessible::TextBoundaryType type, int* start,
                int* end) const {
        QAccessibleTextInterface* field = Text();
        switch (query) {
            case Query::At:
                return field->textAtOffset(offset, type, start, end);
            case Query::Before:
                return field->textBeforeOffset(offset, type, start, end);
            case Query::After:
                return field->textAfterOffset(offset, type, start, end);
        }
        // Reached only for a value outside the three enumerators; it gives the function a return
        // on every path.
        return {};
    }

private slots:
    // Runs once, before init makes any field.
    void initTestCase() { platform::AccessibleEdit::Install(); }
    void init() { edit_ = std::make_unique<platform::TEdit>(); }
    void cleanup() { edit_.reset(); }

    // Each row gives the field's text, the query, the boundary kind as an int (cast back to a
    // TextBoundaryType by the test), the offset asked about, and the expected text with its start
    // and end.
    void answersEachQuery_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        const int character = QAccessible::CharBoundary;
        const int word = QAccessible::WordBoundary;
        const int sentence = QAccessible::SentenceBoundary;
        const int line = QAccessible::LineBoundary;
        // Two spaces between the words: "12" spans 0 to 2, the spaces 2 to 4 and "345" 4 to 7, the
        // text's length.
        const QString words = u"12  345"_s;
        // The word the end of the text follows, which Qt 6.4 never found.
        QTest::newRow("word at the end") << words << Query::At << word << 7 << u"345"_s << 4 << 7;
        QTest::newRow("word at its start") << words << Query::At << word << 0 << u"12"_s << 0 << 2;
        QTest::newRow("spaces between words are one item")
            << words << Query::At << word << 3 << u"  "_s << 2 << 4;
        // At 7 the item is "345" (4 to 7), so the item before it is the run of spaces at 2 to 4.
        QTest::newRow("word before the last")
            << words << Query::Before << word << 7 << u"  "_s << 2 << 4;
        // Offset 1 lies inside the first word; an empty answer before the start has the span 0 to
        // 0.
        QTest::newRow("nothing before the first word")
            << words << Query::Before << word << 1 << QString() << 0 << 0;
        QTest::newRow("word after the first")
            << words << Query::After << word << 0 << u"  "_s << 2 << 4;
        // Offset 5 lies in the last word; an empty answer after it sits at the text's end, 7 to 7.
        QTest::newRow("nothing after the last word")
            << words << Query::After << word << 5 << QString() << 7 << 7;
        // The current line is the whole text, Qt 6.4's "100" of "1000" at its end among them.
        QTest::newRow("line at the end")
            << u"1000"_s << Query::At << line << 4 << u"1000"_s << 0 << 4;
        QTest::newRow("line at the start")
            << u"1000"_s << Query::At << line << 0 << u"1000"_s << 0 << 4;
        // A text of one line has no line before or after it; the empty span sits at the start or
        // at the end.
        QTest::newRow("no line before")
            << words << Query::Before << line << 3 << QString() << 0 << 0;
        QTest::newRow("no line after") << words << Query::After << line << 3 << QString() << 7 << 7;
        // "One. " takes its following space and spans 0 to 5; "Two." runs 5 to 9, the end.
        const QString sentences = u"One. Two."_s;
        QTest::newRow("sentence at the start")
            << sentences << Query::At << sentence << 2 << u"One. "_s << 0 << 5;
        QTest::newRow("sentence at the end")
            << sentences << Query::At << sentence << 9 << u"Two."_s << 5 << 9;
        QTest::newRow("sentence after the first")
            << sentences << Query::After << sentence << 0 << u"Two."_s << 5 << 9;
        QTest::newRow("character") << u"あい"_s << Query::At << character << 1 << u"い"_s << 1 << 2;
        // At the end, 2, no character follows, so the answer is empty at 2 to 2, while Before at 2
        // gives the last one.
        QTest::newRow("no character at the end")
            << u"あい"_s << Query::At << character << 2 << QString() << 2 << 2;
        QTest::newRow("last character before the end")
            << u"あい"_s << Query::Before << character << 2 << u"い"_s << 1 << 2;
        QTest::newRow("no character after the last")
            << u"あい"_s << Query::After << character << 1 << QString() << 2 << 2;
        // The emoji is a surrogate pair at code units 0 and 1; an offset on its second unit still
        // answers the whole pair, 0 to 2, and After at 0 skips to "1" at 2 to 3.
        QTest::newRow("a character of two code units, at its second")
            << u"😀1"_s << Query::At << character << 1 << u"😀"_s << 0 << 2;
        QTest::newRow("the character after one of two code units")
            << u"😀1"_s << Query::After << character << 0 << u"1"_s << 2 << 3;
        // An empty field answers empty text at 0 to 0, for a word query as for a character one.
        QTest::newRow("no word in no text")
            << QString() << Query::At << word << 0 << QString() << 0 << 0;
        QTest::newRow("no character in no text")
            << QString() << Query::After << character << 0 << QString() << 0 << 0;
        // -1 stands for the end, offset 4 of "1000", whose word is the whole text.
        QTest::newRow("-1 is the end")
            << u"1000"_s << Query::At << word << -1 << u"1000"_s << 0 << 4;
        // Offset 5 is past the end of a text of 4; the span -1 to -1 tells it apart from an empty
        // answer inside the text, whose span lies within it.
        QTest::newRow("past the end")
            << u"1000"_s << Query::At << word << 5 << QString() << -1 << -1;
        // A negative offset other than -1 and -2 is out of range too.
        QTest::newRow("before the start")
            << u"1000"_s << Query::Before << character << -3 << QString() << -1 << -1;
    }
    void answersEachQuery() {
        QFETCH(QString, text);
        QFETCH(Query, query);
        QFETCH(int, boundary);
        QFETCH(int, offset);
        QFETCH(QString, answer);
        QFETCH(int, start);
        QFETCH(int, end);
        edit_->setText(text);
        // The boundary column is an int; it is cast back to the enum before the query.
        const auto type = QAccessible::TextBoundaryType(boundary);
        int startOffset = 0;
        int endOffset = 0;
        const QString got = Ask(query, offset, type, &startOffset, &endOffset);
        QCOMPARE(got, answer);
        QCOMPARE(startOffset, start);
        QCOMPARE(endOffset, end);
    }

    // -2 is the caret's offset.
    void answersAtTheCaret() {
        edit_->setText(u"12 345"_s);
        // The caret at 4 lies inside "345", 3 to 6, so -2 answers that word.
        edit_->setCursorPosition(4);
        int start = 0;
        int end = 0;
        QCOMPARE(Text()->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), u"345"_s);
        QCOMPARE(start, 3);
        QCOMPARE(end, 6);
    }

    // Every query at every offset of a text of many items answers, each item within its stretch of
    // the text, all of them together in well under a second.
    void everyQueryOfATextOfManyItemsAnswersAtOnce() {
        // One repeat is 27 code units with no trailing space, so the repeats join as "x2147483647"
        // and make 108 units; the loops then make 4 boundary kinds × 109 offsets × 3 queries, 1308
        // queries.
        const QString text = u"2147483647 12. ３４５ あいう 😀 x"_s.repeated(4);
        edit_->setText(text);
        QElapsedTimer timer;
        timer.start();
        for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
            for (int offset = 0; offset <= text.size(); ++offset) {
                for (const Query query : {Query::At, Query::Before, Query::After}) {
                    // Seeded with -1 so that a query leaving the span unwritten fails the range
                    // check.
                    int start = -1;
                    int end = -1;
                    const QString got = Ask(query, offset, type, &start, &end);
                    QVERIFY(0 <= start && start <= end && end <= text.size());
                    // The answer must be exactly the slice its span names, so an empty answer
                    // needs start equal to end.
                    QCOMPARE(got, text.mid(start, end - start));
                }
            }
        }
        // The timer covers all 1308 queries of the loops together.
        QCOMPARE_LT(timer.elapsed(), 1000);
    }

    // Each character's rectangle lies in the field, next to the one before, where the
    // character is drawn: a click at its left edge puts the caret before it, one at its right
    // edge after it.
    void charactersLieWhereTheyAreShown() {
        edit_->resize(89, 20);
        edit_->setText(u"1000"_s);
        // Shown and exposed so the field has real geometry before any rectangle is asked for.
        edit_->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit_.get()));
        // In screen coordinates, the field's point (0, 0) mapped out, because characterRect
        // answers in screen coordinates.
        const QRect field(edit_->mapToGlobal(QPoint(0, 0)), edit_->size());
        QRect before;
        for (int offset = 0; offset < 4; ++offset) {
            const QRect character = Text()->characterRect(offset);
            QVERIFY2(field.contains(character), qPrintable(u"character %1"_s.arg(offset)));
            QVERIFY(character.width() > 0);
            if (offset > 0) {
                // QRect::right() is left() + width() - 1, so the next character starting at
                // right() + 1 means no gap and no overlap.
                QCOMPARE(character.left(), before.right() + 1);
            }
            // One pixel inside the top-left corner the caret goes before the character; one pixel
            // inside the top-right, after it.
            QCOMPARE(Text()->offsetAtPoint(character.topLeft() + QPoint(1, 1)), offset);
            QCOMPARE(Text()->offsetAtPoint(character.topRight() + QPoint(-1, 1)), offset + 1);
            before = character;
        }
        // Offset 4 is the end of "1000"; no character lies there, so the rectangle is null.
        QCOMPARE(Text()->characterRect(4), QRect());
    }

    void readOnlyFieldTakesNoText() {
        edit_->setText(u"4"_s);
        edit_->setReadOnly(true);
        // Insert, replace, delete and setting the value all go through the accessible interface
        // and must leave "4" as it was.
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit_.get());
        field->editableTextInterface()->insertText(1, u"あ"_s);
        field->editableTextInterface()->replaceText(0, 1, u"5"_s);
        field->editableTextInterface()->deleteText(0, 1);
        field->setText(QAccessible::Value, u"6"_s);
        QCOMPARE(edit_->text(), u"4"_s);
        QVERIFY(field->state().readOnly);

        // Once the field is writable again the same interface edits it: inserting at 1 appends to
        // "4", and the state no longer reads read-only, so both follow the field's current
        // setting.
        edit_->setReadOnly(false);
        field->editableTextInterface()->insertText(1, u"0"_s);
        QCOMPARE(edit_->text(), u"40"_s);
        QVERIFY(!field->state().readOnly);
    }
};

int main(int argc, char** argv) {
    // Runs before the application object is built; QTest::qExec then runs the test object's
    // private slots with the command-line arguments.
    UseTestPlatform();
    QApplication application(argc, argv);
    AccessibleEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessible_edit_test.moc"
