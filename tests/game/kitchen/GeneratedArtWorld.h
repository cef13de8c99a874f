// The game's own application over the generated resource folder, as the scene tests draw
// with it: strings, item records and every picture loaded (the fonts too when a scene writes
// text), the working folder the resource folder, and all of it undone afterwards. Each scene
// starts from the random numbers a fresh process starts from: a soda's fizz draws on the C
// library's generator, which the game never seeds outside its start-up, so a scene drawn
// after another would find it where the other left it.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "core/MTRand.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/DialogSkin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Tolo {
namespace test {

class GeneratedArtWorld : public ::testing::Test {
protected:
    explicit GeneratedArtWorld(bool withFonts = false) : mWithFonts(withFonts) {}

    void SetUp() override {
        // The C library's generator before any seeding, as at a process's start.
        std::srand(1);
        mSavedFolder = std::filesystem::current_path();
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        CommonInit();
        ASSERT_TRUE(StrLoadData("properties/strings.xml"));
        mCoords = std::make_unique<CoordParser>();
        ASSERT_TRUE(mCoords->Parse("levels/Coords.xml")) << mCoords->GetError();
        gCoordParser = mCoords.get();
        gItemInfo = mCoords->mItemInfo;
        gItemCombiner.Init();
        ResourceManager* manager = mApp->mResourceManager;
        ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
        for (int id = 0; id < RESOURCE_ID_MAX; id++) {
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                LoadImageById(manager, id);
            else if (mWithFonts && gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = manager->LoadFont(gResourceNames[id]);
        }
    }

    void TearDown() override {
        mApp->mResourceManager->DeleteResources("");
        for (int id = 0; id < RESOURCE_ID_MAX; id++) {
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                *GetImageRefById(id) = nullptr;
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = nullptr;
        }
        CommonShutdown();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
        mCoords.reset();
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        std::filesystem::current_path(mSavedFolder);
    }

    std::unique_ptr<MyApp> mApp;
    std::unique_ptr<CoordParser> mCoords;

private:
    bool mWithFonts;
    std::filesystem::path mSavedFolder;
};

// The same world with a board and the dialogs' skin, the level's clock at zero and both random
// generators at a fixed seed: the flames' and the blasts' flicker draw on them.
class GeneratedArtBoard : public GeneratedArtWorld {
protected:
    void SetUp() override {
        GeneratedArtWorld::SetUp();
        if (HasFatalFailure())
            return;
        DialogSkin::mDefSkin = new DialogSkin();
        mBoard = std::make_unique<Board>(mApp.get());
        gLevelTime = 0;
        SRand(4357);
        std::srand(4357);
    }

    void TearDown() override {
        mBoard.reset();
        DialogSkin::mDefSkin = nullptr;
        gLevelTime = 0;
        GeneratedArtWorld::TearDown();
    }

    std::unique_ptr<Board> mBoard;
};

} // namespace test
} // namespace Tolo
