/*
 * Qt's critical box with one OK button, made application-modal, so every window waits while exec
 * runs.
 */
#include "platform/stop_box.h"

#include <QMessageBox>

namespace platform {

void ShowStopBox(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace platform
