/*
 * Paints two full-width lines: the palette's dark colour on row zero and its light colour on row
 * one.
 */
#include "platform/tbevel.h"

#include <QPainter>

namespace platform {

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

}  // namespace platform
