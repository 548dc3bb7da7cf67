/*
 * Drives the main form's automatic display run: a click on Button4 steps the serial number and
 * then pauses, step after step, until a stop ends the run, and the click returns only then.
 * ScriptedPause takes the pause's place through PauseHook, recording each pause's length and the
 * serial shown in Edit1 and running an action whose posted clicks are handled once the pause
 * returns. Further tests cover the interval field Edit2: the keys and input-method text it takes,
 * how its text becomes DisplayInterval, and the error box MessageBoxAnswerer answers. No run may
 * remain after a test.
 */
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "catalogue/arrangement_table.h"
#include "catalogue/browsing_cursor.h"
#include "catalogue/random_source.h"
#include "platform/sleep.h"
#include "support/field_menu.h"
#include "support/main_form_fixture.h"
#include "support/message_box_answerer.h"
#include "support/pause_hook.h"
#include "support/widget_test_main.h"

using namespace Qt::StringLiterals;
using namespace MerivoCardFinder;

namespace {

// Stands in for the pause: records what each pause saw and lets the test act "during" it.
// What an action posts is handled after the pause, where the display handles waiting events.
class ScriptedPause {
public:
    using Action = std::function<void(int pause)>;

    // The hook runs at each pause in place of waiting; it records first, so the action gets the
    // 1-based number of the pause, 1 at the first.
    explicit ScriptedPause(TMerivoCardFinderMainForm* form, Action action)
        : form_(form), action_(std::move(action)), hook_([this](std::uint32_t milliseconds) {
              lengths.push_back(milliseconds);
              // The serial on show during the pause, as Edit1's number; text that is not a number
              // reads as 0 through toInt.
              shown.push_back(form_->ui->Edit1->text().toInt());
              action_(static_cast<int>(shown.size()));
          }) {}

    // One entry per pause, in order; tests compare whole vectors, so an extra or missing step
    // fails.
    std::vector<int> shown;
    std::vector<std::uint32_t> lengths;

private:
    // Declared before hook_, so it and action_ are set before the hook is built.
    TMerivoCardFinderMainForm* form_;
    Action action_;
    PauseHook hook_;  // declared last: the pause is put back before what it uses goes
};

using Answer = MessageBoxAnswerer::Answer;

// The field menu's paste item, whatever the language of its text.
QAction* PasteItem(const QMenu& menu) {
    // Looks for the native text of the standard paste shortcut within each item's text, which
    // holds it whatever the language; null if no item has it.
    for (QAction* item : menu.actions()) {
        if (item->text().contains(
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) {
            return item;
        }
    }
    return nullptr;
}

// Queues a click, as a click made during the pause waits in the queue.
void PostClick(QAbstractButton* button) {
    // The zero-length timer runs only when events are next handled, and with the button as its
    // context it is dropped if the button is gone by then.
    QTimer::singleShot(0, button, [button] { button->click(); });
}

}  // namespace

// Lets Answer be a data column read back with QFETCH.
Q_DECLARE_METATYPE(Answer)

class AutoDisplayTest : public ShownMainFormTest {
    Q_OBJECT

private:
    // The click returns only after a stop has ended the run, so whatever a test checks after
    // StartAt is the finished run.
    void StartAt(int serial) {
        catalogue::CurrentSerial = serial;
        form_->ui->Button4->click();
    }

private slots:
    void cleanup() {
        // The base cleanup runs first; then every run the test started must have ended.
        ShownMainFormTest::cleanup();
        QCOMPARE(RunningDisplays, 0);
    }

    void firstStepComesAtOnceAndStopEndsAfterOnePass() {
        // From 5039, the last serial number, the first step wraps to 0 before the first pause; the
        // stop posted in that pause ends the run with no further step, at the default 1000 ms.
        ScriptedPause pause(form_, [this](int) { PostClick(form_->ui->Button5); });
        StartAt(5039);
        QCOMPARE(pause.shown, std::vector<int>({0}));
        QCOMPARE(pause.lengths, std::vector<std::uint32_t>({1000}));
        QCOMPARE(catalogue::CurrentSerial, 0);
        QCOMPARE(ShownFaces(*form_), QStringLiteral("0123456"));
    }

