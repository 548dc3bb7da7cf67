#pragma once

#include "platform/exception.h"

namespace platform {

// Raised when text is not the number it should be.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
