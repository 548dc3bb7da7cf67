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
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace platform
