// One image's grid of OpenGL texture pieces: built and uploaded from the image's pixels,
// refreshed when they change, and drawn as quads, transformed quads or triangles.
#pragma once

#include "core/TRect.h"
#include "core/ToloMatrix3.h"
#include "graphics/Color.h"
#include "graphics/ImageTypes.h"
#include "graphics/gl/TextureData.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace Tolo {

class MemoryImage;

struct GLTextureDataPiece {
    unsigned mTextureName = 0; // 0: none
    int mWidth = 0;            // texture size, powers of two
    int mHeight = 0;
    // Whether the texture's filters are GL_LINEAR now (else GL_NEAREST).
    bool mFilterLinear = false;
    // Whether the texture is complete as a framebuffer's colour attachment, once checked;
    // an answer either way holds as long as the texture (its format does not change).
    enum class BlitCheck { Unchecked, Complete, Incomplete };
    BlitCheck mBlitCheck = BlitCheck::Unchecked;
    // The smallest rectangle of the piece's image part holding every texel whose alpha is not
    // 0, in texels (right and bottom exclusive; empty when all are 0; all of it until texels
    // are uploaded). A blended texel of alpha 0 leaves the pixel as it was, so a draw that
    // maps texels to pixels one to one need not cover the rest.
    int mInkLeft = 0;
    int mInkTop = 0;
    int mInkRight = INT_MAX;
    int mInkBottom = INT_MAX;
};

class GLTextureData : public TextureData {
public:
    std::vector<GLTextureDataPiece> mPieces; // row-major, mColumns x mRows
    // Every texel of the image is opaque (alpha 255), as of the last upload.
    bool mOpaque = false;

    GLTextureData() = default;
    ~GLTextureData() override;

    // Lays out the grid for the image's size and mBuiltFlags.
    void CreateTextureDimensions(MemoryImage* image);
    // Rebuilds the grid when it does not fit the image, and uploads every piece.
    void CreateTextures(MemoryImage* image);
    void CheckCreateTextures(MemoryImage* image);
    void ReleaseTextures();
    // The piece under source position (x, y); width and height come back cut to the part
    // of the request inside it, with that part's texture coordinates.
    GLTextureDataPiece& GetTexture(int x, int y, int& width, int& height, float& uLeft, float& vTop, float& uRight,
                                   float& vBottom);

    // With wholePixels (nearest texels, whole-pixel x and y) only the part of each piece
    // inside its ink rectangle is drawn.
    void Blt(float x, float y, const TRect<int>& srcRect, const Color& color, bool wholePixels = false);
    // The source rectangle copied to (x, y) with framebuffer blits, each piece attached in
    // turn to the bound read framebuffer; screenHeight turns the top-down rows into the
    // window's bottom-up ones. False, having blitted nothing, when a piece cannot be attached.
    bool BlitPieces(int x, int y, const TRect<int>& srcRect, int screenHeight);
    void BltTransformed(const ToloMatrix3& matrix, const TRect<int>& srcRect, const Color& color,
                        const TRect<int>* clipRect, float x, float y, bool center);
    void BltTriangles(const TriVertex (*triangles)[3], int numTriangles, std::uint32_t color, float tx, float ty);

private:
    // The source rectangle lies inside the built image.
    bool CoversSource(const TRect<int>& srcRect) const;
};

// The texture last bound through SetGLTexture (0: none).
extern unsigned gCurTexture;
// Whether the draw in progress wants filtering; set before its pieces are bound.
extern bool gLinearFilter;
extern bool gHasBGRExtension;
extern bool gHasEdgeClampExtension;

// Binds a texture unless it is bound already, turning texturing on and off with it.
void SetGLTexture(unsigned name);
// Binds a piece and brings its filters in line with gLinearFilter.
void SetGLTextureData(GLTextureDataPiece& piece);

} // namespace Tolo
