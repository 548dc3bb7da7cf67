/*
 * Polls every 5 ms for the program's modal message box and follows each box from opening to
 * closing. Poll runs the steps in order: find a box and record what it shows, give the answer once
 * it is due, then record how it closed once it is gone. box_ holds the found box across polls, so
 * each box is recorded once. If the answer has not closed it ForcedCloseAfterMs later, it is
 * dismissed from code.
 */
#include "support/message_box_answerer.h"

MessageBoxAnswerer::MessageBoxAnswerer(Answer answer, int answerAfterMs)
    : answer_(answer), answerAfterMs_(answerAfterMs) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start();
}

QStringList MessageBoxAnswerer::texts() const {
    QStringList texts;
    for (const Shown& box : shown_) {
        texts += box.text;
    }
    return texts;
}

void MessageBoxAnswerer::Poll() {
    // What a hook runs may handle events, this timer's among them.
    if (polling_) {
        return;
    }
    polling_ = true;
    // A new box is looked for only while none is held, so one box gives one entry in shown_.
    if (!box_) {
        box_ = OpenMessageBox::Find();
        if (box_) {
            RecordOpening();
        }
    }
    if (box_ && box_->IsOpen()) {
        AnswerWhenDue();
    }
    // Checked after the answer in the same poll: an answer from code closes the box at once, so
    // its closing is recorded without waiting for the next tick.
    if (box_ && !box_->IsOpen()) {
        RecordClosing();
    }
    polling_ = false;
}

void MessageBoxAnswerer::RecordOpening() {
    // Per-box state starts over for each box found.
    answered_ = false;
    forced_ = false;
    sinceOpened_.start();
    shown_.push_back({.title = box_->Title(),
                      .text = box_->Text(),
                      .stopIcon = box_->HasStopIcon(),
                      .buttonCount = box_->ButtonCount(),
                      .blocksOtherWindows = box_->BlocksOtherWindows(),
                      .owner = box_->Owner()});
    if (whileShown) {
        whileShown();
    }
}

void MessageBoxAnswerer::AnswerWhenDue() {
    // With answerAfterMs_ at 0 the box is answered in the same poll that finds it.
    if (!answered_ && sinceOpened_.elapsed() >= answerAfterMs_) {
        answered_ = true;
        if (whenAnswered) {
            whenAnswered();
        }
        sinceAnswered_.start();
        Give(answer_);
    } else if (answered_ && !forced_ && sinceAnswered_.elapsed() > ForcedCloseAfterMs) {
        forced_ = true;  // the answer did not reach it
        Give(Answer::FromCode);
    }
}

void MessageBoxAnswerer::RecordClosing() {
    // The entry RecordOpening pushed for this box, since boxes are followed one at a time.
    Shown& closed = shown_.back();
    closed.closedByTheAnswer = answered_ && !forced_;
    // A box that closed before it was answered keeps -1.
    closed.closedAfterAnswerMs = answered_ ? sinceAnswered_.elapsed() : -1;
    box_.reset();
}

void MessageBoxAnswerer::Give(Answer answer) const {
    switch (answer) {
        case Answer::FromCode:
            box_->Dismiss();
            break;
        case Answer::ReturnKey:
            box_->PressKey(Qt::Key_Return);
            break;
        case Answer::SpaceKey:
            box_->PressKey(Qt::Key_Space);
            break;
        case Answer::EscapeKey:
            box_->PressKey(Qt::Key_Escape);
            break;
        case Answer::ClickOnOk:
            box_->ClickOk();
            break;
    }
}
