// What one frame draws, as boxes: every picture and text the game draws onto the watched
// image, with its resource or string, its rectangle before clipping, the clip it was drawn
// under and the parts of the game (widget, station, seat, ...) that drew it. The layout
// checks read these instead of copying the game's geometry.
#pragma once

#include "Json.h"

#include "graphics/DrawObserver.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Tolo {
namespace Harness {

class BoxRecorder : public DrawObserver {
public:
    // Records what is drawn onto target, each box tagged with layer; installs itself as the
    // observer for as long as it lives.
    BoxRecorder(Image* target, const std::string& layer, Json* boxes);
    ~BoxRecorder() override;
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    void OnImage(Image* dest, Image* image, const TRect<int>& src, const TRect<int>& rect, bool mirrored,
                 const TRect<int>& clip) override;
    void OnRect(Image* dest, const TRect<int>& rect, bool filled, const Color& color,
                const TRect<int>& clip) override;
    void OnText(Image* dest, Font* font, const std::string& text, const TRect<int>& rect,
                const TRect<int>& clip) override;
    void BeginPart(const char* kind, const std::string& name) override;
    void PartBounds(const TRect<int>& bounds) override;
    void EndPart() override;

private:
    Json Box(const char* kind, const std::string& name, const TRect<int>& rect, const TRect<int>& clip) const;

    // Where in src the picture is opaque enough to be seen; empty when nowhere.
    TRect<int> SeenPart(Image* image, const TRect<int>& src);

    Image* mTarget;
    std::string mLayer;
    Json* mBoxes;
    DrawObserver* mPrevious;
    std::vector<std::string> mParts;
    // Each part's own box, where it told one (a widget's rectangle); empty where not.
    std::vector<TRect<int>> mPartBounds;
    // Every loaded picture and font by its resource name.
    std::map<const void*, std::string> mNames;
    std::map<std::pair<Image*, std::tuple<int, int, int, int>>, TRect<int>> mSeen;
};

// A type's readable name from the compiler's mangled one.
std::string ReadableTypeName(const std::string& mangled);

} // namespace Harness
} // namespace Tolo
