/*
 * Rebuilds, for one frame, which picture lies topmost at each screen pixel. FramePixels installs a
 * PixelRecorder as the draw observer and redraws the widgets into the screen image. Each image
 * draw reported to the recorder is sampled pixel by pixel through its source alpha and stamps its
 * picture index into the owner grid, so later draws overwrite earlier ones. The board's cached
 * background is first replayed into a scratch image and then skipped in the real redraw, so the
 * stations baked into it keep their own entries. PictureAt, Samples and CountPart query the
 * finished grids.
 */
#include "LessonPixels.h"

#include "HarnessApp.h"

#include "game/kitchen/Board.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/widgets/WidgetManager.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <map>

namespace Tolo {
namespace Harness {
namespace LessonWalk {

namespace {

// A pixel this opaque is seen, as the box recorder counts it; fainter ones are a soft edge
// or a shadow. One at least half opaque shows its picture clearly.
constexpr std::uint32_t kSeenAlpha = 96;
// Two thresholds on source alpha: below kSeenAlpha a pixel leaves its earlier owner in place, and
// from kClearAlpha up the pixel is marked clear; alpha 100, for example, takes the pixel but only
// faintly.
constexpr std::uint32_t kClearAlpha = 128;

// What hides nothing under it, as the layout checks read the frame too: shadows, the
// outlines a lit station is drawn with (pictures the game made), sparkles, particles, the
// cursor.
bool HidesNothing(const std::string& name, const std::string& part) {
    // True when the name ends with the given text.
    const auto ends = [&name](const char* end) {
        const std::string tail(end);
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    // Pictures made at run time are skipped unless they are drawn in the lesson part.
    return ends("_SHADOW") || (name.rfind("(made", 0) == 0 && part != "lesson") ||
           name.rfind("IMAGE_SPARKLE", 0) == 0 || name.rfind("IMAGE_PARTICLE", 0) == 0 ||
           name.rfind("IMAGE_CURSOR", 0) == 0;
}

} // namespace

// Paints, for every picture drawn onto the watched image, its index into each pixel where it
// is seen: what is drawn later lies over what was drawn before.
class PixelRecorder : public DrawObserver {
public:
    // Maps every loaded IMAGE_ resource's image to its name, then becomes the current observer.
    // The destructor restores the previous observer, so recorders must be destroyed in reverse
    // order of creation.
    PixelRecorder(FramePixels& pixels, Image* target, Image* skipped, bool withLesson)
        : mPixels(pixels), mTarget(target), mSkipped(skipped), mWithLesson(withLesson),
          mPrevious(DrawObserver::Current()) {
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            const char* name = GetStringIdById(id);
            if (name != nullptr && std::strncmp(name, "IMAGE_", 6) == 0)
                if (Image* image = GetImageById(id))
                    mNames.emplace(image, name);
        }
        DrawObserver::Set(this);
    }
    ~PixelRecorder() override { DrawObserver::Set(mPrevious); }
    PixelRecorder(const PixelRecorder&) = delete;
    PixelRecorder& operator=(const PixelRecorder&) = delete;

