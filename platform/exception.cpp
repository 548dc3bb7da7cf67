/*
 * Stores the message together with a UTF-8 copy for what() to point into.
 */
#include "platform/exception.h"

#include <utility>

namespace platform {

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

}  // namespace platform
