#pragma once

#include <QPushButton>

class QKeyEvent;

namespace platform {

// A push button. None is a default or cancel button: Enter (the main one or the keypad's) and
// Space press the focused one.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    // Whether a click on the button made during a pause (platform::Sleep) ends that pause at
    // once: by the mouse, a finger or a pen, or by Space or Enter while it has the focus. The
    // click itself is handled after the pause, in its turn among the input made meanwhile.
    bool endsPause() const { return endsPause_; }
    void setEndsPause(bool ends) { endsPause_ = ends; }

    // Whether the key clicks the focused button as it is pressed: Enter, the main one or the
    // keypad's, with no modifier.
    static bool ClicksAtOnce(const QKeyEvent& press);

signals:
    void OnClick(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool endsPause_ = false;
};

}  // namespace platform
