/*
 * Moves the real cursor to the control's centre on screen and queues a left press and release
 * there.
 */
#include <qt_windows.h>

#include <QWidget>

#include "support/window_system_click.h"

void ClickAsTheWindowSystemDoes(QWidget* control) {
    QWidget* window = control->window();
    // The window's client coordinates are device pixels.
    const QPointF centre =
        QPointF(control->mapTo(window, control->rect().center())) * window->devicePixelRatioF();
    // Fractional device pixels are cut towards zero.
    POINT onScreen{static_cast<LONG>(centre.x()), static_cast<LONG>(centre.y())};
    ClientToScreen(reinterpret_cast<HWND>(window->winId()), &onScreen);
    SetCursorPos(onScreen.x, onScreen.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // The inputs carry no position of their own, so they land where the cursor was just set.
    SendInput(2, click, sizeof(INPUT));
}
