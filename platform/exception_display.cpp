/*
 * Sends an error to the application object's handler once it exists; otherwise prints it to
 * standard error.
 */
#include "platform/exception_display.h"

#include <cstdio>

#include "platform/exception.h"
#include "platform/tapplication.h"

namespace platform {

void ShowException(const Exception& error) {
    if (Application != nullptr) {
        Application->HandleException(error);
    } else {
        std::fprintf(stderr, "%s.\n", error.what());
    }
}

}  // namespace platform
