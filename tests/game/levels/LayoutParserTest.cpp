// The layout reader over small layout files in a scratch folder: placement, the active list,
// fill times, generators, the belt and every refusal with its place in the file.
#include "app/platform/ScriptedPlatform.h"
#include "core/Spline2.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/TipMeter.h"
#include "game/levels/LayoutParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// The smallest belt every layout needs, since a file without one is refused with "Need
// <ConveyorBelt>". It names the three-point path that SetUp writes.
const char* const kBelt = "<ConveyorBelt x=\"50\" y=\"60\">belt3.dat</ConveyorBelt>\n";

// Fixture that gives each test a fresh scratch working folder and a new app, board and parser, so
// stations and board state from one test never reach the next.
class LayoutParserTest : public ::testing::Test {
protected:
    // mkdtemp replaces XXXXXX with a unique name and creates that folder. The working folder
    // changes before the paths are written, so "levels/..." lands in the scratch copy. belt3.dat
    // is the valid belt; belt2.dat, with two points, is refused by the reader, as the refusal
    // cases show.
    void SetUp() override {
        mSavedFolder = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "layout_parser_XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        mFolder = pattern;
        std::filesystem::create_directories(mFolder / "levels");
        std::filesystem::current_path(mFolder);
        WritePath("levels/belt3.dat", 3);
        WritePath("levels/belt2.dat", 2);

        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        // The board's menu button is a skin button.
        DialogSkin::mDefSkin = new DialogSkin();
        // The profile exists before the board is built.
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
        mBoard = std::make_unique<Board>(mApp.get());
        mParser = std::make_unique<LayoutParser>(mBoard.get());
        // The item names the files use.
        CommonInit();
        // Parsing only ever sets these flags, so they are cleared here;
        // MachinesFlagTheDessertsOfTheLevel relies on starting from false.
        gHaveIceCream = false;
        gHaveMilkShakeOrHotFudge = false;
    }
    // Frees things in dependency order: the parser refers to the board and the board refers to the
    // app. The old working folder is restored before the scratch folder is removed.
    void TearDown() override {
        mParser.reset();
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        std::filesystem::current_path(mSavedFolder);
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    // Writes a spline whose points lie at (0, 20), (100, 20), (200, 20) and so on, which is enough
    // for a belt path.
    static void WritePath(const std::string& path, int points) {
        Spline2 spline;
        for (int i = 0; i < points; ++i)
            spline.AddPoint(100.0f * static_cast<float>(i), 20.0f);
        ASSERT_TRUE(spline.SavePoints(path));
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before Parse opens it.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Every test reuses the same path, which is why each expected error ends in
    // "(levels/layout.xml:N)".
    bool Parse(const std::string& body) {
        WriteFile("levels/layout.xml", body);
        return mParser->Parse("levels/layout.xml");
    }
    std::string Error() const { return mParser->GetError(); }

    // dynamic_cast yields null both for a missing id and for a station that is not a
    // FillingStation.
    FillingStation* Machine(const std::string& id) { return dynamic_cast<FillingStation*>(mParser->GetStationById(id)); }
    bool OnBoard(const Station* station) const {
        for (const SmartPtr<Station>& entry : mBoard->mStations)
            if (entry.get() == station)
                return true;
        return false;
    }
    // Where a station given at (x, y) ends up, as the reader moves it from its design position.
    static void ExpectAt(const Station* station, int x, int y) {
        ASSERT_NE(nullptr, station);
        EXPECT_EQ(x, station->mX) << station->mId;
        EXPECT_EQ(y, station->mY) << station->mId;
    }

    std::filesystem::path mSavedFolder;
    std::filesystem::path mFolder;
    std::unique_ptr<MyApp> mApp;
    std::unique_ptr<Board> mBoard;
    std::unique_ptr<LayoutParser> mParser;
};

} // namespace

// The robot is placed at the belt's own x and y, and both are added to the board's station list
// after the stations that come before them in the file.
TEST_F(LayoutParserTest, TheBeltAndRobotGoToTheBoard) {
    ASSERT_TRUE(Parse("<SodaMachine id=\"cola1\" type=\"cola\" x=\"100\" y=\"200\"/>\n"
                      "<ConveyorBelt x=\"50\" y=\"60\" spacing=\"30\">belt3.dat</ConveyorBelt>\n"))
        << Error();
    ASSERT_TRUE(mBoard->mBelt);
    ASSERT_TRUE(mBoard->mFrittoTron);
    // Stations in file order: the machine, then the robot, then the belt.
    ASSERT_EQ(3u, mBoard->mStations.size());
    EXPECT_EQ(mParser->GetStationById("cola1"), mBoard->mStations[0].get());
    EXPECT_EQ(mBoard->mFrittoTron.get(), mBoard->mStations[1].get());
    EXPECT_EQ(mBoard->mBelt.get(), mBoard->mStations[2].get());
    EXPECT_EQ(50, mBoard->mFrittoTron->mX);
    EXPECT_EQ(60, mBoard->mFrittoTron->mY);
    EXPECT_GT(mBoard->mBelt->mPath.GetNumPoints(), 0);
}

// Each row puts a station of the previous kind at (100, 200) and follows it with a station that
// has no x or y. The offset depends on the previous kind: a TrashCan lands at (52, 215) after a
// WorkStation but at (110, 210) after an Oven. "HotFudge" in mixed case is accepted as a topping
// type.
TEST_F(LayoutParserTest, StationsWithoutPositionStandAtTheOffsetOfThePreviousKind) {
    const struct {
        const char* mPrevious;
        const char* mThis;
        int mX, mY; // given at (100, 200)
    } cases[] = {
        {"<WorkStation", "<TrashCan", 52, 215},
        {"<SodaMachine type=\"cola\"", "<TrashCan", 125, 207},
        {"<IceCreamMachine type=\"vanilla\"", "<TrashCan", 131, 209},
        {"<SidesMachine type=\"fries\"", "<TrashCan", 70, 209},
        {"<ToppingMachine type=\"hotfudge\"", "<MilkShakeMachine", 128, 209},
        {"<ToppingMachine type=\"hotfudge\"", "<TrashCan", 128, 208},
        {"<MilkShakeMachine", "<ToppingMachine type=\"HotFudge\"", 128, 209},
        {"<MilkShakeMachine", "<TrashCan", 110, 210},
        {"<CondimentMachine type=\"ketchup\"", "<TrashCan", 61, 211},
        {"<Oven", "<BoilingPot", 101, 60},
        {"<Oven", "<TrashCan", 110, 210},
        {"<BoilingPot", "<TrashCan", 169, 205},
        {"<TipMeter", "<TrashCan", 110, 210},
        {"<Toaster", "<TrashCan", 110, 210},
    };
    // The same parser reparses each body; AReparseStartsFromAnEmptyBoard shows that nothing from
    // the previous row stays on the board.
    for (const auto& c : cases) {
        const std::string body = std::string(c.mPrevious) + " x=\"100\" y=\"200\"/>\n" + c.mThis +
                                 " id=\"next\"/>\n" + kBelt;
        ASSERT_TRUE(Parse(body)) << body << Error();
        ExpectAt(mParser->GetStationById("next"), c.mX, c.mY);
    }
}

// oven2 has no position and stands 95 above oven1, at (300, 400) to (300, 305). The pot stands 140
// above oven2 and 1 to the right, the same offset as the Oven-to-BoilingPot row above.
TEST_F(LayoutParserTest, StackedOvensAndAPotStandAboveEachOtherWithoutSharingForegrounds) {
    ASSERT_TRUE(Parse("<Oven id=\"oven1\" x=\"300\" y=\"400\"/>\n"
                      "<Oven id=\"oven2\"/>\n"
                      "<BoilingPot id=\"pot\"/>\n" +
                      std::string(kBelt)))
        << Error();
    ExpectAt(mParser->GetStationById("oven2"), 300, 305);
    ExpectAt(mParser->GetStationById("pot"), 301, 165);
    EXPECT_TRUE(Machine("oven2")->mDrawForegroundStations.empty());
    // The pot was placed relatively after an active filling machine: it draws the oven's front.
    ASSERT_EQ(1u, Machine("pot")->mDrawForegroundStations.size());
    EXPECT_EQ(Machine("oven2"), Machine("pot")->mDrawForegroundStations[0]);
}

// The translation is added only to explicit positions that come after it. "relative" is placed
// from the already translated soda machine, at (105 + 25, 195 + 7), matching the
// SodaMachine-to-TrashCan offset, so it is not translated a second time.
TEST_F(LayoutParserTest, TranslationMovesOnlyTheStationsAfterIt) {
    ASSERT_TRUE(Parse("<TrashCan id=\"before\" x=\"100\" y=\"200\"/>\n"
                      "<Trans x=\"5\" y=\"-5\"/>\n"
                      "<TrashCan id=\"after\" x=\"100\" y=\"200\"/>\n"
                      "<SodaMachine id=\"soda\" type=\"cola\" x=\"100\" y=\"200\"/>\n"
                      "<TrashCan id=\"relative\"/>\n"
                      "<ConveyorBelt x=\"50\" y=\"60\">belt3.dat</ConveyorBelt>\n"))
        << Error();
    ExpectAt(mParser->GetStationById("before"), 100, 200);
    ExpectAt(mParser->GetStationById("after"), 105, 195);
    ExpectAt(mParser->GetStationById("relative"), 130, 202);
    // The robot stands where the file says, untranslated.
    EXPECT_EQ(50, mBoard->mFrittoTron->mX);
    EXPECT_EQ(60, mBoard->mFrittoTron->mY);
    // A station's pictures move with it from where they were drawn.
    const Station* soda = mParser->GetStationById("soda");
    EXPECT_EQ(105, soda->mX);
    // Translating a placed machine records its earlier position, so mOldPosX no longer holds
    // kNoPos.
    EXPECT_NE(Station::kNoPos, soda->mOldPosX);
}

// The active id "B" selects list "b", and listed ids match stations whatever their case. Entries
// may be separated by a newline and a tab. fries2 is left out. "_always" is not listed but still
// reaches the board, as does the unnamed onion-rings machine.
TEST_F(LayoutParserTest, TheActiveListChoosesWhichStationsReachTheBoard) {
    mParser->SetActiveId("B");
    ASSERT_TRUE(Parse("<ActiveList id=\"a\">fries2</ActiveList>\n"
                      "<ActiveList id=\"b\">fries1\n\tcola1</ActiveList>\n"
                      "<SidesMachine id=\"fries1\" type=\"fries\" x=\"10\" y=\"10\"/>\n"
                      "<SidesMachine id=\"fries2\" type=\"fries\" x=\"10\" y=\"10\"/>\n"
                      "<SidesMachine id=\"_always\" type=\"fries\" x=\"10\" y=\"10\"/>\n"
                      "<SidesMachine type=\"onionrings\" x=\"10\" y=\"10\"/>\n"
                      "<SodaMachine id=\"COLA1\" type=\"cola\" x=\"10\" y=\"10\"/>\n" +
                      std::string(kBelt)))
        << Error();
    EXPECT_NE(nullptr, mParser->GetStationById("FRIES1"));
    EXPECT_EQ(nullptr, mParser->GetStationById("fries2"));
    EXPECT_NE(nullptr, mParser->GetStationById("_always"));
    EXPECT_NE(nullptr, mParser->GetStationById("cola1"));
    // fries1, _always, the unnamed one, COLA1, the robot and the belt.
    EXPECT_EQ(6u, mBoard->mStations.size());
    int onionRings = 0;
    for (const SmartPtr<Station>& station : mBoard->mStations)
        onionRings += station->mMachineType == MachineOnionRings;
    EXPECT_EQ(1, onionRings);
}

// Only a list that appears before a station filters it: "early" stays even though "other" is the
// only active name.
TEST_F(LayoutParserTest, AnActiveListOnlyAffectsTheStationsAfterIt) {
    mParser->SetActiveId("b");
    ASSERT_TRUE(Parse("<SidesMachine id=\"early\" type=\"fries\" x=\"10\" y=\"10\"/>\n"
                      "<ActiveList id=\"b\">other</ActiveList>\n"
                      "<SidesMachine id=\"late\" type=\"fries\" x=\"10\" y=\"10\"/>\n" +
                      std::string(kBelt)))
        << Error();
    EXPECT_NE(nullptr, mParser->GetStationById("early"));
    EXPECT_EQ(nullptr, mParser->GetStationById("late"));
}

// Without a list, the second tip meter is refused at its own line. With InsertActive("second") and
// no list in the file, "first" does not reach the board, so the one remaining meter is accepted
// and becomes the board's tip meter.
TEST_F(LayoutParserTest, OnlyOneActiveTipMeter) {
    ASSERT_FALSE(Parse("<TipMeter x=\"1\" y=\"1\"/>\n<TipMeter x=\"1\" y=\"1\"/>\n" + std::string(kBelt)));
    EXPECT_EQ("Only one tip meter allowed. (levels/layout.xml:2)", Error());

    mParser->SetActiveId("x");
    mParser->InsertActive("second");
    ASSERT_TRUE(Parse("<TipMeter id=\"first\" x=\"1\" y=\"1\"/>\n<TipMeter id=\"second\" x=\"1\" y=\"1\"/>\n" +
                      std::string(kBelt)))
        << Error();
    EXPECT_EQ(mParser->GetStationById("second"), mBoard->mTipMeter.get());
}

// time sets the default and each Time child sets a per-container time. time="0" counts as not
// given, so orange1 copies both values from the previous SodaMachine, cola1. orange3 has Time
// children of its own, so orange2's 150 is not copied.
TEST_F(LayoutParserTest, FillTimesAreGivenOrCopiedFromThePreviousMachineOfTheKind) {
    ASSERT_TRUE(Parse("<SodaMachine id=\"cola1\" type=\"cola\" x=\"10\" y=\"10\" time=\"77\">\n"
                      "  <Time type=\"LargeDrinkCont\" val=\"99\"/>\n"
                      "</SodaMachine>\n"
                      "<SodaMachine id=\"orange1\" type=\"orange\" time=\"0\"/>\n"
                      "<SodaMachine id=\"orange2\" type=\"orange\" time=\"150\"/>\n"
                      "<SodaMachine id=\"orange3\" type=\"orange\">\n"
                      "  <Time type=\"SmallDrinkCont\" val=\"11\"/><Time type=\"LargeDrinkCont\" val=\"12\"/>\n"
                      "</SodaMachine>\n" +
                      std::string(kBelt)))
        << Error();
    FillingStation* cola = Machine("cola1");
    EXPECT_EQ(77, cola->mDefFillTime);
    EXPECT_EQ(99, cola->mFillInfoMap[LargeDrinkCont].mFillTime);

    // Copied from the cola machine, whatever its drink.
    FillingStation* copied = Machine("orange1");
    EXPECT_EQ(77, copied->mDefFillTime);
    EXPECT_EQ(99, copied->mFillInfoMap[LargeDrinkCont].mFillTime);

    EXPECT_EQ(150, Machine("orange2")->mDefFillTime);

    // Its own times, nothing copied.
    FillingStation* own = Machine("orange3");
    EXPECT_EQ(11, own->mFillInfoMap[SmallDrinkCont].mFillTime);
    EXPECT_EQ(12, own->mFillInfoMap[LargeDrinkCont].mFillTime);
    EXPECT_NE(150, own->mDefFillTime);
}

// A dish type a machine only lets rest, or fills by its base, still has a rule there: a time
// for it is the layout's to give.
TEST_F(LayoutParserTest, ATimeForADishThatOnlyRestsOrFillsByItsBaseIsTaken) {
    const struct {
        const char* mMachine;
        const char* mKind;
        const char* mType;
        ItemType mRule;
    } cases[] = {
        {"SidesMachine", "chickensoup", "Soup", Soup}, // rests on its own soup only
        {"SidesMachine", "flakes", "Cereal", Cereal},  // rests on its own cereal only
        {"SodaMachine", "milk", "Cereal", Cereal},     // filled by what its base is
    };
    for (const auto& c : cases) {
        // For example, the first row builds a SidesMachine of kind chickensoup whose one Time
        // child gives Soup 42.
        const std::string body = std::string("<") + c.mMachine + " id=\"m\" type=\"" + c.mKind +
                                 "\" x=\"10\" y=\"10\">\n  <Time type=\"" + c.mType + "\" val=\"42\"/>\n</" +
                                 c.mMachine + ">\n" + kBelt;
        // A refused row is recorded and skipped so the remaining kinds are still checked.
        if (!Parse(body)) {
            ADD_FAILURE() << c.mKind << ": " << Error();
            continue;
        }
        FillingStation* machine = Machine("m");
        ASSERT_NE(nullptr, machine) << c.mKind;
        ASSERT_EQ(1u, machine->mFillInfoMap.count(c.mRule)) << c.mKind;
        EXPECT_EQ(42, machine->mFillInfoMap[c.mRule].mFillTime) << c.mKind;
    }
}

// When both in and add name known types, the fill map is replaced by the single rule Bowl to
// Cherry. An unknown add is not an error, and the machine keeps its several default rules.
TEST_F(LayoutParserTest, InAndAddReplaceTheFillRulesWhenBothNameTypes) {
    ASSERT_TRUE(Parse("<SodaMachine id=\"both\" type=\"cola\" x=\"10\" y=\"10\" in=\"Bowl\" add=\"Cherry\"/>\n"
                      "<SodaMachine id=\"unknown\" type=\"cola\" in=\"Bowl\" add=\"NoSuchThing\"/>\n" +
                      std::string(kBelt)))
        << Error();
    FillingStation* both = Machine("both");
    ASSERT_EQ(1u, both->mFillInfoMap.size());
    EXPECT_EQ(Cherry, both->mFillInfoMap.begin()->second.mIngredientType);
    EXPECT_EQ(Bowl, both->mFillInfoMap.begin()->first);
    EXPECT_GT(Machine("unknown")->mFillInfoMap.size(), 1u);
}

// b's drawbackground puts b into a's background list, and neither the trash can nor the missing id
// causes an error. c's drawforeground, given in upper case, puts a into c's own foreground list.
TEST_F(LayoutParserTest, DrawOrderLinksNameEarlierMachines) {
    ASSERT_TRUE(Parse("<SodaMachine id=\"a\" type=\"cola\" x=\"10\" y=\"10\"/>\n"
                      "<TrashCan id=\"t\" x=\"10\" y=\"10\"/>\n"
                      "<SodaMachine id=\"b\" type=\"cola\" x=\"10\" y=\"10\" drawbackground=\"a, t,missing\"/>\n"
                      "<SodaMachine id=\"c\" type=\"cola\" x=\"10\" y=\"10\" drawforeground=\"A\"/>\n" +
                      std::string(kBelt)))
        << Error();
    ASSERT_EQ(1u, Machine("a")->mDrawBackgroundStations.size());
    EXPECT_EQ(Machine("b"), Machine("a")->mDrawBackgroundStations[0]);
    ASSERT_EQ(1u, Machine("c")->mDrawForegroundStations.size());
    EXPECT_EQ(Machine("a"), Machine("c")->mDrawForegroundStations[0]);
}

// Positions are "(x,y)" pairs, with spaces allowed around the numbers and the comma. g2 gives no
// time and takes 40 from g1.
TEST_F(LayoutParserTest, GeneratorsReadTheirItemPositionsAndInheritTheTime) {
    ASSERT_TRUE(Parse("<GenStation id=\"g1\" type=\"Bowl\" time=\"40\" x=\"0\" y=\"0\">(1,2)  ( 3 , 4 )</GenStation>\n"
                      "<GenStation id=\"g2\" type=\"Glass\" x=\"0\" y=\"0\">(5,6)</GenStation>\n" +
                      std::string(kBelt)))
        << Error();
    auto* first = dynamic_cast<GenStation*>(mParser->GetStationById("g1"));
    auto* second = dynamic_cast<GenStation*>(mParser->GetStationById("g2"));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2u, first->mPlaces.size());
    EXPECT_EQ(40, first->mGenTime);
    EXPECT_EQ(1u, second->mPlaces.size());
    EXPECT_EQ(40, second->mGenTime);
}

