#include "platform/tradiogroup.h"

#include "platform/arrow_direction.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QRadioButton>

namespace platform {

namespace {

// The step an arrow key makes through the items, or 0 for any other key.
int ArrowStep(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    return ArrowDirection(key.key());
}

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    // The toolkit orders only focusable widgets; the focus itself goes to the selected item.
    setFocusPolicy(Qt::TabFocus);
    connect(&buttons_, &QButtonGroup::idToggled, this, &TRadioGroup::UpdateTabStop);
}

void TRadioGroup::setItems(const QStringList& items) {
    const int selected = itemIndex();
    qDeleteAll(buttons_.buttons());
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        button->installEventFilter(this);
        buttons_.addButton(button, i);
    }
    setItemIndex(selected);
    ArrangeButtons();
}

void TRadioGroup::setItemIndex(int index) {
    // An exclusive group cannot clear its last checked button.
    buttons_.setExclusive(false);
    for (QAbstractButton* button : buttons_.buttons()) {
        button->setChecked(buttons_.id(button) == index);
    }
    buttons_.setExclusive(true);
    UpdateTabStop();
}

QRadioButton* TRadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(buttons_.button(index));
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // -1 for anything but one of the group's items.
        const int from = buttons_.id(qobject_cast<QAbstractButton*>(watched));
        const int step = ArrowStep(*static_cast<QKeyEvent*>(event));
        if (from >= 0 && step != 0) {
            SelectByArrow(from, step);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void TRadioGroup::SelectByArrow(int from, int step) {
    const auto count = static_cast<int>(buttons_.buttons().size());
    QAbstractButton* next = buttons_.button((from + step + count) % count);
    next->setFocus(Qt::OtherFocusReason);
    // As a click would: the selection moves with the focus.
    next->click();
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    const auto buttons = buttons_.buttons();
    if (buttons.isEmpty()) {
        return;
    }
    // One column below the caption; the rows share the height left by the caption.
    const auto count = static_cast<int>(buttons.size());
    const int textHeight = QFontInfo(font()).pixelSize();
    const int available = height() - textHeight - 5;
    const int rowHeight = available / count;
    const int top = textHeight + 1 + (available % count) / 2;
    for (QAbstractButton* button : buttons) {
        button->setGeometry(8, top + buttons_.id(button) * rowHeight, width() - 10, rowHeight);
    }
}

void TRadioGroup::UpdateTabStop() {
    // Only the selected item (the first when none is) takes the focus by Tab. As the group's
    // focus proxy it also keeps the items together where the form puts the group in the tab
    // order, whenever the form sets that order.
    QAbstractButton* tabStop = buttons_.checkedButton();
    if (tabStop == nullptr) {
        tabStop = buttons_.button(0);
    }
    for (QAbstractButton* button : buttons_.buttons()) {
        button->setFocusPolicy(button == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    setFocusProxy(tabStop);
}

}  // namespace platform
