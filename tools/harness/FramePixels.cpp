/*
 * Records every picture a frame draws, along with the game part that drew it, so that a point can
 * be traced back to the part shown on top there. Record installs a PixelRecorder as the draw
 * observer twice: first over a scratch image while the board's still background is drawn, then
 * over the screen while the widget manager draws. Each recorder appends to the shared mDrawn only
 * those pictures drawn into its own target inside a part it recognises. TopmostAt then walks
 * mDrawn from last to first and returns the first picture whose own pixel is opaque at the point.
 */
#include "FramePixels.h"

#include "BoxRecorder.h"
#include "HarnessApp.h"

#include "game/kitchen/Board.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/widgets/WidgetManager.h"

#include <cmath>
#include <cstdint>

namespace Tolo {
namespace Harness {

namespace {

// A pixel this opaque is seen; fainter ones are a soft edge or a shadow.
constexpr std::uint32_t kSeenAlpha = 96;

// Stays the current draw observer for its lifetime and restores the previous one when destroyed,
// so recorders nest; copying is barred because two copies would each restore the observer.
class PixelRecorder : public DrawObserver {
public:
    PixelRecorder(Image* target, std::vector<FramePixels::Drawn>* drawn)
        : mTarget(target), mDrawn(drawn), mPrevious(DrawObserver::Current()) {
        DrawObserver::Set(this);
    }
    ~PixelRecorder() override { DrawObserver::Set(mPrevious); }
    PixelRecorder(const PixelRecorder&) = delete;
    PixelRecorder& operator=(const PixelRecorder&) = delete;

    void OnImage(Image* dest, Image* image, const TRect<int>& src, const TRect<int>& rect, bool mirrored,
                 const TRect<int>& clip) override {
        if (dest != mTarget || image == nullptr)
            return;
        // An empty part means the picture is not kept at all.
        const std::string part = Part();
        if (!part.empty())
            mDrawn->push_back({image, src, rect, clip, mirrored, part});
    }
    void OnText(Image*, Font*, const std::string&, const TRect<int>&, const TRect<int>&) override {}
    void BeginPart(const char* kind, const std::string& name) override {
        const std::string k(kind);
        // Widget parts are named through ReadableTypeName; other kinds keep the name as given, so
        // kind "station" with name "4" becomes "station:4".
        mParts.push_back(k + ":" + (k == "widget" ? ReadableTypeName(name) : name));
    }
    void EndPart() override {
        if (!mParts.empty())
            mParts.pop_back();
    }

private:
    // Searches from the innermost open part outward, so a station drawn inside a widget still
    // reports the station rather than the widget.
    std::string Part() const {
        for (auto it = mParts.rbegin(); it != mParts.rend(); ++it)
            for (const char* kind : {"station:", "seat:", "lesson:", "bar:"})
                if (it->rfind(kind, 0) == 0)
                    return *it;
        // A widget over the board; the board's own drawing of no part is the room or the hand.
        if (!mParts.empty() && mParts.back().rfind("widget:", 0) == 0 && mParts.back() != "widget:Board" &&
            mSeenBoard)
            return mParts.back();
        return std::string();
    }

public:
    // Set once the board's drawing began: widgets before it are the screen under the board.
    bool mSeenBoard = false;

private:
    Image* mTarget;
    std::vector<FramePixels::Drawn>* mDrawn;
    DrawObserver* mPrevious;
    std::vector<std::string> mParts;
};

} // namespace

void FramePixels::Record(HarnessApp& app) {
    // Cleared first so that a frame's list never mixes with the last frame's; with no screen image
    // or no shown board it stays empty.
    mDrawn.clear();
    WidgetManager* widgets = app.mWidgetManager;
    Board* board = app.mBoard;
    if (widgets == nullptr || widgets->mScreenImage == nullptr || board == nullptr || board->mParent == nullptr)
        return;
    {
        // The stations' still pictures are drawn once into the room's cached picture: drawn
        // again here, apart, under everything the frame draws.
        MemoryImage scratch;
        scratch.Create(board->mWidth, board->mHeight);
        // This recorder is destroyed at the end of the block, before the screen's recorder exists,
        // so the background pictures come first in mDrawn and lie under everything else.
        PixelRecorder recorder(&scratch, &mDrawn);
        recorder.mSeenBoard = true;
        Graphics g(&scratch);
        const TPoint<int> at = board->GetAbsPos();
        // Translated to the board's window position so that the recorded rects are in screen
        // pixels, like the rest of the frame.
        g.Translate(at.mX, at.mY);
        board->DrawBackgroundImage(&g, false);
    }
    PixelRecorder recorder(widgets->mScreenImage, &mDrawn);
    recorder.mSeenBoard = true;
    Graphics g(widgets->mScreenImage);
    widgets->DrawWidgetsTo(&g);
}

// Maps the point back into the source rect through the scale between mRect and mSrc, sampling at
// the pixel's centre: with a rect at x 100 and width 40 showing a source of width 20, point x 111
// gives fx = 11.5*20/40 = 5.75, so column 5 past mSrc.mX, or column 14 when mirrored.
bool FramePixels::Opaque(const Drawn& drawn, int x, int y) {
    const TRect<int> shown = drawn.mRect.Intersection(drawn.mClip);
    // The size check also keeps the scaling below from dividing by zero.
    if (!shown.Contains(x, y) || drawn.mRect.mWidth <= 0 || drawn.mRect.mHeight <= 0)
        return false;
    auto* memory = dynamic_cast<MemoryImage*>(drawn.mImage);
    const std::uint32_t* bits = memory != nullptr ? memory->GetBits() : nullptr;
    if (bits == nullptr)
        return true; // a picture whose pixels cannot be read counts as solid
    const double fx = (x - drawn.mRect.mX + 0.5) * drawn.mSrc.mWidth / drawn.mRect.mWidth;
    const double fy = (y - drawn.mRect.mY + 0.5) * drawn.mSrc.mHeight / drawn.mRect.mHeight;
    int sx = static_cast<int>(std::floor(fx));
    const int sy = drawn.mSrc.mY + static_cast<int>(std::floor(fy));
    sx = drawn.mMirrored ? drawn.mSrc.mX + drawn.mSrc.mWidth - 1 - sx : drawn.mSrc.mX + sx;
    if (sx < 0 || sy < 0 || sx >= drawn.mImage->mWidth || sy >= drawn.mImage->mHeight)
        return false;
    // The top byte of each 32-bit pixel word is its alpha.
    return (bits[static_cast<size_t>(sy) * drawn.mImage->mWidth + sx] >> 24) >= kSeenAlpha;
}

const FramePixels::Drawn* FramePixels::TopmostAt(int x, int y) const {
    // The last picture drawn lies on top, so the search runs backwards.
    for (auto it = mDrawn.rbegin(); it != mDrawn.rend(); ++it)
        if (Opaque(*it, x, y))
            return &*it;
    return nullptr;
}

std::string FramePixels::PartAt(int x, int y) const {
    const Drawn* drawn = TopmostAt(x, y);
    return drawn != nullptr ? drawn->mPart : std::string();
}

} // namespace Harness
} // namespace Tolo