    void stopWhileIdleChangesNothing() {
        // With no run going, a stop leaves Edit1 and the serial at 0.
        form_->ui->Button5->click();
        QCOMPARE(form_->ui->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(catalogue::CurrentSerial, 0);
        // The stop posted in the third pause ends this run after steps to 1, 2 and 3.
        ScriptedPause pause(form_, [this](int n) {
            if (n == 3)
                PostClick(form_->ui->Button5);
        });
        StartAt(0);
        QCOMPARE(pause.shown, std::vector<int>({1, 2, 3}));
    }

    // What happens during the pause after serial number 100 decides the steps that follow.
    void commandsDuringAPauseTakeEffectBeforeTheNextStep_data() {
        QTest::addColumn<QString>("during");
        QTest::addColumn<std::vector<int>>("shown");
        // Button 1 of RadioGroup1 turns the order to decreasing, so after 100 the steps go 99, 98.
        QTest::newRow("decreasing order") << "Order1" << std::vector<int>{100, 99, 98};
        // +1000 moves 100 to 1100 after the first pause and the next step gives 1101; -10 likewise
        // gives 90 and then 91.
        QTest::newRow("next by 1000") << "Button10" << std::vector<int>{100, 1101, 1102};
        QTest::newRow("previous by 10") << "Button8" << std::vector<int>{100, 91, 92};
        // A random jump has no fixed numbers; its row is checked separately below.
        QTest::newRow("random jump") << "Button12" << std::vector<int>{};
    }
    void commandsDuringAPauseTakeEffectBeforeTheNextStep() {
        QFETCH(QString, during);
        QFETCH(std::vector<int>, shown);
        ScriptedPause pause(form_, [&](int n) {
            if (n == 1) {
                // The order button is reached through its radio group; every other command is
                // found by its object name.
                QAbstractButton* command =
                    during == u"Order1"
                        ? static_cast<QAbstractButton*>(form_->ui->RadioGroup1->Button(1))
                        : form_->findChild<QAbstractButton*>(during);
                PostClick(command);
            }
            if (n == 3)
                PostClick(form_->ui->Button5);
        });
        // Starting at 99, the first step shows 100 in the first pause.
        StartAt(99);
        if (during == u"Button12") {
            // The run goes on from wherever the jump landed.
            QCOMPARE(pause.shown.size(), std::size_t{3});
            // Pause 2 shows where the jump landed plus one; pause 3 must be one more again,
            // wrapping at 5040.
            QCOMPARE(pause.shown[2], (pause.shown[1] + 1) % 5040);
        } else {
            QCOMPARE(pause.shown, shown);
        }
    }

    void severalClicksInOnePauseAreHandledInOrder() {
        std::vector<QString> texts;
        // All four clicks are queued in the first pause and handled in that order once it returns.
        ScriptedPause pause(form_, [&](int n) {
            if (n == 1) {
                // Connected inside the first pause, so the step to 100 that came before it is not
                // recorded.
                QObject::connect(form_->ui->Edit1, &QLineEdit::textChanged, form_,
                                 [&texts](const QString& text) { texts.push_back(text); });
                PostClick(form_->ui->Button3);
                PostClick(form_->ui->Button10);
                PostClick(form_->ui->Button2);
                PostClick(form_->ui->Button5);
            }
        });
        StartAt(99);
        // +1 gives 101, +1000 gives 1101, -1 gives 1100, then the stop ends the run before another
        // step, which leaves one pause.
        QCOMPARE(texts, std::vector<QString>({u"101"_s, u"1101"_s, u"1100"_s}));
        QCOMPARE(pause.shown, std::vector<int>({100}));
    }

    void secondStartNestsAndOneStopEndsBoth() {
        int deepest = 0;
        ScriptedPause pause(form_, [&](int n) {
            // Read inside the pause, where a nested run is still counted.
            deepest = std::max(deepest, RunningDisplays);
            // The start posted in pause 1 begins a run inside the first one, which steps from 1 to
            // 2; the stop from pause 2 ends both, so no further step follows.
            PostClick(n == 1 ? form_->ui->Button4 : form_->ui->Button5);
        });
        StartAt(0);
        QCOMPARE(pause.shown, std::vector<int>({1, 2}));
        QCOMPARE(deepest, 2);
        QCOMPARE(catalogue::CurrentSerial, 2);
    }

    void thousandsOfStartsStayWithinTheNestingBound() {
        int deepest = 0;
        ScriptedPause pause(form_, [&](int n) {
            deepest = std::max(deepest, RunningDisplays);
            // Pauses 1 to 2999 each post another start and pause 3000 a stop.
            PostClick(n < 3000 ? form_->ui->Button4 : form_->ui->Button5);
        });
        StartAt(0);
        // The nesting reaches the bound but does not pass it.
        QCOMPARE(deepest, MaximumNestedDisplays);
        // Every click on start stepped once, nested or not; the pauses kept their pace.
        QCOMPARE(catalogue::CurrentSerial, (3000 + (3000 - MaximumNestedDisplays)) % 5040);
        QVERIFY(std::all_of(pause.lengths.begin(), pause.lengths.end(),
                            [](std::uint32_t ms) { return ms == 1000; }));
    }

    // Each step in random order is the generator's next draw over all serial numbers.
    void randomOrderShowsTheGeneratorsDraws() {
        constexpr std::uint32_t seed = 20261216;
        // Seeding twice with the same value lets the run replay the draws made here.
        catalogue::Randomize(seed);
        std::vector<int> draws(500);
        std::generate(draws.begin(), draws.end(),
                      [] { return catalogue::Random(catalogue::LastSerial + 1); });
        catalogue::Randomize(seed);
        // Item 2 of the order group picks random order.
        form_->ui->RadioGroup1->setItemIndex(2);
        // The stop in pause 500 makes exactly 500 steps, one for each draw.
        ScriptedPause pause(form_, [this](int n) {
            if (n == 500)
                PostClick(form_->ui->Button5);
        });
        StartAt(0);
        QCOMPARE(pause.shown, draws);
    }

    void pauseLengthFollowsTheInterval_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::uint32_t>("pause");
        // The whole Edit2 text sets the pause length: leading zeros are dropped, a negative number
        // gives no pause and the largest int passes unchanged.
        QTest::newRow("zero") << "0" << 0u;
        QTest::newRow("leading zeros") << "0050" << 50u;
        QTest::newRow("negative, pasted") << "-5" << 0u;
        QTest::newRow("largest") << "2147483647" << 2147483647u;
    }
    void pauseLengthFollowsTheInterval() {
        QFETCH(QString, text);
        QFETCH(std::uint32_t, pause);
        form_->ui->Edit2->setText(text);
        // One pause only: the stop is posted in the first.
        ScriptedPause scripted(form_, [this](int) { PostClick(form_->ui->Button5); });
        StartAt(0);
        QCOMPARE(scripted.lengths, std::vector<std::uint32_t>({pause}));
    }

