#include "platform/deferred_input.h"

#include <QCoreApplication>
#include <QEvent>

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

}  // namespace

DeferredInput::DeferredInput() {
    QCoreApplication::instance()->installEventFilter(this);
}

DeferredInput::~DeferredInput() {
    QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [receiver, event] : held_) {
        if (!receiver.isNull()) {
            QCoreApplication::postEvent(receiver, event.release());
        }
    }
}

bool DeferredInput::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsUserInput(receiver, *event)) {
        return false;
    }
    held_.emplace_back(receiver, event->clone());
    return true;
}

}  // namespace platform