TEST_F(LayoutParserTest, MachinesFlagTheDessertsOfTheLevel) {
    ASSERT_TRUE(Parse("<SidesMachine type=\"fries\" x=\"10\" y=\"10\"/>\n" + std::string(kBelt))) << Error();
    EXPECT_FALSE(gHaveIceCream);
    EXPECT_FALSE(gHaveMilkShakeOrHotFudge);
    // The milkshake machine has no position of its own and is placed relative to the ice-cream
    // machine.
    ASSERT_TRUE(Parse("<IceCreamMachine type=\"vanilla\" x=\"10\" y=\"10\"/>\n<MilkShakeMachine/>\n" +
                      std::string(kBelt)))
        << Error();
    EXPECT_TRUE(gHaveIceCream);
    EXPECT_TRUE(gHaveMilkShakeOrHotFudge);
}

TEST_F(LayoutParserTest, EachRefusalNamesItsPlaceInTheFile) {
    const struct {
        std::string mBody;
        std::string mError;
    } cases[] = {
        {"<Fridge/>\n", "Unexpected element: Fridge (levels/layout.xml:1)"},
        {"<TrashCan x=\"1\" y=\"1\"/>\n", "Need <ConveyorBelt> (levels/layout.xml:2)"},
        {std::string(kBelt) + kBelt, "Only one conveyor belt allowed (levels/layout.xml:2)"},
        {"<ConveyorBelt x=\"1\" y=\"1\">belt2.dat</ConveyorBelt>\n",
         "Need at least two points in spline. (levels/layout.xml:1)"},
        {"<ConveyorBelt x=\"1\" y=\"1\">missing.dat</ConveyorBelt>\n",
         "Need at least two points in spline. (levels/layout.xml:1)"},
        {"<ConveyorBelt x=\"1\" y=\"1\">notapath.xml</ConveyorBelt>\n",
         "Need at least two points in spline. (levels/layout.xml:1)"},
        {"<ConveyorBelt y=\"1\">belt3.dat</ConveyorBelt>\n", "x parameter required (levels/layout.xml:1)"},
        {"<ConveyorBelt x=\"a\" y=\"1\">belt3.dat</ConveyorBelt>\n", "Integer expected (levels/layout.xml:1)"},
        {"<ConveyorBelt x=\"1\" y=\"1\"/>\n", "Expecting element text (levels/layout.xml:1)"},
        {"<ActiveList>a b</ActiveList>\n", "id parameter required (levels/layout.xml:1)"},
        {"<Trans x=\"1\"/>\n", "y parameter required (levels/layout.xml:1)"},
        {"<Trans x=\"1\" y=\"1\">text</Trans>\n", "Expecting end element (levels/layout.xml:1)"},
        {"<IceCreamMachine type=\"mint\" x=\"1\" y=\"1\"/>\n", "Invalid ice cream type: mint (levels/layout.xml:1)"},
        {"<SodaMachine type=\"beer\" x=\"1\" y=\"1\"/>\n", "Invalid soda type: beer (levels/layout.xml:1)"},
        {"<SidesMachine type=\"salad\" x=\"1\" y=\"1\"/>\n", "Invalid sides type: salad (levels/layout.xml:1)"},
        {"<CondimentMachine type=\"salt\" x=\"1\" y=\"1\"/>\n",
         "Invalid condiment type: salt (levels/layout.xml:1)"},
        {"<ToppingMachine type=\"caramel\" x=\"1\" y=\"1\"/>\n", "Invalid topping type: caramel (levels/layout.xml:1)"},
        {"<SodaMachine x=\"1\" y=\"1\"/>\n", "type parameter required (levels/layout.xml:1)"},
        {"<Oven bottom=\"maybe\" x=\"1\" y=\"1\"/>\n", "Boolean expected (bottom) (levels/layout.xml:1)"},
        {"<SodaMachine type=\"cola\" x=\"1\" y=\"1\">\n<Time type=\"Bowl\" val=\"5\"/>\n</SodaMachine>\n",
         "Innapropriate type for this machine: Bowl (levels/layout.xml:2)"},
        {"<SodaMachine type=\"cola\" x=\"1\" y=\"1\">\n<Time type=\"Nothing\" val=\"5\"/>\n</SodaMachine>\n",
         "Unknown type: Nothing (levels/layout.xml:2)"},
        {"<SodaMachine type=\"cola\" x=\"1\" y=\"1\">\n<Time type=\"SmallDrinkCont\"/>\n</SodaMachine>\n",
         "val parameter required (levels/layout.xml:2)"},
        {"<SodaMachine type=\"cola\" x=\"1\" y=\"1\">\n<Speed/>\n</SodaMachine>\n",
         "Unexpected element: Speed (levels/layout.xml:2)"},
        {"<SodaMachine type=\"cola\" x=\"1\" y=\"1\">text</SodaMachine>\n",
         "Expecting end element (levels/layout.xml:1)"},
        {"<TrashCan x=\"1\" y=\"1\">\n<Lid/>\n</TrashCan>\n", "Expecting end element (levels/layout.xml:2)"},
        {"<GenStation type=\"Bowl\" x=\"1\" y=\"1\">(1 2)</GenStation>\n", "Expecting , (levels/layout.xml:1)"},
        {"<GenStation type=\"Bowl\" x=\"1\" y=\"1\">(1, 2</GenStation>\n", "Expecting ) (levels/layout.xml:1)"},
        {"<GenStation type=\"Bowl\" x=\"1\" y=\"1\">none</GenStation>\n",
         "Need to specify item positions for GenStation (levels/layout.xml:1)"},
        {"<GenStation type=\"Spoon\" x=\"1\" y=\"1\">(1,2)</GenStation>\n",
         "Unknown item type: Spoon (levels/layout.xml:1)"},
        {"<GenStation type=\"Bowl\" x=\"1\" y=\"1\"/>\n", "Expecting element text (levels/layout.xml:1)"},
        {"<Image x=\"1\" y=\"1\"/>\n", "image parameter required (levels/layout.xml:1)"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Parse(c.mBody)) << c.mBody;
        EXPECT_EQ(c.mError, Error()) << c.mBody;
    }
}

