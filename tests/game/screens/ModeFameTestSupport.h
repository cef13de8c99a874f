// The mode screen and the hall of fame over the generated content: the resource manifest is
// read so that the screens load their own groups; the fonts record what they draw, and a
// screen can be drawn into a picture whose pixels show where marked images went.
#pragma once

#include "ScreensTestSupport.h"
#include "../GoldenPicture.h"

#include "TestDataDir.h"
#include "game/app/MyDialogSkin.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/TransitionScreen.h"
#include "graphics/Graphics.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceManager.h"

#include <cstdint>
#include <cstdlib>

namespace Tolo {
namespace test {

class ModeFameFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = std::string(TOLO_CONTENT_DIR) + "/";
        ResourceManager* manager = mApp->mResourceManager;
        ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
        for (Font** font : ExtraFonts())
            *font = &mFont;
        ASSERT_TRUE(mApp->mTrophyMgr->InitTrophies()) << mApp->mTrophyMgr->mError;
        mApp->mTrophyMgr->InitRelaxBadges();
        PlayLevel(0);
        mProfile->mPlayLevel = -1;
    }

    void TearDown() override {
        mApp->KillTransitionScreen();
        mApp->KillWidgets();
        mApp->mWidgetManager->RemoveAllWidgets(false);
        mApp->ProcessSafeDeleteList();
        mScreen.reset();
        mApp->mWidgetManager->mScreenImage = nullptr;
        mScreenImage.reset();
        mCanvas.reset();
        mMarks.clear();
        mMarkColors.clear();
        mApp->mResourceManager->DeleteResources("");
        // The globals differ in type: each is cleared as the kind it is.
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                *GetImageRefById(id) = nullptr;
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = nullptr;
        }
        gToloWorkingDir = mSavedWorkingDir;
        gLocalize = false;
        ScreensFixture::TearDown();
    }

    static std::vector<Font**> ExtraFonts() {
        return {&FONT_MAINMENU_BUTTON, &FONT_MAINMENU_BUTTON_SMALL, &FONT_MEDIUM_PLUS, &FONT_TINY};
    }

    // The normal story's highest level reached (0-based).
    void SetMaxLevel(int level) {
        mProfile->mCurStory = 0;
        mProfile->mStories[0].mMaxLevel = level;
        mProfile->mStories[0].mCurLevel = level;
    }

    // Adds the screen to the manager as the application shows it; the test owns it.
    template <class T, class... Args>
    T* Show(Args... args) {
        if (mScreen != nullptr && mScreen->mManager != nullptr)
            mApp->mWidgetManager->RemoveWidget(mScreen.get());
        mScreen.reset();
        auto* screen = new T(mApp.get(), args...);
        screen->Resize(0, 0, 800, 600);
        mScreen.reset(screen);
        mApp->mWidgetManager->AddWidget(screen);
        return screen;
    }

    // A small picture of one colour standing in for an image, so that a pixel tells where
    // it was drawn.
    Image* Mark(std::uint32_t rgb, int width = 4, int height = 4) {
        auto image = std::make_unique<MemoryImage>();
        image->Create(width, height);
        std::uint32_t* bits = image->GetBits();
        for (int i = 0; i < width * height; ++i)
            bits[i] = 0xFF000000u | rgb;
        image->BitsChanged();
        mMarks.push_back(std::move(image));
        mMarkColors.push_back(rgb);
        return mMarks.back().get();
    }

    // The screen's own drawing (not its children) into a black picture.
    void DrawInto(Widget* screen) {
        mCanvas = std::make_unique<MemoryImage>();
        mCanvas->Create(800, 600);
        Graphics g(mCanvas.get());
        screen->Draw(&g);
    }

    // The switch the running transition will make; null when none runs.
    void (MyApp::*Pending() const)() {
        return mApp->mTransitionScreen != nullptr ? mApp->mTransitionScreen->mSwitchFunction : nullptr;
    }

    std::uint32_t Pixel(int x, int y) { return mCanvas->GetBits()[y * 800 + x] & 0xFFFFFFu; }

    // The mark's colour when the pixel shows one (blending may take a step off each
    // channel), else the pixel.
    std::uint32_t MarkAt(int x, int y) {
        const std::uint32_t pixel = Pixel(x, y);
        for (std::uint32_t mark : mMarkColors) {
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = static_cast<int>((pixel >> shift) & 0xFF);
                const int b = static_cast<int>((mark >> shift) & 0xFF);
                near = near && a - b <= 2 && b - a <= 2;
            }
            if (near)
                return mark;
        }
        return pixel;
    }

    std::vector<std::string> DrawnTexts() const {
        std::vector<std::string> texts;
        for (const RecordingFont::Drawn& drawn : mFont.mDrawn)
            texts.push_back(drawn.mText);
        return texts;
    }

    bool WasDrawn(const std::string& text) const {
        for (const RecordingFont::Drawn& drawn : mFont.mDrawn) {
            if (drawn.mText == text)
                return true;
        }
        return false;
    }

    // ---- Goldens: the real fonts, pictures and dialog skin ----

    void LoadAllArt() {
        for (Font** font : ExtraFonts())
            *font = nullptr;
        for (Font** font : {&FONT_TITLE_NOOUTLINE, &FONT_TITLE_MEDIUM, &FONT_MEDIUM, &FONT_SMALL, &FONT_LABEL})
            *font = nullptr;
        ResourceManager* manager = mApp->mResourceManager;
        for (const char* group : {"Init", "LoadingThread", "Trophy"}) {
            ASSERT_TRUE(manager->LoadResources(group)) << manager->GetErrorText();
            ASSERT_TRUE(ExtractResourcesByName(manager, group)) << group;
        }
        DialogSkin::mDefSkin = new MyDialogSkin();
        mScreenImage = std::make_unique<MemoryImage>();
        mScreenImage->Create(800, 600);
        mApp->mWidgetManager->mScreenImage = mScreenImage.get();
    }

    // The screen as the manager draws it, against tests/data/game/screens/<name>.png; with
    // TOLO_UPDATE_GOLDEN set the picture is written instead, to be looked at first.
    void MatchesGolden(const std::string& name) {
        mApp->mWidgetManager->MarkAllDirty();
        mApp->mWidgetManager->DrawScreen();
        test::ExpectMatchesGolden(*mScreenImage, TRect<int>(0, 0, 800, 600),
                                  std::string(TOLO_TEST_DATA_DIR) + "/game/screens/" + name + ".png", name);
    }

    std::string mSavedWorkingDir;
    std::unique_ptr<Widget> mScreen;
    std::unique_ptr<MemoryImage> mCanvas;
    std::unique_ptr<MemoryImage> mScreenImage;
    std::vector<std::unique_ptr<MemoryImage>> mMarks;
    std::vector<std::uint32_t> mMarkColors;
};

} // namespace test
} // namespace Tolo
