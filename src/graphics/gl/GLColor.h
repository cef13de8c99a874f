// Colours handed to OpenGL as the current vertex colour.
#pragma once

#include "graphics/Color.h"
#include "graphics/ImageTypes.h"
#include "graphics/gl/GLApi.h"

#include <cstdint>

namespace Tolo {

inline void SetGLColor(const Color& color) {
    GL().Color4ub(static_cast<GLubyte>(color.mRed), static_cast<GLubyte>(color.mGreen),
                  static_cast<GLubyte>(color.mBlue), static_cast<GLubyte>(color.mAlpha));
}

// An ARGB word, 0xAARRGGBB.
inline void SetGLColorWord(std::uint32_t word) {
    GL().Color4ub(static_cast<GLubyte>(word >> 16), static_cast<GLubyte>(word >> 8), static_cast<GLubyte>(word),
                  static_cast<GLubyte>(word >> 24));
}

// A vertex's own colour, or the draw colour when its word is 0.
inline void SetGLColor(const TriVertex& vertex, const Color& color) {
    if (vertex.color != 0)
        SetGLColorWord(vertex.color);
    else
        SetGLColor(color);
}

} // namespace Tolo
