#pragma once

#include <exception>
#include <utility>

#include "platform/exception.h"
#include "platform/exception_display.h"

namespace platform {

// Runs one call from the platform into a program handler. An exception that leaves the handler
// ends it and goes to the application's exception display; it never reaches the event loop.
template <class Handler>
void Guard(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        ShowException(Exception(QString::fromUtf8(error.what())));
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown error")));
    }
}

}  // namespace platform
