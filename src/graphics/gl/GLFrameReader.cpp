#include "graphics/gl/GLFrameReader.h"

#include "graphics/gl/GLApi.h"

#include <SDL_endian.h>

#include <algorithm>
#include <vector>

namespace Tolo {

bool ReadGLFrame(int width, int height, bool frontBuffer, std::uint32_t* out) {
    if (width <= 0 || height <= 0 || out == nullptr)
        return false;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * height);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const GLenum type = GL_UNSIGNED_INT_8_8_8_8_REV;
#else
    const GLenum type = GL_UNSIGNED_BYTE;
#endif
    GLApi& gl = GL();
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadBuffer(frontBuffer ? GL_FRONT : GL_BACK);
    gl.ReadPixels(0, 0, width, height, GL_BGRA, type, rows.data());
    // OpenGL's rows run bottom to top.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = &rows[static_cast<std::size_t>(height - 1 - y) * width];
        std::transform(row, row + width, out + static_cast<std::size_t>(y) * width,
                       [](std::uint32_t word) { return word | 0xFF000000u; });
    }
    return true;
}

} // namespace Tolo
