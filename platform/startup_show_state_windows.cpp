/*
 * Reads the show command from the process's start-up information and maps its minimising values
 * and its maximising value to a Qt window state.
 */
#include <qt_windows.h>

#include "platform/startup_show_state.h"

namespace platform {

Qt::WindowState StartupShowState() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // The show field counts only when this flag is set.
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return Qt::WindowNoState;
    }
    switch (startup.wShowWindow) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            return Qt::WindowMinimized;
        case SW_SHOWMAXIMIZED:
            return Qt::WindowMaximized;
        default:
            return Qt::WindowNoState;
    }
}

}  // namespace platform
