// What reaches the windows during the real pause: input held for the main window and replayed
// as it was made (wheel notches, double-clicks, touch and tablet input among it), a modal box
// that can still be answered, drops, and the clicks on stop that end the pause.

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "catalogue/browsing_cursor.h"
#include "platform/sleep.h"
#include "support/main_form_fixture.h"
#include "support/message_box_answerer.h"
#include "support/pause_hook.h"
#include "support/widget_test_main.h"

using namespace Qt::StringLiterals;
using namespace MerivoCardFinder;

namespace {

using Clock = std::chrono::steady_clock;

// The real pause, with the length of every pause recorded, and when each began and ended;
// `atStart` runs as each one begins.
class RecordedPause {
public:
    using Action = std::function<void(int pause)>;

    explicit RecordedPause(Action atStart)
        : atStart_(std::move(atStart)), hook_([this](std::uint32_t milliseconds) {
              lengths.push_back(milliseconds);
              atStart_(static_cast<int>(lengths.size()));
              pausing = true;
              clock_.start();
              began.push_back(Clock::now());
              platform::ResponsivePause(milliseconds);
              ended.push_back(Clock::now());
              pausing = false;
          }) {}

    // The pause is on and its time has not run out (a box can hold it beyond that).
    bool Running() const { return pausing && clock_.elapsed() < qint64(lengths.back()); }

    std::vector<std::uint32_t> lengths;
    std::vector<Clock::time_point> began;
    std::vector<Clock::time_point> ended;
    bool pausing = false;

private:
    Action atStart_;
    QElapsedTimer clock_;
    PauseHook hook_;  // declared last: the pause is put back before what it uses goes
};

using Answer = MessageBoxAnswerer::Answer;

// A window that takes touch and tablet input and records where each event of it arrived.
class InputPad : public QWidget {
public:
    InputPad() {
        setAttribute(Qt::WA_AcceptTouchEvents);
        setGeometry(500, 100, 200, 200);
    }
    QStringList seen;

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd: {
                const auto* touch = static_cast<QTouchEvent*>(event);
                for (const QEventPoint& point : touch->points())
                    Record(event->type(), point.position());
                event->accept();
                return true;
            }
            default:
                return QWidget::event(event);
        }
    }
#if QT_CONFIG(tabletevent)
    void tabletEvent(QTabletEvent* event) override {
        Record(event->type(), event->position());
        event->accept();
    }
#endif

private:
    void Record(QEvent::Type type, QPointF position) {
        const char* name = QEvent::staticMetaObject.enumerator(0).valueToKey(type);
        seen += u"%1 %2,%3"_s.arg(QString::fromLatin1(name)).arg(position.x()).arg(position.y());
    }
};

