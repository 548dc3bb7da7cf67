#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#ifndef Q_OS_WIN
#include <QMessageBox>
#include <QPointer>
#endif

class QWindow;

// The program's modal message box while one is up, as the user meets it: Qt's box, or on
// Windows the system's own. The test reads it and answers it with input as the window system
// delivers it.
class OpenMessageBox {
public:
    // The box that is up now, if any.
    static std::optional<OpenMessageBox> Find();

    bool IsOpen() const;
    QString Title() const;
    QString Text() const;
    bool HasStopIcon() const;
    int ButtonCount() const;
    // The window the box belongs to, or null for a box that stands alone.
    QWindow* Owner() const;
    // Whether the program's other windows take no input while the box is up.
    bool BlocksOtherWindows() const;

    // A key pressed and released on the box: Return, Space or Escape.
    void PressKey(Qt::Key key) const;
    // A left click in the middle of the OK button.
    void ClickOk() const;
    // Closes the box from code, as when the test's own input could not.
    void Dismiss() const;

private:
#ifdef Q_OS_WIN
    explicit OpenMessageBox(quintptr window) : window_(window) {}
    quintptr window_;
#else
    explicit OpenMessageBox(QMessageBox* box) : box_(box) {}
    QPointer<QMessageBox> box_;
#endif
};
