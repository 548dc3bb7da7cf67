#include "platform/timage.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "platform/compiled_pictures.h"

namespace platform {

namespace {

// A screen reader meets an image as a picture with a name, not as a filler to pass over.
QAccessibleInterface* AccessibleImage(const QString&, QObject* object) {
    auto* image = qobject_cast<TImage*>(object);
    return image != nullptr ? new QAccessibleWidget(image, QAccessible::Graphic) : nullptr;
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    static const bool accessibleAsImage = (QAccessible::installFactory(&AccessibleImage), true);
    Q_UNUSED(accessibleAsImage)
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::setPictureName(const QString& name) {
    pictureName_ = name;
    picture_ = ReadPicture(name);
    update();
}

void TImage::Repaint() {
    if (isVisible()) {
        repaint();
    }
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.width() < width() || picture_.height() < height()) {
        painter.fillRect(rect(), palette().button());
    }
    // An opaque copy blits directly; an indexed picture would go through the general blend.
    painter.drawImage(QPoint(0, 0), picture_.format() == QImage::Format_Indexed8
                                        ? picture_.convertToFormat(QImage::Format_RGB32)
                                        : picture_);
}

}  // namespace platform
