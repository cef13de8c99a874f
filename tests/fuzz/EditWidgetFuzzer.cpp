// Pasted clipboard text and any script of keys, characters, held modifiers, clicks, drags,
// limits and masking against a focused edit field on the scripted platform, drawn now and
// then; every position must stay inside the text and typed text must keep the character limit.
#include "app/platform/KeyCodes.h"
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "app/platform/WinEvent.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/controls/EditWidget.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/WidgetManager.h"

#include <cstdint>
#include <string>

namespace {

// The factory must be set before ToloAppBase is built and is reset once the app below is gone.
Tolo::Platform* MakeScriptedPlatform(Tolo::ToloAppBase* app) { return new Tolo::ScriptedPlatform(app); }

// Uneven widths, some characters 0 wide, one wider than the field.
class UnevenFont : public Tolo::Font {
public:
    // '~' is 300 wide, wider than the 120-pixel field. Other characters are code % 11 wide, so 'A'
    // (65) is 10 and 'B' (66) is 0.
    UnevenFont() {
        mAscent = 9;
        mHeight = 12;
    }
    int StringWidth(const std::string& text) override {
        int width = 0;
        for (char c : text)
            width += c == '~' ? 300 : static_cast<unsigned char>(c) % 11;
        return width;
    }
    void DrawString(Tolo::Graphics* g, int x, int y, const std::string& text, const Tolo::Color&,
                    const Tolo::TRect<int>&) override {
        // Drawing fills a box of the measured width, so drawing and measuring agree.
        g->FillRect(x, y - mAscent, StringWidth(text), mAscent);
    }
    Font* Duplicate() override { return new UnevenFont(*this); }
};

// Refuses a typed '!' and any text containing "no".
class PickyListener : public Tolo::EditListener {
public:
    bool AllowChar(int, char c) override { return c != '!'; }
    bool AllowText(int, const std::string& text) override { return text.find("no") == std::string::npos; }
};

// The caret may sit just past the last character, so the length itself counts as inside.
bool InText(int pos, int length) { return pos >= 0 && pos <= length; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    Tolo::ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
    {
        Tolo::ToloAppBase app;
        Tolo::WidgetManager* manager = app.mWidgetManager;
        manager->mHasFocus = true;
        Tolo::MemoryImage screen;
        screen.Create(320, 100);
        manager->mScreenImage = &screen;
        manager->Resize(Tolo::TRect<int>(0, 0, 320, 100), Tolo::TRect<int>(0, 0, 320, 100));
        PickyListener listener;
        UnevenFont font;
        Tolo::EditWidget edit(1, &listener);
        edit.Resize(10, 40, 120, 20);
        edit.SetFont(&font);
        manager->AddWidget(&edit);
        manager->SetFocus(&edit);

        // The first byte gives the clipboard length, capped at the bytes left. For example,
        // data[0] = 200 with size 50 gives 49.
        const size_t clipLength = data[0] < size - 1 ? data[0] : size - 1;
        const std::string clip(reinterpret_cast<const char*>(data + 1), clipLength);
        app.CopyToClipboard(clip);
        static const Tolo::KeyCode kHeld[] = {Tolo::KEYCODE_SHIFT, Tolo::KEYCODE_CONTROL, Tolo::KEYCODE_LWIN};
        static const Tolo::WinEventType kMouse[] = {Tolo::WINEVENT_LBUTTONDOWN, Tolo::WINEVENT_LBUTTONDBLCLK,
                                                    Tolo::WINEVENT_MOUSEMOVE, Tolo::WINEVENT_LBUTTONUP};
        // The rest is read as three-byte steps (op, a, b), and a trailing one or two bytes are
        // ignored.
        for (size_t at = 1 + clipLength; at + 3 <= size; at += 3) {
            const uint8_t op = data[at] % 9;
            const uint8_t a = data[at + 1];
            const uint8_t b = data[at + 2];
            bool keyed = false;
            const std::string before = edit.mText;
            switch (op) {
            case 0:
                app.HandleWinEvent(Tolo::WINEVENT_KEYDOWN, a, 0, 0, nullptr);
                app.HandleWinEvent(Tolo::WINEVENT_KEYUP, a, 0, 0, nullptr);
                keyed = true;
                break;
            case 1:
                app.HandleWinEvent(Tolo::WINEVENT_CHAR, a, 0, 0, nullptr);
                keyed = true;
                break;
            case 2:
                // The low bit of b chooses press or release, so modifiers can stay held across
                // later steps.
                app.HandleWinEvent(b & 1 ? Tolo::WINEVENT_KEYDOWN : Tolo::WINEVENT_KEYUP, kHeld[a % 3], 0, 0, nullptr);
                break;
            case 3:
                // The field spans x 10 to 130 and y 40 to 60. y = 50 is inside it, and x = b (0 to
                // 255) lands both inside and past it.
                app.HandleWinEvent(kMouse[a % 4], 0, b, 50, nullptr);
                break;
            case 4:
                // The limit ranges from -1 to 38, and the check below skips negative limits. The
                // pixel limit ranges from -50 to 205.
                edit.mMaxChars = a % 40 - 1;
                edit.mMaxPixels = b - 50;
                break;
            case 5:
                edit.mPasswordChar = (a & 1) ? '*' : 0;
                break;
            case 6:
                if (a & 1)
                    edit.HiliteText();
                else
                    edit.SetText(clip.substr(0, b % (clip.size() + 1)), b & 1);
                break;
            case 7:
                manager->UpdateFrame();
                manager->DrawScreen();
                break;
            default:
                if (a & 1)
                    edit.ClearWidthCheckFonts();
                else
                    edit.AddWidthCheckFont(&font, b - 20);
                break;
            }
            // Queued messages are handled before the positions are checked.
            app.ProcessDeferredMessages(false);
            const int length = static_cast<int>(edit.mText.size());
            // An anchor of -1 means nothing is highlighted, so only other values are checked.
            if (!InText(edit.mCaretPos, length) || !InText(edit.mFirstVisible, length) ||
                (edit.mHiliteAnchor != -1 && !InText(edit.mHiliteAnchor, length)))
                __builtin_trap();
            // A key that changed the text leaves it within the limit (a refused text goes back
            // to what it was, which may predate a lowered limit).
            if (keyed && edit.mText != before && edit.mMaxChars >= 0 && length > edit.mMaxChars)
                __builtin_trap();
        }
        manager->UpdateFrame();
        manager->DrawScreen();
        // Widgets are removed and the screen pointer cleared before the edit field, font, listener
        // and screen, all local to this block, are destroyed.
        manager->RemoveAllWidgets(false, true);
        manager->mScreenImage = nullptr;
    }
    Tolo::ToloAppBase::SetPlatformFactory(nullptr);
    return 0;
}
