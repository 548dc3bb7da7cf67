#pragma once

#include <QProxyStyle>

namespace platform {

// The plain, unthemed look the forms were made for. A radio button takes a click anywhere in
// its row, not only on its circle and text, and reports that row to screen readers as its
// extent.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT

public:
    ClassicStyle();

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
};

}  // namespace platform