    void conversionErrorSuspendsTheRunWhichGoesOnWithTheOldInterval() {
        MessageBoxAnswerer boxes;
        int pausesWhileBoxUp = -1;
        ScriptedPause pause(form_, [&](int n) {
            if (n == 1) {
                // Posted, so the text changes after the first pause returns, between steps.
                QTimer::singleShot(0, form_, [this] { form_->ui->Edit2->setText(u"12a"_s); });
                // Records how many pauses had come when the error box appeared; 1 means the run
                // was held between the first and second pause.
                boxes.whileShown = [&] { pausesWhileBoxUp = static_cast<int>(pause.shown.size()); };
            }
            if (n == 2)
                PostClick(form_->ui->Button5);
        });
        StartAt(0);
        // One box for '12a', and both pauses kept the old 1000 ms, the second coming after the
        // box.
        QCOMPARE(boxes.shown().size(), std::size_t{1});
        QCOMPARE(boxes.shown().front().text, u"'12a' は整数ではありません."_s);
        QCOMPARE(pausesWhileBoxUp, 1);
        QCOMPARE(pause.lengths, std::vector<std::uint32_t>({1000, 1000}));
        QCOMPARE(DisplayInterval, 1000);
    }

    // The real pause keeps painting, while clicks and keys made during it wait until it is
    // over and are then handled in the order made.
    void realPauseRepaintsButDefersInputInOrder() {
        // 300 ms leaves the timers at 10 to 80 ms inside the first pause; with the caret at the
        // end, Backspace turns 300 into 30.
        form_->ui->Edit2->setText(u"300"_s);
        form_->ui->Edit2->setFocus();
        form_->ui->Edit2->end(false);
        QWindow* window = form_->windowHandle();
        // Clicks go to the window at the button's centre, mapped into the form, so they take the
        // path a real click takes.
        const auto clickAt = [this, window](QWidget* button) {
            QTest::mouseClick(window, Qt::LeftButton, {},
                              button->mapTo(form_, button->rect().center()));
        };
        bool pausing = false;
        int paintsDuringPause = 0;
        std::vector<QString> handled;
        int pauses = 0;
        // Wraps the real pause and marks while it lasts, so records and paints can tell what
        // happened inside it.
        const PauseHook hook([&](std::uint32_t ms) {
            pausing = true;
            // Made one after another during the first pause, after a card asked to be
            // repainted: a key into the interval field, a click on +1 (which takes the focus),
            // Space on it, then a click on stop (which ends the pause).
            if (++pauses == 1) {
                // These timers fire while ResponsivePause is waiting, so it must handle timer
                // events.
                QTimer::singleShot(10, form_, [&] { form_->ui->Image1->update(); });
                QTimer::singleShot(20, form_, [&] { QTest::keyClick(window, Qt::Key_Backspace); });
                QTimer::singleShot(40, form_, [&] { clickAt(form_->ui->Button3); });
                QTimer::singleShot(60, form_, [&] { QTest::keyClick(window, Qt::Key_Space); });
                QTimer::singleShot(80, form_, [&] { clickAt(form_->ui->Button5); });
            }
            platform::ResponsivePause(ms);
            pausing = false;
        });
        // Counts paint events on Image1 only while pausing, and passes every event on.
        struct PaintCounter : QObject {
            const bool* pausing = nullptr;
            int* count = nullptr;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && *pausing)
                    ++*count;
                return false;
            }
        } counter;
        counter.pausing = &pausing;
        counter.count = &paintsDuringPause;
        form_->ui->Image1->installEventFilter(&counter);
        const auto record = [&](const QString& what) {
            handled.push_back(pausing ? u"during the pause: "_s + what : what);
        };
        QObject::connect(form_->ui->Edit2, &QLineEdit::textChanged, form_,
                         [&](const QString& text) { record(u"interval "_s + text); });
        QObject::connect(form_->ui->Edit1, &QLineEdit::textChanged, form_,
                         [&](const QString& text) { record(u"serial "_s + text); });
        QObject::connect(form_->ui->Button5, &platform::TButton::OnClick, form_,
                         [&] { record(u"stop"_s); });
        // Serial 100 comes before the pause; no later entry carries the pause mark, so each input
        // waited until the pause was over: interval 30, two +1 steps (the click and Space) to 101
        // and 102, then the stop.
        StartAt(99);
        QVERIFY(paintsDuringPause > 0);
        QCOMPARE(handled, std::vector<QString>({u"serial 100"_s, u"interval 30"_s, u"serial 101"_s,
                                                u"serial 102"_s, u"stop"_s}));
        // The Backspace made during the pause became the new interval.
        QCOMPARE(DisplayInterval, 30);
    }

    // Each row: a key with its modifiers and text, and Edit2's text after it is pressed on "12"
    // with the caret at the end.
    void intervalFieldTakesOnlyDigitsAndBackspace_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("digit") << int(Qt::Key_7) << 0 << "7"
                               << "127";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << ""
                                   << "1";
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a"
                                << "12";
        QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << "-"
                               << "12";
        QTest::newRow("plus") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "+"
                              << "12";
        QTest::newRow("blank") << int(Qt::Key_Space) << 0 << " "
                               << "12";
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r"
                               << "12";
        // The clipboard holds 99, so a paste taken by the field would show as 1299.
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << ""
                                << "12";
        // The delete character, which the word deletion of other fields must not stand for.
        QTest::newRow("ctrl+backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << ""
                                        << "12";
        QTest::newRow("ctrl+shift+backspace")
            << int(Qt::Key_Backspace) << int(Qt::ControlModifier | Qt::ShiftModifier) << ""
            << "12";
        QTest::newRow("ctrl+alt+backspace")
            << int(Qt::Key_Backspace) << int(Qt::ControlModifier | Qt::AltModifier) << ""
            << "12";
        // The backspace character, typed as a control character.
        QTest::newRow("ctrl+h") << int(Qt::Key_H) << int(Qt::ControlModifier) << ""
                                << "1";
        // A control character, which Linux fields take for deleting the whole line.
        QTest::newRow("ctrl+u") << int(Qt::Key_U) << int(Qt::ControlModifier) << ""
                                << "12";
        QTest::newRow("delete, no character") << int(Qt::Key_Delete) << 0 << ""
                                              << "12";
        QTest::newRow("left, no character") << int(Qt::Key_Left) << 0 << ""
                                            << "12";
    }
    void intervalFieldTakesOnlyDigitsAndBackspace() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, after);
        // Set so that a paste through a key would be seen.
        QApplication::clipboard()->setText(u"99"_s);
        form_->ui->Edit2->setText(u"12"_s);
        form_->ui->Edit2->setFocus();
        form_->ui->Edit2->end(false);
        // Sent straight to the field, so the text it carries is exactly the row's, whatever the
        // keyboard layout.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(form_->ui->Edit2, &press);
        QCOMPARE(form_->ui->Edit2->text(), after);
    }

    void inputMethodTextIsFilteredToo() {
        form_->ui->Edit2->setText(u"12"_s);
        form_->ui->Edit2->setFocus();
        form_->ui->Edit2->end(false);
        QInputMethodEvent commit;
        // ASCII digits are kept, the full-width digit and the letter dropped: "12" plus "34".
        commit.setCommitString(u"3１a4"_s);
        QApplication::sendEvent(form_->ui->Edit2, &commit);
        QCOMPARE(form_->ui->Edit2->text(), u"1234"_s);
    }

    void deletingDigitsKeepsTheLastInterval() {
        form_->ui->Edit2->setFocus();
        form_->ui->Edit2->end(false);
        // From 1000 each Backspace drops the last digit: 100, 10, 1, and then the empty field
        // keeps the last interval, 1.
        const std::vector<int> expected = {100, 10, 1, 1};
        for (int interval : expected) {
            QTest::keyClick(form_->ui->Edit2, Qt::Key_Backspace);
            QCOMPARE(DisplayInterval, interval);
        }
        QCOMPARE(form_->ui->Edit2->text(), QString());
    }

    void aTypedNumberBeyondTheRangeShowsTheErrorBox() {
        MessageBoxAnswerer boxes;
        form_->ui->Edit2->setText(u"214748364"_s);
        form_->ui->Edit2->setFocus();
        form_->ui->Edit2->end(false);
        // Typing 8 makes 2147483648, one past the largest int, so the box shows, the text stays as
        // typed and the interval stays at the last accepted value.
        QTest::keyClick(form_->ui->Edit2, Qt::Key_8);
        QCOMPARE(boxes.shown().size(), std::size_t{1});
        QCOMPARE(boxes.shown().front().text, u"'2147483648' は整数ではありません."_s);
        QCOMPARE(DisplayInterval, 214748364);
        QCOMPARE(form_->ui->Edit2->text(), u"2147483648"_s);
    }

    void pastedTextIsConvertedAsAWhole_data() {
        // setText converts the whole text as one number, with none of the key filtering; the field
        // keeps the text even when it is rejected.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("interval");
        QTest::newRow("12a") << "12a" << false << 1000;
        QTest::newRow("sign only") << "-" << false << 1000;
        QTest::newRow("blank after") << "12 " << false << 1000;
        QTest::newRow("full-width digit") << "１２" << false << 1000;
        QTest::newRow("below range") << "-2147483649" << false << 1000;
        // Written as -2147483647 - 1 because 2147483648 does not fit in an int, so negating that
        // literal would not give an int.
        QTest::newRow("lowest") << "-2147483648" << true << -2147483647 - 1;
        QTest::newRow("plus sign") << "+250" << true << 250;
        // Longer than Qt's own limit for a field's text.
        QTest::newRow("100,000 digits") << QString(100'000, u'9') << false << 1000;
    }
    void pastedTextIsConvertedAsAWhole() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, interval);
        MessageBoxAnswerer boxes;
        form_->ui->Edit2->setText(text);
        QCOMPARE(form_->ui->Edit2->text(), text);
        QCOMPARE(boxes.shown().size(), std::size_t{accepted ? 0u : 1u});
        if (!accepted) {
            QCOMPARE(boxes.shown().front().text, u"'%1' は整数ではありません."_s.arg(text));
        }
        QCOMPARE(DisplayInterval, interval);
    }

    // A paste chosen from the field's menu, by its key or by a click: the error box comes once
    // the menu has closed and its handling of the choice is over, is answered as the user
    // answers it, and the window goes on as before.
    void aPasteFromTheFieldsMenuShowsTheBoxOnceTheMenuHasClosed_data() {
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("key P, Return") << false << Answer::ReturnKey;
        QTest::newRow("key P, Escape") << false << Answer::EscapeKey;
        QTest::newRow("key P, Space") << false << Answer::SpaceKey;
        QTest::newRow("key P, click on OK") << false << Answer::ClickOnOk;
        QTest::newRow("click, Return") << true << Answer::ReturnKey;
        QTest::newRow("click, Escape") << true << Answer::EscapeKey;
    }
    void aPasteFromTheFieldsMenuShowsTheBoxOnceTheMenuHasClosed() {
        QFETCH(bool, byClick);
        QFETCH(Answer, answer);
        QApplication::clipboard()->setText(u"12a"_s);
        platform::TEdit* field = form_->ui->Edit2;
        field->setFocus();
        field->selectAll();
        MessageBoxAnswerer boxes(answer, 100);
        bool menuClosedBeforeTheBox = false;
        // Runs while the box is up; there no popup, the menu included, may still be active.
        boxes.whileShown = [&] {
            menuClosedBeforeTheBox = QApplication::activePopupWidget() == nullptr;
        };
        // UseFieldMenu opens the field's own menu and runs the choice inside it; it returns
        // whether the menu was shown.
        const bool shown = UseFieldMenu(field, [&](QMenu& menu) {
            if (!byClick) {
                // P chooses the paste item by its key.
                QTest::keyClick(&menu, Qt::Key_P);
            } else if (QAction* paste = PasteItem(menu)) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(paste).center());
            }
        });
        QVERIFY(shown);
        // The box comes only after the menu has closed, so these wait for it rather than check at
        // once.
        QTRY_COMPARE(boxes.shown().size(), std::size_t{1});
        QTRY_VERIFY(boxes.shown().front().closedByTheAnswer);
        QCOMPARE(boxes.shown().front().text, u"'12a' は整数ではありません."_s);
        QVERIFY(menuClosedBeforeTheBox);
        // The pasted text stays in the field while the interval keeps 1000.
        QCOMPARE(field->text(), u"12a"_s);
        QCOMPARE(DisplayInterval, 1000);
        // A click on +1 still works afterwards, moving the serial from 0 to 1.
        QTest::mouseClick(form_->ui->Button3, Qt::LeftButton);
        QCOMPARE(form_->ui->Edit1->text(), u"1"_s);
    }
};

MERIVO_WIDGET_TEST_MAIN(AutoDisplayTest)
#include "auto_display_test.moc"