    void OnImage(Image* dest, Image* image, const TRect<int>& src, const TRect<int>& rect, bool mirrored,
                 const TRect<int>& clip) override {
        // Only draws onto the watched image count; the skipped image, a null image and an empty
        // source rectangle are ignored.
        if (dest != mTarget || image == nullptr || image == mSkipped || src.mWidth <= 0 || src.mHeight <= 0)
            return;
        const std::string part = Innermost();
        if (part == "lesson" && !mWithLesson)
            return;
        // The destination is clipped by the draw's clip and by the frame, and only pixels inside
        // both are visited.
        const TRect<int> shown =
            rect.Intersection(clip).Intersection(TRect<int>(0, 0, mPixels.mWidth, mPixels.mHeight));
        if (shown.mWidth <= 0 || shown.mHeight <= 0)
            return;
        const auto found = mNames.find(image);
        // Images not in the catalogue are named by their size, e.g. "(made 64x32)".
        const std::string name = found != mNames.end() ? found->second
                                                       : "(made " + std::to_string(image->mWidth) + "x" +
                                                             std::to_string(image->mHeight) + ")";
        if (HidesNothing(name, part))
            return;
        const int index = static_cast<int>(mPixels.mPictures.size());
        // The index is read before the push, so it is this picture's position. A picture is listed
        // even when none of its pixels is opaque enough to take one, and the belt machine's mask
        // is flagged as not part of a thing.
        mPixels.mPictures.push_back(SeenPicture{name, part, shown, name != "IMAGE_FRITTOTRON_MASK"});
        auto* memory = dynamic_cast<MemoryImage*>(image);
        const std::uint32_t* bits = memory != nullptr ? memory->GetBits() : nullptr;
        for (int y = shown.mY; y < shown.mY + shown.mHeight; ++y) {
            // Maps a destination row back to a source row by scaling: drawing a 100-row source
            // into 200 rows sends row offset 50 to source row 25.
            const int sy = src.mY + static_cast<int>(static_cast<long>(y - rect.mY) * src.mHeight / rect.mHeight);
            for (int x = shown.mX; x < shown.mX + shown.mWidth; ++x) {
                int column = static_cast<int>(static_cast<long>(x - rect.mX) * src.mWidth / rect.mWidth);
                if (mirrored)
                    column = src.mWidth - 1 - column;
                const int sx = src.mX + column;
                // An image whose bits cannot be read counts as fully opaque, so its whole shown
                // rectangle is taken and marked clear.
                std::uint32_t alpha = 255;
                if (bits != nullptr) {
                    // Source pixels outside the image leave the frame pixel as it was.
                    if (sx < 0 || sy < 0 || sx >= image->mWidth || sy >= image->mHeight)
                        continue;
                    // The alpha is the top byte of the 32-bit pixel.
                    alpha = bits[static_cast<size_t>(sy) * image->mWidth + sx] >> 24;
                    if (alpha < kSeenAlpha)
                        continue;
                }
                const size_t at = static_cast<size_t>(y) * mPixels.mWidth + x;
                mPixels.mOwner[at] = index;
                mPixels.mClear[at] = alpha >= kClearAlpha;
            }
        }
    }
    void OnText(Image*, Font*, const std::string&, const TRect<int>&, const TRect<int>&) override {}
    // Each begin pushes exactly one entry, empty for kinds other than station, seat and lesson, so
    // each EndPart pop matches its begin.
    void BeginPart(const char* kind, const std::string& name) override {
        const std::string k(kind);
        mParts.push_back(k == "station" || k == "seat" ? k + ":" + name : k == "lesson" ? k : std::string());
    }
    void EndPart() override {
        if (!mParts.empty())
            mParts.pop_back();
    }

private:
    // The nearest non-empty part wins, so a picture inside an unnamed part still belongs to the
    // station or seat around it.
    std::string Innermost() const {
        for (auto it = mParts.rbegin(); it != mParts.rend(); ++it)
            if (!it->empty())
                return *it;
        return std::string();
    }

