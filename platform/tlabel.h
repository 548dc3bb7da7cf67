#pragma once

#include <QLabel>

namespace platform {

// A left-aligned caption that sizes itself to its text: as wide as the text and as high as the
// font's character height.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that every caption change refits the size.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
};

}  // namespace platform
