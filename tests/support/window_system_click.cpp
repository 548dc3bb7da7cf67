/*
 * Maps the control's centre into its top-level window and clicks there through QTest.
 */
#include "support/window_system_click.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void ClickAsTheWindowSystemDoes(QWidget* control) {
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(window, control->rect().center()));
}
