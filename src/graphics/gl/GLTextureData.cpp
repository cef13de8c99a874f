/*
 * Splits a MemoryImage into a row-major grid of OpenGL textures and keeps them in step with its
 * pixels. CreateTextures rebuilds the grid through CreateTextureDimensions when the size, format
 * tag or flags differ from the last build. It then fills each piece from its part of the image
 * (padded at the edges), records opacity and ink bounds, and uploads it. Texture binding goes
 * through SetGLTexture, which tracks the bound name in gCurTexture and switches GL_TEXTURE_2D with
 * it. ReleaseTextures unbinds through the same path before deleting. GetTexture maps a source
 * position to its piece and texture coordinates for the drawing code.
 */
#include "graphics/gl/GLTextureData.h"

#include "graphics/MemoryImage.h"
#include "graphics/gl/GLApi.h"

#include <SDL_endian.h>

#include <algorithm>
#include <vector>

namespace Tolo {

// Must match the real GL binding: a texture bound by any other route leaves this stale, and
// SetGLTexture would then skip a needed bind.
unsigned gCurTexture = 0;
bool gLinearFilter = false;
bool gHasBGRExtension = false;
bool gHasEdgeClampExtension = false;

namespace {

// Exchanges the red and blue bytes: 0x11223344 becomes 0x11443322.
std::uint32_t SwapRedAndBlue(std::uint32_t word) {
    return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
}

// Filters are per-texture state, so they apply to whichever texture is bound at the call.
void SetFilters(bool linear) {
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

// The piece's texels: the image part at (x, y), its last column and row repeated once so
// that filtering at the part's edge does not pull in undefined texels.
std::vector<std::uint32_t> PieceTexels(MemoryImage* image, const std::uint32_t* bits, int x, int y,
                                       const GLTextureDataPiece& piece, int copyWidth, int copyHeight) {
    // Zero-filled, so texels beyond the copied part and its one repeated column and row stay
    // transparent black.
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(piece.mWidth) * piece.mHeight, 0u);
    const bool palette = image->mColorTable != nullptr && image->mColorIndices != nullptr;
    for (int row = 0; row < copyHeight; ++row) {
        // The row start is computed in long so that large images do not overflow int before the
        // column is added.
        const long source = static_cast<long>(y + row) * image->mWidth + x;
        std::uint32_t* out = &texels[static_cast<std::size_t>(row) * piece.mWidth];
        for (int column = 0; column < copyWidth; ++column)
            out[column] = palette ? image->mColorTable[image->mColorIndices[source + column]] : bits[source + column];
        // Needs copyWidth > 0, which the caller guarantees. Only the single column right after the
        // image part is filled.
        if (copyWidth < piece.mWidth)
            out[copyWidth] = out[copyWidth - 1];
    }
    if (copyHeight < piece.mHeight) {
        const auto last = texels.begin() + static_cast<std::ptrdiff_t>(copyHeight - 1) * piece.mWidth;
        // Copies the last image row, including its repeated column, into the next row.
        std::copy(last, last + piece.mWidth, last + piece.mWidth);
    }
    return texels;
}

// Whether the image part of a piece's texels (the rest is padding) is all opaque.
bool AllOpaque(const std::vector<std::uint32_t>& texels, int pieceWidth, int copyWidth, int copyHeight) {
    for (int row = 0; row < copyHeight; ++row) {
        const std::uint32_t* word = &texels[static_cast<std::size_t>(row) * pieceWidth];
        for (int column = 0; column < copyWidth; ++column) {
            if ((word[column] >> 24) != 0xFFu)
                return false;
        }
    }
    return true;
}

// Sets the piece's ink rectangle from its image part's texels.
void FindInk(GLTextureDataPiece& piece, const std::vector<std::uint32_t>& texels, int copyWidth, int copyHeight) {
    // Starts as an inverted rectangle so that the first row with ink sets every bound.
    int left = copyWidth;
    int top = copyHeight;
    int right = 0;
    int bottom = 0;
    for (int row = 0; row < copyHeight; ++row) {
        const std::uint32_t* word = &texels[static_cast<std::size_t>(row) * piece.mWidth];
        int first = 0;
        while (first < copyWidth && (word[first] >> 24) == 0)
            ++first;
        if (first == copyWidth)
            continue;
        int last = copyWidth;
        // Always stops by first, because word[first] has nonzero alpha.
        while ((word[last - 1] >> 24) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, row);
        // Rows ascend, so the latest row with ink is the bottom, exclusive.
        bottom = row + 1;
    }
    // No ink found: the result is the empty rectangle 0,0,0,0.
    if (right == 0) {
        left = top = 0;
    }
    piece.mInkLeft = left;
    piece.mInkTop = top;
    piece.mInkRight = right;
    piece.mInkBottom = bottom;
}

void Upload(GLTextureDataPiece& piece, std::vector<std::uint32_t>& texels) {
    GLenum format = GL_BGRA;
    // Without the BGR extension the bytes are reordered in place to RGBA, which is why texels is
    // taken by reference.
    if (!gHasBGRExtension) {
        for (std::uint32_t& word : texels)
            word = SwapRedAndBlue(word);
        format = GL_RGBA;
    }
    // The words are 0xAARRGGBB in host order: as bytes B, G, R, A on a little-endian host.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const GLenum type = GL_UNSIGNED_INT_8_8_8_8_REV;
#else
    const GLenum type = GL_UNSIGNED_BYTE;
#endif
    // Binds before TexImage2D, which writes to the bound texture.
    SetGLTexture(piece.mTextureName);
    GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, piece.mWidth, piece.mHeight, 0, format, type, texels.data());
}

} // namespace