    FramePixels& mPixels;
    Image* mTarget;
    Image* mSkipped;
    bool mWithLesson;
    DrawObserver* mPrevious;
    std::vector<std::string> mParts;
    // Keyed by image pointer and filled once, in the constructor.
    std::map<const void*, std::string> mNames;
};

FramePixels::FramePixels(HarnessApp& app, bool withLesson) {
    WidgetManager* widgets = app.mWidgetManager;
    // Without a screen image, the grids stay empty.
    if (widgets == nullptr || widgets->mScreenImage == nullptr)
        return;
    mWidth = widgets->mScreenImage->mWidth;
    mHeight = widgets->mScreenImage->mHeight;
    // -1 marks a pixel that no recorded picture covers.
    mOwner.assign(static_cast<size_t>(mWidth) * mHeight, -1);
    mClear.assign(static_cast<size_t>(mWidth) * mHeight, false);
    Board* board = app.mBoard;
    Image* cached = nullptr;
    // The background is replayed only when the board exists and has a parent.
    if (board != nullptr && board->mParent != nullptr) {
        // The stations' still parts are drawn once into the board's cached room picture: the
        // room and they are drawn apart first, and the cached picture is passed over.
        cached = board->mBackgroundImage;
        MemoryImage scratch;
        scratch.Create(mWidth, mHeight);
        // Records into this same FramePixels, so the background's pictures get the lowest indices;
        // this recorder is destroyed at the end of the block, before the screen recorder is
        // created.
        PixelRecorder recorder(*this, &scratch, nullptr, withLesson);
        Graphics g(&scratch);
        // The background is drawn board-relative, so the translation puts it at the board's screen
        // position.
        g.Translate(board->mX, board->mY);
        board->DrawBackgroundImage(&g, false);
    }
    // Passing the cached image as skipped keeps its draw from overwriting the pictures just
    // recorded from it.
    PixelRecorder recorder(*this, widgets->mScreenImage, cached, withLesson);
    Graphics g(widgets->mScreenImage);
    widgets->DrawWidgetsTo(&g);
}

int FramePixels::PictureAt(int x, int y) const {
    // A point outside the frame counts as no picture.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return -1;
    return mOwner[static_cast<size_t>(y) * mWidth + x];
}

std::vector<TPoint<int>> FramePixels::Samples(int picture, int grid) const {
    std::vector<TPoint<int>> out;
    // Empty for a bad index, a grid below 1, or a picture not flagged as part of a thing.
    if (picture < 0 || picture >= static_cast<int>(mPictures.size()) || grid < 1 ||
        !mPictures[static_cast<size_t>(picture)].mPartOfThing)
        return out;
    const TRect<int>& rect = mPictures[static_cast<size_t>(picture)].mRect;
    for (int row = 0; row < grid; ++row)
        for (int column = 0; column < grid; ++column) {
            // Splits the rectangle into grid-by-grid cells by integer division: grid 2 on x 10,
            // width 100 gives columns 10 to 60 and 60 to 110, with middles 35 and 85.
            const int left = rect.mX + rect.mWidth * column / grid;
            const int right = rect.mX + rect.mWidth * (column + 1) / grid;
            const int top = rect.mY + rect.mHeight * row / grid;
            const int bottom = rect.mY + rect.mHeight * (row + 1) / grid;
            const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
            // A pixel it shows clearly where the cell has one, else one it shows faintly.
            long best[2] = {LONG_MAX, LONG_MAX};
            TPoint<int> chosen[2];
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    // A pixel qualifies only when it and its four neighbours all belong to the
                    // picture, so edge pixels and one-pixel slivers are never chosen.
                    if (PictureAt(x, y) != picture || PictureAt(x - 1, y) != picture ||
                        PictureAt(x + 1, y) != picture || PictureAt(x, y - 1) != picture ||
                        PictureAt(x, y + 1) != picture)
                        continue;
                    // Slot 0 tracks clear pixels and slot 1 faint ones; each keeps the pixel
                    // nearest the cell's middle.
                    const int faint = mClear[static_cast<size_t>(y) * mWidth + x] ? 0 : 1;
                    const long d =
                        static_cast<long>(x - middleX) * (x - middleX) + static_cast<long>(y - middleY) * (y - middleY);
                    if (d < best[faint]) {
                        best[faint] = d;
                        chosen[faint] = TPoint<int>(x, y);
                    }
                }
            // A cell with no qualifying pixel adds nothing, so at most grid squared points come
            // back, in row order.
            if (best[0] != LONG_MAX)
                out.push_back(chosen[0]);
            else if (best[1] != LONG_MAX)
                out.push_back(chosen[1]);
        }
    return out;
}

int FramePixels::CountPart(const std::string& part, const TRect<int>& rect) const {
    // The rectangle is clipped to the frame first, so any part of it outside the frame adds
    // nothing.
    const TRect<int> inside = rect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
    int count = 0;
    for (int y = inside.mY; y < inside.mY + inside.mHeight; ++y)
        for (int x = inside.mX; x < inside.mX + inside.mWidth; ++x) {
            const int picture = PictureAt(x, y);
            // A pixel counts when its topmost picture lies in that part; uncovered pixels (-1)
            // never count.
            count += picture >= 0 && mPictures[static_cast<size_t>(picture)].mPart == part;
        }
    return count;
}

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
