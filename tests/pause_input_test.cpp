// What reaches the windows during the real pause: input held for the main window, a modal box
// that can still be answered, drops, touch and tablet input replayed where it was made.

#include <QElapsedTimer>
#include <QMimeData>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "catalogue/browsing_cursor.h"
#include "platform/sleep.h"
#include "support/main_form_fixture.h"
#include "support/message_box_answerer.h"
#include "support/pause_hook.h"
#include "support/widget_test_main.h"

using namespace Qt::StringLiterals;
using namespace MerivoCardFinder;

namespace {

// The real pause, with the length of every pause recorded; `atStart` runs as each one begins.
class RecordedPause {
public:
    using Action = std::function<void(int pause)>;

    explicit RecordedPause(Action atStart)
        : atStart_(std::move(atStart)), hook_([this](std::uint32_t milliseconds) {
              lengths.push_back(milliseconds);
              atStart_(static_cast<int>(lengths.size()));
              pausing = true;
              clock_.start();
              platform::ResponsivePause(milliseconds);
              pausing = false;
          }) {}

    // The pause is on and its time has not run out (a box can hold it beyond that).
    bool Running() const { return pausing && clock_.elapsed() < qint64(lengths.back()); }

    std::vector<std::uint32_t> lengths;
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

}  // namespace

Q_DECLARE_METATYPE(Answer)

class PauseInputTest : public ShownMainFormTest {
    Q_OBJECT

private:
    void ClickMainWindow(QWidget* control) {
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(form_, control->rect().center()));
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
