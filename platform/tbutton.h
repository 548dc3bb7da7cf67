#pragma once

#include <QPushButton>

namespace platform {

// A push button. None is a default or cancel button: Enter (the main one or the keypad's) and
// Space press the focused one.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

signals:
    void OnClick(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform
