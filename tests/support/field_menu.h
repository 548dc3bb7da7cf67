#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <functional>

// Opens a field's context menu as a right-click in its middle does, runs `whileOpen` on it once
// it shows, and returns when it has closed: the menu is a modal loop, so the test acts on it
// from inside that loop. Returns whether the menu showed.
inline bool UseFieldMenu(QWidget* field, const std::function<void(QMenu& menu)>& whileOpen) {
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, field, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible()) {
            return;
        }
        poll.stop();
        shown = true;
        whileOpen(*menu);
    });
    poll.start(10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, field->rect().center(),
                            field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &click);
    return shown;
}
