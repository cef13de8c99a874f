// The game's application over the generated content with its pictures and fonts loaded, as
// the story, credits and recipe screens need them: the story file read, a screen image for
// golden pictures, and a font that measures 10 pixels a character for texts that are placed.
#pragma once

#include "ScreensTestSupport.h"
#include "../GoldenPicture.h"

#include "TestDataDir.h"
#include "app/audio/MusicInterface.h"
#include "game/app/StoryParser.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/codecs/ImageLib.h"
#include "app/platform/KeyCodes.h"
#include "resources/ResourceManager.h"

#include <cstdlib>
#include <fstream>

namespace Tolo {
namespace test {

// Writes down the songs the game starts.
class SongRecorder : public MusicInterface {
public:
    void PlayMusic(int id, int, bool) override { mPlays.push_back(id); }
    std::vector<int> mPlays;
};

class StoryScreensFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = std::string(TOLO_CONTENT_DIR) + "/";
        ResourceManager* manager = mApp->mResourceManager;
        ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
        for (const char* group : {"Init", "LoadingThread"}) {
            ASSERT_TRUE(manager->LoadResources(group)) << manager->GetErrorText();
            ASSERT_TRUE(ExtractResourcesByName(manager, group)) << group;
        }
        MakeSmallCharacterImages();
        DialogSkin* skin = new DialogSkin();
        skin->DefInit();
        skin->mControlFont.Set(FONT_LABEL, false);
        DialogSkin::mDefSkin = skin;
        mScreenImage = std::make_unique<MemoryImage>();
        mScreenImage->Create(800, 600);
        mApp->mWidgetManager->mScreenImage = mScreenImage.get();
        ASSERT_TRUE(mApp->mStoryParser->Parse("properties/story.xml")) << mApp->mStoryParser->GetError();
        mApp->mLoaded = true;
        mSongs = new SongRecorder();
        delete mApp->mMusicInterface;
        mApp->mMusicInterface = mSongs;
        gCheatAllowed = false;
    }

    void TearDown() override {
        mApp->KillTransitionScreen();
        mApp->KillWidgets();
        while (mApp->GetDialogCount() > 0 && mApp->KillDialog(mApp->mDialogList.front())) {
        }
        mApp->ProcessSafeDeleteList();
        mApp->mWidgetManager->mScreenImage = nullptr;
        mScreenImage.reset();
        mApp->mResourceManager->DeleteResources("");
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            // Each global is written through the pointer of its own kind.
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                *GetImageRefById(id) = nullptr;
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = nullptr;
        }
        gToloWorkingDir = mSavedWorkingDir;
        gCheatAllowed = false;
        ScreensFixture::TearDown();
    }

    void EnableCheats() {
        mApp->mDebugKeysEnabled = true;
        gCheatAllowed = true;
    }

    // Replaces the story file by this text, read as the game reads its own.
    void UseStoryFile(const std::string& text) {
        const std::string path = mFolder + "story.xml";
        std::ofstream(path) << text;
        ASSERT_TRUE(mApp->mStoryParser->Parse(path)) << mApp->mStoryParser->GetError();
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
    std::unique_ptr<MemoryImage> mScreenImage;
    RecordingFont mPlacedFont;
    SongRecorder* mSongs = nullptr; // owned by the application
};

} // namespace test
} // namespace Tolo
