/*
 * Keeps a label sized to its caption, refitting after every change made through setText and after
 * every font change.
 */
#include "platform/tlabel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>

namespace platform {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void TLabel::setText(const QString& text) {
    QLabel::setText(text);
    FitToText();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToText();
    }
}

void TLabel::FitToText() {
    // The same measure TForm::Loaded gives labels: the caption's advance width, and the font's
    // pixel size as height.
    resize(QFontMetrics(font()).horizontalAdvance(text()), QFontInfo(font()).pixelSize());
}

}  // namespace platform
