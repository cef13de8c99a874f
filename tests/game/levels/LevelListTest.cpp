/*
 * Checks how LevelParser reads level-list XML files and answers questions about the levels it
 * read. Each test writes small files into a temporary folder of its own, parses them, and compares
 * levels, stage tables or whole error texts with expected values. SetUp makes the folder and
 * TearDown removes it. Write puts text under a name in that folder and returns the path, which
 * ParseLevels takes and At puts into the expected error text. One table-driven test covers
 * attributes, defaults and read failures. The others cover numbering by stage, clamped lookup,
 * reading again, included files and copying the look from one list to another.
 */
#include "CatalogueTestSupport.h"

#include "game/levels/LevelParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Every level needs its files; most fixtures give them once, as the game's lists do.
const std::string kDefVals = "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\" />\n";

// "Mode" lists name menu choices, so the catalogue is built first, as at start-up.
class LevelListFiles : public Tolo::test::CatalogueFixture {
protected:
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern's own buffer is
    // passed and then reused as the path. The test name in the pattern keeps the folders of
    // different tests apart.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string pattern = testing::TempDir() + "levels_" + info->name() + "_XXXXXX";
        // If this fails, SetUp returns here and mDir stays empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern + "/";
    }

    // An empty mDir means no folder was made, so there is nothing to remove.
    void TearDown() override {
        if (!mDir.empty())
            std::filesystem::remove_all(mDir);
    }

    // Opening with "wb" truncates, so cases that reuse one name, such as list.xml, each start from
    // their own text. A failed open is only an expectation failure and the path is still returned,
    // so the parse that follows fails instead of the test stopping here.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = mDir + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }

    // The error text a failure at that line of the one open file gives.
    static std::string At(const std::string& message, const std::string& path, int line) {
        // For example, At("LayoutFile required", "/tmp/x/list.xml", 2) gives "LayoutFile required
        // (/tmp/x/list.xml:2)".
        return message + " (" + path + ":" + std::to_string(line) + ")";
    }

    // Ends in "/", so Write only has to append the file name.
    std::string mDir;
};

// The mStage of each level, in list order.
std::vector<int> Stages(const LevelParser& parser) {
    std::vector<int> stages;
    for (const LevelSettings& level : parser.GetLevels())
        stages.push_back(level.mStage);
    return stages;
}

// The 1-based number of each level within its stage, in list order; see the staged list below.
std::vector<int> LevelsInStage(const LevelParser& parser) {
    std::vector<int> numbers;
    for (const LevelSettings& level : parser.GetLevels())
        numbers.push_back(level.mLevelInStage);
    return numbers;
}

} // namespace

