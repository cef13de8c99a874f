/*
 * Holds the exception's out-of-line destructor and the printf-style thrower, which formats its
 * arguments with vformat and throws the message.
 */
#include "core/ZorvException.h"

#include "core/ToloCommon.h"

#include <cstdarg>

namespace Tolo {

ZorvException::~ZorvException() = default;

void ThrowZorvException(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = vformat(format, args);
    va_end(args);
    throw ZorvException(message);
}

} // namespace Tolo
