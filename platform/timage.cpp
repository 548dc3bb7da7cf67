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
    painter.drawImage(QPoint(0, 0), image);
}

}  // namespace platform
