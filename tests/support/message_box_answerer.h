#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "support/open_message_box.h"

class QWindow;

// Answers every modal message box that comes up and keeps what each one showed: from code at
// once, as a user pressing OK would, or with real input a while after it opened. A box that
// the input does not close is closed from code after a few seconds, so that the test ends and
// reports it.
class MessageBoxAnswerer : public QObject {
public:
    enum class Answer { FromCode, ReturnKey, SpaceKey, EscapeKey, ClickOnOk };

    struct Shown {
        QString title;
        QString text;
        bool stopIcon = false;
        int buttonCount = 0;
        bool blocksOtherWindows = false;
        QWindow* owner = nullptr;
        // Whether the answer closed it, and how long after the answer it closed (-1 while it
        // is up or if it closed unanswered).
        bool closedByTheAnswer = false;
        qint64 closedAfterAnswerMs = -1;
    };

    // Gives each box `answer` once it has been up for `answerAfterMs`.
    explicit MessageBoxAnswerer(Answer answer = Answer::FromCode, int answerAfterMs = 0);

    const std::vector<Shown>& shown() const { return shown_; }
    // What each box said, in order.
    QStringList texts() const;

    // Runs as each box is found up, before it is answered: the test may look at the program
    // then.
    std::function<void()> whileShown;
    // Runs as each box is answered, just before the answer is given.
    std::function<void()> whenAnswered;

private:
    void Poll();
    void RecordOpening();
    void AnswerWhenDue();
    void RecordClosing();
    void Give(Answer answer) const;

    static constexpr qint64 ForcedCloseAfterMs = 3000;

    Answer answer_;
    int answerAfterMs_;
    QTimer poll_;
    std::vector<Shown> shown_;
    std::optional<OpenMessageBox> box_;
    QElapsedTimer sinceOpened_;
    QElapsedTimer sinceAnswered_;
    bool answered_ = false;
    bool forced_ = false;
    bool polling_ = false;
};