std::chrono::milliseconds::rep Milliseconds(Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// A notch of the wheel, made at the window as Qt's window-system path hands it over.
void TurnWheelDown(QWindow* window, QPoint at) {
    QWheelEvent notch(at, window->mapToGlobal(at), {}, {0, -QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    QCoreApplication::instance()->notify(window, &notch);
}

// A finger put on a window and lifted again at the same place.
void Tap(QWindow* window, QPoint at) {
    static QPointingDevice* const screen = QTest::createTouchDevice();
    QTest::touchEvent(window, screen).press(0, at);
    QTest::touchEvent(window, screen).release(0, at);
}

}  // namespace

Q_DECLARE_METATYPE(Answer)

class PauseInputTest : public ShownMainFormTest {
    Q_OBJECT

private:
    void ClickMainWindow(QWidget* control) {
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(form_, control->rect().center()));
    }

    QPoint CentreOf(const QString& control) const {
        const auto* widget = form_->findChild<QWidget*>(control);
        return widget->mapTo(form_, widget->rect().center());
    }

    QScrollBar* VerticalBar() const { return form_->findChild<QScrollBar*>(u"VertScrollBar"_s); }

    // The middle of the vertical bar's down arrow, a square at its end.
    QPoint DownArrow() const {
        const QScrollBar* bar = VerticalBar();
        return bar->mapTo(form_, QPoint(bar->width() / 2, bar->height() - bar->width() / 2));
    }

    // Where input aimed at a control lands: its middle, or the middle of the down arrow.
    QPoint PlaceOf(const QString& target) const {
        if (target.isEmpty()) {
            return {};
        }
        return target == u"down arrow"_s ? DownArrow() : CentreOf(target);
    }

    // Makes input at the main window as the window system makes it: "click TARGET" (or
    // "double-click", "right-click", "press", "release", "tap", or "wheel" for three notches
    // down), where TARGET names a control or is "down arrow"; or the keys "Space", "Return",
    // "keypad-Enter", "Tab", "Shift+Tab", "Right", "Space-down", "Space-up", "held-Backspace"
    // (pressed, repeating twice, let go); or "commit TEXT", an input method's text for the
    // control with the focus.
    void Make(const QString& input) {
        QWindow* window = form_->windowHandle();
        const QString verb = input.section(u' ', 0, 0);
        const QPoint at = verb == u"commit"_s ? QPoint() : PlaceOf(input.section(u' ', 1));
        if (verb == u"click"_s) {
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        } else if (verb == u"double-click"_s) {
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        } else if (verb == u"right-click"_s) {
            QTest::mouseClick(window, Qt::RightButton, {}, at);
        } else if (verb == u"press"_s) {
            QTest::mousePress(window, Qt::LeftButton, {}, at);
        } else if (verb == u"release"_s) {
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        } else if (verb == u"tap"_s) {
            Tap(window, at);
        } else if (verb == u"wheel"_s) {
            for (int notch = 0; notch < 3; ++notch) {
                TurnWheelDown(window, at);
            }
        } else if (verb == u"Space"_s) {
            QTest::keyClick(window, Qt::Key_Space);
        } else if (verb == u"Tab"_s) {
            QTest::keyClick(window, Qt::Key_Tab);
        } else if (verb == u"Shift+Tab"_s) {
            // What the window system makes of Shift+Tab.
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (verb == u"Right"_s) {
            QTest::keyClick(window, Qt::Key_Right);
        } else if (verb == u"Space-down"_s) {
            QTest::keyPress(window, Qt::Key_Space);
        } else if (verb == u"Space-up"_s) {
            QTest::keyRelease(window, Qt::Key_Space);
        } else if (verb == u"commit"_s) {
            QInputMethodEvent commit;
            commit.setCommitString(input.section(u' ', 1));
            QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        } else if (verb == u"Return"_s) {
            QTest::keyClick(window, Qt::Key_Return);
        } else if (verb == u"keypad-Enter"_s) {
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (verb == u"held-Backspace"_s) {
            for (const bool repeat : {false, true, true}) {
                qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Backspace, {}, u"\b"_s, repeat);
            }
            qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Backspace, {}, u"\b"_s);
        } else {
            QFAIL(qPrintable(u"no such input: "_s + input));
        }
    }

    // What the window shows: where the view is scrolled, the serial number, the interval.
    QString Shown() const {
        return u"view %1; serial %2; interval %3"_s.arg(VerticalBar()->value())
            .arg(form_->ui->Edit1->text(), form_->ui->Edit2->text());
    }

    // Drags text onto the interval field as the window system delivers a drop: enter, move
    // and drop at the window, which hands them to the control under the point.
    void DropOnIntervalField(const QString& text) {
        QMimeData data;
        data.setText(text);
        QLineEdit* field = form_->ui->Edit2;
        const QPoint at = field->mapTo(form_, QPoint(field->width() - 4, field->height() / 2));
        QWindow* window = form_->windowHandle();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &move);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &drop);
    }

