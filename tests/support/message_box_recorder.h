#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "support/open_message_box.h"

class QWindow;

// Answers every modal message box that comes up, as a user pressing OK would, and keeps what
// each one showed.
class MessageBoxRecorder : public QObject {
public:
    struct Shown {
        QString title;
        QString text;
        bool stopIcon;
        int buttonCount;
        bool blocksOtherWindows;
        QWindow* owner;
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
        const std::optional<OpenMessageBox> box = OpenMessageBox::Find();
        if (!box || answering_) {
            return;
        }
        // What runs while the box is up may handle events, this timer's among them.
        answering_ = true;
        shown_.push_back({box->Title(), box->Text(), box->HasStopIcon(), box->ButtonCount(),
                          box->BlocksOtherWindows(), box->Owner()});
        if (whileShown) {
            whileShown();
        }
        box->Dismiss();
        answering_ = false;
    }

    QTimer timer_;
    std::vector<Shown> shown_;
    bool answering_ = false;
};
