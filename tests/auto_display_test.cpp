#include <qpa/qwindowsysteminterface.h>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "catalogue/arrangement_table.h"
#include "catalogue/browsing_cursor.h"
#include "platform/sleep.h"
#include "support/main_form_fixture.h"
#include "support/message_box_recorder.h"
#include "support/widget_test_main.h"

using namespace MerivoCardFinder;

namespace {

// Stands in for the pause: records what each pause saw and lets the test act "during" it.
// What an action posts is handled after the pause, where the display handles waiting events.
class ScriptedPause {
public:
    using Action = std::function<void(int pause)>;

    explicit ScriptedPause(TMerivoCardFinderMainForm* form, Action action)
        : form_(form), action_(std::move(action)) {
        previous_ = platform::SetSleepFunction([this](std::uint32_t milliseconds) {
            lengths.push_back(milliseconds);
            shown.push_back(form_->Edit1->text().toInt());
            action_(static_cast<int>(shown.size()));
        });
    }
    ~ScriptedPause() { platform::SetSleepFunction(previous_); }

    std::vector<int> shown;
    std::vector<std::uint32_t> lengths;

private:
    TMerivoCardFinderMainForm* form_;
    Action action_;
    platform::SleepFunction previous_;
};

// Queues a click, as a click made during the pause waits in the queue.
void PostClick(QAbstractButton* button) {
    QTimer::singleShot(0, button, [button] { button->click(); });
}

}  // namespace

class AutoDisplayTest : public QObject {
    Q_OBJECT

private:
    TMerivoCardFinderMainForm* form_ = nullptr;

    void StartAt(int serial) {
        catalogue::CurrentSerial = serial;
        form_->Button4->click();
    }

private slots:
    void init() {
        form_ = CreateMainForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
    }
    void cleanup() {
        DestroyMainForm();
        QCOMPARE(RunningDisplays, 0);
    }

    void firstStepComesAtOnceAndStopEndsAfterOnePass() {
        ScriptedPause pause(form_, [this](int) { PostClick(form_->Button5); });
        StartAt(5039);
        QCOMPARE(pause.shown, std::vector<int>({0}));
        QCOMPARE(pause.lengths, std::vector<std::uint32_t>({1000}));
        QCOMPARE(catalogue::CurrentSerial, 0);
        QCOMPARE(ShownFaces(*form_), QStringLiteral("0123456"));
    }

