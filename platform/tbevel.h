#pragma once

#include <QWidget>

namespace platform {

// An etched line along the top edge: the shadow colour, and the highlight colour just below,
// each across the whole width. (A sunken QFrame line stops its highlight a pixel short.)
class TBevel : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
