#include "platform/timage.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "platform/compiled_pictures.h"
#include "platform/timagelist.h"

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
    drawnFrom_ = nullptr;
    update();
}

void TImage::DrawnFrom(const TImageList* list, int index) {
    drawnFrom_ = list;
    drawnIndex_ = index;
}

void TImage::Repaint() {
    if (isVisible()) {
        repaint();
    }
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.width() < width() || picture_.height() < height()) {
        painter.fillRect(rect(), palette().window());
    }
    const qreal ratio = devicePixelRatioF();
    const QImage shown = ratio > 1 && drawnFrom_ != nullptr
                             ? drawnFrom_->Rendition(drawnIndex_, ratio, picture_)
                             : picture_;
    // An opaque copy blits directly; an indexed picture would go through the general blend.
    painter.drawImage(QPoint(0, 0), shown.format() == QImage::Format_Indexed8
                                        ? shown.convertToFormat(QImage::Format_RGB32)
                                        : shown);
}

}  // namespace platform
