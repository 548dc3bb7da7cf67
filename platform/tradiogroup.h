#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace platform {

// A captioned frame holding one radio button per item, in one column. The group is one tab
// stop: Tab reaches its selected item.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);

    // The selected item, or -1 when none is.
    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton* Button(int index) const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons();
    void UpdateTabStop();

    QStringList items_;
    std::vector<QRadioButton*> buttons_;
};

}  // namespace platform
