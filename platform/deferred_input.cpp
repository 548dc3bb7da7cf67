#include "platform/deferred_input.h"

#include <QtGui/qtestsupport_gui.h>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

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
// event of that device, so a held pointer event is kept as its values and made anew only when
// it is handled: a click held behind another one is still released where it was made.

Replay ReplayMouse(const QMouseEvent& mouse) {
    return [type = mouse.type(), position = mouse.position(), scenePosition = mouse.scenePosition(),
            globalPosition = mouse.globalPosition(), button = mouse.button(),
            buttons = mouse.buttons(), modifiers = mouse.modifiers(),
            device = mouse.pointingDevice(), timestamp = mouse.timestamp()](QObject* receiver) {
        QMouseEvent remade(type, position, scenePosition, globalPosition, button, buttons,
                           modifiers, device);
        remade.setTimestamp(timestamp);
        SendNew(receiver, remade);
    };
}

Replay ReplayWheel(const QWheelEvent& wheel) {
    return [position = wheel.position(), globalPosition = wheel.globalPosition(),
            pixelDelta = wheel.pixelDelta(), angleDelta = wheel.angleDelta(),
            buttons = wheel.buttons(), modifiers = wheel.modifiers(), phase = wheel.phase(),
            inverted = wheel.inverted(), source = wheel.source(), device = wheel.pointingDevice(),
            timestamp = wheel.timestamp()](QObject* receiver) {
        QWheelEvent remade(position, globalPosition, pixelDelta, angleDelta, buttons, modifiers,
                           phase, inverted, source, device);
        remade.setTimestamp(timestamp);
        SendNew(receiver, remade);
    };
}

Replay ReplayEnter(const QEnterEvent& enter) {
    return [position = enter.position(), scenePosition = enter.scenePosition(),
            globalPosition = enter.globalPosition(),
            device = enter.pointingDevice()](QObject* receiver) {
        QEnterEvent remade(position, scenePosition, globalPosition, device);
        SendNew(receiver, remade);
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
// made of it (the held one was taken, so Qt made none then).
Replay ReplayTablet(const QTabletEvent& tablet) {
    return [type = tablet.type(), device = tablet.pointingDevice(), position = tablet.position(),
            globalPosition = tablet.globalPosition(), pressure = tablet.pressure(),
            // The event is made of these in single precision.
            xTilt = static_cast<float>(tablet.xTilt()), yTilt = static_cast<float>(tablet.yTilt()),
            tangentialPressure = static_cast<float>(tablet.tangentialPressure()),
            rotation = tablet.rotation(), z = static_cast<float>(tablet.z()),
            modifiers = tablet.modifiers(), button = tablet.button(), buttons = tablet.buttons(),
            timestamp = tablet.timestamp()](QObject* receiver) {
        QTabletEvent remade(type, device, position, globalPosition, pressure, xTilt, yTilt,
                            tangentialPressure, rotation, z, modifiers, button, buttons);
        remade.setTimestamp(timestamp);
        remade.setAccepted(false);
        SendNew(receiver, remade);
        if (remade.isAccepted() ||
            !QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTabletEvents)) {
            return;
        }
        QMouseEvent mouse(MouseTypeOf(type), position, position, globalPosition, button, buttons,
                          modifiers, device);
        mouse.setTimestamp(timestamp);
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

Replay ReplayCopy(const QEvent& event) {
    std::shared_ptr<QEvent> copy(event.clone());
    return [copy](QObject* receiver) {
        const std::unique_ptr<QEvent> remade(copy->clone());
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
        default:
            return ReplayCopy(event);
    }
}

}  // namespace

DeferredInput::DeferredInput() {
    QCoreApplication::instance()->installEventFilter(this);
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
    held_.emplace_back(receiver, Replaying(*event));
    // Taken: Qt makes no mouse events of a held touch or pen now; the replay does.
    event->accept();
    return true;
}

}  // namespace platform