private slots:
    void cleanup() {
        ShownMainFormTest::cleanup();
        QCOMPARE(RunningDisplays, 0);
    }

    // Text set without being typed, as an accessibility client or a drop sets it, comes in
    // the middle of a pause: the error box it raises is answered by a real key or click, while
    // the pause runs or after it; a click made on the main window in the pause still waits for
    // its end, and the run goes on with the old interval.
    void aBoxRaisedInAPauseIsAnsweredByRealInput_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("answerAfter");
        QTest::addColumn<bool>("answeredInThePause");
        QTest::newRow("Return, in the pause") << Answer::ReturnKey << 800 << 100 << true;
        QTest::newRow("Space, in the pause") << Answer::SpaceKey << 800 << 100 << true;
        QTest::newRow("Esc, in the pause") << Answer::EscapeKey << 800 << 100 << true;
        QTest::newRow("click on OK, in the pause") << Answer::ClickOnOk << 800 << 100 << true;
        QTest::newRow("Return, after the pause") << Answer::ReturnKey << 300 << 600 << false;
        QTest::newRow("click on OK, after the pause") << Answer::ClickOnOk << 300 << 600 << false;
    }
    void aBoxRaisedInAPauseIsAnsweredByRealInput() {
        QFETCH(Answer, answer);
        QFETCH(int, pause);
        QFETCH(int, answerAfter);
        QFETCH(bool, answeredInThePause);
        form_->ui->Edit2->setText(QString::number(pause));
        RecordedPause pauses([this](int n) {
            if (n == 1) {
                QTimer::singleShot(20, form_, [this] { ClickMainWindow(form_->ui->Button3); });
                QTimer::singleShot(50, form_, [this] { form_->ui->Edit2->setText(u"12a"_s); });
            } else {
                form_->ui->Button5->click();
            }
        });
        QStringList serials;
        QObject::connect(form_->ui->Edit1, &QLineEdit::textChanged, form_,
                         [&](const QString& text) {
                             serials += pauses.pausing ? u"in the pause: "_s + text : text;
                         });
        MessageBoxAnswerer boxes(answer, answerAfter);
        bool openedInThePause = false;
        bool boxAnsweredInThePause = false;
        boxes.whileShown = [&] { openedInThePause = pauses.Running(); };
        boxes.whenAnswered = [&] { boxAnsweredInThePause = pauses.Running(); };
        catalogue::CurrentSerial = 0;
        form_->ui->Button4->click();

        QCOMPARE(boxes.texts(), QStringList{u"'12a' は整数ではありません."_s});
        const MessageBoxAnswerer::Shown& box = boxes.shown().front();
        QVERIFY(openedInThePause);
        QCOMPARE(boxAnsweredInThePause, answeredInThePause);
        QVERIFY2(box.closedByTheAnswer, "the box stayed open after the key or click");
        QVERIFY2(box.closedAfterAnswerMs < 1000,
                 qPrintable(u"closed %1 ms after the answer"_s.arg(box.closedAfterAnswerMs)));
        // The click on +1 came after the pause, then the run stepped on, pausing as before.
        QCOMPARE(serials, QStringList({u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(pauses.lengths, std::vector<std::uint32_t>(2, std::uint32_t(pause)));
        QCOMPARE(DisplayInterval, pause);
        QCOMPARE(form_->ui->Edit2->text(), u"12a"_s);
    }

    // Drops are handled when they are made, pause or not: the box a bad one raises is answered
    // at once, and digits set the interval that the next pause uses.
    void aDropInAPauseIsHandledAtOnce_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("nextPause");
        QTest::newRow("12a joins 300")
            << "300"
            << "12a"
            << "30012a" << QStringList{u"'30012a' は整数ではありません."_s} << 300;
        QTest::newRow("250 into the emptied field") << ""
                                                    << "250"
                                                    << "250" << QStringList{} << 250;
    }
    void aDropInAPauseIsHandledAtOnce() {
        QFETCH(QString, before);
        QFETCH(QString, dropped);
        QFETCH(QString, after);
        QFETCH(QStringList, boxes);
        QFETCH(int, nextPause);
        form_->ui->Edit2->setText(u"300"_s);
        form_->ui->Edit2->setText(before);
        bool droppedInThePause = false;
        QString textRightAfterTheDrop;
        RecordedPause pauses([&](int n) {
            if (n == 1) {
                QTimer::singleShot(50, form_, [&] {
                    droppedInThePause = pauses.Running();
                    DropOnIntervalField(dropped);
                    textRightAfterTheDrop = form_->ui->Edit2->text();
                });
            } else {
                form_->ui->Button5->click();
            }
        });
        MessageBoxAnswerer answerer(Answer::ReturnKey, 50);
        bool boxOpenedInThePause = false;
        answerer.whileShown = [&] { boxOpenedInThePause = pauses.Running(); };
        catalogue::CurrentSerial = 0;
        form_->ui->Button4->click();

        QVERIFY(droppedInThePause);
        QCOMPARE(textRightAfterTheDrop, after);
        QCOMPARE(form_->ui->Edit2->text(), after);
        QCOMPARE(answerer.texts(), boxes);
        QCOMPARE(boxOpenedInThePause, !boxes.isEmpty());
        QCOMPARE(!answerer.shown().empty() && answerer.shown().front().closedByTheAnswer,
                 !boxes.isEmpty());
        QCOMPARE(pauses.lengths, std::vector<std::uint32_t>({300, std::uint32_t(nextPause)}));
        QCOMPARE(catalogue::CurrentSerial, 2);
    }

    // Input made in a pause does after it what it does outside one. In the window shrunk below
    // its controls: wheel notches over a label scroll the window, a double-click on an arrow
    // steps twice, as does one on a button; a press on the arrow that lasts beyond the pause
    // steps once; a held key's repeats reach the interval field too.
    void inputInAPauseDoesWhatItDoesOutsideOne_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("later");
        QTest::addColumn<bool>("inAPause");
        QTest::addColumn<QString>("shown");
        const int notches = 3 * 8 * QApplication::wheelScrollLines();
        for (const bool inAPause : {false, true}) {
            const char* const when = inAPause ? ", in a pause" : ", outside a pause";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromUtf8(name) + QLatin1String(when)));
            };
            row("3 wheel notches over a label")
                << "wheel Label1"
                << "" << inAPause << u"view %1; serial 0; interval 1000"_s.arg(notches);
            row("double-click on the down arrow")
                << "double-click down arrow"
                << "" << inAPause << "view 16; serial 0; interval 1000";
            row("double-click on 次の組合せ")
                << "double-click Button3"
                << "" << inAPause << "view 0; serial 2; interval 1000";
            row("press on the down arrow let go after the pause")
                << "press down arrow"
                << "release down arrow" << inAPause << "view 8; serial 0; interval 1000";
            row("Backspace held in the interval field, repeating twice")
                << "held-Backspace"
                << "" << inAPause << "view 0; serial 0; interval 1";
            row("half-width digits committed by an input method")
                << "commit 12"
                << "" << inAPause << "view 0; serial 0; interval 100012";
            row("full-width digits committed by an input method")
                << u"commit １２"_s << "" << inAPause << "view 0; serial 0; interval 1000";
        }
    }
    void inputInAPauseDoesWhatItDoesOutsideOne() {
        QFETCH(QString, input);
        QFETCH(QString, later);
        QFETCH(bool, inAPause);
        QFETCH(QString, shown);
        // Focused before the window shrinks, the field scrolls nothing into view.
        form_->ui->Edit2->setFocus();
        form_->ui->Edit2->end(false);
        form_->resize(250, 180);
        QVERIFY(VerticalBar()->isVisible());
        const QString before = Shown();
        QTimer::singleShot(20, form_, [&] { Make(input); });
        if (!later.isEmpty()) {
            QTimer::singleShot(150, form_, [&] { Make(later); });
        }
        if (inAPause) {
            platform::ResponsivePause(100);
            QCOMPARE(Shown(), before);
        }
        QTest::qWait(200);
        QCOMPARE(Shown(), shown);
    }

    // The window takes no action on input during a pause, a scroll bar's repeat of its arrow
    // held down included: a press that lasts into a pause, made before it or in the pause
    // before, steps once when it is let go in the pause, as a click does.
    void anArrowHeldIntoAPauseStepsOnce_data() {
        QTest::addColumn<bool>("pressedInAPause");
        QTest::newRow("pressed before the pause") << false;
        QTest::newRow("pressed in the pause before") << true;
    }
    void anArrowHeldIntoAPauseStepsOnce() {
        QFETCH(bool, pressedInAPause);
        form_->resize(250, 180);
        QWindow* window = form_->windowHandle();
        const auto press = [&] { QTest::mousePress(window, Qt::LeftButton, {}, DownArrow()); };
        if (pressedInAPause) {
            QTimer::singleShot(20, form_, press);
            platform::ResponsivePause(100);
            // As the display does between two pauses: the input made in the first is handled.
            QCoreApplication::processEvents();
        } else {
            press();
        }
        QCOMPARE(VerticalBar()->value(), 8);
        QTimer::singleShot(200, form_,
                           [&] { QTest::mouseRelease(window, Qt::LeftButton, {}, DownArrow()); });
        platform::ResponsivePause(1500);
        QTest::qWait(100);
        QCOMPARE(VerticalBar()->value(), 8);
    }

    // 停止 takes effect at once, whatever the interval: a click on it, or Space or Enter on it
    // while it has the focus, or once the input before (Tab, Shift+Tab, an arrow, a click) has
    // given it the focus, ends the pause in progress. The input made in the pause is then
    // handled in the order made, the stop among it, and no step follows; a click on start made
    // before the stop nests a run, whose pause the same stop ends, and both runs end. Input
    // that does not click 停止 waits for the pause to end.
    void aClickOnStopEndsThePauseAtOnce_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<QStringList>("serials");
        // Long enough to tell, short enough that a pause not cut short lets the test go on.
        const int longPause = 5000;
        const int shortPause = 400;
        QTest::newRow("click on 停止")
            << QStringList{u"click Button3"_s, u"click Button5"_s, u"click Button6"_s} << "Button5"
            << longPause << true << QStringList{u"1"_s, u"2"_s, u"12"_s};
        QTest::newRow("Space on 停止") << QStringList{u"Space"_s, u"click Button6"_s} << "Button5"
                                       << longPause << true << QStringList{u"1"_s, u"11"_s};
        QTest::newRow("Return on 停止") << QStringList{u"Return"_s, u"click Button6"_s} << "Button5"
                                        << longPause << true << QStringList{u"1"_s, u"11"_s};
        QTest::newRow("keypad Enter on 停止")
            << QStringList{u"keypad-Enter"_s, u"click Button6"_s} << "Button5" << longPause << true
            << QStringList{u"1"_s, u"11"_s};
        QTest::newRow("tap on 停止")
            << QStringList{u"click Button3"_s, u"tap Button5"_s, u"click Button6"_s} << "Button5"
            << longPause << true << QStringList{u"1"_s, u"2"_s, u"12"_s};
        QTest::newRow("double-click on 停止")
            << QStringList{u"double-click Button5"_s, u"click Button6"_s} << "Button5" << longPause
            << true << QStringList{u"1"_s, u"11"_s};
        QTest::newRow("click on 開始, then on 停止")
            << QStringList{u"click Button3"_s, u"click Button4"_s, u"click Button5"_s,
                           u"click Button6"_s}
            << "Button5" << longPause << true << QStringList{u"1"_s, u"2"_s, u"3"_s, u"13"_s};
        QTest::newRow("clicks on other buttons")
            << QStringList{u"click Button3"_s, u"click Button6"_s} << "Button5" << shortPause
            << false << QStringList{u"1"_s, u"2"_s, u"12"_s, u"13"_s};
        QTest::newRow("press on 停止, let go beside it")
            << QStringList{u"press Button5"_s, u"release Label1"_s} << "Button5" << shortPause
            << false << QStringList{u"1"_s, u"2"_s};
        QTest::newRow("right-click on 停止") << QStringList{u"right-click Button5"_s} << "Button5"
                                             << shortPause << false << QStringList{u"1"_s, u"2"_s};
        QTest::newRow("Space on 次の組合せ") << QStringList{u"Space"_s} << "Button3" << shortPause
                                             << false << QStringList{u"1"_s, u"2"_s, u"3"_s};
        // The keys go where the keys before them move the focus.
        QTest::newRow("Tab from 開始, Space")
            << QStringList{u"Tab"_s, u"Space"_s, u"click Button6"_s} << "Button4" << longPause
            << true << QStringList{u"1"_s, u"11"_s};
        QTest::newRow("Tab from 開始, Return")
            << QStringList{u"Tab"_s, u"Return"_s, u"click Button6"_s} << "Button4" << longPause
            << true << QStringList{u"1"_s, u"11"_s};
        QTest::newRow("Right arrow from 開始, Space")
            << QStringList{u"Right"_s, u"Space"_s} << "Button4" << longPause << true
            << QStringList{u"1"_s};
        QTest::newRow("click on the interval field, Shift+Tab, Space")
            << QStringList{u"click Edit2"_s, u"Shift+Tab"_s, u"Space"_s} << "Button3" << longPause
            << true << QStringList{u"1"_s};
        QTest::newRow("Shift+Tab from the order choice twice, Space")
            << QStringList{u"Shift+Tab"_s, u"Shift+Tab"_s, u"Space"_s} << "RadioGroup1" << longPause
            << true << QStringList{u"1"_s};
        QTest::newRow("Tab from 開始 twice, Space in the interval field")
            << QStringList{u"Tab"_s, u"Tab"_s, u"Space"_s} << "Button4" << shortPause << false
            << QStringList{u"1"_s, u"2"_s};
        QTest::newRow("Space down on 停止, Tab, Space up")
            << QStringList{u"Space-down"_s, u"Tab"_s, u"Space-up"_s} << "Button5" << shortPause
            << false << QStringList{u"1"_s, u"2"_s};
        QTest::newRow("Tab from 開始, click on 次の組合せ, Space")
            << QStringList{u"Tab"_s, u"click Button3"_s, u"Space"_s} << "Button4" << shortPause
            << false << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    }
    void aClickOnStopEndsThePauseAtOnce() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, focus);
        QFETCH(int, interval);
        QFETCH(bool, cutShort);
        QFETCH(QStringList, serials);
        form_->ui->Edit2->setText(QString::number(interval));
        form_->findChild<QWidget*>(focus)->setFocus();
        Clock::time_point made;
        RecordedPause pauses([&](int n) {
            if (n == 1) {
                QTimer::singleShot(20, form_, [&] {
                    for (const QString& input : inputs) {
                        Make(input);
                    }
                    made = Clock::now();
                    // Qt Test handles events after each input it makes, and there takes the
                    // wake-up that Windows' event dispatcher waits for; input from the window
                    // system wakes it with a message of its own.
                    QAbstractEventDispatcher::instance()->wakeUp();
                });
            } else if (!cutShort) {
                form_->ui->Button5->click();
            }
        });
        QStringList shown;
        QObject::connect(form_->ui->Edit1, &QLineEdit::textChanged, form_,
                         [&](const QString& text) {
                             shown += pauses.pausing ? u"in the pause: "_s + text : text;
                         });
        catalogue::CurrentSerial = 0;
        form_->ui->Button4->click();

        QCOMPARE(shown, serials);
        const auto tookAfterTheInput = Milliseconds(pauses.ended.front() - made);
        const auto took = Milliseconds(pauses.ended.front() - pauses.began.front());
        if (cutShort) {
            QVERIFY2(
                tookAfterTheInput < 100,
                qPrintable(u"the pause went on %1 ms after the input"_s.arg(tookAfterTheInput)));
            // A nested run's pause, if any, ended at once as well. (The first pause's own
            // length also holds the time the input took to make, long on a busy machine.)
            if (pauses.began.size() > 1) {
                QVERIFY(Milliseconds(pauses.ended.back() - pauses.began.back()) < 100);
            }
        } else {
            QVERIFY2(took >= interval, qPrintable(u"the pause took %1 ms"_s.arg(took)));
        }
    }

    // The interval field's menu is a modal loop, as the original's is: while it is open, the
    // run takes no step, and it steps on once the menu has closed. The right-click that opens
    // it is made in a pause.
    void theFieldsMenuHoldsTheRun() {
        form_->ui->Edit2->setText(u"100"_s);
        const int keptOpenMs = 1000;
        QElapsedTimer menuOpen;
        RecordedPause pauses([&](int n) {
            if (n == 1) {
                QTimer::singleShot(20, form_, [&] { Make(u"right-click Edit2"_s); });
            } else {
                form_->ui->Button5->click();
            }
        });
        QStringList shown;
        QObject::connect(form_->ui->Edit1, &QLineEdit::textChanged, form_,
                         [&](const QString& text) {
                             shown += QApplication::activePopupWidget() != nullptr
                                          ? u"with the menu open: "_s + text
                                          : text;
                         });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, form_, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (menu == nullptr || menuOpen.isValid()) {
                return;
            }
            menuOpen.start();
            QTimer::singleShot(keptOpenMs, menu, [menu] { QTest::keyClick(menu, Qt::Key_Escape); });
        });
        poll.start(10);
        catalogue::CurrentSerial = 0;
        form_->ui->Button4->click();

        QVERIFY2(menuOpen.isValid(), "the menu did not open");
        QCOMPARE(shown, QStringList({u"1"_s, u"2"_s}));
        // The second step came only once the menu had closed.
        const auto between = Milliseconds(pauses.began.back() - pauses.ended.front());
        QVERIFY2(between >= keptOpenMs,
                 qPrintable(u"the run stepped %1 ms after the first pause"_s.arg(between)));
    }

    // The menu opened by the Menu key in a pause, and its paste chosen by P, both held: the
    // paste runs, and the error box its text raises is up, before the run's next step.
    void aMenuCommandHeldInAPauseRunsBeforeTheNextStep() {
        form_->ui->Edit2->setText(u"300"_s);
        form_->ui->Edit2->setFocus();
        form_->ui->Edit2->end(false);
        QGuiApplication::clipboard()->setText(u"12a"_s);
        RecordedPause pauses([&](int n) {
            if (n == 1) {
                QTimer::singleShot(20, form_, [this] {
                    QWindow* window = form_->windowHandle();
                    // As X11 makes the Menu key: the menu's request, then the key.
                    const QPoint at = CentreOf(u"Edit2"_s);
                    QContextMenuEvent request(QContextMenuEvent::Keyboard, at,
                                              window->mapToGlobal(at));
                    QSpontaneKeyEvent::setSpontaneous(&request);
                    QCoreApplication::instance()->notify(window, &request);
                    QTest::keyClick(window, Qt::Key_Menu);
                    QTest::keyClick(window, Qt::Key_P);
                });
            } else {
                form_->ui->Button5->click();
            }
        });
        MessageBoxAnswerer answerer(Answer::FromCode);
        QString serialWhileBoxUp;
        answerer.whileShown = [&] { serialWhileBoxUp = form_->ui->Edit1->text(); };
        catalogue::CurrentSerial = 0;
        form_->ui->Button4->click();

        QCOMPARE(answerer.texts(), QStringList{u"'30012a' は整数ではありません."_s});
        QCOMPARE(serialWhileBoxUp, u"1"_s);
        QCOMPARE(form_->ui->Edit1->text(), u"2"_s);
        QCOMPARE(pauses.lengths, std::vector<std::uint32_t>(2, 300));
    }

    // A finger moved across a pad during a pause: each event after the pause, at its own point.
    void touchHeldInAPauseIsReplayedWhereItWasMade() {
        InputPad pad;
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        static QPointingDevice* const screen = QTest::createTouchDevice();
        QWindow* window = pad.windowHandle();
        QTimer::singleShot(20, &pad, [&] { QTest::touchEvent(window, screen).press(0, {10, 20}); });
        QTimer::singleShot(40, &pad, [&] { QTest::touchEvent(window, screen).move(0, {60, 70}); });
        QTimer::singleShot(60, &pad, [&] {
            QTest::touchEvent(window, screen).release(0, {110, 120});
        });
        platform::ResponsivePause(300);
        QVERIFY(pad.seen.isEmpty());
        QTRY_COMPARE(pad.seen, QStringList({u"TouchBegin 10,20"_s, u"TouchUpdate 60,70"_s,
                                            u"TouchEnd 110,120"_s}));
    }

    // A tap on a button during a pause presses it once the pause is over.
    void aTapInAPauseClicksAfterIt() {
        static QPointingDevice* const screen = QTest::createTouchDevice();
        QWindow* window = form_->windowHandle();
        QPushButton* next = form_->ui->Button3;
        const QPoint at = next->mapTo(form_, next->rect().center());
        QTimer::singleShot(20, form_, [&] { QTest::touchEvent(window, screen).press(0, at); });
        QTimer::singleShot(40, form_, [&] { QTest::touchEvent(window, screen).release(0, at); });
        platform::ResponsivePause(300);
        QCOMPARE(form_->ui->Edit1->text(), u"0"_s);
        QTRY_COMPARE(form_->ui->Edit1->text(), u"1"_s);
        QTest::qWait(50);
        QCOMPARE(form_->ui->Edit1->text(), u"1"_s);
    }

    // A pen drawn across a pad during a pause: each event after the pause, at its own point.
    void tabletHeldInAPauseIsReplayedWhereItWasMade() {
#if QT_CONFIG(tabletevent)
        InputPad pad;
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        static const QPointingDevice pen(
            u"pen"_s, 4711, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 1);
        QWindow* window = pad.windowHandle();
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QTabletEvent event(type, &pen, at, window->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0, {},
                               Qt::LeftButton, buttons);
            QCoreApplication::sendEvent(window, &event);
        };
        QTimer::singleShot(20, &pad, [&] { send(QEvent::TabletPress, {10, 20}, Qt::LeftButton); });
        QTimer::singleShot(40, &pad, [&] { send(QEvent::TabletMove, {60, 70}, Qt::LeftButton); });
        QTimer::singleShot(60, &pad, [&] { send(QEvent::TabletRelease, {110, 120}, {}); });
        platform::ResponsivePause(300);
        QVERIFY(pad.seen.isEmpty());
        QTRY_COMPARE(pad.seen, QStringList({u"TabletPress 10,20"_s, u"TabletMove 60,70"_s,
                                            u"TabletRelease 110,120"_s}));
#else
        QSKIP("This Qt is built without tablet events");
#endif
    }
};

MERIVO_WIDGET_TEST_MAIN(PauseInputTest)
#include "pause_input_test.moc"
