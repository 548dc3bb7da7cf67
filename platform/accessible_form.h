#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

namespace platform {

class TForm;

// A form as a screen reader meets it: an application's window (a frame) named by its title,
// whose children are the controls a user sees and uses. What is only drawn on the form (its
// bevels, the square between its scroll bars) and what is not shown (a hidden scroll bar, the
// image list) is no object of its own, so that nothing unnamed is met among the controls.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(TForm* form);

    // Makes every form that is a window of its own answer through this interface.
    static void Install();

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList Controls() const;
};

}  // namespace platform
