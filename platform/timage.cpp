#include "platform/timage.h"

#include <QPainter>

namespace platform {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::setPictureFile(const QString& fileName) {
    pictureFile_ = fileName;
    if (!picture_.LoadFromFile(fileName)) {
        qWarning("Cannot read the picture %s", qUtf8Printable(fileName));
    }
    update();
}

void TImage::Repaint() {
    if (isVisible()) {
        repaint();
    }
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& image = picture_.Image();
    if (image.width() < width() || image.height() < height()) {
        painter.fillRect(rect(), palette().button());
    }
    // An opaque copy blits directly; an indexed picture would go through the general blend.
    painter.drawImage(QPoint(0, 0), image.format() == QImage::Format_Indexed8
                                        ? image.convertToFormat(QImage::Format_RGB32)
                                        : image);
}

}  // namespace platform
