#pragma once

#include <QGroupBox>

namespace platform {

// A frame with its caption drawn into the top edge; it takes no focus of its own.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
};

}  // namespace platform
