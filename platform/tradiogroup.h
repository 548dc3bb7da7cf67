#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

namespace platform {

// A captioned frame holding one radio button per item, in one column. The group is one stop in
// the tab order, where the form puts it: Tab reaches its selected item. The arrow keys move the
// selection as in a Windows radio group: Down and Right to the next item, Up and Left to the
// previous one, wrapping around at the ends.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);

    // The selected item, or -1 when none is.
    int itemIndex() const { return buttons_.checkedId(); }
    void setItemIndex(int index);

    QRadioButton* Button(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons();
    void SelectByArrow(int from, int step);
    void UpdateTabStop();

    QStringList items_;
    QButtonGroup buttons_;
};

}  // namespace platform
