#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/focus_forecast.h"

class QEvent;

namespace platform {

class TButton;

// While it exists, holds back the user's input to the application's windows (mouse, keys,
// wheel, touch, pen, input methods) and lets everything else through, so windows keep
// repainting and answering the window manager. When it goes, the held input is queued again in
// the order made, to be handled at the next round of event handling, each event at the point
// where it was made. A close request is not held: it goes through at once.
//
// A modal window and what it opens take their input at once: such a window (the error box
// that a drop or an accessibility client's text raises during a pause) runs its own event loop
// inside the pause, so the pause can only end once the window has been answered.
//
// Qt's own QEventLoop::ExcludeUserInputEvents does not serve here: Qt's X11 plugin counts the
// window manager's close request (WM_DELETE_WINDOW) as user input, and QtGui files its close
// event under user input as well, so a pause made that way would hold the close box too. It
// would also hold the input of a modal window opened during the pause.
//
// The controls take no action of their own on input they had before: a scroll bar's arrow held
// down does not repeat its step while its release is held.
//
// A click on a button that ends pauses (TButton::endsPause) is held like the rest of the input;
// once it is complete, EndAsked() tells the pause that it is to end. A key clicks the button
// that the held input before it would have given the focus: Tab and then Space, made in the
// pause, click such a button that is the next tab stop.
class DeferredInput : public QObject {
public:
    DeferredInput();
    ~DeferredInput() override;

    DeferredInput(const DeferredInput&) = delete;
    DeferredInput& operator=(const DeferredInput&) = delete;

    // Whether a click on a button that ends pauses was made while the input was held.
    bool EndAsked() const { return endAsked_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // Hands a held event to its receiver again, made anew as it was made.
    using Replay = std::function<void(QObject* receiver)>;

    void HoldSliderRepeats();
    // Follows what presses and releases a button that ends pauses, to see a click on one made.
    void WatchForEndingClick(const QObject* window, const QEvent& event);

    std::vector<std::pair<QPointer<QObject>, Replay>> held_;
    // The button that ends pauses that the held input put down, by a pointer and by a key.
    QPointer<TButton> pointerDownOn_;
    QPointer<TButton> keyDownOn_;
    // Where the held keys go once they are handled.
    FocusForecast focus_;
    bool endAsked_ = false;
};

}  // namespace platform
