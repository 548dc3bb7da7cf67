#include "platform/tbitmap.h"

namespace platform {

bool TBitmap::LoadFromFile(const QString& fileName) {
    QImage loaded(fileName);
    if (loaded.isNull()) {
        return false;
    }
    image_ = std::move(loaded);
    return true;
}

void TBitmap::SetSize(int width, int height) {
    if (image_.width() == width && image_.height() == height) {
        return;
    }
    if (image_.isNull()) {
        image_ = QImage(width, height, QImage::Format_RGB32);
        image_.fill(Qt::white);
        return;
    }
    // copy() keeps the format and palette and fills what it adds with zero.
    image_ = image_.copy(0, 0, width, height);
}

}  // namespace platform
