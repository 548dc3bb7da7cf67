/*
 * Wraps Qt's Windows style and changes two answers, a radio button's click area and a group box's
 * title colour. Every other query passes to the wrapped style.
 */
#include "platform/classic_style.h"

#include <QStyleFactory>
#include <QStyleOption>

namespace platform {

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QRect ClassicStyle::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
    if (element == SE_RadioButtonClickRect) {
        // Returning the option's full rectangle makes the whole control area take clicks.
        return option->rect;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    // Qt's common style takes the colour of text on a field's background.
    if (hint == SH_GroupBox_TextLabelColor && option != nullptr) {
        // The title takes the palette's window text colour, packed as an ARGB integer.
        return static_cast<int>(option->palette.color(QPalette::WindowText).rgba());
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace platform