TEST_F(LevelListFiles, ReadsLevelListsAsTheFormatSays) {
    // errorLine is the file line the error must name. check may be empty, and it only runs for
    // cases that read.
    struct Case {
        const char* name;
        std::string text;
        std::string error; // empty: the file reads
        int errorLine;
        std::function<void(LevelParser&)> check;
    };
    // Errors point at the line of the Level that lacks something, not at DefVals: a DefVals entry
    // needs nothing itself, even with Mode="Challenge". A Mode must come before the Level that
    // names it. A mode value such as "%s%n" must come back in the error unchanged. Element names
    // must match exactly, so "level" is rejected. A GameSettings element must be empty.
    const std::vector<Case> cases = {
        {"fifth level without id",
         kDefVals + "<Level id=\"a\" />\n<Level id=\"b\" />\n<Level id=\"c\" />\n"
                    "<Level id=\"d\" />\n<Level />\n",
         "", 0,
         [](LevelParser& p) {
             EXPECT_EQ("a", p.GetLevels()[0].mId);
             // A level without an id is named by its 1-based place in the list, so index 4 becomes
             // "Level 5".
             EXPECT_EQ("Level 5", p.GetLevels()[4].mId);
         }},
        {"meal layouts by index",
         "<DefVals LayoutFileBreakfast=\"b\" LayoutFileLunch=\"lu\" LayoutFileDinner=\"di\" CustomerFile=\"c\" "
         "CustomerId=\"d\" />\n<Level />\n<Level />\n<Level />\n<Level />\n<Level LayoutFile=\"own\" />\n",
         "", 0,
         [](LevelParser& p) {
             std::vector<std::string> layouts;
             for (const LevelSettings& level : p.GetLevels())
                 layouts.push_back(level.mLayoutFile);
             // Without a LayoutFile of its own, a level takes the meal layouts in turn by index: 0
             // takes breakfast, 1 lunch, 2 dinner and 3 breakfast again. Index 4 has its own file,
             // which wins.
             EXPECT_EQ((std::vector<std::string>{"b", "lu", "di", "b", "own"}), layouts);
         }},
        {"no layout", "<DefVals CustomerFile=\"c\" CustomerId=\"d\" />\n<Level />\n", "LayoutFile required", 2, {}},
        {"no customer file", "<Level LayoutFile=\"l\" CustomerId=\"d\" />\n", "Customer File required", 1, {}},
        {"no customer id", "<Level LayoutFile=\"l\" CustomerFile=\"c\" />\n", "Customer Id required", 1, {}},
        {"challenge without mode items",
         kDefVals + "<Level Mode=\"Challenge\" />\n",
         "Challenge level needs mode items",
         2,
         {}},
        {"defaults need nothing", "<DefVals Mode=\"Challenge\" />\n<DefVals />\n", "", 0,
         [](LevelParser& p) { EXPECT_TRUE(p.GetLevels().empty()); }},
        {"mode items defined later",
         kDefVals + "<Level ModeItems=\"Lunch\" />\n<Mode id=\"Lunch\">Fries</Mode>\n",
         "Mode items not found: Lunch",
         2,
         {}},
        {"goals",
         kDefVals + "<Level EarningGoal=\"85%\" ExpertGoal=\"85\" />\n"
                    "<Level EarningGoal=\"0x10\" ExpertGoal=\" 90 %\" />\n<Level EarningGoal=\"\" />\n",
         "", 0,
         [](LevelParser& p) {
             // A trailing "%" turns a goal negative: "85%" gives -85 and " 90 %" gives -90. A
             // plain "85" stays 85, "0x10" reads as hex 16, and an empty value leaves the default
             // 100.
             EXPECT_EQ(-85, p.GetLevels()[0].mEarningGoal);
             EXPECT_EQ(85, p.GetLevels()[0].mExpertGoal);
             EXPECT_EQ(16, p.GetLevels()[1].mEarningGoal);
             EXPECT_EQ(-90, p.GetLevels()[1].mExpertGoal);
             EXPECT_EQ(100, p.GetLevels()[2].mEarningGoal);
         }},
        {"goal not a number", kDefVals + "<Level EarningGoal=\"x85\" />\n", "Integer expected", 2, {}},
        {"power-ups",
         "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\" PowerupFreq=\"5\" PowerupDuration=\"45\" "
         "PowerupLevel_Money=\"20\" />\n"
         "<Level PowerupFreq_Speed=\"4\" />\n<Level PowerupFreq=\"0\" />\n<Level PowerupFreq=\"-1\" />\n"
         "<Level powerupFreq=\"0\" />\n",
         "", 0,
         [](LevelParser& p) {
             const auto& l = p.GetLevels();
             for (int type = 0; type < Powerup_Count; ++type) {
                 SCOPED_TRACE(type);
                 // Level 0 names only the speed frequency, so only speed reads 4 and every other
                 // type keeps the 5 from DefVals. Its duration is expected to be 30, not the 45
                 // DefVals gives, while the money level keeps 20.
                 EXPECT_EQ(type == Powerup_Speed ? 4 : 5, l[0].mPowerupFreq[type]);
                 EXPECT_EQ(30, l[0].mPowerupDuration[type]);
                 EXPECT_EQ(type == Powerup_Money ? 20 : 0, l[0].mPowerupLevel[type]);
                 // A frequency of 0 sets every type to 0. A frequency of -1, on the next level,
                 // leaves the default 5.
                 EXPECT_EQ(0, l[1].mPowerupFreq[type]);
                 EXPECT_EQ(5, l[2].mPowerupFreq[type]);
                 // In another letter case the group's first attribute does not open it.
                 EXPECT_EQ(5, l[3].mPowerupFreq[type]);
                 EXPECT_EQ(45, l[3].mPowerupDuration[type]);
             }
         }},
        {"power-up duration not a number", kDefVals + "<Level PowerupDuration=\"x\" />\n", "Integer expected", 2, {}},
        {"treat tray and medals",
         kDefVals +
             "<Level SampleTray_Level=\"40\" SampleTray_SinglePickup=\"yes\" Medal_Gold=\"900\" "
             "Medal_Silver=\"600\" Medal_Bronze=\"300\" />\n<Level sampletray_level=\"40\" medal_gold=\"1\" />\n",
         "", 0,
         [](LevelParser& p) {
             const LevelSettings& l = p.GetLevels()[0];
             EXPECT_EQ(40, l.mSampleTrayLevel);
             EXPECT_TRUE(l.mSampleTraySinglePickup);
             EXPECT_EQ(300, l.mMedalScore[Medal_Bronze]);
             EXPECT_EQ(600, l.mMedalScore[Medal_Silver]);
             EXPECT_EQ(900, l.mMedalScore[Medal_Gold]);
             // The lower-case sampletray_level and medal_gold are not matched, so level 1 keeps
             // the defaults 100 and 800. In the next case, other attribute names match in any
             // letter case.
             EXPECT_EQ(100, p.GetLevels()[1].mSampleTrayLevel);
             EXPECT_EQ(800, p.GetLevels()[1].mMedalScore[Medal_Gold]);
         }},
        {"attributes without letter case",
         "<DefVals layoutfile=\"l\" CUSTOMERFILE=\"c\" customerId=\"d\" />\n"
         "<Level mode=\"relax\" stage=\"0x3\" ShadowColor=\"0xFF102030\" slidecustomersright=\"on\" "
         "PatienceMult=\"0.5\" CustomerIntro=\"standard\" />\n",
         "", 0,
         [](LevelParser& p) {
             const LevelSettings& l = p.GetLevels()[0];
             EXPECT_EQ("l", l.mLayoutFile);
             EXPECT_EQ(GameMode_Relax, l.mMode);
             EXPECT_EQ(3, l.mStage);
             // 0xFF102030 is above INT_MAX, so the int field holds that bit pattern. The expected
             // value is converted the same way before comparing.
             EXPECT_EQ(static_cast<int>(0xFF102030u), l.mShadowColor);
             EXPECT_TRUE(l.mSlideCustomersRight);
             EXPECT_EQ(0.5f, l.mPatienceMult);
             // "standard" is a customer-kind name, matched without letter case; it gives customer
             // number 9, as GetCustomerImageByName does below.
             EXPECT_EQ(9, l.mCustomerIntro);
         }},
        {"unknown customer kind",
         kDefVals + "<Level CustomerIntro=\"Nobody\" />\n",
         "Invalid Customer Type: Nobody",
         2,
         {}},
        {"unknown mode read as text", kDefVals + "<Level Mode=\"%s%n\" />\n", "Unknown mode: %s%n", 2, {}},
        {"malformed int names the attribute",
         kDefVals + "<Level CustomerSlots=\"many\" />\n",
         "Integer expected (CustomerSlots)",
         2,
         {}},
        {"element names are exact", kDefVals + "<level />\n", "Unexpected element: level", 2, {}},
        {"descriptions",
         "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\">Serve   them\n all</DefVals>\n"
         "<Level />\n<Level>Fries first</Level>\n",
         "", 0,
         [](LevelParser& p) {
             // Runs of white space, line breaks included, shrink to one space. The DefVals text
             // becomes the description of any level without text of its own.
             EXPECT_EQ("Serve them all", p.GetLevels()[0].mDescription);
             EXPECT_EQ("Fries first", p.GetLevels()[1].mDescription);
         }},
        {"child element in a level",
         kDefVals + "<Level><Level /></Level>\n",
         "Expecting either end element or description text.",
         2,
         {}},
        {"game settings", kDefVals + "<GameSettings />\n<Mode id=\"Lunch\">MENU_SIDE_LARGE_FRIES, MENU_SODA_LARGE_COLA</Mode>\n<Level />\n", "", 0,
         [](LevelParser& p) { EXPECT_EQ(1u, p.GetLevels().size()); }},
        {"game settings with content", "<GameSettings><Level /></GameSettings>\n", "Expecting end element", 1, {}},
    };

    // Every case rewrites list.xml and uses a fresh parser, so nothing carries over between cases.
    // The ASSERT in the success branch ends the whole test at the first case that fails to read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("list.xml", c.text);
        LevelParser parser;
        const bool ok = parser.ParseLevels(path);
        if (c.error.empty()) {
            ASSERT_TRUE(ok) << parser.GetError();
            if (c.check)
                c.check(parser);
        } else {
            EXPECT_FALSE(ok);
            // The whole text must match: message, path and line.
            EXPECT_EQ(At(c.error, path, c.errorLine), parser.GetError());
        }
    }
}

