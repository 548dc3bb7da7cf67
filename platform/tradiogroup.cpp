#include "platform/tradiogroup.h"

#include <QEvent>
#include <QFontInfo>
#include <QRadioButton>

namespace platform {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    // The toolkit orders only focusable widgets, so the group is one while the form description
    // sets the tab order; once it is shown, its items take the focus instead.
    setFocusPolicy(Qt::TabFocus);
}

bool TRadioGroup::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        // The items follow the group in the tab order, before whatever the form put after it.
        QWidget* previous = this;
        for (QRadioButton* button : buttons_) {
            QWidget::setTabOrder(previous, button);
            previous = button;
        }
        setFocusPolicy(Qt::NoFocus);
    }
    return QGroupBox::event(event);
}

void TRadioGroup::setItems(const QStringList& items) {
    const int selected = itemIndex();
    for (QRadioButton* button : buttons_) {
        delete button;
    }
    buttons_.clear();
    items_ = items;
    for (const QString& item : items_) {
        auto* button = new QRadioButton(item, this);
        connect(button, &QRadioButton::toggled, this, &TRadioGroup::UpdateTabStop);
        buttons_.push_back(button);
    }
    setItemIndex(selected);
    ArrangeButtons();
}

int TRadioGroup::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TRadioGroup::setItemIndex(int index) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        QRadioButton* button = buttons_[i];
        // Auto-exclusive buttons cannot all be cleared without lifting exclusivity for a moment.
        button->setAutoExclusive(false);
        button->setChecked(static_cast<int>(i) == index);
        button->setAutoExclusive(true);
    }
    UpdateTabStop();
}

QRadioButton* TRadioGroup::Button(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) {
        return nullptr;
    }
    return buttons_[static_cast<std::size_t>(index)];
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    if (buttons_.empty()) {
        return;
    }
    // One column below the caption; the rows share the height left by the caption.
    const int count = static_cast<int>(buttons_.size());
    const int textHeight = QFontInfo(font()).pixelSize();
    const int available = height() - textHeight - 5;
    const int rowHeight = available / count;
    const int top = textHeight + 1 + (available % count) / 2;
    for (int i = 0; i < count; ++i) {
        buttons_[static_cast<std::size_t>(i)]->setGeometry(8, top + i * rowHeight, width() - 10,
                                                           rowHeight);
    }
}

void TRadioGroup::UpdateTabStop() {
    // Only the selected item (the first when none is) takes the focus by Tab.
    const int tabStop = std::max(itemIndex(), 0);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFocusPolicy(static_cast<int>(i) == tabStop ? Qt::StrongFocus
                                                                   : Qt::ClickFocus);
    }
}

}  // namespace platform
