#include "platform/deferred_input.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatforminputcontext.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qtestsupport_gui.h>
#include <QAbstractSlider>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "platform/tbutton.h"

namespace platform {

namespace {

bool IsUserInput(const QObject* receiver, const QEvent& event) {
    switch (event.type()) {
        case QEvent::InputMethod:
            // Input methods commit straight to the focused control.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::Enter:
        case QEvent::Leave:
            // Input arrives at a window, which hands it to its controls.
            return receiver->isWindowType();
        default:
            return false;
    }
}

// A modal window, or a window opened from one (its menus), takes its input during a pause.
bool TakesInputAtOnce(const QObject* receiver) {
    const QWindow* window = qobject_cast<const QWindow*>(receiver);
    if (window == nullptr && receiver->isWidgetType()) {
        window = static_cast<const QWidget*>(receiver)->window()->windowHandle();
    }
    for (; window != nullptr; window = window->transientParent()) {
        if (window->isModal()) {
            return true;
        }
    }
    return false;
}

using Replay = std::function<void(QObject* receiver)>;

void SendNew(QObject* receiver, QEvent& event) {
    QCoreApplication::sendEvent(receiver, &event);
}

// A pointer event shares its points with its device, which moves them on with every later
// event of that device, so a held pointer event is kept as a copy and as its points' values:
// when it is handled, the copy is given points made anew of those values. A click held behind
// another one is thus still released where it was made. The copy keeps every mark the window
// system put on the event: that the system made it, without which Qt hands a wheel notch to
// the control under the pointer alone and not on to the window that scrolls; and that a press
// begins a double-click, whose press Qt then hands no control (the double-click stands for
// it), so that a double-click stays two clicks.
template <class Event>
std::shared_ptr<Event> Copy(const Event& event) {
    return std::shared_ptr<Event>(event.clone());
}

template <class Event>
bool SendAsMade(QObject* receiver, const Event& made, const Event& withPoints) {
    struct Remade : Event {
        Remade(const Event& made, const Event& withPoints) : Event(made) {
            this->m_points = withPoints.points();
        }
    } remade(made, withPoints);
    // Unlike sendEvent(), notify() leaves the event marked as the window system's.
    QCoreApplication::instance()->notify(receiver, &remade);
    return remade.isAccepted();
}

Replay ReplayMouse(const QMouseEvent& mouse) {
    return [made = Copy(mouse), position = mouse.position(), scenePosition = mouse.scenePosition(),
            globalPosition = mouse.globalPosition()](QObject* receiver) {
        QMouseEvent withPoints(made->type(), position, scenePosition, globalPosition,
                               made->button(), made->buttons(), made->modifiers(), made->source(),
                               made->pointingDevice());
        withPoints.setTimestamp(made->timestamp());
        SendAsMade(receiver, *made, withPoints);
    };
}

Replay ReplayWheel(const QWheelEvent& wheel) {
    return [made = Copy(wheel), position = wheel.position(),
            globalPosition = wheel.globalPosition()](QObject* receiver) {
        QWheelEvent withPoints(position, globalPosition, made->pixelDelta(), made->angleDelta(),
                               made->buttons(), made->modifiers(), made->phase(), made->inverted(),
                               made->source(), made->pointingDevice());
        withPoints.setTimestamp(made->timestamp());
        SendAsMade(receiver, *made, withPoints);
    };
}

Replay ReplayEnter(const QEnterEvent& enter) {
    return [made = Copy(enter), position = enter.position(), scenePosition = enter.scenePosition(),
            globalPosition = enter.globalPosition()](QObject* receiver) {
        const QEnterEvent withPoints(position, scenePosition, globalPosition,
                                     made->pointingDevice());
        SendAsMade(receiver, *made, withPoints);
    };
}

#if QT_CONFIG(tabletevent)
QEvent::Type MouseTypeOf(QEvent::Type tabletType) {
    switch (tabletType) {
        case QEvent::TabletPress:
            return QEvent::MouseButtonPress;
        case QEvent::TabletRelease:
            return QEvent::MouseButtonRelease;
        default:
            return QEvent::MouseMove;
    }
}

// As Qt does for a live pen: a tablet event that no control takes goes on as the mouse event
// Qt makes of it (the held one was taken, so Qt made none then).
Replay ReplayTablet(const QTabletEvent& tablet) {
    const std::shared_ptr<QTabletEvent> made = Copy(tablet);
    // Qt hands a pen's event over as not yet taken.
    made->setAccepted(false);
    return [made, position = tablet.position(), globalPosition = tablet.globalPosition(),
            pressure = tablet.pressure(), rotation = tablet.rotation()](QObject* receiver) {
        // The event is made of these in single precision.
        QTabletEvent withPoints(
            made->type(), made->pointingDevice(), position, globalPosition, pressure,
            static_cast<float>(made->xTilt()), static_cast<float>(made->yTilt()),
            static_cast<float>(made->tangentialPressure()), rotation, static_cast<float>(made->z()),
            made->modifiers(), made->button(), made->buttons());
        withPoints.setTimestamp(made->timestamp());
        if (SendAsMade(receiver, *made, withPoints) ||
            !QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTabletEvents)) {
            return;
        }
        QMouseEvent mouse(MouseTypeOf(made->type()), position, position, globalPosition,
                          made->button(), made->buttons(), made->modifiers(),
                          Qt::MouseEventSynthesizedByQt, made->pointingDevice());
        mouse.setTimestamp(made->timestamp());
        SendNew(receiver, mouse);
    };
}
#endif

// Qt keeps a finger's target control and its grab on the device's own points, which only its
// window-system path moves on; a touch event sent to the window with new points would lose
// every point after the first. So a held touch goes that path again, as its points' values:
// Qt then finds the control under the finger, and makes the mouse events of a finger that no
// control takes, as it does for a live one.
Replay ReplayTouch(const QTouchEvent& touch) {
    QList<QEventPoint> points;
    for (const QEventPoint& point : touch.points()) {
        points.append(
            QEventPoint(point.id(), point.state(), point.scenePosition(), point.globalPosition()));
    }
    return [device = touch.pointingDevice(), points = std::move(points),
            modifiers = touch.modifiers()](QObject* receiver) {
        qt_handleTouchEventv2(static_cast<QWindow*>(receiver), device, points, modifiers);
    };
}

// Keys, input methods and the rest carry no points. A key made anew this way is no longer the
// window system's, so Qt first offers it to the shortcuts, as it did for the key as it was made
// until the pause held that offer back.
Replay ReplayCopy(const QEvent& event) {
    std::shared_ptr<QEvent> copy(event.clone());
    return [copy](QObject* receiver) {
        const std::unique_ptr<QEvent> remade(copy->clone());
        SendNew(receiver, *remade);
    };
}

// Whether the control with the focus takes an input method's text.
bool FocusTakesInputMethod() {
    QObject* focus = QGuiApplication::focusObject();
    if (focus == nullptr) {
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

QPlatformInputContext* InputContext() {
    const QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration == nullptr ? nullptr : integration->inputContext();
}

// The window system offers a key to the input method (ibus, compose) before any control has
// it, but only while the focus is on a control that takes its text. A key held while the focus
// was elsewhere (on the button that started the run, say) has passed it by, though the input
// before it may give a field the focus: such a key is offered to the input method when it is
// handled, which composes it or hands it back, so that the field gets what it would have got
// outside a pause.
Replay ReplayKey(const QKeyEvent& key) {
    std::shared_ptr<QEvent> copy(key.clone());
    const bool offered = FocusTakesInputMethod();
    return [copy, offered](QObject* receiver) {
        const std::unique_ptr<QEvent> remade(copy->clone());
        QPlatformInputContext* inputMethod = InputContext();
        if (!offered && inputMethod != nullptr && FocusTakesInputMethod() &&
            inputMethod->filterEvent(remade.get())) {
            return;
        }
        SendNew(receiver, *remade);
    };
}

Replay Replaying(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return ReplayMouse(static_cast<const QMouseEvent&>(event));
        case QEvent::Wheel:
            return ReplayWheel(static_cast<const QWheelEvent&>(event));
        case QEvent::Enter:
            return ReplayEnter(static_cast<const QEnterEvent&>(event));
#if QT_CONFIG(tabletevent)
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return ReplayTablet(static_cast<const QTabletEvent&>(event));
#endif
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return ReplayTouch(static_cast<const QTouchEvent&>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return ReplayKey(static_cast<const QKeyEvent&>(event));
        default:
            return ReplayCopy(event);
    }
}

// How an event moves what clicks a button, as Qt's buttons take it: it puts down what presses
// a button (the left mouse button, a finger or a pen's tip over it; Space or Select while it
// has the focus), lifts that again, which clicks the button it was put down on if it is still
// over it or focused, or clicks the focused button at once (Enter).
enum class Stroke { None, Down, Up, Click };

Stroke PointerStroke(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TabletPress:
            return static_cast<const QSinglePointEvent&>(event).button() == Qt::LeftButton
                       ? Stroke::Down
                       : Stroke::None;
        case QEvent::MouseButtonRelease:
        case QEvent::TabletRelease:
            return static_cast<const QSinglePointEvent&>(event).button() == Qt::LeftButton
                       ? Stroke::Up
                       : Stroke::None;
        case QEvent::TouchBegin:
            // A tap is one finger; Qt makes a click of it for a button.
            return static_cast<const QTouchEvent&>(event).pointCount() == 1 ? Stroke::Down
                                                                            : Stroke::None;
        case QEvent::TouchEnd:
            return Stroke::Up;
        default:
            return Stroke::None;
    }
}

Stroke KeyStroke(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) {
        return Stroke::None;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool pressed = event.type() == QEvent::KeyPress;
    if (pressed && TButton::ClicksAtOnce(key)) {
        return Stroke::Click;
    }
    if (key.isAutoRepeat() || (key.key() != Qt::Key_Space && key.key() != Qt::Key_Select)) {
        return Stroke::None;
    }
    return pressed ? Stroke::Down : Stroke::Up;
}

TButton* EndingButton(QObject* control) {
    auto* button = qobject_cast<TButton*>(control);
    return button != nullptr && button->endsPause() && button->isEnabled() ? button : nullptr;
}

TButton* EndingButtonAt(const QObject* window, QPointF position) {
    const QWidget* widget = QWidget::find(static_cast<const QWindow*>(window)->winId());
    return widget == nullptr ? nullptr : EndingButton(widget->childAt(position.toPoint()));
}

// Whether the stroke on `button` (the ending button under the point or focused, if any) clicks
// it, with `downOn` the ending button that the strokes before put down. A button that is down
// already was put down before the pause.
bool Clicks(Stroke stroke, TButton* button, QPointer<TButton>& downOn) {
    switch (stroke) {
        case Stroke::Down:
            downOn = button;
            return false;
        case Stroke::Up: {
            const bool clicks = button != nullptr && (button == downOn || button->isDown());
            downOn = nullptr;
            return clicks;
        }
        case Stroke::Click:
            return button != nullptr;
        case Stroke::None:
            return false;
    }
    return false;
}

}  // namespace

DeferredInput::DeferredInput() {
    QCoreApplication::instance()->installEventFilter(this);
    HoldSliderRepeats();
}

void DeferredInput::HoldSliderRepeats() {
    // A scroll bar's arrow or trough held down repeats its step on a timer until it is let go,
    // and that release waits with the rest of the input: meanwhile each repeat is undone, so
    // that a press lasting into a pause steps as a click does, not for the whole pause.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* slider = qobject_cast<QAbstractSlider*>(widget);
        if (slider != nullptr && !TakesInputAtOnce(slider)) {
            connect(slider, &QAbstractSlider::actionTriggered, this,
                    [slider] { slider->setSliderPosition(slider->value()); });
        }
    }
}

