#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <map>
#include <vector>

namespace platform {

class TImage;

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

    // The same for an image control's picture; the control then shows the image sharp on a
    // screen of more device pixels per pixel, as Rendition draws it for that screen.
    bool GetBitmap(int index, TImage& image) const;

    // Image index as GetBitmap would draw it into bitmap, for a screen of `ratio` device pixels
    // per pixel: the cell size times ratio in device pixels, with that device pixel ratio. It
    // is drawn from one of the pictures at two and three times the size that the program
    // carries beside each of its pictures, read the first time a screen needs it: one that
    // divides exactly onto the device size where there is one (1.5: the threefold, halved),
    // else the smallest that is larger, smoothly scaled down (scaled up only above three
    // times, or for an image added as pixels).
    QImage Rendition(int index, qreal ratio, const QImage& bitmap) const;

private:
    struct Image {
        QImage pixels;  // indexed, or else RGB32
        // The last drawing in a bitmap's format and palette, kept because the strip draws
        // into the same palette every time.
        mutable QImage matched;
        // The program's picture the image was read from; empty for one added as pixels.
        QString name;
        mutable std::map<int, QImage> larger;  // that picture at larger scales, once read
        mutable QImage rendition;              // the last drawing for a denser screen
    };

    const QImage& MatchedTo(const Image& image, const QImage& bitmap) const;
    const QImage& PictureFor(const Image& image, QSize deviceSize) const;

    QStringList imageNames_;
    std::vector<Image> images_;
};

}  // namespace platform
