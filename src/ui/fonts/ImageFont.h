// The bitmap font behind every font resource: it stands on shared FontData, picks the
// layers that fit its point size, scale and tags, measures text with kerning and spacing,
// and draws it through the shared render queue in glyph and layer draw order.
#pragma once

#include "ui/fonts/ActiveFontLayer.h"
#include "ui/fonts/Font.h"

#include <list>
#include <string>
#include <vector>

namespace Tolo {

class FontData;
class FontLayer;
class Image;
class ToloAppBase;

class ImageFont : public Font {
public:
    // A descriptor that fails leaves the data uninitialised; the font is still made and
    // then measures and draws nothing (callers test mFontData->mInitialized).
    ImageFont(ToloAppBase* app, const std::string& descriptorFile);
    // A glyph strip and its width file; the image stays the caller's unless the caller hands
    // it to the layer's reference, which then deletes it with the shared data.
    ImageFont(Image* image, const std::string& widthFile);
    // One image as the only layer, without glyphs; the image stays the caller's.
    explicit ImageFont(Image* image);
    // Shares the data and, while they are valid, the active layers' images.
    ImageFont(const ImageFont& other);
    ~ImageFont() override;

    int StringWidth(const std::string& text) override;
    int CharWidth(char c) override;
    int CharWidthKern(char c, char prev) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>& clip) override;
    // Overrides last until the active layers are made again.
    void SetLayerColor(const char* layerName, const Color& color) override;
    void SetLayerColorMult(const char* layerName, const Color& color) override;
    Font* Duplicate() override;

    virtual void GenerateActiveFontLayers();
    // drawnAreas and width may be null; the clip is the context's own, clip is not used.
    virtual void DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                              const TRect<int>* clip, std::list<TRect<int>>* drawnAreas, int* width);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    // Tags are stored upper-cased; false when the tag was there already.
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    // Compares exactly: a lower-case query never matches a stored tag.
    virtual bool HasTag(const std::string& tag);
    // The define as text, lists as "(a, b)"; "" when there is none.
    virtual std::string GetDefine(const std::string& name);
    virtual void Prepare();

    FontData* mFontData;
    int mPointSize = 0;
    std::vector<std::string> mTagVector;
    bool mActiveListValid = false;
    std::list<ActiveFontLayer> mActiveLayerList;
    double mScale = 1.0;

private:
    // v with the layer's factor applied: trunc(scale × v) for a layer made for point size
    // 0, else trunc(scale × point size × v / layer point size), the product taken first.
    int Scaled(const FontLayer& layer, long long v) const;
    bool UsesLayer(const FontLayer& layer) const;
    void BuildScaledImage(ActiveFontLayer& active, const FontLayer& layer);
    void MergeLayerMetrics(const FontLayer& layer, bool isFirst);
};

} // namespace Tolo
