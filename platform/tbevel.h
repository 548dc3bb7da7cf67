#pragma once

#include <QWidget>

namespace platform {

// An etched line: the shadow colour along the top edge and the highlight colour just below,
// across the whole width.
class TBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Shape shape READ shape WRITE setShape)

public:
    enum Shape { bsTopLine };
    Q_ENUM(Shape)

    explicit TBevel(QWidget* parent = nullptr);

    Shape shape() const { return shape_; }
    void setShape(Shape shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_ = bsTopLine;
};

}  // namespace platform
