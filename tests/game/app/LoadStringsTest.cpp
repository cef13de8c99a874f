// The string table and what start-up makes from it: the framework's texts, the dialog button
// labels, the thousands separator and the story; a reload (the developer's key) also rebuilds
// the item catalogue, which start-up builds itself later.
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/app/StoryParser.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/items/StringLookups.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/TrophyMgr.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Tolo {
namespace {

namespace fs = std::filesystem;

class LoadStringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonInit();
        mBefore = fs::current_path();
        fs::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
    }
    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        fs::current_path(mBefore);
    }

    fs::path mBefore;
    std::unique_ptr<MyApp> mApp;
};

TEST_F(LoadStringsTest, TheTableAndWhatIsMadeFromItAndAReloadRebuildsTheCatalogue) {
    gToloCommaChar = 0;
    mApp->LoadStrings();
    EXPECT_FALSE(StrLookup(645).empty());
    for (const auto& text : {std::make_pair("HARDWARE_ACCEL_NOT_WORKING", 18), std::make_pair("FATAL_ERROR", 21),
                             std::make_pair("PLEASE_SET_COLOR_DEPTH", 22)}) {
        SCOPED_TRACE(text.first);
        EXPECT_EQ(StrLookup(text.second), mApp->GetString(text.first, "none"));
    }
    EXPECT_EQ(StrLookup(0), DIALOG_OK_STRING);
    EXPECT_EQ(StrLookup(1), DIALOG_CANCEL_STRING);
    EXPECT_EQ(StrLookup(2), DIALOG_YES_STRING);
    EXPECT_EQ(StrLookup(3), DIALOG_NO_STRING);
    ASSERT_FALSE(StrLookup(10).empty());
    EXPECT_EQ(StrLookup(10)[0], gToloCommaChar);
    EXPECT_EQ(9u, mApp->mStoryParser->mStories.size());
    EXPECT_TRUE(mApp->mTrophyMgr->mError.empty());
    // The first load leaves the catalogue to start-up, which has the item trees by then.
    EXPECT_TRUE(gItemChooser.GetCatalogue().empty());
    EXPECT_TRUE(static_cast<ScriptedPlatform*>(mApp->mPlatform)->mMessageBoxes.empty());

    // The item trees as start-up reads them, after the item file.
    ASSERT_TRUE(mApp->mCoordParser->Parse("levels/Coords.xml")) << mApp->mCoordParser->GetError();
    gItemInfo = mApp->mCoordParser->mItemInfo;
    gItemCombiner.Init();
    ASSERT_TRUE(mApp->mComplexItemParser->Parse("levels/ComplexItems.xml")) << mApp->mComplexItemParser->GetError();
    mApp->LoadStrings();
    EXPECT_FALSE(gItemChooser.GetCatalogue().empty());
    EXPECT_EQ(9u, mApp->mStoryParser->mStories.size());
}

} // namespace
} // namespace Tolo