// Absolute paths, parent-folder segments, backslashes and drive prefixes are refused with the same
// message in three places: the belt's path text, an Image's image attribute and the belt's image
// attribute.
TEST_F(LayoutParserTest, DataNamesNoFileOutsideTheResourceFolders) {
    const char* const names[] = {"/etc/passwd", "../belt3.dat", "sub/../../belt3.dat", "..\\belt3.dat",
                                 "C:belt3.dat", "\\belt3.dat"};
    for (const char* name : names) {
        const std::string belt = std::string("<ConveyorBelt x=\"1\" y=\"1\">") + name + "</ConveyorBelt>\n";
        EXPECT_FALSE(Parse(belt)) << name;
        EXPECT_EQ(std::string("Invalid file name: ") + name + " (levels/layout.xml:1)", Error());

        const std::string image = std::string("<Image image=\"") + name + "\" x=\"1\" y=\"1\"/>\n" + kBelt;
        EXPECT_FALSE(Parse(image)) << name;
        EXPECT_EQ(std::string("Invalid file name: ") + name + " (levels/layout.xml:1)", Error());

        const std::string robot =
            std::string("<ConveyorBelt x=\"1\" y=\"1\" image=\"") + name + "\">belt3.dat</ConveyorBelt>\n";
        EXPECT_FALSE(Parse(robot)) << name;
        EXPECT_EQ(std::string("Invalid file name: ") + name + " (levels/layout.xml:1)", Error());
    }
}

