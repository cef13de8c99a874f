// Drawing text: every glyph of every active layer becomes one command of the shared
// render queue, and the queue is drawn bucket by bucket, so a layer of lower draw order
// lies under every glyph of a higher one for the whole text.
#include "ui/fonts/ImageFont.h"

#include "graphics/Graphics.h"
#include "ui/fonts/FontData.h"
#include "ui/fonts/RenderQueue.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tolo {

namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Glyph positions are pinned well inside int: a glyph that far out lies off every image,
// and the drawing context may still add its translation in single precision.
constexpr std::int64_t kFarOffImage = std::int64_t(1) << 30;

int GlyphPosition(std::int64_t value) { return static_cast<int>(std::clamp(value, -kFarOffImage, kFarOffImage)); }

// c × M / 255 + A per channel, truncating, limited only from above.
Color GlyphColor(const Color& color, const Color& mult, const Color& add) {
    int channels[4];
    for (int i = 0; i < 4; ++i) {
        const std::int64_t value = std::int64_t(color[i]) * mult[i] / 255 + add[i];
        channels[i] = ClampToInt(std::min<std::int64_t>(value, 255));
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Puts back the context's colour and colourise flag however drawing ends.
class TextStateRestorer {
public:
    explicit TextStateRestorer(Graphics* g) : mGraphics(g), mColor(g->GetColor()), mColorize(g->GetColorizeImages()) {}
    ~TextStateRestorer() {
        mGraphics->SetColor(mColor);
        mGraphics->SetColorizeImages(mColorize);
    }
    TextStateRestorer(const TextStateRestorer&) = delete;
    TextStateRestorer& operator=(const TextStateRestorer&) = delete;

private:
    Graphics* mGraphics;
    Color mColor;
    bool mColorize;
};

} // namespace

void ImageFont::DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color, const TRect<int>*,
                             std::list<TRect<int>>* drawnAreas, int* width) {
    std::lock_guard<std::mutex> lock(gRenderCritSec);
    ClearRenderBuckets();
    if (drawnAreas != nullptr)
        drawnAreas->clear();
    if (!mFontData->mInitialized) {
        if (width != nullptr)
            *width = 0;
        return;
    }

    Prepare();
    TextStateRestorer restorer(g);
    g->SetColorizeImages(true);

    std::int64_t pen = x;
    int used = 0;
    bool poolFull = false;
    for (size_t i = 0; i < text.size() && !poolFull; ++i) {
        const unsigned char mapped = mFontData->mCharMap[static_cast<unsigned char>(text[i])];
        const unsigned char next =
            i + 1 < text.size() ? mFontData->mCharMap[static_cast<unsigned char>(text[i + 1])] : 0;
        std::int64_t charEnd = pen;
        for (ActiveFontLayer& active : mActiveLayerList) {
            const FontLayer& layer = *active.mBaseFontLayer;
            const CharData& glyph = layer.mCharData[mapped];
            const std::int64_t left = pen + Scaled(layer, static_cast<long long>(layer.mOffset.mX) + glyph.mOffset.mX);
            const std::int64_t top = std::int64_t(y) - Scaled(layer, static_cast<long long>(layer.mAscent) -
                                                                         layer.mOffset.mY - glyph.mOffset.mY);
            const std::int64_t advance = Scaled(layer, glyph.mWidth);
            // The kerning of this character before the next; the last character has none.
            const std::int64_t kerning =
                next != 0 ? Scaled(layer, static_cast<long long>(glyph.mKerningOffsets[next]) + layer.mSpacing) : 0;
            const Color& mult = active.mColorMultOverride.mAlpha >= 0 ? active.mColorMultOverride : layer.mColorMult;
            const Color& add = active.mColorAddOverride.mAlpha >= 0 ? active.mColorAddOverride : layer.mColorAdd;
            const long long order = static_cast<long long>(glyph.mOrder) + layer.mBaseOrder;

            if (used == kRenderPoolSize) {
                // The rest of the text is dropped; the width covers what was queued.
                poolFull = true;
                break;
            }
            RenderCommand* command = &gRenderCommandPool[used++];
            command->mImage = active.mScaledImage.Get();
            command->mDestX = GlyphPosition(left);
            command->mDestY = GlyphPosition(top);
            command->mSrcRect = active.mScaledCharImageRects[mapped];
            command->mDrawMode = layer.mDrawMode;
            command->mColor = GlyphColor(color, mult, add);
            AppendRenderCommand(command, RenderBucketOf(order));
            if (drawnAreas != nullptr)
                drawnAreas->push_back(
                    TRect<int>(command->mDestX, command->mDestY, command->mSrcRect.mWidth, command->mSrcRect.mHeight));
            charEnd = std::max(charEnd, pen + advance + kerning);
        }
        pen = charEnd;
    }
    if (width != nullptr)
        *width = ClampToInt(pen - x);

    for (int bucket = 0; bucket < kRenderBucketCount; ++bucket) {
        for (RenderCommand* command = gRenderHead[bucket]; command != nullptr; command = command->mNext) {
            const int drawMode = g->GetDrawMode();
            if (command->mDrawMode != -1)
                g->SetDrawMode(command->mDrawMode);
            g->SetColor(command->mColor);
            if (command->mImage != nullptr && command->mColor.mAlpha > 0) {
                if (mFloatDraw)
                    g->DrawImageF(command->mImage, command->mDestX + mFloatFracX, command->mDestY + mFloatFracY,
                                  command->mSrcRect);
                else
                    g->DrawImage(command->mImage, command->mDestX, command->mDestY, command->mSrcRect);
            }
            g->SetDrawMode(drawMode);
        }
    }
}

} // namespace Tolo
