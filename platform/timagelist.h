#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace platform {

class TBitmap;

// A list of equally sized images, each with a mask that marks its pure-white pixels as
// transparent. It is part of the form description but never shown.
class TImageList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList imageFiles READ imageFiles WRITE setImageFiles)
    Q_PROPERTY(QColor bkColor READ bkColor WRITE setBkColor)

public:
    explicit TImageList(QWidget* parent = nullptr);

    // The cell size is the control's stored size.
    int CellWidth() const { return width(); }
    int CellHeight() const { return height(); }

    QStringList imageFiles() const { return imageFiles_; }
    void setImageFiles(const QStringList& fileNames);

    QColor bkColor() const { return bkColor_; }
    void setBkColor(const QColor& color) { bkColor_ = color; }

    int Count() const { return static_cast<int>(images_.size()); }

    // Draws image index over the whole bitmap at its top-left corner, transparent pixels in the
    // background colour, colours matched to the bitmap's palette where it has one. An index
    // outside the list draws nothing and gives false.
    bool GetBitmap(int index, TBitmap& bitmap) const;

private:
    struct MaskedImage {
        QImage pixels;  // ARGB32, one cell
        std::vector<bool> transparent;
        // The last drawing of the image in a target's format and palette, kept for reuse.
        QImage rendered;
        QColor renderedOn;
    };

    // The whole cell as it is drawn into the target: its format, its palette, the background.
    QImage Render(const MaskedImage& source, const QImage& target) const;

    static MaskedImage Masked(const QImage& cell);

    QStringList imageFiles_;
    QColor bkColor_ = Qt::white;
    mutable std::vector<MaskedImage> images_;
};

}  // namespace platform