void SetGLTexture(unsigned name) {
    if (name == gCurTexture)
        return;
    // Texturing is only toggled on transitions to or from 0; switching between two textures leaves
    // it enabled.
    if (gCurTexture == 0)
        GL().Enable(GL_TEXTURE_2D);
    else if (name == 0)
        GL().Disable(GL_TEXTURE_2D);
    GL().BindTexture(GL_TEXTURE_2D, name);
    gCurTexture = name;
}

void SetGLTextureData(GLTextureDataPiece& piece) {
    SetGLTexture(piece.mTextureName);
    // The piece caches its filter mode, so GL filter calls happen only when the wanted mode
    // differs.
    if (piece.mFilterLinear != gLinearFilter) {
        piece.mFilterLinear = gLinearFilter;
        SetFilters(gLinearFilter);
    }
}

GLTextureData::~GLTextureData() { ReleaseTextures(); }

void GLTextureData::CreateTextureDimensions(MemoryImage* image) {
    const int w = image->mWidth;
    const int h = image->mHeight;
    int pw = w;
    int ph = h;
    // mBuiltFlags must already hold the image's flags here; CreateTextures sets it first.
    GetBestTextureDimensions(pw, ph, false, true, mBuiltFlags);
    mPieceWidth = pw;
    mPieceHeight = ph;

    // Right column: its width starts from the leftover of the width and its height is that of a
    // full piece. With pw 256 and w 300, rw starts at 44 and there are 2 columns.
    int rw = w % pw;
    int rh = ph;
    if (rw > 0)
        GetBestTextureDimensions(rw, rh, true, true, mBuiltFlags);
    else
        rw = pw;

    int bw = pw;
    int bh = h % ph;
    if (bh > 0)
        GetBestTextureDimensions(bw, bh, true, true, mBuiltFlags);
    else
        bh = ph;

    // Corner piece: the right column's width with the bottom row's height.
    int cw = rw;
    int ch = bh;
    GetBestTextureDimensions(cw, ch, true, true, mBuiltFlags);

    // Rounds up, so a partial last column or row still gets a piece; a zero size gives no pieces.
    mColumns = w > 0 ? (w + pw - 1) / pw : 0;
    mRows = h > 0 ? (h + ph - 1) / ph : 0;
    GLTextureDataPiece full;
    full.mWidth = pw;
    full.mHeight = ph;
    mPieces.assign(static_cast<std::size_t>(mColumns) * mRows, full);
    // Column, then row, then corner: the corner piece ends with its own size.
    for (int row = 0; row < mRows; ++row) {
        GLTextureDataPiece& piece = mPieces[static_cast<std::size_t>(row) * mColumns + mColumns - 1];
        piece.mWidth = rw;
        piece.mHeight = rh;
    }
    for (int column = 0; column < mColumns; ++column) {
        GLTextureDataPiece& piece = mPieces[static_cast<std::size_t>(mRows - 1) * mColumns + column];
        piece.mWidth = bw;
        piece.mHeight = bh;
    }
    if (!mPieces.empty()) {
        mPieces.back().mWidth = cw;
        mPieces.back().mHeight = ch;
    }
    // The image's extent in full-piece units (300 / 256 is about 1.17). BltTriangles scales vertex
    // u and v by these values to get piece units.
    mMaxU = static_cast<float>(w) / static_cast<float>(pw);
    mMaxV = static_cast<float>(h) / static_cast<float>(ph);
}

