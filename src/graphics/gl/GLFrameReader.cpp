/*
 * Reads a width by height block of the current OpenGL framebuffer back into caller memory as
 * 0xAARRGGBB words, top row first. ReadGLFrame picks the read buffer, then takes one of two paths:
 * a 5-6-5 read into 16-bit words widened by Widen565, or a 32-bit BGRA read. Both paths hand their
 * bottom-up rows to CopyRowsTopDown for the flip and conversion. The out buffer must hold width *
 * height words.
 */
#include "graphics/gl/GLFrameReader.h"

#include "graphics/gl/GLApi.h"

#include <SDL_endian.h>

#include <vector>

namespace Tolo {

namespace {

// A 5-6-5 word widened the way the screen's own pixel words are: low bits zero.
std::uint32_t Widen565(std::uint16_t p) {
    // Each field is shifted to the top of its byte and the low bits stay zero: 0xF800 (red 31)
    // gives 0xFFF80000.
    return 0xFF000000u | (static_cast<std::uint32_t>(p >> 11) << 19) |
           (static_cast<std::uint32_t>((p >> 5) & 0x3F) << 10) | (static_cast<std::uint32_t>(p & 0x1F) << 3);
}

bool Is565(GLApi& gl) {
    GLint red = 0, green = 0, blue = 0;
    gl.GetIntegerv(GL_RED_BITS, &red);
    gl.GetIntegerv(GL_GREEN_BITS, &green);
    gl.GetIntegerv(GL_BLUE_BITS, &blue);
    // Decided from the bit depths of the framebuffer being read; any other depth takes the 32-bit
    // path.
    return red == 5 && green == 6 && blue == 5;
}

// OpenGL's rows run bottom to top.
template <class Word, class Convert>
void CopyRowsTopDown(const std::vector<Word>& rows, int width, int height, std::uint32_t* out, Convert convert) {
    for (int y = 0; y < height; ++y) {
        // Output row y takes stored row height-1-y: with height 4, output row 0 comes from stored
        // row 3.
        const Word* row = &rows[static_cast<std::size_t>(height - 1 - y) * width];
        std::uint32_t* target = out + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            target[x] = convert(row[x]);
    }
}

} // namespace

bool ReadGLFrame(int width, int height, bool frontBuffer, std::uint32_t* out) {
    if (width <= 0 || height <= 0 || out == nullptr)
        return false;
    GLApi& gl = GL();
    gl.ReadBuffer(frontBuffer ? GL_FRONT : GL_BACK);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (Is565(gl)) {
        // Read as stored: OpenGL's own widening would fill the low bits.
        std::vector<std::uint16_t> rows(count);
        // At alignment 2 the rows of 16-bit words have no padding. At the default 4, an odd width
        // would add two bytes per row and break the row indexing in CopyRowsTopDown.
        gl.PixelStorei(GL_PACK_ALIGNMENT, 2);
        gl.ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, rows.data());
        CopyRowsTopDown(rows, width, height, out, Widen565);
        return true;
    }
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    // Either type makes each read word come out as 0xAARRGGBB in host order.
    const GLenum type = GL_UNSIGNED_INT_8_8_8_8_REV;
#else
    const GLenum type = GL_UNSIGNED_BYTE;
#endif
    std::vector<std::uint32_t> rows(count);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, width, height, GL_BGRA, type, rows.data());
    // Alpha is forced to 0xFF whatever the framebuffer held.
    CopyRowsTopDown(rows, width, height, out, [](std::uint32_t word) { return word | 0xFF000000u; });
    return true;
}

} // namespace Tolo
