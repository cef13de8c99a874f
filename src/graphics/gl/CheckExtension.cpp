/*
 * Tests whether a name occurs as a whole, whitespace-delimited word in an extension list such as
 * the OpenGL extension string.
 */
#include "graphics/gl/GL3DInterface.h"

#include <cctype>
#include <cstring>

namespace Tolo {

bool CheckExtension(const char* extensions, const char* name) {
    if (extensions == nullptr || name == nullptr || *name == '\0')
        return false;
    const char* found = std::strstr(extensions, name);
    if (found == nullptr)
        return false;
    // A match that sits inside a longer name is refused.
    if (found != extensions && !std::isspace(static_cast<unsigned char>(found[-1])))
        return false;
    const char after = found[std::strlen(name)];
    return after == '\0' || std::isspace(static_cast<unsigned char>(after));
}

} // namespace Tolo
