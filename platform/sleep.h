#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Pauses the user-interface thread for the given number of milliseconds. The window keeps
// repainting and answering the window manager meanwhile, but user input made during the pause
// waits and is handled afterwards, in the order made. A modal window opened during the pause
// (the error box) takes its input at once. The pause ends early once the application is
// terminating, and at once when a button that ends pauses (TButton::setEndsPause) is clicked;
// that click is then handled in its turn, with the rest of the input made in the pause.
void Sleep(std::uint32_t milliseconds);

// The real pause behind Sleep, for a replacement that wants to pause as well.
void ResponsivePause(std::uint32_t milliseconds);

using SleepFunction = std::function<void(std::uint32_t milliseconds)>;

// Replaces what Sleep does (tests install their own pause); an empty function restores the
// real one. Returns the function that was installed before.
SleepFunction SetSleepFunction(SleepFunction sleep);

}  // namespace platform
