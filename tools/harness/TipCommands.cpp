#include "TipCommands.h"

#include "HarnessApp.h"

#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/screens/EndLevelScreen.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

namespace Tolo {
namespace Harness {

bool CheckLongestTip(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 0)
        return true;
    *error = "longest-tip takes nothing";
    return false;
}

Outcome RunLongestTip(HarnessApp& app, const ScriptArgs&) {
    EndLevelScreen* screen = app.mEndLevelScreen.get();
    if (screen == nullptr)
        return Fail("longest-tip: the results are not shown");
    // The screen sets its tips in the small-plus face, else the tiny one.
    Font* font = FONT_SMALL_PLUS != nullptr ? FONT_SMALL_PLUS : FONT_TINY;
    if (font == nullptr)
        return Fail("longest-tip: the tips' font is not loaded");
    // Every tip, the one of fixed levels too: each is some player's.
    int widest = 0;
    int widestWidth = -1;
    for (int tip = 0; tip < EndLevelScreen::kNumTips; ++tip) {
        const int width = font->StringWidth(StrLookup(EndLevelScreen::kStrFirstTip + tip));
        if (width > widestWidth) {
            widest = tip;
            widestWidth = width;
        }
    }
    screen->mTipIndex = widest;
    screen->MarkDirty();
    return Outcome();
}

} // namespace Harness
} // namespace Tolo
