// The platform's system font. This platform renders no face by name, so the font itself is
// a placeholder with fixed metrics (ascent 10, height 20) that measures every text as 0 wide
// and draws nothing; the bitmap font it renders to (what the platform's CreateFont hands
// out) is the program's built-in face, whatever face and size were asked for.
#pragma once

#include "ui/fonts/Font.h"

namespace Tolo {

class ToloAppBase;

class SysFont : public Font {
public:
    static constexpr int kAscent = 10;
    static constexpr int kHeight = 20;

    // Belongs to the application object.
    SysFont(const std::string& face, int pointSize, bool bold = false, bool italics = false, bool underline = false);
    SysFont(ToloAppBase* app, const std::string& face, int pointSize, int script, bool bold = false,
            bool italics = false, bool underline = false);
    SysFont(const SysFont& other);
    ~SysFont() override;

    void Init(ToloAppBase* app, const std::string& face, int pointSize, int script, bool bold, bool italics,
              bool underline, bool useDevCaps);

    int StringWidth(const std::string& text) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>& clip) override;
    Font* Duplicate() override;

    // A bitmap font rendered from this one, owned by the caller: the built-in face.
    Font* CreateImageFont();

    void* mNativeFont = nullptr;
    ToloAppBase* mApp = nullptr;
    bool mDrawShadow = false;
    bool mSimulateBold = false;
};

} // namespace Tolo
