#pragma once

#include <QPointer>

class QEvent;
class QWidget;
class QWindow;

namespace platform {

// Follows where the focus would be after input that is held back, as Qt would move it once the
// input is handled: Tab and Shift+Tab (and the arrows on a push button, which Qt's buttons take
// as Tab and Shift+Tab) to the next or previous tab stop, a mouse press to the control under
// the pointer that takes the focus by a click. Keys that move the focus inside a control of its
// own (the order choice's arrows) leave it where it is, since Tab and Shift+Tab lead from there
// to the same controls.
class FocusForecast {
public:
    // Takes one held event at `window` into account.
    void Follow(const QWindow* window, const QEvent& event);

    // The control that would have the focus in `window` once the input followed so far has been
    // handled: the window's focus control until an event moves it.
    QWidget* FocusIn(const QWindow* window) const;

private:
    QPointer<const QWindow> window_;
    QPointer<QWidget> focus_;
};

}  // namespace platform
