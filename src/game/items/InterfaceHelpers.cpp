// Sounds and text drawing shared by the screens.
#include "game/items/InterfaceHelpers.h"

#include "app/ToloAppBase.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
const Color kInfoTextColor(0x20, 0x20, 0x20);
} // namespace

// With no application the sound is dropped.
void PlaySound(int soundId) {
    if (gToloAppBase != nullptr)
        gToloAppBase->PlaySample(soundId);
}

void PlaySoundPitch(int soundId, double semitones) {
    if (gToloAppBase == nullptr || gToloAppBase->mSoundManager == nullptr)
        return;
    SoundInstance* instance = gToloAppBase->mSoundManager->GetSoundInstance(static_cast<unsigned int>(soundId));
    if (instance == nullptr)
        return;
    // The pitch is set on the instance before it plays.
    instance->AdjustPitch(semitones);
    instance->Play(false, true);
}

void DrawCenteredString(Graphics* g, const std::string& text, int x, int y) {
    // Half the width rounds toward zero: a 51-pixel text centred at x 100 starts at 75.
    g->DrawString(text, x - g->StringWidth(text) / 2, y);
}

void DrawStringRight(Graphics* g, const std::string& text, int x, int y) {
    g->DrawString(text, x - g->StringWidth(text), y);
}

int DrawInfoText(Graphics* g, const std::string& text, int x, int y, int width, int height, int justification,
                 bool small) {
    g->SetColor(kInfoTextColor);
    const TRect<int> box(x, y, width, height);
    TRect<int> textRect;
    if (small) {
        g->SetFont(FONT_SMALL);
        // The text sits 18 pixels in from each side, and 16 from top and bottom for small text or
        // 12 for medium.
        textRect = TRect<int>(x + 18, y + 16, width - 36, height - 32);
    } else {
        g->SetFont(FONT_MEDIUM);
        textRect = TRect<int>(x + 18, y + 12, width - 36, height - 24);
    }
    if (IMAGE_LS_CHARBOX_SMALL != nullptr)
        g->DrawImageBox(box, IMAGE_LS_CHARBOX_SMALL);
    const int used = g->WriteWordWrapped(textRect, text, -1, justification, nullptr, -1, nullptr);
    // Returns the wrapped text's height plus 36 for small text or 34 for medium: 60 pixels of
    // small text return 96.
    return used + (small ? 36 : 34);
}

} // namespace Tolo