void GLTextureData::CreateTextures(MemoryImage* image) {
    // Both calls come before the pixels are read below.
    image->DeleteSWBuffers();
    image->CommitBits();

    // The format tag 1 is what this code writes; anything else forces a rebuild.
    const bool rebuild = image->mWidth != mBuiltWidth || image->mHeight != mBuiltHeight || mPixelFormat != 1 ||
                         image->mTextureFlags != mBuiltFlags;
    if (rebuild) {
        ReleaseTextures();
        mPixelFormat = 1;
        mBuiltFlags = image->mTextureFlags;
        CreateTextureDimensions(image);
    }

    const bool palette = image->mColorTable != nullptr && image->mColorIndices != nullptr;
    const std::uint32_t* bits = palette ? nullptr : image->GetBits();
    const GLint wrap = gHasEdgeClampExtension ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    // Starts true only when there is a source of texels; each uploaded piece can then clear it.
    bool opaque = palette || bits != nullptr;
    std::size_t index = 0;
    for (int y = 0; y < image->mHeight; y += mPieceHeight) {
        // The index guard stops the walk at the end of the grid.
        for (int x = 0; x < image->mWidth && index < mPieces.size(); x += mPieceWidth) {
            GLTextureDataPiece& piece = mPieces[index++];
            if (rebuild) {
                GLuint name = 0;
                GL().GenTextures(1, &name);
                piece.mTextureName = name;
                // Matches the nearest filters that SetFilters sets for this piece below.
                piece.mFilterLinear = false;
            }
            if (piece.mTextureName != 0) {
                const int copyWidth = std::min(piece.mWidth, image->mWidth - x);
                const int copyHeight = std::min(piece.mHeight, image->mHeight - y);
                if (copyWidth > 0 && copyHeight > 0 && (palette || bits != nullptr)) {
                    std::vector<std::uint32_t> texels = PieceTexels(image, bits, x, y, piece, copyWidth, copyHeight);
                    opaque = opaque && AllOpaque(texels, piece.mWidth, copyWidth, copyHeight);
                    FindInk(piece, texels, copyWidth, copyHeight);
                    Upload(piece, texels);
                }
            }
            // These go to the texture bound last, which is this piece's after its upload.
            SetFilters(piece.mFilterLinear);
            GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
    }

    // Records what was built, so later calls can tell whether the image changed since this upload.
    mBuiltWidth = image->mWidth;
    mBuiltHeight = image->mHeight;
    mBuiltBitsChangedCount = image->mBitsChangedCount;
    mPixelFormat = 1;
    mOpaque = opaque;
}

void GLTextureData::CheckCreateTextures(MemoryImage* image) {
    if (IsStale(*image))
        CreateTextures(image);
}

void GLTextureData::ReleaseTextures() {
    for (GLTextureDataPiece& piece : mPieces) {
        if (piece.mTextureName == 0)
            continue;
        // Unbinding through SetGLTexture keeps gCurTexture and the texturing switch from naming a
        // deleted texture.
        if (piece.mTextureName == gCurTexture)
            SetGLTexture(0);
        const GLuint name = piece.mTextureName;
        GL().DeleteTextures(1, &name);
    }
    // With no pieces, CoversSource is false and every draw does nothing.
    mPieces.clear();
}

GLTextureDataPiece& GLTextureData::GetTexture(int x, int y, int& width, int& height, float& uLeft, float& vTop,
                                              float& uRight, float& vBottom) {
    // No bounds check: x and y must lie inside the built grid.
    const int column = x / mPieceWidth;
    const int row = y / mPieceHeight;
    GLTextureDataPiece& piece = mPieces[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * mColumns];
    const int left = x - column * mPieceWidth;
    const int top = y - row * mPieceHeight;
    // The request is cut at the piece's texture edge. With mPieceWidth 256 and a last piece 64
    // wide, x 300 and width 100 give column 1, left 44, right 64, width 20 and uLeft 44/64.
    const int right = std::min(piece.mWidth, left + width);
    const int bottom = std::min(piece.mHeight, top + height);
    width = right - left;
    height = bottom - top;
    uLeft = static_cast<float>(left) / static_cast<float>(piece.mWidth);
    vTop = static_cast<float>(top) / static_cast<float>(piece.mHeight);
    uRight = static_cast<float>(right) / static_cast<float>(piece.mWidth);
    vBottom = static_cast<float>(bottom) / static_cast<float>(piece.mHeight);
    return piece;
}

bool GLTextureData::CoversSource(const TRect<int>& srcRect) const {
    // Right and bottom are exclusive, so a rectangle ending exactly at the built width or height
    // still counts.
    return !mPieces.empty() && srcRect.mX >= 0 && srcRect.mY >= 0 && srcRect.mWidth >= 0 && srcRect.mHeight >= 0 &&
           srcRect.mX + srcRect.mWidth <= mBuiltWidth && srcRect.mY + srcRect.mHeight <= mBuiltHeight;
}

} // namespace Tolo
