// The generated content the lessons rely on: their texts (none warns of burnt food), the
// variant texts of the cooking lessons, and the stations they name in the story's kitchens.
#include "app/platform/ScriptedPlatform.h"
#include "core/Localizer.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/levels/LayoutParser.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

using namespace Tolo;

namespace {

// Loads the string table once for the whole suite; the localizer is cleared before loading and
// again after the suite, so no other suite sees these strings.
class SampleTutorial : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gLocalizer.Clear();
        StrSetDefines("mac");
        // The "mac" defines are set before loading, as the game does when it reads its table.
        ASSERT_TRUE(StrLoadData(std::string(TOLO_CONTENT_DIR) + "/properties/strings.xml"));
    }
    static void TearDownTestSuite() { gLocalizer.Clear(); }
};

} // namespace

TEST_F(SampleTutorial, EveryTutorialTextIsWorded) {
    // At least 1721 strings, so every id up to 1720 checked below exists.
    ASSERT_GE(StrGetLocalizer()->GetNumStrings(), 1721);
    for (int id = 1610; id <= 1720; ++id) {
        const std::string text = StrLookup(id);
        EXPECT_FALSE(text.empty()) << id;
        // The bracketed id is the text of a slot left without wording, so matching it counts as
        // unworded.
        EXPECT_NE("[" + std::to_string(id) + "]", text) << id;
    }
}

// A finished item waits in its machine without limit, so no lesson and no results tip may
// warn the player of food that burns.
TEST_F(SampleTutorial, NoLessonOrTipSpeaksOfBurntFood) {
    // Lesson texts 1610 to 1720, then the results tips 507 to 528.
    const std::pair<int, int> ranges[] = {{1610, 1720}, {507, 528}};
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id) {
            std::string text = StrLookup(id);
            // Lower-cased so "Burn" or "BURNT" match too; the unsigned char parameter keeps
            // std::tolower defined for bytes above 127.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The failure message shows the text as stored, not the lower-cased copy.
            EXPECT_EQ(std::string::npos, text.find("burn")) << id << ": " << StrLookup(id);
        }
    }
}

TEST_F(SampleTutorial, TheCookingLessonsFindTheirVariantRightAfterEachText) {
    // Only mVariant and GetAltStrId are used, so no app is passed.
    TutorialMgr2 tutorial(nullptr);
    tutorial.mVariant = 1;
    for (int first : {1657, 1675}) {
        // The two cooking lessons span 1657 to 1671 and 1675 to 1697; stepping by 2, each text's
        // variant is the next id, e.g. 1657 gives 1658 and 1671 gives 1672.
        const int last = first == 1657 ? 1671 : 1697;
        for (int id = first; id <= last; id += 2)
            EXPECT_EQ(id + 1, tutorial.GetAltStrId(id)) << id;
    }
    // The lessons' dialogs have no variant of their own.
    for (int id : {1656, 1673, 1674, 1699})
        EXPECT_EQ(id, tutorial.GetAltStrId(id)) << id;
    // With variant 0 every id maps to itself.
    tutorial.mVariant = 0;
    EXPECT_EQ(1657, tutorial.GetAltStrId(1657));
}

// Builds the same app, skin and profile as the layout tests, then puts the working folder, skin
// and platform factory back at the end.
TEST_F(SampleTutorial, TheStorysKitchensHoldTheStationsTheLessonsName) {
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(TOLO_CONTENT_DIR);
    ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
    auto app = std::make_unique<MyApp>();
    DialogSkin::mDefSkin = new DialogSkin();
    app->mProfileMgr->mCurProfile = new FrittoProfile();
    CommonInit();

    std::set<std::string> found;
    // The three first-day meal kitchens and the three stage 1 kitchens.
    for (const char* layout : {"Layout_Breakfast.xml", "Layout_Lunch.xml", "Layout_Dinner.xml",
                               "Layout_Stage1_Breakfast.xml", "Layout_Stage1_Lunch.xml", "Layout_Stage1_Dinner.xml"}) {
        SCOPED_TRACE(layout);
        Board board(app.get());
        LayoutParser parser(&board);
        ASSERT_TRUE(parser.Parse(std::string("levels/") + layout)) << parser.GetError();
        for (const char* id :
             {"belt", "workstation", "trash", "cola", "fries", "oven2", "toaster", "tipmeter", "samples"}) {
            // A station counts as found if either the parser's or the board's lookup returns it.
            if (parser.GetStationById(id) != nullptr || board.GetStationById(id) != nullptr)
                found.insert(std::string(layout) + ":" + id);
        }
        // Every kitchen can run the first lesson: the belt, the work table and the trash.
        EXPECT_NE(nullptr, board.mBelt.get());
        EXPECT_NE(nullptr, board.mTrashCan.get());
        EXPECT_EQ(1u, found.count(std::string(layout) + ":workstation"));
    }
    // Strips the "layout:" prefix at the first colon and compares the station id alone.
    auto anywhere = [&found](const std::string& id) {
        for (const std::string& entry : found)
            if (entry.substr(entry.find(':') + 1) == id)
                return true;
        return false;
    };
    for (const char* id : {"oven2", "toaster", "tipmeter", "samples"})
        EXPECT_TRUE(anywhere(id)) << id;
    // Either drink or side machine is enough for the lessons.
    EXPECT_TRUE(anywhere("cola") || anywhere("fries"));

    app.reset();
    DialogSkin::mDefSkin = nullptr;
    ToloAppBase::SetPlatformFactory(nullptr);
    std::filesystem::current_path(saved);
}
