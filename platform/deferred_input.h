#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;

namespace platform {

// While it exists, holds back the user's input to the application's windows (mouse, keys,
// wheel, touch, input methods) and lets everything else through, so windows keep repainting and
// answering the window manager. When it goes, the held input is queued again in the order made,
// to be handled at the next round of event handling. A close request is not held: it goes
// through at once.
class DeferredInput : public QObject {
public:
    DeferredInput();
    ~DeferredInput() override;

    DeferredInput(const DeferredInput&) = delete;
    DeferredInput& operator=(const DeferredInput&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // Makes a held event again, as it was made, when it is its turn to be handled.
    using Remake = std::function<std::unique_ptr<QEvent>()>;

    std::vector<std::pair<QPointer<QObject>, Remake>> held_;
};

}  // namespace platform
