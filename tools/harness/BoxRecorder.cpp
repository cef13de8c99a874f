#include "BoxRecorder.h"

#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Tolo {
namespace Harness {

namespace {

Json RectJson(const TRect<int>& rect) {
    Json json = Json::MakeArray();
    json.Push(rect.mX);
    json.Push(rect.mY);
    json.Push(rect.mWidth);
    json.Push(rect.mHeight);
    return json;
}

} // namespace

std::string ReadableTypeName(const std::string& mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    std::free(readable);
    if (name.rfind("Tolo::", 0) == 0)
        name = name.substr(6);
    return name;
}

BoxRecorder::BoxRecorder(Image* target, const std::string& layer, Json* boxes)
    : mTarget(target), mLayer(layer), mBoxes(boxes), mPrevious(DrawObserver::Current()) {
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        const char* name = GetStringIdById(id);
        if (name == nullptr)
            continue;
        if (Image* image = GetImageById(id))
            mNames.emplace(image, name);
        if (Font* font = GetFontById(id))
            mNames.emplace(font, name);
    }
    DrawObserver::Set(this);
}

BoxRecorder::~BoxRecorder() { DrawObserver::Set(mPrevious); }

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
    return box;
}

void BoxRecorder::OnImage(Image* dest, Image* image, const TRect<int>& rect, const TRect<int>& clip) {
    if (dest != mTarget || image == nullptr)
        return;
    const auto found = mNames.find(image);
    // A picture the game made itself (a cached or composed one) has no resource name.
    const std::string name = found != mNames.end() ? found->second : "(made " + std::to_string(image->mWidth) + "x" +
                                                                        std::to_string(image->mHeight) + ")";
    mBoxes->Push(Box("image", name, rect, clip));
}

void BoxRecorder::OnText(Image* dest, Font* font, const std::string& text, const TRect<int>& rect,
                         const TRect<int>& clip) {
    if (dest != mTarget)
        return;
    Json box = Box("text", text, rect, clip);
    const auto found = mNames.find(font);
    box.Set("font", found != mNames.end() ? found->second : std::string("(font)"));
    mBoxes->Push(box);
}

void BoxRecorder::BeginPart(const char* kind, const std::string& name) {
    std::string readable = name;
    // Widgets, and stations without an id, are named by their class.
    const bool mangled = name.size() > 1 && ((name[0] == 'N' && name[1] >= '0' && name[1] <= '9') ||
                                             (name[0] >= '0' && name[0] <= '9' && name.find(':') == std::string::npos));
    if (mangled)
        readable = ReadableTypeName(name);
    mParts.push_back(std::string(kind) + ":" + readable);
}

void BoxRecorder::EndPart() {
    if (!mParts.empty())
        mParts.pop_back();
}

} // namespace Harness
} // namespace Tolo
