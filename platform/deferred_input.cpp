#include "platform/deferred_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>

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

// What makes the event again later. A pointer event shares its point with the device, which
// moves it on with every later event of that device, so a mouse or wheel event is kept as its
// values and made anew only when it is handled: a click held behind another one is still
// released where it was made. Other events are copied now.
std::function<std::unique_ptr<QEvent>()> Remaking(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto& mouse = static_cast<const QMouseEvent&>(event);
            return [type = mouse.type(), position = mouse.position(),
                    scenePosition = mouse.scenePosition(), globalPosition = mouse.globalPosition(),
                    button = mouse.button(), buttons = mouse.buttons(),
                    modifiers = mouse.modifiers(), device = mouse.pointingDevice(),
                    timestamp = mouse.timestamp()]() -> std::unique_ptr<QEvent> {
                auto remade =
                    std::make_unique<QMouseEvent>(type, position, scenePosition, globalPosition,
                                                  button, buttons, modifiers, device);
                remade->setTimestamp(timestamp);
                return remade;
            };
        }
        case QEvent::Wheel: {
            const auto& wheel = static_cast<const QWheelEvent&>(event);
            return [position = wheel.position(), globalPosition = wheel.globalPosition(),
                    pixelDelta = wheel.pixelDelta(), angleDelta = wheel.angleDelta(),
                    buttons = wheel.buttons(), modifiers = wheel.modifiers(), phase = wheel.phase(),
                    inverted = wheel.inverted(), source = wheel.source(),
                    device = wheel.pointingDevice(),
                    timestamp = wheel.timestamp()]() -> std::unique_ptr<QEvent> {
                auto remade = std::make_unique<QWheelEvent>(position, globalPosition, pixelDelta,
                                                            angleDelta, buttons, modifiers, phase,
                                                            inverted, source, device);
                remade->setTimestamp(timestamp);
                return remade;
            };
        }
        default: {
            std::shared_ptr<QEvent> copy(event.clone());
            return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
        }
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
    for (auto& [receiver, remake] : held_) {
        if (receiver.isNull()) {
            continue;
        }
        QObject* target = receiver.data();
        QMetaObject::invokeMethod(
            target,
            [target, remake = std::move(remake)] {
                const std::unique_ptr<QEvent> event = remake();
                QCoreApplication::sendEvent(target, event.get());
            },
            Qt::QueuedConnection);
    }
}

bool DeferredInput::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsUserInput(receiver, *event)) {
        return false;
    }
    held_.emplace_back(receiver, Remaking(*event));
    return true;
}

}  // namespace platform