TEST_F(LevelListFiles, LevelsAreNumberedByPositionAndStage) {
    LevelParser parser;
    const std::string unstaged = Write("unstaged.xml", kDefVals + "<Level />\n<Level />\n<Level />\n");
    ASSERT_TRUE(parser.ParseLevels(unstaged)) << parser.GetError();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), LevelsInStage(parser));
    // Levels without a Stage are all in stage 0, which gets no entry in the stage map, so its
    // first-level lookup gives -1. Counting its levels still gives 3.
    EXPECT_EQ(-1, parser.GetLevelNumForStage(0));
    EXPECT_TRUE(parser.GetStageMap().empty());
    EXPECT_EQ(3, parser.GetNumLevelsInStage(0));

    std::string text = kDefVals;
    for (int stage : {1, 1, 2, 2, 2})
        text += "<Level Stage=\"" + std::to_string(stage) + "\" />\n";
    // The same parser is reused; reading again replaces the unstaged list.
    ASSERT_TRUE(parser.ParseLevels(Write("staged.xml", text))) << parser.GetError();
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2, 3}), LevelsInStage(parser));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i, parser.GetLevels()[i].mIndex);
    // The map holds the index of each stage's first level. The counts vector is indexed by stage
    // number, so stage 0 counts 0, stage 1 counts 2 and stage 2 counts 3.
    EXPECT_EQ((std::map<int, int>{{1, 0}, {2, 2}}), parser.GetStageMap());
    EXPECT_EQ((std::vector<int>{0, 2, 3}), parser.GetStageCounts());
    EXPECT_EQ(2, parser.GetLevelNumForStage(2));
    EXPECT_EQ(-1, parser.GetLevelNumForStage(3));
    // The last level of stage 2 is its first index plus its count minus one: 2 + 3 - 1 = 4. Stage
    // 7 does not exist and gives 0.
    EXPECT_EQ(4, parser.GetLastLevelNumInStage(2));
    EXPECT_EQ(1, parser.GetLastLevelNumInStage(1));
    EXPECT_EQ(0, parser.GetLastLevelNumInStage(7));
    EXPECT_EQ(3, parser.GetNumLevelsInStage(2));
    // Stage numbers with no levels, negative or past the end, give 0.
    EXPECT_EQ(0, parser.GetNumLevelsInStage(-1));
    EXPECT_EQ(0, parser.GetNumLevelsInStage(3));

    struct StageCase {
        int index, stage, level;
    };
    for (const StageCase& c :
         {StageCase{0, 1, 1}, StageCase{1, 1, 2}, StageCase{3, 2, 2}, StageCase{4, 2, 3}, StageCase{99, 2, 98}}) {
        int stage = 0, level = 0;
        EXPECT_TRUE(parser.GetStageAndLevelFromLevelNum(c.index, stage, level)) << c.index;
        EXPECT_EQ(c.stage, stage) << c.index;
        EXPECT_EQ(c.level, level) << c.index;
    }
    // A negative level number gives stage 1.
    EXPECT_EQ(1, parser.GetStageForLevelNum(-1));
}

