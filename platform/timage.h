#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// Shows its picture unscaled at its top-left corner.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString pictureName READ pictureName WRITE setPictureName)

public:
    explicit TImage(QWidget* parent = nullptr);

    // The name of the program's picture that the image shows, as the form description gives it.
    QString pictureName() const { return pictureName_; }
    void setPictureName(const QString& name);

    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }

    // Paints the picture now if the image is on screen; otherwise the next paint shows it.
    void Repaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureName_;
    QImage picture_;
};

}  // namespace platform
