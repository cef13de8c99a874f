// The exception thrown by the data-file parsers and by serialisation; callers read mMessage,
// or what() where it is caught as any exception.
#pragma once

#include <exception>
#include <string>

namespace Tolo {

class ZorvException : public std::exception {
public:
    explicit ZorvException(const std::string& message) : mMessage(message) {}
    ~ZorvException() override;
    const char* what() const noexcept override { return mMessage.c_str(); }

    std::string mMessage;
};

// Formats like StrFormat and throws a ZorvException carrying the result.
[[noreturn]] void ThrowZorvException(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

} // namespace Tolo