DeferredInput::~DeferredInput() {
    QCoreApplication::instance()->removeEventFilter(this);
    // Each event is made and handled in its turn among everything else that is queued; one
    // whose receiver has gone is dropped.
    for (auto& [receiver, replay] : held_) {
        if (receiver.isNull()) {
            continue;
        }
        QObject* target = receiver.data();
        QMetaObject::invokeMethod(
            target, [target, replay = std::move(replay)] { replay(target); }, Qt::QueuedConnection);
    }
}

bool DeferredInput::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsUserInput(receiver, *event) || TakesInputAtOnce(receiver)) {
        return false;
    }
    WatchForEndingClick(receiver, *event);
    held_.emplace_back(receiver, Replaying(*event));
    // Taken: Qt makes no mouse events of a held touch or pen now; the replay does.
    event->accept();
    return true;
}

void DeferredInput::WatchForEndingClick(const QObject* window, const QEvent& event) {
    if (!window->isWindowType()) {
        return;
    }
    if (const Stroke stroke = PointerStroke(event); stroke != Stroke::None) {
        const QPointF at = static_cast<const QPointerEvent&>(event).points().first().position();
        endAsked_ = Clicks(stroke, EndingButtonAt(window, at), pointerDownOn_) || endAsked_;
    } else if (const Stroke key = KeyStroke(event); key != Stroke::None) {
        // The key goes to the control that the held input before it gave the focus.
        TButton* focused = EndingButton(focus_.FocusIn(static_cast<const QWindow*>(window)));
        endAsked_ = Clicks(key, focused, keyDownOn_) || endAsked_;
    }
    focus_.Follow(static_cast<const QWindow*>(window), event);
}

}  // namespace platform
