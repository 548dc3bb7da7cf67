#include "platform/tbutton.h"

#include <QKeyEvent>

#include "platform/guard.h"

namespace platform {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Outside dialogs too, Enter presses the focused button only.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Guard([this] { emit OnClick(this); }); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Return and the keypad's Enter are one key on Windows: either presses the focused button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace platform
