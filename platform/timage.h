#pragma once

#include <QImage>
#include <QWidget>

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

    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }

    // Paints the picture now if the image is on screen; otherwise the next paint shows it.
    void Repaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureFile_;
    QImage picture_;
};

}  // namespace platform
