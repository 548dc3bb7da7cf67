#pragma once

#include <Qt>

// The way an arrow key moves through a row of controls: Right and Down forward (1), Left and Up
// back (-1), any other key not at all (0). The order choice's items and the focus that a push
// button's arrows move both follow it.
inline int ArrowDirection(int key) {
    switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        default:
            return 0;
    }
}
