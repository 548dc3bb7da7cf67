#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <vector>

// Answers every modal message box that comes up, as a user pressing OK would, and keeps what
// each one showed.
class MessageBoxRecorder : public QObject {
public:
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        int buttonCount;
        bool applicationModal;
        QWidget* owner;
        QWindow* transientParent;
    };

    MessageBoxRecorder() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { AnswerOpenBox(); });
        timer_.start();
    }

    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

    // Runs while a box is up: the test may look at the program then.
    std::function<void()> whileShown;

private:
    void AnswerOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        shown_.push_back({box->windowTitle(), box->text(), box->icon(),
                          static_cast<int>(box->buttons().size()),
                          box->windowModality() == Qt::ApplicationModal, box->parentWidget(),
                          box->windowHandle()->transientParent()});
        if (whileShown) {
            whileShown();
        }
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
    }

    QTimer timer_;
    std::vector<Shown> shown_;
};
