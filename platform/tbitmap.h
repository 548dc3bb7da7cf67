#pragma once

#include <QImage>
#include <QString>

namespace platform {

// A picture held as an image; the ones the program uses are 48 x 48 with a 16-grey palette,
// which drawing keeps.
class TBitmap {
public:
    TBitmap() = default;

    // Loads a picture file, keeping its pixel format and palette. False when it cannot be read.
    bool LoadFromFile(const QString& fileName);

    // Changes the size only where it differs, so pixel format and palette stay.
    void SetSize(int width, int height);

    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }

private:
    QImage image_;
};

}  // namespace platform
