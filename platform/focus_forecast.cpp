#include "platform/focus_forecast.h"

#include "platform/arrow_direction.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

QWidget* TopLevel(const QWindow* window) {
    return QWidget::find(window->winId());
}

// The control that gets the focus when `widget` is given it: the end of its focus proxies.
QWidget* FocusTaker(QWidget* widget) {
    while (widget->focusProxy() != nullptr) {
        widget = widget->focusProxy();
    }
    return widget;
}

bool Takes(const QWidget& widget, Qt::FocusPolicy policy) {
    return (widget.focusPolicy() & policy) == policy;
}

// The tab stop after (or before) `from` in the window `top`, found as Qt finds it: along the
// focus chain, the first (or last) control that takes the focus by Tab, itself or through its
// focus proxy, that is shown and enabled, and that is not `from`'s own proxy holder.
QWidget* NextTabStop(QWidget* top, QWidget* from, bool forward) {
    QWidget* found = from;
    for (QWidget* test = from->nextInFocusChain(); test != nullptr && test != from;
         test = test->nextInFocusChain()) {
        QWidget* taker = FocusTaker(test);
        const bool hasProxy = taker != test;
        const bool enclosesItsProxy =
            hasProxy && (forward ? taker->isAncestorOf(test) : test->isAncestorOf(taker));
        if (Takes(*taker, Qt::TabFocus) && !enclosesItsProxy && test->window() == top &&
            test->isVisibleTo(top) && test->isEnabled() && taker != from) {
            found = test;
            if (forward) {
                break;
            }
        }
    }
    return FocusTaker(found);
}

// The control that a press at `position` gives the focus, as Qt chooses it: the innermost one
// under the point that takes the focus by a click; none when no control there does.
QWidget* ClickFocusAt(QWidget* top, QPointF position) {
    QWidget* widget = top->childAt(position.toPoint());
    for (; widget != nullptr && widget != top; widget = widget->parentWidget()) {
        QWidget* taker = FocusTaker(widget);
        if (widget->isEnabled() && Takes(*widget, Qt::ClickFocus) &&
            Takes(*taker, Qt::ClickFocus)) {
            return taker;
        }
    }
    return nullptr;
}

// Whether the key moves the focus forward (1), back (-1) or not at all (0) from `focus`.
int FocusStep(const QKeyEvent& key, const QWidget* focus) {
    if (key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
        return 0;
    }
    switch (key.key()) {
        case Qt::Key_Tab:
            return key.modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
        case Qt::Key_Backtab:
            return -1;
        default:
            break;
    }
    const auto* button = qobject_cast<const QPushButton*>(focus);
    if (button == nullptr || button->autoExclusive() || button->group() != nullptr) {
        return 0;
    }
    return ArrowDirection(key.key());
}

}  // namespace

void FocusForecast::Follow(const QWindow* window, const QEvent& event) {
    QWidget* top = TopLevel(window);
    if (top == nullptr) {
        return;
    }
    QWidget* focus = FocusIn(window);
    window_ = window;
    if (event.type() == QEvent::KeyPress) {
        if (const int step = FocusStep(static_cast<const QKeyEvent&>(event), focus); step != 0) {
            focus = NextTabStop(top, focus == nullptr ? top : focus, step > 0);
        }
    } else if (event.type() == QEvent::MouseButtonPress) {
        const auto& press = static_cast<const QMouseEvent&>(event);
        if (QWidget* clicked = ClickFocusAt(top, press.position())) {
            focus = clicked;
        }
    }
    focus_ = focus;
}

QWidget* FocusForecast::FocusIn(const QWindow* window) const {
    if (window == window_ && !focus_.isNull()) {
        return focus_.data();
    }
    QWidget* top = TopLevel(window);
    return top == nullptr ? nullptr : top->focusWidget();
}

}  // namespace platform
