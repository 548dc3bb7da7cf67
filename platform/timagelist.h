#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace platform {

// A list of equally sized, opaque images, part of the form description but never shown.
class TImageList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList imageNames READ imageNames WRITE setImageNames)

public:
    explicit TImageList(QWidget* parent = nullptr);

    // The program's pictures the list holds, in order, as the form description names them.
    QStringList imageNames() const { return imageNames_; }
    void setImageNames(const QStringList& names);

    // Appends an image to the list and returns its index.
    int Add(const QImage& image);

    int Count() const { return static_cast<int>(images_.size()); }

    // Draws image index over the whole bitmap at its top-left corner, its colours matched to
    // the bitmap's palette where it has one; the bitmap takes the list's cell size, the
    // control's stored size. An index outside the list draws nothing and gives false.
    bool GetBitmap(int index, QImage& bitmap) const;

private:
    struct Image {
        QImage pixels;  // indexed, or else RGB32
        // The last drawing in a bitmap's format and palette, kept because the strip draws
        // into the same palette every time.
        mutable QImage matched;
    };

    const QImage& MatchedTo(const Image& image, const QImage& bitmap) const;

    QStringList imageNames_;
    std::vector<Image> images_;
};

}  // namespace platform