// Stages from 0 to 999 are accepted. The value is checked as read, so hex 0x3E8 (1000), a decimal
// too large for int and 0xFFFFFFFF all fail. The error repeats the text as it was written.
TEST_F(LevelListFiles, StageOutsideTheRangeFailsWhileReading) {
    struct Case {
        const char* stage;
        const char* error; // null: accepted
    };
    const Case cases[] = {
        {"-1", "Invalid stage: -1"},
        {"1000", "Invalid stage: 1000"},
        {"0x3E8", "Invalid stage: 0x3E8"},
        {"99999999999", "Invalid stage: 99999999999"},
        {"0xFFFFFFFF", "Invalid stage: 0xFFFFFFFF"},
        {"999", nullptr},
        {"0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const std::string path =
            Write("stage.xml", kDefVals + "<Level Stage=\"" + c.stage + "\" />\n<Level Stage=\"2\" />\n");
        LevelParser parser;
        const bool ok = parser.ParseLevels(path);
        if (c.error == nullptr) {
            EXPECT_TRUE(ok) << parser.GetError();
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(At(c.error, path, 2), parser.GetError());
        // The level read up to the failure stays, unnumbered.
        ASSERT_EQ(1u, parser.GetLevels().size());
        // Stage counts are only built after a complete read, so after the failure there are none
        // and every stage counts 0.
        EXPECT_TRUE(parser.GetStageCounts().empty());
        EXPECT_EQ(0, parser.GetNumLevelsInStage(2));
    }
}

TEST_F(LevelListFiles, ChallengeAndRelaxLevelsLookLikeTheFirstLevelOfTheStageOfTheirNumber) {
    // Relax levels show the rule; Challenge levels follow it too.
    const std::string text =
        kDefVals + "<Level Stage=\"1\" RoomImage=\"r1\" />\n<Level Stage=\"1\" RoomImage=\"r1b\" />\n"
                   "<Level Stage=\"2\" RoomImage=\"r2\" CloudImage1=\"c2\" />\n"
                   "<Level Stage=\"3\" RoomImage=\"r3\" CloudImage1=\"c3a\" CloudImage2=\"c3b\" "
                   "ShadowColor=\"0x20304050\" SpecialDraw=\"1\" />\n"
                   "<Level Stage=\"13\" Mode=\"Relax\" RoomImage=\"own\" />\n"
                   "<Level Stage=\"13\" Mode=\"Relax\" RoomImage=\"own\" />\n"
                   "<Level Stage=\"13\" Mode=\"Relax\" RoomImage=\"own\" CloudImage1=\"own\" ShadowColor=\"7\" />\n"
                   "<Level Stage=\"13\" Mode=\"Adventure\" RoomImage=\"own\" />\n";
    LevelParser parser;
    ASSERT_TRUE(parser.ParseLevels(Write("modes.xml", text))) << parser.GetError();
    const auto& l = parser.GetLevels();
    // Levels 4 to 6 are levels 1, 2 and 3 of stage 13. Each takes the look of the first level of
    // stage 1, 2 or 3, so index 4 gets r1 rather than r1b. On index 6, stage 3's clouds, shadow
    // and special draw replace its own CloudImage1 and ShadowColor. Index 7 is an Adventure level
    // and keeps its own look.
    EXPECT_EQ("r1", l[4].mRoomImage);
    EXPECT_EQ("r2", l[5].mRoomImage);
    EXPECT_EQ("c2", l[5].mCloudImage1);
    EXPECT_EQ("r3", l[6].mRoomImage);
    EXPECT_EQ("c3a", l[6].mCloudImage1);
    EXPECT_EQ("c3b", l[6].mCloudImage2);
    EXPECT_EQ(0x20304050, l[6].mShadowColor);
    EXPECT_EQ(1, l[6].mSpecialDraw);
    EXPECT_EQ("own", l[7].mRoomImage);
    // A Relax level of a stage number no stage has takes the first level's look.
    const std::string early = kDefVals + "<Level Stage=\"5\" Mode=\"Relax\" RoomImage=\"own\" />\n"
                                         "<Level Stage=\"5\" Mode=\"Relax\" RoomImage=\"own\" />\n";
    ASSERT_TRUE(parser.ParseLevels(Write("early.xml", early))) << parser.GetError();
    // This list has no stage 2, so level 2 of stage 5 finds no stage of its number, and its room
    // image stays "own".
    EXPECT_EQ("own", parser.GetLevels()[1].mRoomImage);
}

TEST_F(LevelListFiles, LevelByIndexIsClampedIntoTheList) {
    LevelParser parser;
    // Before any read the list is empty, and lookup gives null instead of clamping.
    EXPECT_EQ(nullptr, parser.GetLevelByIndex(0));
    ASSERT_TRUE(parser.ParseLevels(Write("three.xml", kDefVals + "<Level id=\"a\" />\n<Level id=\"b\" />\n"
                                                                 "<Level id=\"c\" />\n")));
    // Indexes below 0 give the first level and indexes past the end give the last.
    EXPECT_EQ("a", parser.GetLevelByIndex(-5)->mId);
    EXPECT_EQ("b", parser.GetLevelByIndex(1)->mId);
    EXPECT_EQ("c", parser.GetLevelByIndex(1000)->mId);
    // An empty file reads as a list with no levels, so lookup gives null again.
    ASSERT_TRUE(parser.ParseLevels(Write("empty.xml", "")));
    EXPECT_EQ(nullptr, parser.GetLevelByIndex(0));
}

TEST_F(LevelListFiles, ReadingAgainStartsFromNothing) {
    LevelParser parser;
    const std::string first =
        Write("first.xml", "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\" "
                           "EarningGoal=\"5\" />\n<Level Stage=\"4\" />\n<Level Stage=\"4\" />\n");
    ASSERT_TRUE(parser.ParseLevels(first)) << parser.GetError();
    const std::string second = Write("second.xml", "<Level Stage=\"2\" />\n");
    // The second file has no DefVals, and the first file's defaults are not kept, so its level
    // lacks a layout.
    EXPECT_FALSE(parser.ParseLevels(second));
    EXPECT_EQ(At("LayoutFile required", second, 1), parser.GetError());
    ASSERT_TRUE(parser.ParseLevels(Write("third.xml", kDefVals + "<Level Stage=\"2\" />\n"))) << parser.GetError();
    EXPECT_EQ(1u, parser.GetLevels().size());
    // The first file's EarningGoal of 5 is gone as well: the goal is back to the default 100,
    // stage 4 has no first level, and the counts describe only the third file.
    EXPECT_EQ(100, parser.GetLevels()[0].mEarningGoal);
    EXPECT_EQ(-1, parser.GetLevelNumForStage(4));
    EXPECT_EQ((std::vector<int>{0, 0, 1}), parser.GetStageCounts());
}

TEST_F(LevelListFiles, IncludedFilesAreReadInPlace) {
    Write("more.xml", "<Level id=\"inner\" Stage=\"2\" />\n");
    const std::string path = Write("main.xml", kDefVals + "<Level Stage=\"1\" />\n<IncludeFile path=\"more.xml\" />\n"
                                                          "<Level Stage=\"2\" />\n");
    LevelParser parser;
    ASSERT_TRUE(parser.ParseLevels(path)) << parser.GetError();
    // The inner level lands at the IncludeFile's place, between the two outer levels.
    EXPECT_EQ((std::vector<int>{1, 2, 2}), Stages(parser));
    EXPECT_EQ("inner", parser.GetLevels()[1].mId);
    EXPECT_EQ(2, parser.GetNumLevelsInStage(2));

    // A failure inside names both files, the included one first.
    const std::string bad = Write("bad.xml", "<Level Stage=\"-3\" />\n");
    const std::string outer = Write("outer.xml", kDefVals + "<IncludeFile path=\"bad.xml\" />\n");
    EXPECT_FALSE(parser.ParseLevels(outer));
    EXPECT_EQ("Invalid stage: -3 (" + bad + ":1) (" + outer + ":2)", parser.GetError());
}

TEST_F(LevelListFiles, ExpertListTakesTheLookOfTheNormalLevelOfTheSameIndex) {
    LevelParser normal, expert;
    ASSERT_TRUE(normal.ParseLevels(Write("normal.xml", kDefVals + "<Level RoomImage=\"n0\" SpecialDraw=\"2\" />\n"
                                                                  "<Level RoomImage=\"n1\" CloudImage2=\"k\" />\n")));
    ASSERT_TRUE(
        expert.ParseLevels(Write("expert.xml", kDefVals + "<Level RoomImage=\"e0\" EarningGoal=\"300\" />\n"
                                                          "<Level RoomImage=\"e1\" />\n<Level RoomImage=\"e2\" />\n")));
    // Levels are matched by index. The expert list's third level has no normal partner and keeps
    // e2. Non-look fields such as EarningGoal stay the expert level's own.
    normal.CopyLocationAttribTo(&expert);
    EXPECT_EQ("n0", expert.GetLevels()[0].mRoomImage);
    EXPECT_EQ(2, expert.GetLevels()[0].mSpecialDraw);
    EXPECT_EQ(300, expert.GetLevels()[0].mEarningGoal);
    EXPECT_EQ("n1", expert.GetLevels()[1].mRoomImage);
    EXPECT_EQ("k", expert.GetLevels()[1].mCloudImage2);
    EXPECT_EQ("e2", expert.GetLevels()[2].mRoomImage);
}

TEST(LevelParserTest, CustomerKindNamesGiveCustomerNumbers) {
    // The portraits' order: "Standard" wears the red portrait (9), "SoftballPlayer" the sports
    // portrait (11).
    const char* const names[] = {"Alien",     "BizChick",  "BizDude", "Clown",    "Cowboy",      "Cowgirl",
                                 "Hippy",     "MomAndKid", "Punk",    "Standard", "SchoolGirls", "SoftballPlayer",
                                 "SportsFan", "Sumo",      "Surfer",  "OldChap",  "Mimic",       "Skater",
                                 "Annoying",  "Ninja",     "DogBag"};
    for (int number = 0; number < 21; ++number)
        EXPECT_EQ(number, LevelParser::GetCustomerImageByName(names[number])) << names[number];
    // Names match without letter case.
    EXPECT_EQ(9, LevelParser::GetCustomerImageByName("STANDARD"));
    EXPECT_EQ(11, LevelParser::GetCustomerImageByName("softballplayer"));
    // Anything but an exact name gives -1, including an empty name and "Standard " with a trailing
    // space.
    for (const char* other : {"Nobody", "", "Red", "SportsChick", "Standard "})
        EXPECT_EQ(-1, LevelParser::GetCustomerImageByName(other)) << other;
}
