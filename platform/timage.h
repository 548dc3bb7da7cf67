#pragma once

#include <QWidget>

#include "platform/tbitmap.h"

namespace platform {

// Shows its picture unscaled at its top-left corner.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString pictureFile READ pictureFile WRITE setPictureFile)

public:
    explicit TImage(QWidget* parent = nullptr);

    // The file the picture was loaded from, as the form description names it.
    QString pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& fileName);

    TBitmap& Picture() { return picture_; }
    const TBitmap& Picture() const { return picture_; }

    // Paints the picture now if the image is on screen; otherwise the next paint shows it.
    void Repaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureFile_;
    TBitmap picture_;
};

}  // namespace platform
