#include "platform/tbutton.h"

#include <QKeyEvent>

#include "platform/guard.h"

namespace platform {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Outside dialogs too, Enter presses the focused button only.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Guard([this] { emit OnClick(this); }); });
}

bool TButton::ClicksAtOnce(const QKeyEvent& press) {
    // Return and the keypad's Enter are one key on Windows.
    const bool enter = press.key() == Qt::Key_Return || press.key() == Qt::Key_Enter;
    return enter && (press.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void TButton::keyPressEvent(QKeyEvent* event) {
    if (ClicksAtOnce(*event)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace platform
