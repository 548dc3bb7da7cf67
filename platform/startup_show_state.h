#pragma once

#include <Qt>

namespace platform {

// How the program's starter asked for its first window to be shown: minimised, maximised, or
// neither. On Windows this is the show command in the process's start-up information, which a
// shortcut's "Run: Minimized" or `start /min` sets; elsewhere nothing asks.
Qt::WindowState StartupShowState();

}  // namespace platform
