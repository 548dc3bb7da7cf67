/*
 * Reads and answers a Qt message box: Find takes the application's active modal widget when it is
 * a visible QMessageBox, and a QPointer keeps it, so IsOpen turns false once the box is deleted.
 * Keys and clicks go through QTest to the box's own window, and Dismiss ends it through done().
 */
#include "support/open_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

std::optional<OpenMessageBox> OpenMessageBox::Find() {
    // qobject_cast gives null when the modal widget is not a message box, so only a message box is
    // found.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return std::nullopt;
    }
    return OpenMessageBox(box);
}

bool OpenMessageBox::IsOpen() const {
    return !box_.isNull() && box_->isVisible();
}

QString OpenMessageBox::Title() const {
    return box_->windowTitle();
}

QString OpenMessageBox::Text() const {
    return box_->text();
}

bool OpenMessageBox::HasStopIcon() const {
    return box_->icon() == QMessageBox::Critical;
}

int OpenMessageBox::ButtonCount() const {
    return static_cast<int>(box_->buttons().size());
}

QWindow* OpenMessageBox::Owner() const {
    // A box over a window is that window's child, and its window is tied to the owner's.
    QWidget* parent = box_->parentWidget();
    QWindow* transientParent = box_->windowHandle()->transientParent();
    // A box with a parent is taken as owned only if its window is tied to the parent's window.
    return parent != nullptr && parent->windowHandle() == transientParent ? transientParent
                                                                          : nullptr;
}

bool OpenMessageBox::BlocksOtherWindows() const {
    return box_->windowModality() == Qt::ApplicationModal;
}

void OpenMessageBox::PressKey(Qt::Key key) const {
    QTest::keyClick(box_->windowHandle(), key);
}

void OpenMessageBox::ClickOk() const {
    QAbstractButton* ok = box_->button(QMessageBox::Ok);
    // The button's centre is mapped into the box, whose window receives the click.
    QTest::mouseClick(box_->windowHandle(), Qt::LeftButton, {},
                      ok->mapTo(box_.data(), ok->rect().center()));
}

void OpenMessageBox::Dismiss() const {
    // Closes the box with the result OK, as if OK had been chosen.
    box_->done(QMessageBox::Ok);
}
