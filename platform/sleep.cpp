/*
 * Sleep runs the pause installed through SetSleepFunction, or ResponsivePause when none is
 * installed. ResponsivePause keeps processing events until its deadline passes, the application
 * terminates, or the DeferredInput kept for the whole pause reports that an end was asked.
 */
#include "platform/sleep.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "platform/deferred_input.h"
#include "platform/tapplication.h"

namespace platform {

namespace {

bool Terminating() {
    return Application != nullptr && Application->Terminated();
}

SleepFunction& InstalledSleep() {
    static SleepFunction installed;
    return installed;
}

}  // namespace

void ResponsivePause(std::uint32_t milliseconds) {
    // A zero pause returns before any event is processed.
    if (milliseconds == 0) {
        return;
    }
    const QDeadlineTimer deadline(std::chrono::milliseconds(milliseconds), Qt::PreciseTimer);
    // The timer only wakes the blocking wait below when the pause is over.
    QTimer wakeUp;
    wakeUp.setTimerType(Qt::PreciseTimer);
    wakeUp.setSingleShot(true);
    const DeferredInput heldUntilTheEnd;
    while (!deadline.hasExpired() && !Terminating() && !heldUntilTheEnd.EndAsked()) {
        if (!wakeUp.isActive()) {
            // QTimer takes int milliseconds, so a remaining time above INT_MAX is clamped, and the
            // timer is restarted after it fires.
            wakeUp.start(static_cast<int>(
                std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max())));
        }
        // This blocks until some event arrives; the timer supplies one at the deadline at the
        // latest.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void Sleep(std::uint32_t milliseconds) {
    if (const auto& installed = InstalledSleep()) {
        installed(milliseconds);
    } else {
        ResponsivePause(milliseconds);
    }
}

SleepFunction SetSleepFunction(SleepFunction sleep) {
    return std::exchange(InstalledSleep(), std::move(sleep));
}

}  // namespace platform