// A second Parse on the same parser clears the tip meter and trash can, leaving only the robot and
// the belt.
TEST_F(LayoutParserTest, AReparseStartsFromAnEmptyBoard) {
    ASSERT_TRUE(Parse("<TipMeter x=\"1\" y=\"1\"/>\n<TrashCan x=\"1\" y=\"1\"/>\n" + std::string(kBelt))) << Error();
    ASSERT_TRUE(Parse(kBelt)) << Error();
    EXPECT_FALSE(mBoard->mTipMeter);
    EXPECT_FALSE(mBoard->mTrashCan);
    EXPECT_EQ(2u, mBoard->mStations.size());
}

// Takes the platform picture's offset from a machine at (100, 200), then requires the same offset
// at extreme places: x near INT_MAX, a translation added to a large position, relative placement
// after a machine near the edge, and generator positions beyond the range of int, all of which the
// reader accepts.
TEST_F(LayoutParserTest, FarOffPositionsKeepTheMachinesPicturesWithThem) {
    // Positions and translations near the limits of an int: the station and its pictures
    // still move together, without any sum overflowing on the way.
    const char* const bodies[] = {
        "<MilkShakeMachine id=\"m\" x=\"2147483547\" y=\"-2147483600\"/>\n",
        "<Trans x=\"2147483000\" y=\"-2147483000\"/>\n<MilkShakeMachine id=\"m\" x=\"2147483000\" y=\"-2147483000\"/>\n",
        "<Trans x=\"2147483000\" y=\"1\"/>\n<MilkShakeMachine x=\"2147483640\" y=\"1\"/>\n<MilkShakeMachine id=\"m\"/>\n",
        ("<GenStation type=\"Bowl\" x=\"1\" y=\"1\">(99999999999, -99999999999)</GenStation>\n"
         "<MilkShakeMachine id=\"m\" x=\"1\" y=\"1\"/>\n"),
    };
    ASSERT_TRUE(Parse("<MilkShakeMachine id=\"m\" x=\"100\" y=\"200\"/>\n" + std::string(kBelt))) << Error();
    const FillingStation* near = Machine("m");
    ASSERT_TRUE(near->mPlatformImage);
    const int platformDx = near->mPlatformImage->mX - near->mX;
    const int platformDy = near->mPlatformImage->mY - near->mY;
    for (const char* body : bodies) {
        ASSERT_TRUE(Parse(body + std::string(kBelt))) << body << Error();
        const FillingStation* far = Machine("m");
        EXPECT_EQ(platformDx, far->mPlatformImage->mX - far->mX) << body;
        EXPECT_EQ(platformDy, far->mPlatformImage->mY - far->mY) << body;
    }
}
