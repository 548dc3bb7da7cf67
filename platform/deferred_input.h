#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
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
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace platform
