/*
 * Builds, copies and configures image fonts. Each font holds one reference on its FontData, taken
 * in every constructor and dropped in the destructor, so copies share the loaded glyphs. Changing
 * the point size, scale or tags marks the active layer list invalid. Prepare rebuilds that list
 * only when it is invalid, and drawing calls Prepare before it uses the list.
 */
#include "resources/SharedImage.h"
#include "ui/fonts/ImageFont.h"

#include "core/ToloCommon.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/FontData.h"

#include <algorithm>

namespace Tolo {

ImageFont::ImageFont(ToloAppBase* app, const std::string& descriptorFile) : mFontData(new FontData()) {
    mFontData->Ref();
    // The load result isn't checked: a failed load still gives a font, and the active layers are
    // still generated from whatever the data holds.
    mFontData->Load(app, descriptorFile);
    mPointSize = mFontData->mDefaultPointSize;
    GenerateActiveFontLayers();
    mActiveListValid = true;
}

ImageFont::ImageFont(Image* image, const std::string& widthFile) : mFontData(new FontData()) {
    mFontData->Ref();
    // LoadLegacy returns false when the data is already initialised or the width file can't be
    // opened.
    mFontData->LoadLegacy(image, widthFile);
    mPointSize = mFontData->mDefaultPointSize;
    GenerateActiveFontLayers();
    mActiveListValid = true;
}

// Neither generates the active layers nor marks them valid, so the list is built on the first
// Prepare.
ImageFont::ImageFont(Image* image) : mFontData(new FontData()) {
    mFontData->Ref();
    // Set by hand because there's no file to load.
    mFontData->mInitialized = true;
    mFontData->mFontLayerList.emplace_back(mFontData, "");
    FontLayer& layer = mFontData->mFontLayerList.back();
    mFontData->mFontLayerMap[""] = &layer;
    *layer.mImage = dynamic_cast<MemoryImage*>(image);
    const int height = image != nullptr ? image->mHeight : 0;
    layer.mDefaultHeight = height;
    layer.mAscent = height;
    mPointSize = mFontData->mDefaultPointSize;
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize), mTagVector(other.mTagVector),
      mActiveListValid(other.mActiveListValid), mScale(other.mScale) {
    mFontData->Ref();
    if (mActiveListValid)
        mActiveLayerList = other.mActiveLayerList;
}

ImageFont::~ImageFont() {
    // Drops this font's reference on the shared data.
    mFontData->DeRef();
    mFontData = nullptr;
}

Font* ImageFont::Duplicate() { return new ImageFont(*this); }

void ImageFont::SetPointSize(int pointSize) {
    // Invalidates even when the size is unchanged.
    mPointSize = pointSize;
    mActiveListValid = false;
}

int ImageFont::GetPointSize() { return mPointSize; }

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mActiveListValid = false;
}

int ImageFont::GetDefaultPointSize() { return mFontData->mDefaultPointSize; }

bool ImageFont::AddTag(const std::string& tag) {
    // Upper-casing before the check makes tags case-blind here: after "BOLD", adding "bold"
    // returns false.
    const std::string upperTag = StringToUpper(tag);
    if (HasTag(upperTag))
        return false;
    mTagVector.push_back(upperTag);
    mActiveListValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    const std::string upperTag = StringToUpper(tag);
    auto found = std::find(mTagVector.begin(), mTagVector.end(), upperTag);
    if (found == mTagVector.end())
        return false;
    mTagVector.erase(found);
    mActiveListValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) {
    return std::find(mTagVector.begin(), mTagVector.end(), tag) != mTagVector.end();
}

std::string ImageFont::GetDefine(const std::string& name) {
    const DataElement* value = mFontData->Dereference(name);
    // A missing define gives an empty string.
    return value != nullptr ? mFontData->DataElementToString(value) : std::string();
}

void ImageFont::SetLayerColor(const char* layerName, const Color& color) {
    for (ActiveFontLayer& active : mActiveLayerList) {
        // Only the first active layer whose name matches, ignoring case, is changed. A name with
        // no match changes nothing.
        if (stricmp(active.mBaseFontLayer->mLayerName.c_str(), layerName) == 0) {
            active.mColorAddOverride = color;
            return;
        }
    }
}

void ImageFont::SetLayerColorMult(const char* layerName, const Color& color) {
    for (ActiveFontLayer& active : mActiveLayerList) {
        if (stricmp(active.mBaseFontLayer->mLayerName.c_str(), layerName) == 0) {
            active.mColorMultOverride = color;
            return;
        }
    }
}

void ImageFont::Prepare() {
    if (mActiveListValid)
        return;
    GenerateActiveFontLayers();
    mActiveListValid = true;
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const TRect<int>&) {
    // Passes null for the areas and the width, so neither is collected.
    DrawStringEx(g, x, y, text, color, nullptr, nullptr, nullptr);
}

} // namespace Tolo
