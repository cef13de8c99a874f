/*
 * Records, while one of these is installed as the draw observer, each picture, rectangle and text
 * drawn onto one target image as a JSON box pushed to the caller's array. The constructor maps
 * loaded pictures and fonts to their resource names and installs the recorder, remembering the
 * observer it replaced; the destructor puts that one back, so recorders made in nested scopes undo
 * in reverse order. BeginPart and EndPart keep a stack of named parts, and each box copies the
 * stack as it stands, telling which widget or station drew it. For pictures, the opaque part of
 * the source is found and mapped into the drawn rectangle.
 */
#include "BoxRecorder.h"

#include "graphics/Color.h"
#include "graphics/Image.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/Font.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>

namespace Tolo {
namespace Harness {

namespace {

// A rectangle as the array [x, y, width, height], the form every box field uses.
Json RectJson(const TRect<int>& rect) {
    Json json = Json::MakeArray();
    json.Push(rect.mX);
    json.Push(rect.mY);
    json.Push(rect.mWidth);
    json.Push(rect.mHeight);
    return json;
}

// A pixel this opaque is seen; fainter ones are a soft edge or a shadow.
constexpr std::uint32_t kSeenAlpha = 96;

} // namespace

// Turns an ABI-mangled type name into its source form, keeping the input when demangling fails;
// the buffer the demangler returns is freed here in either case.
std::string ReadableTypeName(const std::string& mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    std::free(readable);
    // Only a prefix at the very start is dropped: rfind from position 0 tests for a leading match,
    // and 6 is that prefix's length.
    if (name.rfind("Tolo::", 0) == 0)
        name = name.substr(6);
    return name;
}

BoxRecorder::BoxRecorder(Image* target, const std::string& layer, Json* boxes)
    : mTarget(target), mLayer(layer), mBoxes(boxes), mPrevious(DrawObserver::Current()) {
    // Names are found by pointer, so a picture or font that is not loaded when the constructor
    // runs is later reported without a resource name.
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        const char* name = GetStringIdById(id);
        if (name == nullptr)
            continue;
        // Each id's global is of its own kind (a sound's is an int): read only pictures and fonts.
        const std::string kind(name, std::strcspn(name, "_"));
        // The kind is the name's text up to its first underscore.
        if (kind == "IMAGE") {
            if (Image* image = GetImageById(id))
                mNames.emplace(image, name);
        } else if (kind == "FONT") {
            if (Font* font = GetFontById(id))
                mNames.emplace(font, name);
        }
    }
    // From here on every draw call reports to this recorder until it is destroyed.
    DrawObserver::Set(this);
}

BoxRecorder::~BoxRecorder() { DrawObserver::Set(mPrevious); }

// The parts and their bounds are copied as they stand at the moment of the draw, outermost first.
Json BoxRecorder::Box(const char* kind, const std::string& name, const TRect<int>& rect,
                      const TRect<int>& clip) const {
    Json box = Json::MakeObject();
    box.Set("kind", kind);
    box.Set("name", name);
    box.Set("rect", RectJson(rect));
    box.Set("clip", RectJson(clip));
    box.Set("layer", mLayer);
    Json parts = Json::MakeArray();
    for (const std::string& part : mParts)
        parts.Push(part);
    box.Set("parts", parts);
    // The parts' boxes, one for each part (null for a part without one): what a widget draws
    // is checked against its own rectangle.
    Json bounds = Json::MakeArray();
    for (const TRect<int>& part : mPartBounds)
        bounds.Push(part.mWidth > 0 || part.mHeight > 0 ? RectJson(part) : Json());
    box.Set("partBounds", bounds);
    return box;
}

// Finds, in the picture's coordinates, the smallest rectangle holding every pixel of src at least
// kSeenAlpha opaque, cached per picture and source rectangle. A picture whose pixels cannot be
// read counts as wholly seen (src comes back as is); one with no such pixel gives an empty
// rectangle.
TRect<int> BoxRecorder::SeenPart(Image* image, const TRect<int>& src) {
    const auto key = std::make_pair(image, std::make_tuple(src.mX, src.mY, src.mWidth, src.mHeight));
    const auto cached = mSeen.find(key);
    if (cached != mSeen.end())
        return cached->second;
    TRect<int> seen(src);
    auto* memory = dynamic_cast<MemoryImage*>(image);
    const std::uint32_t* bits = memory != nullptr ? memory->GetBits() : nullptr;
    if (bits != nullptr) {
        // Clamped to the picture, so a source reaching past its edge reads no pixel out of range.
        const TRect<int> part = src.Intersection(TRect<int>(0, 0, image->mWidth, image->mHeight));
        int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
        for (int y = part.mY; y < part.mY + part.mHeight; ++y)
            for (int x = part.mX; x < part.mX + part.mWidth; ++x) {
                // Alpha is the top byte of each 32-bit pixel; rows lie mWidth pixels apart.
                if ((bits[static_cast<size_t>(y) * image->mWidth + x] >> 24) < kSeenAlpha)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        seen = right < 0 ? TRect<int>(0, 0, 0, 0) : TRect<int>(left, top, right - left + 1, bottom - top + 1);
    }
    mSeen.emplace(key, seen);
    return seen;
}

void BoxRecorder::OnImage(Image* dest, Image* image, const TRect<int>& src, const TRect<int>& rect, bool mirrored,
                          const TRect<int>& clip) {
    if (dest != mTarget || image == nullptr)
        return;
    const auto found = mNames.find(image);
    // A picture the game made itself (a cached or composed one) has no resource name.
    const std::string name = found != mNames.end() ? found->second : "(made " + std::to_string(image->mWidth) + "x" +
                                                                        std::to_string(image->mHeight) + ")";
    Json box = Box("image", name, rect, clip);
    box.Set("src", RectJson(src));
    box.Set("mirrored", mirrored);
    // What of the rectangle shows: the seen part of the source, placed (and scaled) as drawn.
    const TRect<int> seen = SeenPart(image, src);
    // Example: src at x 0, 100 wide, seen from x 10, 20 wide, drawn into rect at x 50, 200 wide:
    // sx is 2, fromLeft 10, so the seen span is 70 to 110. Mirrored, fromLeft is 100 - 30 = 70 and
    // the span is 190 to 230. Floor and ceil keep the scaled edges outside the seen pixels.
    if (seen.mWidth > 0 && src.mWidth > 0 && src.mHeight > 0) {
        const double sx = static_cast<double>(rect.mWidth) / src.mWidth;
        const double sy = static_cast<double>(rect.mHeight) / src.mHeight;
        const int fromLeft = mirrored ? src.mX + src.mWidth - (seen.mX + seen.mWidth) : seen.mX - src.mX;
        const int x0 = rect.mX + static_cast<int>(std::floor(fromLeft * sx));
        const int x1 = rect.mX + static_cast<int>(std::ceil((fromLeft + seen.mWidth) * sx));
        const int y0 = rect.mY + static_cast<int>(std::floor((seen.mY - src.mY) * sy));
        const int y1 = rect.mY + static_cast<int>(std::ceil((seen.mY - src.mY + seen.mHeight) * sy));
        box.Set("seen", RectJson(TRect<int>(x0, y0, x1 - x0, y1 - y0)));
    } else {
        // Null when nothing of the source is opaque enough or the source has no size.
        box.Set("seen", Json());
    }
    mBoxes->Push(box);
}

void BoxRecorder::OnRect(Image* dest, const TRect<int>& rect, bool filled, const Color& color,
                         const TRect<int>& clip) {
    if (dest != mTarget)
        return;
    // Named by how it is drawn and its colour (0xRRGGBBAA), as "(filled 00ff00ff)".
    char name[32];
    // Each channel is masked to a byte and packed red highest, so opaque red gives "(filled
    // ff0000ff)".
    const unsigned rgba = (static_cast<unsigned>(color.mRed & 0xFF) << 24) |
                          (static_cast<unsigned>(color.mGreen & 0xFF) << 16) |
                          (static_cast<unsigned>(color.mBlue & 0xFF) << 8) | static_cast<unsigned>(color.mAlpha & 0xFF);
    std::snprintf(name, sizeof name, "(%s %08x)", filled ? "filled" : "outline", rgba);
    mBoxes->Push(Box("rect", name, rect, clip));
}

void BoxRecorder::OnText(Image* dest, Font* font, const std::string& text, const TRect<int>& rect,
                         const TRect<int>& clip) {
    if (dest != mTarget)
        return;
    Json box = Box("text", text, rect, clip);
    const auto found = mNames.find(font);
    // A font without a resource name is written as "(font)".
    box.Set("font", found != mNames.end() ? found->second : std::string("(font)"));
    // The line the letters stand on: the pen's y, which the rectangle's top lies an ascent above.
    if (font != nullptr)
        box.Set("baseline", rect.mY + font->GetAscent());
    mBoxes->Push(box);
}

void BoxRecorder::BeginPart(const char* kind, const std::string& name) {
    std::string readable = name;
    // Widgets, and stations without an id, are named by their class.
    const bool mangled = name.size() > 1 && ((name[0] == 'N' && name[1] >= '0' && name[1] <= '9') ||
                                             (name[0] >= '0' && name[0] <= '9' && name.find(':') == std::string::npos));
    // A name counts as mangled when it begins with N and a digit, or with a digit and holds no
    // colon; any other name, such as a station's id, is kept as given.
    if (mangled)
        readable = ReadableTypeName(name);
    mParts.push_back(std::string(kind) + ":" + readable);
    // The part's bounds start empty, written as null, until PartBounds sets them.
    mPartBounds.push_back(TRect<int>(0, 0, 0, 0));
}

void BoxRecorder::PartBounds(const TRect<int>& bounds) {
    // Sets the innermost open part's bounds; with no part open it does nothing.
    if (!mPartBounds.empty())
        mPartBounds.back() = bounds;
}

void BoxRecorder::EndPart() {
    // Pops the innermost part and its bounds; each call should pair with a BeginPart, and on an
    // empty stack it does nothing.
    if (!mParts.empty())
        mParts.pop_back();
    if (!mPartBounds.empty())
        mPartBounds.pop_back();
}

} // namespace Harness
} // namespace Tolo
