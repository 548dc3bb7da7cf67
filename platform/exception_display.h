#pragma once

namespace platform {

class Exception;

// Hands an error to the application's exception display, or to standard error before the
// application object exists.
void ShowException(const Exception& error);

}  // namespace platform
