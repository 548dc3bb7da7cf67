#pragma once

#include <QProxyStyle>

namespace platform {

// The plain, unthemed look the forms were made for. A radio button takes a click anywhere in
// its row, not only on its circle and text, and reports that row to screen readers as its
// extent. A group box writes its caption in the window's text colour, as the labels beside it.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT

public:
    ClassicStyle();

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

}  // namespace platform
