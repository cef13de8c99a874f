#include "core/ZorvException.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace Tolo {

ZorvException::~ZorvException() = default;

void ThrowZorvException(const char* format, ...)
{
    // Sized formatting here keeps this unit free of the string helpers, so it can be used first.
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        message.assign(text.data(), static_cast<size_t>(length));
    }
    va_end(args);
    throw ZorvException(message);
}

} // namespace Tolo
