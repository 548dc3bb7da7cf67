#pragma once

#include <QLineEdit>

namespace platform {

// A single-line text field. Every typed character first reaches OnKeyPress as one byte; a
// handler that sets the byte to 0 discards the character.
class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Color color READ color WRITE setColor)

public:
    // The background: the system's window colour, with its text colour; or the face colour of
    // the window around it, with the window's text colour. Either follows the system's colours
    // as they change.
    enum Color { clWindow, clBtnFace };
    Q_ENUM(Color)

    explicit TEdit(QWidget* parent = nullptr);

    Color color() const { return color_; }
    void setColor(Color color);

signals:
    // Also raised when code sets the text.
    void OnChange(QObject* Sender);
    void OnKeyPress(QObject* Sender, char& Key);

protected:
    void changeEvent(QEvent* event) override;
    // Qt's standard menu, written in the field's font, which is the window's.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Puts the colours of color() into the field's palette, from the palette it inherits.
    void UpdateColours();
    // Gives the key handler the typed byte; false when the handler discarded it.
    bool RaiseKeyPress(char key);

    Color color_ = clWindow;
};

}  // namespace platform
