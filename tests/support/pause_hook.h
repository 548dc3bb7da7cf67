#pragma once

#include "platform/sleep.h"

// Puts a replacement for the program's pause in place for as long as it lives, and the pause
// that was in place before back when it goes, however the test ends.
class PauseHook {
public:
    explicit PauseHook(platform::SleepFunction pause);
    ~PauseHook();

    PauseHook(const PauseHook&) = delete;
    PauseHook& operator=(const PauseHook&) = delete;

private:
    platform::SleepFunction previous_;
};
