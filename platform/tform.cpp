#include "platform/tform.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/accessible_edit.h"
#include "platform/accessible_form.h"
#include "platform/guard.h"
#include "platform/installed_family.h"

namespace platform {

namespace {

// How far to scroll so that the span from first to last lies between 0 and viewEnd: not at all
// when it does, else the least that shows it, its start first when it is longer than the view.
int LeastScroll(int first, int last, int viewEnd) {
    if (first < 0) {
        return first;
    }
    if (last > viewEnd) {
        return std::min(last - viewEnd, first);
    }
    return 0;
}

// A control is scrolled into view when the keyboard (Tab, Shift+Tab, an arrow, a shortcut) or
// the program gives it the focus; not when a click does, nor when the focus comes back as the
// window is activated or a menu closes, so that a click lands where it was aimed.
bool FocusedOnPurpose(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // A screen reader meets the form as a window of its controls, and its fields through an
    // interface that answers every text query.
    AccessibleForm::Install();
    AccessibleEdit::Install();
    // The face colour behind every control, and the window's text colour for its labels: the
    // palette's window roles, which Qt's Windows platform takes from the system's face and
    // window text colours.
    setAutoFillBackground(true);
}

void TForm::setDesignedPosition(const QPoint& position) {
    designedPosition_ = position;
    move(position);
}

int TForm::fontPixelSize() const {
    return font().pixelSize();
}

void TForm::setFontPixelSize(int pixels) {
    QFont sized = font();
    sized.setPixelSize(pixels);
    setFont(sized);
}

void TForm::Loaded() {
    // A label is as wide as its caption and as high as a character, in the font the screen
    // shows: the descent below the line stays cut off, as the layout was made.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->resize(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                      QFontInfo(label->font()).pixelSize());
    }
    MeasureControls();
    // Every control's focus is watched, to scroll the control into view.
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    Guard([this] { emit OnCreate(this); });
}

void TForm::Close() {
    close();
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ResolveFont();
    }
}

void TForm::ResolveFont() {
    QFont resolved = font();
    const QString family = InstalledFamily(resolved.family());
    if (!family.isEmpty() && family != resolved.family()) {
        resolved.setFamily(family);
    }
    // A form's font is a family, a size and a style (bold, italic, underlined, struck out),
    // which its description states. A desktop font's style name ("Bold", "Light Italic")
    // would choose another face of the family, so the form's font has none.
    if (!resolved.styleName().isEmpty()) {
        resolved.setStyleName(QString());
    }
    if (resolved != font()) {
        setFont(resolved);
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        FocusedOnPurpose(static_cast<QFocusEvent*>(event)->reason())) {
        ScrollIntoView(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::wheelEvent(QWheelEvent* event) {
    // Over the window and the controls that take no wheel, the wheel scrolls the window as it
    // scrolls a bar it is over: the vertical one, or the horizontal one for a sideways wheel or
    // when it is the only one shown.
    QScrollBar* bar = nullptr;
    const QPoint delta = event->angleDelta();
    if (horizontalBar_ != nullptr) {
        const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
        bar = sideways || !verticalBar_->isVisible() ? horizontalBar_ : verticalBar_;
    }
    if (bar != nullptr && bar->isVisible()) {
        QCoreApplication::sendEvent(bar, event);
        return;
    }
    QWidget::wheelEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScrollBars();
}

void TForm::MeasureControls() {
    QRect extent;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != horizontalBar_ && control != verticalBar_ && control != barCorner_ &&
            !control->isWindow() && !control->isHidden()) {
            // A filtered union reads more plainly as a loop than as std::accumulate.
            // cppcheck-suppress useStlAlgorithm
            extent |= control->geometry().translated(scrollOffset_);
        }
    }
    controlsExtent_ = QSize(extent.right() + 1, extent.bottom() + 1);
    UpdateScrollBars();
}

QScrollBar* TForm::CreateScrollBar(Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, this);
    bar->setObjectName(orientation == Qt::Horizontal ? QStringLiteral("HorzScrollBar")
                                                     : QStringLiteral("VertScrollBar"));
    bar->setFocusPolicy(Qt::NoFocus);
    // A form's scroll bars move the window's contents by 8 pixels a step.
    bar->setSingleStep(8);
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this] {
        ScrollTo({horizontalBar_->value(), verticalBar_->value()});
    });
    return bar;
}

void TForm::UpdateScrollBars() {
    if (controlsExtent_.isEmpty()) {
        return;
    }
    if (horizontalBar_ == nullptr) {
        horizontalBar_ = CreateScrollBar(Qt::Horizontal);
        verticalBar_ = CreateScrollBar(Qt::Vertical);
        barCorner_ = new QWidget(this);
        barCorner_->setObjectName(QStringLiteral("ScrollBarCorner"));
        barCorner_->setAutoFillBackground(true);
        barCorner_->hide();
    }
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Each bar takes room from the other direction, so decide both together.
    bool needHorizontal = width() < controlsExtent_.width();
    bool needVertical = height() < controlsExtent_.height();
    needVertical =
        needVertical || (needHorizontal && height() - thickness < controlsExtent_.height());
    needHorizontal =
        needHorizontal || (needVertical && width() - thickness < controlsExtent_.width());

    const int viewWidth = width() - (needVertical ? thickness : 0);
    const int viewHeight = height() - (needHorizontal ? thickness : 0);

    horizontalBar_->setRange(0, needHorizontal ? controlsExtent_.width() - viewWidth : 0);
    horizontalBar_->setPageStep(viewWidth);
    horizontalBar_->setGeometry(0, viewHeight, viewWidth, thickness);
    horizontalBar_->setVisible(needHorizontal);

    verticalBar_->setRange(0, needVertical ? controlsExtent_.height() - viewHeight : 0);
    verticalBar_->setPageStep(viewHeight);
    verticalBar_->setGeometry(viewWidth, 0, thickness, viewHeight);
    verticalBar_->setVisible(needVertical);

    barCorner_->setGeometry(viewWidth, viewHeight, thickness, thickness);
    barCorner_->setVisible(needHorizontal && needVertical);

    horizontalBar_->raise();
    verticalBar_->raise();
    barCorner_->raise();
    ScrollTo({horizontalBar_->value(), verticalBar_->value()});
}

void TForm::ScrollIntoView(const QWidget* control) {
    if (horizontalBar_ == nullptr) {
        return;
    }
    // Each bar's page is the part of the window it leaves for the controls.
    const QRect area(control->mapTo(this, QPoint(0, 0)), control->size());
    horizontalBar_->setValue(horizontalBar_->value() + LeastScroll(area.left(), area.right(),
                                                                   horizontalBar_->pageStep() - 1));
    verticalBar_->setValue(verticalBar_->value() +
                           LeastScroll(area.top(), area.bottom(), verticalBar_->pageStep() - 1));
}

void TForm::ScrollTo(QPoint offset) {
    if (offset == scrollOffset_ || horizontalBar_ == nullptr) {
        return;
    }
    const QPoint delta = scrollOffset_ - offset;
    scrollOffset_ = offset;
    // Scrolling moves every child, the bars included; put the bars back where they belong.
    const QRect horizontal = horizontalBar_->geometry();
    const QRect vertical = verticalBar_->geometry();
    const QRect corner = barCorner_->geometry();
    scroll(delta.x(), delta.y());
    horizontalBar_->setGeometry(horizontal);
    verticalBar_->setGeometry(vertical);
    barCorner_->setGeometry(corner);
}

}  // namespace platform
