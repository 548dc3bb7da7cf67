// Ten thousand clicks on start during a run, each posted from the installed pause, then one
// click on stop. Every click must be handled, every nested display must end, and the program
// must not crash.
//
//   soak_start_clicks [CLICKS=10000] [TIME_LIMIT_SECONDS=300]

#include <QMetaObject>

#include "platform/sleep.h"
#include "soak_common.h"

using namespace MerivoCardFinder;

int main(int argc, char** argv) {
    const long long clicks = soak::Argument(argc, argv, 1, 10000);
    const double timeLimit = static_cast<double>(soak::Argument(argc, argv, 2, 300));

    soak::UseOffscreenUnlessTold();
    platform::TApplication application(argc, argv);
    auto* form = soak::ShowMainFormAtIntervalZero(application);

    long long posted = 0;
    long long handled = 0;
    long long pauses = 0;
    int deepest = 0;
    bool stopPosted = false;
    bool timedOut = false;
    const auto start = std::chrono::steady_clock::now();
    // Counts the clicks that reach the button, the first one (made below) included.
    QObject::connect(form->ui->Button4, &QPushButton::clicked, [&handled] { ++handled; });

    platform::SetSleepFunction([&](std::uint32_t) {
        ++pauses;
        deepest = std::max(deepest, RunningDisplays);
        if (posted < clicks) {
            ++posted;
            QMetaObject::invokeMethod(form->ui->Button4, "click", Qt::QueuedConnection);
        } else if (!stopPosted) {
            stopPosted = true;
            QMetaObject::invokeMethod(form->ui->Button5, "click", Qt::QueuedConnection);
        } else if (soak::SecondsSince(start) > timeLimit) {
            // The stop did not end the run: end it here so that the result can be printed.
            timedOut = true;
            StopFlag = true;
        }
    });
    form->ui->Button4->click();
    const double seconds = soak::SecondsSince(start);
    platform::SetSleepFunction({});

    const bool pass = !timedOut && handled == clicks + 1 && RunningDisplays == 0 &&
                      deepest == MaximumNestedDisplays;
    std::printf(
        "soak_start_clicks: %s clicks_posted=%lld clicks_handled=%lld (incl. the first) "
        "pauses=%lld deepest_nesting=%d running_after=%d seconds=%.2f%s\n",
        pass ? "PASS" : "FAIL", posted, handled, pauses, deepest, RunningDisplays, seconds,
        timedOut ? " TIMED OUT" : "");
    return pass ? EXIT_SUCCESS : EXIT_FAILURE;
}
