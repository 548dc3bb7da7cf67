// One million automatic steps at an interval of 0 on the shown main window. Resident memory is
// sampled after a warm-up and again at the last step; growth of 1 MiB or more fails.
//
//   soak_steps [STEPS=1000000] [WARMUP=20000] [TIME_LIMIT_SECONDS=900]

#include "platform/sleep.h"
#include "soak_common.h"

using namespace MerivoCardFinder;

int main(int argc, char** argv) {
    const long long steps = soak::Argument(argc, argv, 1, 1000000);
    const long long warmup = soak::Argument(argc, argv, 2, 20000);
    const double timeLimit = static_cast<double>(soak::Argument(argc, argv, 3, 900));
    constexpr long Allowed = 1024 * 1024;

    soak::UseOffscreenUnlessTold();
    platform::TApplication application(argc, argv);
    auto* form = soak::ShowMainFormAtIntervalZero(application);

    const auto start = std::chrono::steady_clock::now();
    long long made = 0;
    long afterWarmup = 0;
    long atEnd = 0;
    double warmupSeconds = 0;
    bool timedOut = false;
    platform::SetSleepFunction([&](std::uint32_t) {
        ++made;
        // The pause runs once per automatic step. If WARMUP is 0 or larger than STEPS, this sample
        // is never taken, so afterWarmup stays 0 and the run fails.
        if (made == warmup) {
            afterWarmup = soak::ResidentBytes();
            warmupSeconds = soak::SecondsSince(start);
        }
        if (made >= steps) {
            atEnd = soak::ResidentBytes();
            // Setting StopFlag ends the run started by the click below. Resident memory is read
            // first, so the end sample comes from the final step.
            StopFlag = true;
        } else if ((made & 1023) == 0 && soak::SecondsSince(start) > timeLimit) {
            timedOut = true;
            atEnd = soak::ResidentBytes();
            StopFlag = true;
        }
    });
    // The click returns only after the pause has set StopFlag.
    form->ui->Button4->click();
    const double seconds = soak::SecondsSince(start);
    platform::SetSleepFunction({});

    const long growth = atEnd - afterWarmup;
    // Only the steps after the warm-up count toward the rate. With the defaults, that is 980,000
    // steps over the time elapsed since the warm-up sample.
    const double rate = static_cast<double>(made - warmup) / (seconds - warmupSeconds);
    const bool pass =
        !timedOut && made == steps && afterWarmup > 0 && growth < Allowed && RunningDisplays == 0;
    std::printf(
        "soak_steps: %s steps=%lld seconds=%.1f steps_per_second=%.0f "
        "rss_after_warmup_kib=%ld rss_at_end_kib=%ld growth_kib=%ld (limit %ld)%s\n",
        pass ? "PASS" : "FAIL", made, seconds, rate, afterWarmup / 1024, atEnd / 1024,
        growth / 1024, Allowed / 1024, timedOut ? " TIMED OUT" : "");
    return pass ? EXIT_SUCCESS : EXIT_FAILURE;
}
