#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace platform {

// A list of equally sized, opaque images, part of the form description but never shown.
class TImageList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList imageFiles READ imageFiles WRITE setImageFiles)

public:
    explicit TImageList(QWidget* parent = nullptr);

    QStringList imageFiles() const { return imageFiles_; }
    void setImageFiles(const QStringList& fileNames);

    int Count() const { return static_cast<int>(images_.size()); }

    // Draws image index over the whole bitmap at its top-left corner, its colours matched to
    // the bitmap's palette where it has one; the bitmap takes the list's cell size, the
    // control's stored size. An index outside the list draws nothing and gives false.
    bool GetBitmap(int index, QImage& bitmap) const;

private:
    struct Image {
        QImage pixels;  // grey, or else RGB32
        // The last drawing in a bitmap's format and palette, kept because the strip draws
        // into the same palette every time.
        mutable QImage matched;
    };

    const QImage& MatchedTo(const Image& image, const QImage& bitmap) const;

    QStringList imageFiles_;
    std::vector<Image> images_;
};

}  // namespace platform
