#include "platform/accessible_form.h"

#include <QMenu>

#include "platform/tbevel.h"
#include "platform/tform.h"

namespace platform {

namespace {

QAccessibleInterface* AccessibleWindow(const QString&, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    return form != nullptr && form->isWindow() ? new AccessibleForm(form) : nullptr;
}

// Whether a child widget is one of the controls a screen reader should meet. Qt leaves out
// windows and menus among the children; a bevel is a line drawn on the form, and a plain
// widget there is the face-coloured square between the scroll bars.
bool IsControl(const QWidget& child) {
    return !child.isWindow() && !child.isHidden() &&
           qobject_cast<const QMenu*>(&child) == nullptr &&
           qobject_cast<const TBevel*>(&child) == nullptr &&
           child.metaObject() != &QWidget::staticMetaObject;
}

}  // namespace

AccessibleForm::AccessibleForm(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

void AccessibleForm::Install() {
    static const bool installed = (QAccessible::installFactory(&AccessibleWindow), true);
    Q_UNUSED(installed)
}

QWidgetList AccessibleForm::Controls() const {
    QWidgetList controls;
    for (QWidget* candidate : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsControl(*candidate)) {
            controls.append(candidate);
        }
    }
    return controls;
}

QAccessibleInterface* AccessibleForm::child(int index) const {
    const QWidgetList controls = Controls();
    return index >= 0 && index < controls.size()
               ? QAccessible::queryAccessibleInterface(controls.at(index))
               : nullptr;
}

int AccessibleForm::childCount() const {
    return int(Controls().size());
}

int AccessibleForm::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr ? int(Controls().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
}

}  // namespace platform
