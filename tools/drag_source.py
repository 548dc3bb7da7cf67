#!/usr/bin/python3
"""A small window that offers one text by drag and drop, for dropping it on the program.

    tools/drag_source.py TEXT [X Y]

Shows TEXT in a 160x60 window at X,Y of the screen (default 700,100). A press of the left mouse
button on it starts a drag of TEXT as plain text at once, with no threshold to cross, so that
xdotool can drive the whole drag: mousedown on this window, mousemove onto the target, mouseup.
Prints "drag started at T" and "drag finished at T: ACTION" (the action the target accepted,
or IgnoreAction), T in milliseconds of the Unix clock. Used by tools/drop-check.sh; needs python3-pyqt6.
"""

import sys
import time

from PyQt6.QtCore import QMimeData, Qt
from PyQt6.QtGui import QDrag
from PyQt6.QtWidgets import QApplication, QLabel


def now():
    return time.time_ns() // 1_000_000


class DragSource(QLabel):
    def __init__(self, text):
        super().__init__(text)
        self.setAlignment(Qt.AlignmentFlag.AlignCenter)
        self.setWindowTitle("drag source")
        self.setStyleSheet("font-size: 20px; background: #ffffe0; border: 2px solid #808080;")

    def mousePressEvent(self, event):
        if event.button() != Qt.MouseButton.LeftButton:
            return
        data = QMimeData()
        data.setText(self.text())
        drag = QDrag(self)
        drag.setMimeData(data)
        print(f"drag started at {now()}", flush=True)
        action = drag.exec(Qt.DropAction.CopyAction)
        print(f"drag finished at {now()}: {action.name}", flush=True)


def main():
    if len(sys.argv) not in (2, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    app = QApplication(sys.argv[:1])
    source = DragSource(sys.argv[1])
    x, y = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) == 4 else (700, 100)
    source.setGeometry(x, y, 160, 60)
    source.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