    void stopWhileIdleChangesNothing() {
        form_->Button5->click();
        QCOMPARE(form_->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(catalogue::CurrentSerial, 0);
        ScriptedPause pause(form_, [this](int n) {
            if (n == 3)
                PostClick(form_->Button5);
        });
        StartAt(0);
        QCOMPARE(pause.shown, std::vector<int>({1, 2, 3}));
    }

    // What happens during the pause after serial number 100 decides the steps that follow.
    void commandsDuringAPauseTakeEffectBeforeTheNextStep_data() {
        QTest::addColumn<QString>("during");
        QTest::addColumn<std::vector<int>>("shown");
        QTest::newRow("decreasing order") << "Order1" << std::vector<int>{100, 99, 98};
        QTest::newRow("next by 1000") << "Button10" << std::vector<int>{100, 1101, 1102};
        QTest::newRow("previous by 10") << "Button8" << std::vector<int>{100, 91, 92};
        QTest::newRow("random jump") << "Button12" << std::vector<int>{};
    }
    void commandsDuringAPauseTakeEffectBeforeTheNextStep() {
        QFETCH(QString, during);
        QFETCH(std::vector<int>, shown);
        ScriptedPause pause(form_, [&](int n) {
            if (n == 1) {
                QAbstractButton* command =
                    during == u"Order1"
                        ? static_cast<QAbstractButton*>(form_->RadioGroup1->Button(1))
                        : form_->findChild<QAbstractButton*>(during);
                PostClick(command);
            }
            if (n == 3)
                PostClick(form_->Button5);
        });
        StartAt(99);
        if (during == u"Button12") {
            // The run goes on from wherever the jump landed.
            QCOMPARE(pause.shown.size(), std::size_t{3});
            QCOMPARE(pause.shown[2], (pause.shown[1] + 1) % 5040);
        } else {
            QCOMPARE(pause.shown, shown);
        }
    }

    void severalClicksInOnePauseAreHandledInOrder() {
        std::vector<QString> texts;
        ScriptedPause pause(form_, [&](int n) {
            if (n == 1) {
                QObject::connect(form_->Edit1, &QLineEdit::textChanged, form_,
                                 [&texts](const QString& text) { texts.push_back(text); });
                PostClick(form_->Button3);
                PostClick(form_->Button10);
                PostClick(form_->Button2);
                PostClick(form_->Button5);
            }
        });
        StartAt(99);
        QCOMPARE(texts, std::vector<QString>({u"101"_qs, u"1101"_qs, u"1100"_qs}));
        QCOMPARE(pause.shown, std::vector<int>({100}));
    }

    void secondStartNestsAndOneStopEndsBoth() {
        int deepest = 0;
        ScriptedPause pause(form_, [&](int n) {
            deepest = std::max(deepest, RunningDisplays);
            PostClick(n == 1 ? form_->Button4 : form_->Button5);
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
            PostClick(n < 3000 ? form_->Button4 : form_->Button5);
        });
        StartAt(0);
        QCOMPARE(deepest, MaximumNestedDisplays);
        // Every click on start stepped once, nested or not; the pauses kept their pace.
        QCOMPARE(catalogue::CurrentSerial, (3000 + (3000 - MaximumNestedDisplays)) % 5040);
        QVERIFY(std::all_of(pause.lengths.begin(), pause.lengths.end(),
                            [](std::uint32_t ms) { return ms == 1000; }));
    }

    void randomOrderStaysInRange() {
        form_->RadioGroup1->setItemIndex(2);
        ScriptedPause pause(form_, [this](int n) {
            if (n == 500)
                PostClick(form_->Button5);
        });
        StartAt(0);
        QCOMPARE(pause.shown.size(), std::size_t{500});
        for (int serial : pause.shown) {
            QVERIFY(serial >= 0 && serial <= catalogue::LastSerial);
        }
    }

    void pauseLengthFollowsTheInterval_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::uint32_t>("pause");
        QTest::newRow("zero") << "0" << 0u;
        QTest::newRow("leading zeros") << "0050" << 50u;
        QTest::newRow("negative, pasted") << "-5" << 0u;
        QTest::newRow("largest") << "2147483647" << 2147483647u;
    }
    void pauseLengthFollowsTheInterval() {
        QFETCH(QString, text);
        QFETCH(std::uint32_t, pause);
        form_->Edit2->setText(text);
        ScriptedPause scripted(form_, [this](int) { PostClick(form_->Button5); });
        StartAt(0);
        QCOMPARE(scripted.lengths, std::vector<std::uint32_t>({pause}));
    }

    void conversionErrorSuspendsTheRunWhichGoesOnWithTheOldInterval() {
        MessageBoxRecorder boxes;
        int pausesWhileBoxUp = -1;
        ScriptedPause pause(form_, [&](int n) {
            if (n == 1) {
                QTimer::singleShot(0, form_, [this] { form_->Edit2->setText(u"12a"_qs); });
                boxes.whileShown = [&] { pausesWhileBoxUp = static_cast<int>(pause.shown.size()); };
            }
            if (n == 2)
                PostClick(form_->Button5);
        });
        StartAt(0);
        QCOMPARE(boxes.shown().size(), std::size_t{1});
        QCOMPARE(boxes.shown().front().text, u"'12a' は整数ではありません."_qs);
        QCOMPARE(pausesWhileBoxUp, 1);
        QCOMPARE(pause.lengths, std::vector<std::uint32_t>({1000, 1000}));
        QCOMPARE(DisplayInterval, 1000);
    }

