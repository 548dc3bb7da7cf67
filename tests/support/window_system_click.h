#pragma once

class QWidget;

// A left click in the middle of a control, made as the window system makes one: on Windows
// through the system's input queue at the control's place on the screen, so that it reaches
// whatever window is there and enabled; elsewhere through Qt's window-system interface, which
// holds it back from a window a modal one blocks.
void ClickAsTheWindowSystemDoes(QWidget* control);
