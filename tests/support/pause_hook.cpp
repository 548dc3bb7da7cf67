/*
 * Swaps the pause in and keeps the one it replaced for the destructor.
 */
#include "support/pause_hook.h"

#include <utility>

PauseHook::PauseHook(platform::SleepFunction pause)
    : previous_(platform::SetSleepFunction(std::move(pause))) {}

PauseHook::~PauseHook() {
    platform::SetSleepFunction(std::move(previous_));
}
