#include "ui/fonts/SysFont.h"

#include "app/ToloAppBase.h"
#include "ui/fonts/BuiltinFace.h"
#include "ui/fonts/ImageFont.h"

namespace Tolo {

SysFont::SysFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline) {
    Init(gToloAppBase, face, pointSize, 0, bold, italics, underline, false);
}

SysFont::SysFont(ToloAppBase* app, const std::string& face, int pointSize, int script, bool bold, bool italics,
                 bool underline) {
    Init(app, face, pointSize, script, bold, italics, underline, false);
}

SysFont::SysFont(const SysFont& other) : Font() { Init(other.mApp, std::string(), 0, 0, false, false, false, false); }

SysFont::~SysFont() = default;

// The face, size, script and style are accepted and ignored on this platform.
void SysFont::Init(ToloAppBase* app, const std::string&, int, int, bool, bool, bool, bool) {
    mApp = app != nullptr ? app : gToloAppBase;
    mAscent = kAscent;
    mHeight = kHeight;
    mNativeFont = nullptr;
    mDrawShadow = false;
    mSimulateBold = false;
}

int SysFont::StringWidth(const std::string&) { return 0; }

void SysFont::DrawString(Graphics*, int, int, const std::string&, const Color&, const TRect<int>&) {}

Font* SysFont::Duplicate() { return new SysFont(*this); }

// This platform renders no face by name or size: every request gets the built-in face.
Font* SysFont::CreateImageFont() { return BuiltinFace::CreateFont(mApp); }

} // namespace Tolo