    // The real pause keeps painting while the user's input waits until it is over.
    void realPauseRepaintsButDefersInput() {
        form_->Edit2->setText(u"300"_qs);
        QWindow* window = form_->windowHandle();
        int paintsDuringPause = 0;
        bool clickHandledDuringPause = false;
        bool pausing = false;
        const auto previous = platform::SetSleepFunction([&](std::uint32_t ms) {
            pausing = true;
            const QPoint centre = form_->Button10->mapTo(form_, form_->Button10->rect().center());
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, centre, form_->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                QEvent::MouseButtonPress);
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, centre, form_->mapToGlobal(centre), Qt::NoButton, Qt::LeftButton,
                QEvent::MouseButtonRelease);
            QTimer::singleShot(50, form_, [&] { form_->Image1->update(); });
            platform::ResponsivePause(ms);
            pausing = false;
            PostClick(form_->Button5);
        });
        struct PaintCounter : QObject {
            int* count;
            bool* pausing;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && *pausing)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &paintsDuringPause;
        counter.pausing = &pausing;
        form_->Image1->installEventFilter(&counter);
        QObject::connect(form_->Button10, &platform::TButton::OnClick, form_,
                         [&] { clickHandledDuringPause = pausing; });
        StartAt(99);
        platform::SetSleepFunction(previous);
        QVERIFY(paintsDuringPause > 0);
        QVERIFY(!clickHandledDuringPause);
        QCOMPARE(catalogue::CurrentSerial, 1100);
    }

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
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << ""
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
        QApplication::clipboard()->setText(u"99"_qs);
        form_->Edit2->setText(u"12"_qs);
        form_->Edit2->setFocus();
        form_->Edit2->end(false);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(form_->Edit2, &press);
        QCOMPARE(form_->Edit2->text(), after);
    }

    void inputMethodTextIsFilteredToo() {
        form_->Edit2->setText(u"12"_qs);
        form_->Edit2->setFocus();
        form_->Edit2->end(false);
        QInputMethodEvent commit;
        commit.setCommitString(u"3１a4"_qs);
        QApplication::sendEvent(form_->Edit2, &commit);
        QCOMPARE(form_->Edit2->text(), u"1234"_qs);
    }

    void deletingDigitsKeepsTheLastInterval() {
        form_->Edit2->setFocus();
        form_->Edit2->end(false);
        const std::vector<int> expected = {100, 10, 1, 1};
        for (int interval : expected) {
            QTest::keyClick(form_->Edit2, Qt::Key_Backspace);
            QCOMPARE(DisplayInterval, interval);
        }
        QCOMPARE(form_->Edit2->text(), QString());
    }

    void aTypedNumberBeyondTheRangeShowsTheErrorBox() {
        MessageBoxRecorder boxes;
        form_->Edit2->setText(u"214748364"_qs);
        form_->Edit2->setFocus();
        form_->Edit2->end(false);
        QTest::keyClick(form_->Edit2, Qt::Key_8);
        QCOMPARE(boxes.shown().size(), std::size_t{1});
        QCOMPARE(boxes.shown().front().text, u"'2147483648' は整数ではありません."_qs);
        QCOMPARE(DisplayInterval, 214748364);
        QCOMPARE(form_->Edit2->text(), u"2147483648"_qs);
    }

    void pastedTextIsConvertedAsAWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("interval");
        QTest::newRow("12a") << "12a" << false << 1000;
        QTest::newRow("sign only") << "-" << false << 1000;
        QTest::newRow("blank after") << "12 " << false << 1000;
        QTest::newRow("full-width digit") << "１２" << false << 1000;
        QTest::newRow("below range") << "-2147483649" << false << 1000;
        QTest::newRow("lowest") << "-2147483648" << true << -2147483647 - 1;
        QTest::newRow("plus sign") << "+250" << true << 250;
    }
    void pastedTextIsConvertedAsAWhole() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, interval);
        MessageBoxRecorder boxes;
        form_->Edit2->setText(text);
        QCOMPARE(boxes.shown().size(), std::size_t{accepted ? 0u : 1u});
        if (!accepted) {
            QCOMPARE(boxes.shown().front().text, u"'%1' は整数ではありません."_qs.arg(text));
        }
        QCOMPARE(DisplayInterval, interval);
    }
};

MERIVO_WIDGET_TEST_MAIN(AutoDisplayTest)
#include "auto_display_test.moc"
