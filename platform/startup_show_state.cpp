/*
 * With no start-up show command to read, no state is asked for.
 */
#include "platform/startup_show_state.h"

namespace platform {

Qt::WindowState StartupShowState() {
    return Qt::WindowNoState;
}

}  // namespace platform
