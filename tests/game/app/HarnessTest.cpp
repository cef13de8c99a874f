// The headless game harness, run as the program it is: scripts that pass, fail or are
// wrong end it with the status and message they must; two runs of one script leave equal
// dumps and pictures; and the "data" subcommands read the game's data through its readers.
#include "HarnessProcess.h"
#include "TestDataDir.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using RunResult = Tolo::test::HarnessResult;
using Tolo::test::ReadWholeFile;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// JSON without the whitespace between its tokens, so a check does not depend on layout.
std::string Compact(const std::string& json) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < json.size())
                out += json[++i];
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
            out += c;
        }
    }
    return out;
}

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("harness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness with args, run from the test's folder; its status and output.
    RunResult Run(const std::vector<std::string>& args) { return Tolo::test::RunHarness(mDir, args); }

    fs::path mDir;
};

// Statuses: 0 passed, 1 the run failed, 2 the script is wrong.
struct ScriptCase {
    const char* mName;
    const char* mScript;
    std::vector<std::string> mOptions;
    int mStatus;
    // Each must appear in the error output (nothing may when the status is 0).
    std::vector<std::string> mMessage;
    // Must appear in the final dump, written compactly.
    const char* mInDump;
};

TEST_F(HarnessTest, ScriptsEndWithTheirStatusAndNameTheFailingLine) {
    const ScriptCase cases[] = {
        {"a move is seen in the mouse",
         "at 3 move 123 45\nat 4 expect mouse[0] 123\nexpect mouse[1] 45\n",
         {},
         0,
         {},
         "\"tick\":4,"},
        // Input sent by the last line reaches the game before the run ends.
        {"the dump holds the pointer's last place",
         "at 3 move 123 45\nat 5 move 7 8\n",
         {},
         0,
         {},
         "\"tick\":6,\"app\":{\"width\":800,\"height\":600,\"title\":\"Fritto Ruza 2\"},\"mouse\":[7,8]"},
        {"all input sent after one update arrives before the next",
         "at 5 move 1 1\nat 5 move 2 2\nat 5 move 3 3\nat 5 move 5 6\nat 6 expect mouse [5,6]\n",
         {},
         0,
         {},
         nullptr},
        {"an expect that fails",
         "at 10 move 400 300\nat 20 expect mouse[0] 400\nat 20 expect tick 21\n",
         {},
         1,
         {"line 3", "expect tick", "wanted 21", "found 20"},
         "\"tick\":20,"},
        {"the game's identity",
         "expect app.title Fritto Ruza 2\nexpect app.width 800\nexpect app.height 600\n",
         {},
         0,
         {},
         "\"title\":\"Fritto Ruza 2\""},
        {"a value as JSON",
         "expect app.title \"Fritto Ruza 2\"\nexpect dialogs []\nexpect messageBoxes []\n",
         {},
         0,
         {},
         nullptr},
        {"until waits for its predicate", "until tick 15\nexpect tick 15\n", {}, 0, {}, nullptr},
        {"until on a path", "until app.width 800 max 0\n", {}, 0, {}, "\"tick\":1,"},
        {"a bounded until that is not met",
         "# waits\n\nuntil tick 50 max 10\n",
         {},
         1,
         {"line 3", "wanted tick 50", "found tick 11"},
         nullptr},
        {"the run ends before the script",
         "at 10 move 1 1\n",
         {"--ticks", "5"},
         1,
         {"line 1", "after update 5"},
         "\"tick\":5,"},
        {"a target that is not there", "click @dialog:5:1000\n", {}, 1, {"line 1", "dialog 5 is not open"}, nullptr},
        // A window never reports the pointer outside itself, and a demo could not keep it.
        {"a click above the window", "click 400 -5\n", {}, 1, {"line 1", "(400, -5) lies outside the 800x600"},
         nullptr},
        {"a move past the window's right edge", "at 3 move 800 10\n", {}, 1, {"line 1", "(800, 10) lies outside"},
         nullptr},
        {"the window's last pixel", "at 3 move 799 599\nat 4 expect mouse [799,599]\n", {}, 0, {}, nullptr},
        {"a dialog's button still above the window as the dialog scrolls in",
         "until mainMenu.introFrame 0 max 3000\nclick @screen:6\nuntil dialogs [4] max 100\nclick @dialog:4:1000\n",
         {},
         1,
         {"line 4", "@dialog:4:1000", "lies outside the 800x600 window", "still moving into place"},
         nullptr},
        {"the script outlasts the game",
         "key alt+F4\nat 50 expect tick 50\n",
         {},
         1,
         {"line 2", "ended by itself"},
         nullptr},
        {"an unknown command", "expect tick 1\nat 5 jump 1 2\n", {}, 2, {"line 2", "'jump'"}, nullptr},
        {"an unknown predicate", "until level-over max 10\n", {}, 2, {"line 1", "'level-over'"}, nullptr},
        {"a path outside the dump", "expect kitchen.money 0\n", {}, 2, {"line 1", "'kitchen'"}, nullptr},
        {"no level to end", "until level-end max 10\n", {}, 1, {"line 1", "wanted the level's end"}, nullptr},
        {"no board to tick", "until board-tick 5 max 10\n", {}, 1, {"line 1", "found no board"}, nullptr},
        {"a board tick without its number", "until board-tick\n", {}, 2, {"line 1", "board-tick takes"}, nullptr},
        {"no board and no end in the dump", "expect board null\nexpect end null\n", {}, 0, {}, nullptr},
        {"an unknown key", "key ctrl+NOPE\n", {}, 2, {"line 1", "NOPE"}, nullptr},
        {"an unknown target", "click @button:3\n", {}, 2, {"line 1", "'button'"}, nullptr},
        {"a click without its point", "click 400\n", {}, 2, {"line 1"}, nullptr},
        {"no board to give to", "give LargeDrinkCont\n", {}, 1, {"line 1", "no board"}, "\"board\":null"},
        {"no station without a board", "click @station:cola\n", {}, 1, {"line 1", "no board"}, nullptr},
        {"no customer without a board", "click @customer:0 right\n", {}, 1, {"line 1", "slot 0"}, nullptr},
        {"an unknown item type to give", "give Cupcake\n", {}, 2, {"line 1", "item type"}, nullptr},
        {"a customer slot that is no number", "click @customer:x\n", {}, 2, {"line 1", "@customer:SLOT"}, nullptr},
        {"the window loses and regains the focus",
         "at 5 expect focus true\nat 6 focus lost\nat 8 expect focus false\nat 9 focus gained\nat 11 expect focus "
         "true\n",
         {},
         0,
         {},
         nullptr},
        {"focus wants lost or gained", "focus away\n", {}, 2, {"line 1", "'lost' or 'gained'"}, nullptr},
        {"no held item without a board", "click @station:_bread:0\n", {}, 1, {"line 1", "no board"}, nullptr},
        {"a held item's index that is no number",
         "click @station:_bread:x\n",
         {},
         2,
         {"line 1", "@station:ID:N"},
         nullptr},
        {"a station target of three fields", "click @station:a:1:2\n", {}, 2, {"line 1", "@station:ID"}, nullptr},
        {"at-least waits for a number to reach a value",
         "until at-least tick 15\nexpect tick 15\n",
         {},
         0,
         {},
         nullptr},
        {"at-least on a text", "until at-least app.title 1 max 3\n", {}, 1, {"line 1", "Fritto Ruza 2"}, nullptr},
        {"at-least without a number", "until at-least tick soon\n", {}, 2, {"line 1", "at-least takes"}, nullptr},
        {"a dialog scrolling in is not still",
         "until mainMenu.introFrame 0 max 3000\nclick @screen:6\nuntil dialogs [4] max 100\n"
         "until dialogs-still max 0\n",
         {},
         1,
         {"line 4", "dialog 4 moving"},
         nullptr},
        // Each wait counts from the update its own line began in.
        {"updates pass from where their line starts",
         "at 5 move 1 1\nuntil updates 10\nuntil updates 3\nexpect tick 18\n",
         {},
         0,
         {},
         nullptr},
        {"updates without their number", "until updates\n", {}, 2, {"line 1", "updates takes"}, nullptr},
        {"nothing on the belt without a board",
         "until on-belt Bacon max 3\n",
         {},
         1,
         {"line 1", "Bacon on the belt"},
         nullptr},
        {"on-belt without its type", "until on-belt\n", {}, 2, {"line 1", "on-belt takes"}, nullptr},
        {"a mark is only a name", "at 3 mark here\nat 5 expect tick 5\n", {"--kill-at", "there"}, 0, {}, nullptr},
        {"a mark without its name", "mark\n", {}, 2, {"line 1", "mark takes one name"}, nullptr},
        // Killed where the mark stands: no exit status and no final dump.
        {"the mark to be killed at", "at 3 mark here\nat 5 expect tick 5\n", {"--kill-at", "here"}, -1, {}, nullptr},
        {"the player folder's files", "until disk.files.users.firstLong 2 max 3000\n", {}, 0, {}, nullptr},
    };
    for (const ScriptCase& test : cases) {
        SCOPED_TRACE(test.mName);
        WriteFile(mDir / "script.txt", test.mScript);
        fs::remove(mDir / "dump.json");
        std::vector<std::string> args = {"--script", "script.txt", "--dump", "dump.json"};
        args.insert(args.end(), test.mOptions.begin(), test.mOptions.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0) {
            EXPECT_EQ("", result.mErr);
        }
        for (const std::string& part : test.mMessage)
            EXPECT_NE(std::string::npos, result.mErr.find(part)) << "'" << part << "' not in: " << result.mErr;
        if (test.mInDump != nullptr) {
            const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
            EXPECT_NE(std::string::npos, dump.find(test.mInDump)) << dump;
        }
    }
}

// A first start shows the default tables and writes no score file; --player sets the
// current player's fields before the first update, making a player when there is none.
TEST_F(HarnessTest, PlayerOptionAndTheProfileAndScoreDump) {
    const struct {
        const char* mName;
        std::vector<std::string> mOptions;
        int mStatus;
        const char* mInOutput; // in the dump when the status is 0, else in the error output
    } cases[] = {
        {"a first start makes the player string 645 names", {}, 0, "\"profile\":{\"name\":\"Player\",\"id\":1,"},
        {"default story table",
         {},
         0,
         "\"story\":[{\"name\":\"Alex\",\"score\":50000,\"profileId\":-1,\"key\":-1,\"customers\":-1,"
         "\"time\":-1,\"level\":120,\"service\":4.2,\"expert\":false}"},
        {"tutorials done",
         {"--player", "tutorial=done"},
         0,
         "\"profile\":{\"name\":\"Player\",\"id\":1,\"dirty\":true,\"curStory\":0,\"playLevel\":-1,"},
        {"a mask", {"--player", "tutorial=513"}, 0, "\"tutorialMask\":513}"},
        {"an unknown key", {"--player", "tutorial=done,gold=5"}, 2, "no key 'gold'"},
        {"a bad value", {"--player", "tutorial=most"}, 2, "takes done, none or a mask, not 'most'"},
        {"no value", {"--player", "tutorial"}, 2, "KEY=VALUE"},
        {"no picks", {"--player", "choices=0"}, 0, "\"storyItemChoices\":[],"},
        {"picks past the story's end", {"--player", "choices=121"}, 2, "choices takes a number of levels"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        fs::remove_all(mDir / "appdata");
        std::vector<std::string> args = {"--appdata", "appdata", "--ticks", "1", "--dump", "dump.json"};
        args.insert(args.end(), test.mOptions.begin(), test.mOptions.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus != 0) {
            EXPECT_NE(std::string::npos, result.mErr.find(test.mInOutput)) << result.mErr;
            continue;
        }
        const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
        EXPECT_NE(std::string::npos, dump.find(test.mInOutput)) << dump;
        for (const auto& entry : fs::recursive_directory_iterator(mDir / "appdata"))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find("highscores.dat")) << entry.path();
    }
}

// The picks of a player who got to level N: one before each level, each a different item
// of those the story's item choice offers there (the first level's place aside).
TEST_F(HarnessTest, PlayerOptionPicksAnItemBeforeEachLevel) {
    const RunResult result =
        Run({"--appdata", "appdata", "--ticks", "1", "--dump", "dump.json", "--player", "max=10,choices=10"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
    const std::string key = "\"storyItemChoices\":[";
    const size_t at = dump.find(key);
    ASSERT_NE(std::string::npos, at) << dump;
    const std::string list = dump.substr(at + key.size(), dump.find(']', at) - at - key.size());
    std::vector<int> picks;
    for (size_t start = 0; start < list.size();) {
        const size_t comma = list.find(',', start);
        picks.push_back(std::stoi(list.substr(start, comma - start)));
        start = comma == std::string::npos ? list.size() : comma + 1;
    }
    ASSERT_EQ(10u, picks.size()) << list;
    std::set<int> seen;
    for (size_t i = 1; i < picks.size(); ++i)
        EXPECT_TRUE(seen.insert(picks[i]).second) << "picked twice: " << picks[i];
}

// Width and height from a PNG's header chunk.
void PngSize(const std::string& png, uint32_t* width, uint32_t* height) {
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4 && at + i < png.size(); ++i)
            value = (value << 8) | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ("\x89PNG", png.substr(0, 4));
    ASSERT_EQ("IHDR", png.substr(12, 4));
    *width = word(16);
    *height = word(20);
}

TEST_F(HarnessTest, TheSameScriptGivesTheSameDumpsAndPictures) {
    WriteFile(mDir / "script.txt", "at 3 move 200 150\n"
                                   "at 5 click 210 160\n"
                                   "at 6 click 300 300 right\n"
                                   "at 8 key shift+a\n"
                                   "at 9 key Escape\n"
                                   // Into a folder not there yet: the shot makes it.
                                   "at 12 shot shots/script-shot.png\n"
                                   "at 15 dump script-dump.json\n");
    std::vector<std::string> dumps;
    std::vector<std::string> shots;
    for (const char* run : {"1", "2"}) {
        const std::string suffix = run;
        const RunResult result = Run({"--script", "script.txt", "--ticks", "20", "--dump", "dump" + suffix + ".json",
                                      "--shot", "10:shot" + suffix + ".png"});
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        dumps.push_back(ReadWholeFile(mDir / ("dump" + suffix + ".json")));
        dumps.push_back(ReadWholeFile(mDir / "script-dump.json"));
        shots.push_back(ReadWholeFile(mDir / ("shot" + suffix + ".png")));
        shots.push_back(ReadWholeFile(mDir / "shots" / "script-shot.png"));
        fs::remove_all(mDir / "shots");
    }
    EXPECT_NE(std::string::npos, Compact(dumps[0]).find("\"tick\":20,"));
    EXPECT_NE(std::string::npos, Compact(dumps[1]).find("\"tick\":15,"));
    // The run's wall clock, the final dump's last field, is its only part that may differ.
    const auto withoutWall = [](const std::string& dump) { return dump.substr(0, dump.find("\n  \"wall\": {")); };
    EXPECT_NE(std::string::npos, dumps[0].find("\n  \"wall\": {"));
    EXPECT_EQ(withoutWall(dumps[0]), withoutWall(dumps[2]));
    EXPECT_EQ(dumps[1], dumps[3]);
    EXPECT_TRUE(shots[0] == shots[2]) << "the --shot pictures differ";
    EXPECT_TRUE(shots[1] == shots[3]) << "the shot command's pictures differ";
    for (const std::string& shot : shots) {
        uint32_t width = 0;
        uint32_t height = 0;
        PngSize(shot, &width, &height);
        EXPECT_EQ(800u, width);
        EXPECT_EQ(600u, height);
    }
}

// A positional table: a prefix that outlives its group, an id "!" named by its index, a
// variant for the defined "mac" that takes its predecessor's place and name, one for an
// undefined word that is skipped, and an empty string that keeps no name. The reader keeps
// one byte per character, so the UTF-8 "\xc3\xa9" is the byte 0xE9, which the JSON gives as
// the character of that number.
const char kStrings[] = "<Group>\n"
                        "<DefVals prefix=\"P_\"/>\n"
                        "<String id=\"Zero\">Hello</String>\n"
                        "<String id=\"!\" w=\"12\" h=\"x7\">Size %s1</String>\n"
                        "<String id=\"Two\">Plain</String>\n"
                        "<String id=\"@mac\">Mac variant</String>\n"
                        "<String id=\"@win\">Win variant</String>\n"
                        "<String id=\"Empty\"></String>\n"
                        "</Group>\n"
                        "<String id=\"Amp\">A &amp; \"B\"</String>\n"
                        "<String id=\"Cafe\">Caf\xc3\xa9</String>\n";

TEST_F(HarnessTest, DataStringsReadsTheTableThroughTheGamesReader) {
    const fs::path resources = mDir / "resources";
    WriteFile(resources / "properties" / "strings.xml", kStrings);

    RunResult result = Run({"--resources", resources.string(), "data", "strings", "1", "2", "4", "7"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    EXPECT_EQ("{\"count\":6,\"strings\":{"
              "\"1\":{\"name\":\"P_1\",\"text\":\"Size %s1\",\"parameters\":["
              "{\"name\":\"w\",\"text\":\"12\",\"number\":12},{\"name\":\"h\",\"text\":\"x7\",\"number\":0}]},"
              "\"2\":{\"name\":\"P_Two\",\"text\":\"Mac variant\",\"parameters\":[]},"
              "\"4\":{\"name\":\"P_Amp\",\"text\":\"A & \\\"B\\\"\",\"parameters\":[]},"
              "\"7\":null}}",
              Compact(result.mOut));

    result = Run({"--resources", resources.string(), "data", "strings"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    EXPECT_EQ("{\"count\":6,\"strings\":{"
              "\"0\":{\"name\":\"P_Zero\",\"text\":\"Hello\",\"parameters\":[]},"
              "\"1\":{\"name\":\"P_1\",\"text\":\"Size %s1\",\"parameters\":["
              "{\"name\":\"w\",\"text\":\"12\",\"number\":12},{\"name\":\"h\",\"text\":\"x7\",\"number\":0}]},"
              "\"2\":{\"name\":\"P_Two\",\"text\":\"Mac variant\",\"parameters\":[]},"
              "\"3\":{\"name\":\"\",\"text\":\"\",\"parameters\":[]},"
              "\"4\":{\"name\":\"P_Amp\",\"text\":\"A & \\\"B\\\"\",\"parameters\":[]},"
              "\"5\":{\"name\":\"P_Cafe\",\"text\":\"Caf\\u00e9\",\"parameters\":[]}}}",
              Compact(result.mOut));
}

TEST_F(HarnessTest, DataStringsReportsWhatItCannotRead) {
    const fs::path resources = mDir / "resources";
    WriteFile(resources / "properties" / "strings.xml", "<Group>\n<Group>\n</Group>\n</Group>\n");
    struct Case {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mMessage;
    };
    const Case cases[] = {
        {{"--resources", resources.string(), "data", "strings"}, 1, "Already in group."},
        {{"--resources", (mDir / "nowhere").string(), "data", "strings"}, 1, "nowhere"},
        {{"--resources", resources.string(), "data", "strings", "-1"}, 2, "'-1'"},
        {{"--resources", resources.string(), "data", "nothing"}, 2, "'nothing'"},
        {{"--resources", resources.string(), "data", "canuse", "Pancake", "", "Sandwich", ""}, 2, "'Pancake'"},
    };
    for (const Case& test : cases) {
        const RunResult result = Run(test.mArgs);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        EXPECT_EQ("", result.mOut);
        EXPECT_NE(std::string::npos, result.mErr.find(test.mMessage)) << result.mErr;
    }
}

// The values of every member named key in compact JSON, in order, as a JSON array: what
// "map(.key)" gives for an array of flat objects.
std::string ValuesOf(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\":";
    std::string values;
    for (size_t at = json.find(marker); at != std::string::npos; at = json.find(marker, at)) {
        at += marker.size();
        const size_t end = json.find_first_of(",}", at);
        values += (values.empty() ? "" : ",") + json.substr(at, end - at);
    }
    return "[" + values + "]";
}

TEST_F(HarnessTest, DataTypeAndSimplestAnswerEachName) {
    struct Case {
        std::vector<std::string> mArgs;
        const char* mKey;
        const char* mValues;
    };
    const Case cases[] = {
        // Letter case ignored; 58 under its third name; a name with the unnamed prefix; names
        // no type has.
        {{"type", "BOTTOMBUN", "PlateSide", "_Sampler", "Fries", ""}, "type", "[0,58,245,153,153]"},
        // The picture is named after the type's first name; 245 and the failed look-ups show
        // the blank image.
        {{"type", "BOTTOMBUN", "PlateSide", "Gravy", "_Sampler", "Fries"},
         "image",
         "[\"IMAGE_FOOD_BottomBun\",\"IMAGE_FOOD_PlateEntreeSmall\",\"IMAGE_FOOD_Gravy_MashedPotatos\","
         "\"IMAGE_BLANKIMAGE\",\"IMAGE_BLANKIMAGE\"]"},
        {{"type"}, "type", "[]"},
        // A float's shake base, a fudge mug walked as hot chocolate, a bowl whose milk came
        // first, a side of mashed potatoes.
        {{"simplest", "SmallVanillaColaFloat", "HotChocolate", "OatmealMilkBowl", "PotatoMashed"},
         "simplest",
         "[19,37,57,67]"},
        {{"simplest", "SmallVanillaColaFloat", "HotChocolate", "OatmealMilkBowl", "PotatoMashed"},
         "type",
         "[98,132,130,143]"},
        // An unknown name walks from none to none.
        {{"simplest", "Nothing"}, "simplest", "[153]"},
    };
    for (const Case& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " " + std::to_string(test.mArgs.size() - 1) + " names, " + test.mKey);
        const RunResult result = Run(args);
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        EXPECT_EQ("", result.mErr);
        EXPECT_EQ(test.mValues, ValuesOf(Compact(result.mOut), test.mKey)) << result.mOut;
    }
}

// Five levels in two stages after defaults that name the files every level needs.
const char kFiveLevels[] = "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\" />\n"
                           "<Level Stage=\"1\" />\n"
                           "<Level Stage=\"1\" />\n"
                           "<Level Stage=\"2\" />\n"
                           "<Level Stage=\"2\" />\n"
                           "<Level Stage=\"2\" />\n";

TEST_F(HarnessTest, DataCoordsAndLevelsReadAFileNamedFromTheStartFolder) {
    struct Case {
        const char* mName;
        const char* mText; // written to data/file.xml, given as that relative path
        std::vector<std::string> mArgs;
        int mStatus;
        // Each must appear in the output, written compactly (in the error output when the
        // status is not 0).
        std::vector<std::string> mWanted;
    };
    std::string fiveLevelsFromMinusOne = kFiveLevels;
    fiveLevelsFromMinusOne.replace(fiveLevelsFromMinusOne.find("Stage=\"1\""), 9, "Stage=\"-1\"");
    const Case cases[] = {
        {"a type no item has",
         "<Item type=\"Nope\"></Item>\n",
         {"coords", "data/file.xml"},
         1,
         {"Unknown type: Nope (", "file.xml:1)"}},
        // The hot spot becomes relative to the origin; a missing one is the origin itself.
        {"the hot spot of a record",
         "<Item type=\"Bacon\" ox=\"10\" oy=\"20\" hotx=\"15\" />\n",
         {"coords", "data/file.xml"},
         0,
         {"{\"records\":{\"Bacon\":{\"origin\":[10,20],\"hot\":[5,0],\"price\":0,", "\"display\":[]}"}},
        {"only the types the file describes, and the display map",
         "<Item type=\"Cheese\" price=\"7\" allowrightclick=\"false\" angerdecmult=\"0.8\">\n"
         "<SubItem id=\"Top\" absx=\"3\" layer=\"2\" />\n"
         "</Item>\n"
         "<DisplayType type=\"Bacon\" display=\"Cheese\">Grill Oven</DisplayType>\n",
         {"coords", "data/file.xml"},
         0,
         {"{\"records\":{\"Cheese\":{\"origin\":[0,0],\"hot\":[0,0],\"price\":7,",
          "\"allowRightClick\":false,\"angerDecMult\":0.8,",
          "\"sub\":[{\"id\":\"Top\",\"abs\":[3,-1000],\"adjust\":[0,0],\"height\":0,\"layer\":2}]}},",
          "\"display\":[{\"station\":\"Grill\",\"type\":\"Bacon\",\"display\":\"Cheese\"},"
          "{\"station\":\"Oven\",\"type\":\"Bacon\",\"display\":\"Cheese\"}]}"}},
        {"levels numbered by stage",
         kFiveLevels,
         {"levels", "data/file.xml"},
         0,
         {"\"stages\":{\"1\":{\"first\":0,\"count\":2,\"last\":1},\"2\":{\"first\":2,\"count\":3,\"last\":4}},"
          "\"stageCounts\":[0,2,3]}",
          "{\"index\":3,\"id\":\"Level 4\",\"mode\":\"Adventure\",\"stage\":2,\"levelInStage\":2,",
          "\"layoutFile\":\"l\",", "\"customerFile\":\"c\",\"customerId\":\"d\","}},
        {"a negative stage",
         fiveLevelsFromMinusOne.c_str(),
         {"levels", "data/file.xml"},
         1,
         {"Invalid stage: -1 (", "file.xml:2)"}},
        {"a file that is not there", nullptr, {"levels", "data/file.xml"}, 1, {"file.xml"}},
        {"no file", nullptr, {"coords"}, 2, {"data coords FILE"}},
        {"two files", nullptr, {"levels", "a.xml", "b.xml"}, 2, {"data levels FILE"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        fs::remove_all(mDir / "data");
        if (test.mText != nullptr)
            WriteFile(mDir / "data" / "file.xml", test.mText);
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        const std::string& seen = test.mStatus == 0 ? Compact(result.mOut) : result.mErr;
        if (test.mStatus == 0)
            EXPECT_EQ("", result.mErr);
        else
            EXPECT_EQ("", result.mOut);
        for (const std::string& part : test.mWanted)
            EXPECT_NE(std::string::npos, seen.find(part)) << "'" << part << "' not in: " << seen;
    }
}

TEST_F(HarnessTest, DataCanUseTestsOneDishsPiecesAgainstAnother) {
    const struct {
        std::vector<std::string> mArgs;
        const char* mJson;
    } cases[] = {
        {{"Sandwich", "BottomBun:1,BeefPatty:2", "Sandwich", "BottomBun:1,BeefPatty:1"},
         "{\"result\":true,\"left\":{\"BeefPatty\":1},\"checkTotal\":1,\"unused\":\"BeefPatty\",\"missing\":null}"},
        {{"Snack", "", "Sandwich", "BottomBun:1", "--force"},
         "{\"result\":false,\"left\":{},\"checkTotal\":0,\"unused\":null,\"missing\":\"BottomBun\"}"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"--resources", mDir.string(), "data", "canuse"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        const RunResult result = Run(args);
        EXPECT_EQ(0, result.mStatus) << result.mErr;
        EXPECT_EQ(test.mJson, Compact(result.mOut));
    }
}

// Strings 0 to 10 with money patterns that hold other directives and a separator of '.'.
const char kMoneyStrings[] = "<String id=\"S0\"></String>\n<String id=\"S1\"></String>\n"
                             "<String id=\"S2\"></String>\n<String id=\"S3\"></String>\n"
                             "<String id=\"S4\"></String>\n<String id=\"S5\"></String>\n"
                             "<String id=\"Money\">%s EUR %d 100%%</String>\n"
                             "<String id=\"MoneyNegative\">-%s EUR %n</String>\n"
                             "<String id=\"S8\"></String>\n<String id=\"S9\"></String>\n"
                             "<String id=\"Separator\">.</String>\n";

TEST_F(HarnessTest, DataHelpersAnswerForTheNumbersGiven) {
    const fs::path fixture = mDir / "fixture";
    WriteFile(fixture / "properties" / "strings.xml", kMoneyStrings);
    const struct {
        std::vector<std::string> mArgs; // after "data"
        bool mFixture;                  // read the fixture's strings, not the game's
        int mStatus;
        const char* mJson; // compact; for a status other than 0, a part of the error output
    } cases[] = {
        // A loop stretched over a long fill, the plain rule, a fill of no length, a time past
        // the end.
        {{"anim", "--cels", "41", "--loop", "20,41", "--speed", "60", "--total", "1000", "--time", "999"},
         false,
         0,
         "{\"cel\":39}"},
        {{"anim", "--cels", "4", "--total", "100", "--time", "25"}, false, 0, "{\"cel\":1}"},
        {{"anim", "--cels", "4", "--total", "0", "--time", "0"}, false, 0, "{\"cel\":3}"},
        {{"anim", "--cels", "4", "--total", "100", "--time", "101"}, false, 0, "{\"cel\":null}"},
        {{"anim", "--cels", "4", "--total", "100"}, false, 2, "--time is needed"},
        {{"anim", "--cels", "4", "--loop", "1", "--total", "1", "--time", "0"}, false, 2, "'1'"},
        {{"money", "-1234", "0"}, false, 0, "[\"-1,234\",\"0\"]"},
        {{"money", "--localised", "1234567", "-5"}, false, 0, "[\"$1,234,567\",\"-$5\"]"},
        {{"money", "-2147483648"}, false, 0, "[\"-2,147,483,648\"]"},
        {{"money", "-1234"}, true, 0, "[\"-1.234\"]"},
        {{"money", "--localised", "1234567", "-5"}, true, 0, "[\"1.234.567 EUR %d 100%\",\"-5 EUR %n\"]"},
        {{"money", "1x"}, false, 2, "'1x'"},
        {{"time", "5999", "6000", "360000"}, false, 0, "[\"0:59\",\"1:00\",\"1:00:00\"]"},
        {{"time", "-1"}, false, 2, "'-1'"},
        {{"outline", "--w", "10", "--h", "10", "--t", "4"},
         false,
         0,
         "{\"width\":18,\"height\":18,\"solid\":[2,2,14,14]}"},
        {{"outline", "--w", "10", "--h", "10", "--t", "1"}, false, 0, "{\"width\":12,\"height\":12,\"solid\":null}"},
        {{"outline", "--w", "0", "--h", "10", "--t", "1"}, false, 2, "'0'"},
        {{"rank", "--list", "0", "--score", "2147483647"}, false, 0, "\"nextScore\":-1,"},
        {{"rank", "--list", "0"}, false, 2, "--score is needed"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args;
        if (test.mFixture)
            args = {"--resources", fixture.string()};
        args.push_back("data");
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " " + (test.mArgs.size() > 1 ? test.mArgs[1] : ""));
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0) {
            EXPECT_EQ("", result.mErr);
            if (test.mArgs[0] == "rank")
                EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mJson)) << result.mOut;
            else
                EXPECT_EQ(test.mJson, Compact(result.mOut));
        } else {
            EXPECT_EQ("", result.mOut);
            EXPECT_NE(std::string::npos, result.mErr.find(test.mJson)) << result.mErr;
        }
    }

    // The expert list's first rank holds even for a score of 0: the title is string 697.
    const RunResult rank = Run({"data", "rank", "--list", "1", "--score", "0"});
    const RunResult text = Run({"data", "strings", "697"});
    ASSERT_EQ(0, rank.mStatus) << rank.mErr;
    ASSERT_EQ(0, text.mStatus) << text.mErr;
    const std::string titles = ValuesOf(Compact(rank.mOut), "title");
    ASSERT_NE("[]", titles);
    const std::string title = titles.substr(1, titles.size() - 2);
    EXPECT_NE(std::string::npos, Compact(text.mOut).find("\"text\":" + title + ",\"parameters\"")) << text.mOut;
}

TEST_F(HarnessTest, DataItemRunsFlashCountDownFillTheTrayAndTurnTheRobot) {
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mOut; // compact JSON, or a part of the error output
    } cases[] = {
        // Red for 20 ticks, off for 20, on, off, on for 19 and off for good.
        {{"flash"}, 0, "[[true,20],[false,20],[true,20],[false,20],[true,19],[false,1]]"},
        // A shorter time never shortens a running power-up.
        {{"powerup", "--add", "0:500", "--add", "0:200", "--ticks", "100"},
         0,
         "{\"timers\":[400,0,0,0,0,0],\"running\":1}"},
        {{"powerup", "--add", "3:5", "--add", "5:0", "--ticks", "5"}, 0, "{\"timers\":[0,0,0,0,0,0],\"running\":0}"},
        {{"tray", "--items", "6", "--inc", "5"}, 0, "{\"items\":8,\"sparkle\":0,\"lastAdded\":0}"},
        {{"tray", "--fly", "3", "--ticks", "20"}, 0, "{\"items\":3,\"sparkle\":139,\"lastAdded\":3}"},
        {{"tray", "--fly", "3", "--ticks", "19"}, 0, "{\"items\":0,\"sparkle\":0,\"lastAdded\":0}"},
        // The generated strip has 36 directions.
        {{"robot-cel", "--angle", "0", "--angle", "1", "--angle", "-2"}, 0, "[6,11,30]"},
        {{"powerup", "--add", "6:10"}, 2, "'6:10'"},
        {{"tray", "--items", "9"}, 2, "--items takes a number from 0 to 8"},
        {{"robot-cel", "--angle", "north"}, 2, "'north'"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " with " + std::to_string(test.mArgs.size() - 1) + " arguments");
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0)
            EXPECT_EQ(test.mOut, Compact(result.mOut));
        else
            EXPECT_NE(std::string::npos, result.mErr.find(test.mOut)) << result.mErr;
    }
}

TEST_F(HarnessTest, DataTrophiesAndBadgesComeFromTheGamesStringsAndArt) {
    const fs::path picture = mDir / "out" / "picture.png";
    fs::create_directories(picture.parent_path());
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        {{"trophies"}, 0, "\"pages\":15,\"completed\":0}"},
        {{"trophies"}, 0, "{\"id\":119,\"stringId\":1063,"},
        // With an empty profile in Adventure the first 80 take part and none is won.
        {{"trophies", "--check", "0"}, 0, "\"new\":[],\"pages\":15"},
        {{"trophies", "--check", "0"}, 0, "\"completed\":false,\"checked\":true,\"progress\":\"0 customers served\""},
        {{"trophies", "--test"}, 0, "\"new\":[42,43]"},
        {{"trophies", "--check", "4"}, 2, "--check takes a mode from -1 to 3"},
        {{"trophies", "--all"}, 2, "'--all'"},
        {{"badge-next", "1000", "-1", "10000000"}, 0, "[[2500,500],[0,0],[0,1000000]]"},
        {{"badge-next", "x"}, 2, "'x'"},
        {{"badge", "1200"}, 0, "{\"score\":1000,\"art\":\"IMAGE_TROPHY_BADGE1\",\"color\":0,"},
        {{"badge", "600"}, 0, "{\"score\":500,\"art\":\"IMAGE_TROPHY_BADGE1\",\"color\":1,"},
        {{"badge", "0"}, 0, "{\"score\":0,\"art\":null,"},
        {{"badge", "-5"}, 0, "null"},
        {{"trophy-image", "15", "--out", "out/picture.png"}, 0, "\"width\":"},
        {{"trophy-image", "120", "--out", "out/picture.png"}, 2, "no trophy 120"},
        {{"trophy-image", "15"}, 2, "--out FILE"},
        {{"badge-image", "1200", "--out", "out/picture.png"}, 0, "\"artHeight\":"},
        {{"badge-image", "-1", "--out", "out/picture.png"}, 2, "no badge for -1"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " with " + std::to_string(test.mArgs.size() - 1) + " arguments");
        fs::remove(picture);
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0) {
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 2000);
            if (test.mArgs[0].find("-image") != std::string::npos) {
                // A PNG file, named from the folder the harness started in.
                const std::string bytes = ReadWholeFile(picture);
                EXPECT_EQ("\x89PNG", bytes.substr(0, 4));
            }
        } else {
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
        }
    }
}

TEST_F(HarnessTest, DataDishesCombineAndBuildOverTheGeneratedItemFile) {
    const fs::path picture = mDir / "out" / "dish.png";
    fs::create_directories(picture.parent_path());
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        // The sandwich counts both and comes before the salad, which needs its bowl.
        {{"combine", "Lettuce", "Tomato"}, 0, "{\"result\":true,\"item\":{\"type\":\"Sandwich\","},
        // A test never writes the result.
        {{"combine", "--test", "SmallFries", "Ketchup"}, 0, "{\"result\":true,\"item\":null}"},
        {{"combine", "Treat", "Shirt"}, 0, "{\"result\":false,\"item\":null}"},
        // Three eggs are too many on a plate with a pancake.
        {{"dish", "Breakfast", "PlateEntree", "Pancake", "EggFried", "EggFried", "EggFried"}, 0, "{\"valid\":false,"},
        {{"dish", "Snack", "SnackTray", "ChickenNugget", "ChickenNugget", "ChickenNugget", "Carrot", "Carrot"},
         0,
         "{\"valid\":true,"},
        // The gravy goes on each piece it covers, each with its own form and the layer above it.
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "\"children\":[{\"type\":\"PotatoMashed\",\"display\":\"PotatoMashed\",\"layer\":10,"},
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "{\"type\":\"Gravy\",\"display\":\"Gravy_MashedPotatos\",\"layer\":11,"},
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "{\"type\":\"ChickenGrilled\",\"display\":\"ChickenGrilled\",\"layer\":20,"},
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "{\"type\":\"Gravy\",\"display\":\"Gravy_Chicken\",\"layer\":21,"},
        {{"inserts"}, 0, "\"Snack\":[\"Sandwich\",\"Salad\",253],"},
        {{"inserts"}, 0, "\"Dinner\":[\"Salad\",\"Dessert\",\"Breakfast\"],"},
        {{"inserts"}, 0, "{\"Sandwich\":[],"},
        // The sandwich has no place for a fried egg.
        {{"make", "sandwich", "e"}, 0, "\"children\":[{\"type\":\"BottomBun\","},
        {{"make", "sandwich", "e"}, 0, "{\"type\":\"TopBun\",\"display\":\"TopBun\",\"layer\":"},
        {{"make", "ingredients", "Bowl", "Lettuce", "153", "Tomato"}, 0, "{\"item\":{\"type\":\"Salad\","},
        {{"make", "snack", "n", "--png", "out/dish.png"}, 0, "{\"item\":{\"type\":\"Snack\","},
        {{"combine", "Lettuce"}, 2, "an item and a target"},
        {{"combine", "Lettuce", "Lettuces"}, 2, "'Lettuces' is no item type"},
        {{"dish", "Lettuce"}, 2, "'Lettuce' is no dish class"},
        {{"make", "burger"}, 2, "'burger'"},
        {{"make", "ingredients"}, 2, "one to five types"},
        {{"inserts", "Snack"}, 2, "'Snack'"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " with " + std::to_string(test.mArgs.size() - 1) + " arguments");
        fs::remove(picture);
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0) {
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 2000);
            const bool drawn = std::find(test.mArgs.begin(), test.mArgs.end(), "--png") != test.mArgs.end();
            EXPECT_EQ(drawn, fs::exists(picture));
            if (drawn) {
                EXPECT_EQ("\x89PNG", ReadWholeFile(picture).substr(0, 4));
            }
        } else {
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
        }
    }
}

TEST_F(HarnessTest, DataMenuChoicesFromTheGeneratedCatalogue) {
    WriteFile(mDir / "mode_bad.xml", "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\" />\n"
                                     "<Mode id=\"Lunch\">MENU_SODA_LARGE_COLA, X</Mode>\n");
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        {{"catalogue"}, 0, "\"categories\":[[108,109,110],[111,112,113,114,115,116],[33,34,35,36,37,38,39,40,41],"},
        {{"catalogue"}, 0, "{\"id\":64,\"category\":8,\"group\":3,\"day\":5,\"strId\":415,"},
        {{"catalogue"},
         0,
         "\"machines\":[\"vanilla\",\"chocolate\",\"strawberry\"],\"anyMachine\":true,"
         "\"extraMachine\":\"hotfudge\",\"gate\":false,\"addsSubTypes\":false,\"hidden\":false,"
         "\"showsRecipe\":true,\"notes\":[195,-1],\"preview\":[0,0],"},
        {{"choices", "--picks", "", "--level", "1"}, 0, "{\"ids\":[],"},
        {{"choices", "--picks", "", "--level", "2"}, 0, "{\"ids\":[52,56],"},
        {{"choices", "--picks", "", "--level", "9"}, 0, "{\"ids\":[108,109,112],"},
        {{"choices", "--picks", "0,52,94,26,33", "--level", "6"}, 0, "{\"ids\":[71,83,95],"},
        {{"menu", "--picks", "0,22,89"}, 0, "\"Drink\":[\"WhipCream\"],"},
        {{"menu", "--picks", "0,22,89"}, 0, "\"Pizza\":[\"PizzaDough\"],"},
        {{"menu", "--picks", "0,22,89"}, 0, "\"configNames\":[\"Pizza_Cheese\"],"},
        {{"menu", "--picks", "0,22,89", "--n", "2"}, 0, "\"configNames\":[],"},
        {{"menu", "--picks", "55,52"}, 0, "\"specials\":[10],"},
        {{"levels", "mode_bad.xml"}, 1, "Invalid mode item: X ("},
        {{"choices", "--picks", "1,x", "--level", "2"}, 2, "'x'"},
        {{"choices", "--picks", "256", "--level", "2"}, 2, "'256'"},
        {{"choices", "--picks", "1"}, 2, "--level"},
        {{"menu", "--level", "3"}, 2, "--level"},
        {{"catalogue", "extra"}, 2, "'extra'"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " with " + std::to_string(test.mArgs.size() - 1) + " arguments");
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0) {
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 2000);
        } else {
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
        }
    }
}

// The listing goes into the working folder, which is the resource folder the run was given:
// a copy here, so the generated folder stays as built.
TEST_F(HarnessTest, DataWriteChoicesListsEveryChoiceWithItsMachines) {
    const fs::path resources = mDir / "r";
    fs::copy(TOLO_CONTENT_DIR, resources, fs::copy_options::recursive);
    const RunResult result = Run({"--resources", resources.string(), "data", "write-choices"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    EXPECT_NE(std::string::npos, Compact(result.mOut).find("\"lines\":116")) << result.mOut;
    const std::string text = ReadWholeFile(resources / "choices.txt");
    EXPECT_EQ(116, std::count(text.begin(), text.end(), '\n'));
    EXPECT_NE(std::string::npos, text.find(" (Or vanilla chocolate strawberry ) And1: hotfudge \n"));
    EXPECT_NE(std::string::npos, text.find(" (And milk hotfudge whipcream ) \n"));
    EXPECT_FALSE(fs::exists(fs::path(TOLO_CONTENT_DIR) / "choices.txt"));
}

// Layouts written here; the belt's path file comes from the resource folder, as in a level.
TEST_F(HarnessTest, DataLayoutPlacesEveryStationElementAndFillsTheBoard) {
    const std::string belt = "<ConveyorBelt x=\"5\" y=\"6\">belt_main.pth</ConveyorBelt>\n";
    WriteFile(mDir / "relative.xml", belt + "<SodaMachine id=\"cola\" type=\"cola\" x=\"100\" y=\"200\" />\n"
                                            "<SidesMachine id=\"fries\" type=\"fries\" />\n"
                                            "<Oven id=\"oven1\" x=\"300\" y=\"400\" />\n"
                                            "<Oven id=\"oven2\" />\n"
                                            "<BoilingPot id=\"pot1\" />\n");
    WriteFile(mDir / "listed.xml", "<ActiveList id=\"Day\">cola</ActiveList>\n" + belt +
                                       "<TipMeter id=\"tipmeter\" x=\"20\" y=\"270\" />\n"
                                       "<SodaMachine id=\"cola\" type=\"cola\" x=\"100\" y=\"200\" />\n"
                                       "<SidesMachine id=\"fries\" type=\"fries\" x=\"50\" y=\"60\" />\n"
                                       "<GenStation id=\"_cups\" type=\"Glass\" x=\"7\" y=\"8\">(0,0)</GenStation>\n");
    WriteFile(mDir / "no_belt.xml", "<WorkStation id=\"workstation\" x=\"567\" y=\"370\" />\n");
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        // Unplaced stations stand at the offset from the previous element of their kinds.
        {{"relative.xml"},
         0,
         "\"placed\":[{\"id\":\"cola\",\"x\":100,\"y\":200,\"active\":true},"
         "{\"id\":\"fries\",\"x\":125,\"y\":207,\"active\":true},"
         "{\"id\":\"oven1\",\"x\":300,\"y\":400,\"active\":true},"
         "{\"id\":\"oven2\",\"x\":300,\"y\":305,\"active\":true},"
         "{\"id\":\"pot1\",\"x\":301,\"y\":165,\"active\":true}],"},
        // The robot and the belt join the board where their element stands; no tip meter.
        {{"relative.xml"}, 0, "\"stations\":[{\"id\":\"frittotron\",\"x\":5,\"y\":6,\"machine\":0},"},
        {{"relative.xml"}, 0, "{\"id\":\"fries\",\"x\":125,\"y\":207,\"machine\":13},"},
        {{"relative.xml"}, 0, "\"tipMeter\":null,\"tray\":null}"},
        // Without the list's id every station takes part.
        {{"listed.xml"}, 0, "{\"id\":\"fries\",\"x\":50,\"y\":60,\"active\":true},"},
        {{"listed.xml"}, 0, "\"tipMeter\":[20,270],"},
        // With it, only the listed machine and the "_" dispenser; the tip meter leaves the board.
        {{"listed.xml", "--active", "day"},
         0,
         "\"placed\":[{\"id\":\"tipmeter\",\"x\":20,\"y\":270,\"active\":false},"
         "{\"id\":\"cola\",\"x\":100,\"y\":200,\"active\":true},"
         "{\"id\":\"fries\",\"x\":50,\"y\":60,\"active\":false},"
         "{\"id\":\"_cups\",\"x\":7,\"y\":8,\"active\":true}],"},
        {{"listed.xml", "--active", "day"}, 0, "\"tipMeter\":null,"},
        {{"no_belt.xml"}, 1, "Need <ConveyorBelt> ("},
        {{"missing.xml"}, 1, "missing.xml"},
        {{}, 2, "data layout FILE"},
        {{"a.xml", "b.xml"}, 2, "'b.xml'"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data", "layout"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(std::to_string(test.mArgs.size()) + " arguments, wanted " + test.mPart);
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0)
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 2000);
        else
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
    }
}

// Machines as their builders make them; the wanted parts come from the builders' tables.
TEST_F(HarnessTest, DataMachineGivesRulesSoundsPicturesAndBubbles) {
    const struct {
        const char* mArg;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        {"cola", 0,
         "\"rules\":[\"SmallDrinkCont>SmallCola\",\"LargeDrinkCont>LargeCola\","
         "\"SmallVanillaShakePre>SmallVanillaColaFloat\",\"LargeVanillaShakePre>LargeVanillaColaFloat\"],"},
        {"7", 0, "\"sounds\":{\"fill\":\"SOUND_SODA_FILL\",\"done\":\"SOUND_SODA_FILL_DONE\",\"drop\":null,"},
        {"cola", 0,
         "{\"setting\":\"stream\",\"resource\":\"IMAGE_COLA_ANIM\",\"x\":529,\"y\":42,\"cels\":7,"
         "\"loop\":[0,6],\"flag\":false,\"speed\":30}"},
        {"cola", 0,
         "\"bubbles\":{\"area\":[509,0,40,73],\"small\":40,\"large\":20,\"rise\":0.2,\"riseVariance\":0.1,"
         "\"shade\":50,\"shadeRange\":50}"},
        {"cola", 0, "\"design\":[530,104],"},
        {"12", 0, "\"baseCheck\":[\"Cereal\"],\"rest\":[{\"type\":255,\"bases\":[]}],"},
        {"milk", 0, "\"bubbles\":null"},
        {"coffee", 0, "\"rules\":[\"CoffeeMug>Coffee\"],"},
        // A base and its ingredient, and the splat of a condiment with its late fade.
        {"hotfudge", 0, "\"Donut+HotFudge\""},
        {"ketchup", 0, "\"splat\":\"IMAGE_SPLOOGE_KETCHUP\",\"streamClipped\":false,\"fade\":-20,"},
        {"oven", 0, "\"drop\":\"SOUND_OVEN_CLOSE\","},
        {"31", 0, "{\"type\":31,\"label\":null,\"station\":null}"},
        {"nothing", 2, "'nothing'"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.mArg) + ", wanted " + test.mPart);
        const RunResult result = Run({"data", "machine", test.mArg});
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0)
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 3000);
        else
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
    }
}

// The dialog, music and player-file fields: no dialog is open after the first update, the
// music shows its state, and the player's file is read back as a fresh start would.
TEST_F(HarnessTest, DialogMusicAndDiskFields) {
    fs::remove_all(mDir / "appdata");
    const RunResult result =
        Run({"--appdata", "appdata", "--ticks", "1", "--dump", "dump.json", "--player", "tutorial=done"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
    for (const char* part : {"\"dialog\":null", "\"music\":{\"curSong\":", "\"shuffle\":",
                             "\"disk\":{\"profile\":{\"name\":\"Player\",\"id\":1,", "\"jukeboxExclude\":[]"})
        EXPECT_NE(std::string::npos, dump.find(part)) << part << " in " << dump;
}

// One level set up from the generated level list for a player's picks: the meal defined, the
// queue, the item the player just picked forced onto it and its machine blinking.
TEST_F(HarnessTest, DataLevelSetupBuildsALevelOfTheGeneratedList) {
    const std::vector<std::string> seeds = {"--seed", "17", "--global-seed", "1"};
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        std::vector<std::string> mParts; // of the compact output, or of the error output
        int mQueue;                      // customers in the queue; -1 not checked
    } cases[] = {
        // Level index 4 is a lunch: 4 modulo 3.
        {{"--level", "4"}, 0, {"\"defines\":[\"Lunch\"],\"layout\":\"Layout_Stage1_Lunch.xml\","}, -1},
        // The normal story generates orders for the level's number, from 1.
        {{"--level", "0"}, 0, {"\"defines\":[\"Breakfast\"],", "\"genLevel\":1,"}, 8},
        // The second level after picking the large cola: the soda machine is new and blinks,
        // and the cola is ordered at least three times.
        {{"--level", "1", "--picks", "0,52", "--current"},
         0,
         {"\"newItems\":[\"cola\"],\"blink\":true,", "\"forceItem\":true,", "{\"id\":\"cola\",\"machineType\":7,"},
         -1},
        // The same picks on a level the player has passed: the machine is new to the menu, but
        // neither blinks nor is forced.
        {{"--level", "1", "--picks", "0,52"},
         0,
         {"\"newItems\":[\"cola\"],\"blink\":false,", "\"forceItem\":false,"},
         -1},
        // Challenge and Relax play the full kitchen of the chosen meal, Challenge with the mode
        // list's menu.
        {{"--level", "120"}, 0, {"\"mode\":1,\"defines\":[\"Breakfast\"],\"layout\":\"Layout_Stage4_Breakfast.xml\","}, -1},
        {{"--level", "128"}, 0, {"\"mode\":2,\"defines\":[\"Breakfast\"],\"layout\":\"Layout_Stage4_Breakfast.xml\","}, 20},
        {{"--level", "999"}, 1, {"Level not found: 999"}, -1},
        {{}, 2, {"--level N is needed"}, -1},
        {{"--level", "1", "--picks", "0,x"}, 2, {"--picks takes catalogue ids"}, -1},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data", "level-setup"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        args.insert(args.end(), seeds.begin(), seeds.end());
        SCOPED_TRACE(test.mParts.front());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        const std::string out = test.mStatus == 0 ? Compact(result.mOut) : result.mErr;
        for (const std::string& part : test.mParts)
            EXPECT_NE(std::string::npos, out.find(part)) << "'" << part << "' not in: " << out.substr(0, 3000);
        if (test.mQueue >= 0) {
            const size_t queue = out.find("\"queue\":");
            ASSERT_NE(std::string::npos, queue);
            const std::string rest = out.substr(queue, out.find("\"newItems\":") - queue);
            size_t count = 0;
            for (size_t at = rest.find("\"kind\":"); at != std::string::npos; at = rest.find("\"kind\":", at + 1))
                ++count;
            EXPECT_EQ(static_cast<size_t>(test.mQueue), count);
        }
    }

    // The forced cola is ordered three times or more.
    const RunResult forced = Run(
        {"data", "level-setup", "--level", "1", "--picks", "0,52", "--current", "--seed", "17", "--global-seed", "1"});
    const std::string out = Compact(forced.mOut);
    const size_t at = out.find("\"forcedOrdered\":");
    ASSERT_NE(std::string::npos, at);
    EXPECT_GE(std::atoi(out.c_str() + at + 16), 3) << out.substr(at);

    // With the seeds given, a set-up is repeated exactly.
    const std::vector<std::string> again = {"data",   "level-setup", "--level",       "4",
                                            "--seed", "17",          "--global-seed", "1"};
    const RunResult first = Run(again);
    const RunResult second = Run(again);
    EXPECT_EQ(0, first.mStatus);
    EXPECT_EQ(first.mOut, second.mOut);
}

// --level shows the play level on a board after its Reset; the dump's "board" tells how it
// was set up for its mode and round.
TEST_F(HarnessTest, LevelOptionShowsTheBoardOfAModeAndRound) {
    const struct {
        std::vector<std::string> mOptions;
        int mStatus;
        std::vector<std::string> mParts; // of the compact dump, or of the error output
    } cases[] = {
        // The dump comes after the first update, which is the board's first tick.
        {{"--player", "tutorial=done", "--level", "0"},
         0,
         {"\"board\":{\"running\":true,\"tick\":1,\"levelIndex\":0,\"mode\":0,\"stage\":1,\"endless\":false,",
          "\"arrivalCountdown\":99,\"powerupStartTick\":500,", "\"slots\":[{\"x\":180,\"y\":460,",
          "},{\"x\":430,\"y\":460,", "},{\"x\":680,\"y\":460,", "{\"id\":\"workstation\",\"machineType\":0,"}},
        // For a new player the first lesson's dialog opens over it and holds it still.
        {{"--level", "0"},
         0,
         {"\"dialogs\":[15],", "\"board\":{\"running\":true,\"tick\":0,\"levelIndex\":0,",
          "\"arrivalCountdown\":100,"}},
        // The first Challenge level's first round: "p1.0:s2". The mode introduction opens over
        // a new run, so the board has not ticked yet.
        {{"--level", "12-1"},
         0,
         {"\"dialogs\":[13],",
          "\"levelIndex\":120,\"mode\":1,\"stage\":1,\"endless\":true,\"round\":0,\"roundTimer\":6000,"
          "\"patienceMult\":1,\"arrivalCountdown\":100,",
          "\"slots\":[{\"x\":200,\"y\":460,", "},{\"x\":450,\"y\":460,"}},
        // Its third round applies all three entries.
        {{"--level", "12-1", "--mode-round", "2"},
         0,
         {"\"round\":2,\"roundTimer\":6000,\"patienceMult\":0.8,\"arrivalCountdown\":100,\"powerupStartTick\":0,"
          "\"waitMin\":250,",
          "\"slots\":[{\"x\":175,\"y\":460,", "},{\"x\":357,\"y\":460,", "},{\"x\":539,\"y\":460,",
          "},{\"x\":721,\"y\":460,"}},
        {{"--level", "13-1"},
         0,
         {"\"levelIndex\":128,\"mode\":2,\"stage\":1,\"endless\":true,\"round\":0,\"roundTimer\":0,",
          "\"powerupStartTick\":0,"}},
        {{"--level", "12-9"}, 1, {"--level 12-9: the level list has no such level"}},
        {{"--level", "1-0"}, 2, {"--level takes an index N or a stage and level S-L"}},
        {{"--mode-round", "-1"}, 2, {"--mode-round takes a round from 0"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mParts.front());
        std::vector<std::string> args = {"--dump", "dump.json"};
        args.insert(args.end(), test.mOptions.begin(), test.mOptions.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        const std::string out = test.mStatus == 0 ? Compact(ReadWholeFile(mDir / "dump.json")) : result.mErr;
        for (const std::string& part : test.mParts)
            EXPECT_NE(std::string::npos, out.find(part)) << "'" << part << "' not in: " << out.substr(0, 3000);
    }
    // Without --level no board is shown.
    ASSERT_EQ(0, Run({"--dump", "dump.json"}).mStatus);
    EXPECT_NE(std::string::npos, Compact(ReadWholeFile(mDir / "dump.json")).find("\"board\":null"));
}

// A --level run's picture is the board a player reaches through the menus: the same room,
// bar and machines. Only what chance puts on the belt and the hover under the pointer may
// differ, so few pixels differ by more than a shade.
TEST_F(HarnessTest, ALevelRunsShotShowsTheBoardAPlayerReachesThroughTheMenus) {
    WriteFile(mDir / "reach.txt", "until screen mainMenu max 3000\n"
                                  "until mainMenu.introFrame 0 max 300\n"
                                  "until transition false max 100\n"
                                  "click @screen:0\n"
                                  "until screen story max 300\n"
                                  "until transition false max 300\n"
                                  "until dialog.scrolling false max 100\n"
                                  "click @dialog:11:1\n"
                                  "until story.panel 1 max 10\n"
                                  "click @dialog:11:1\n"
                                  "until screen board max 300\n"
                                  "until transition false max 300\n"
                                  "expect board.levelIndex 0\n"
                                  "shot played.png\n");
    RunResult result = Run({"--player", "tutorial=done", "--script", "reach.txt"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    result = Run({"--player", "tutorial=done", "--level", "0", "--shot", "1:level.png", "--dump", "dump.json"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    // Everything the loading screen loads was there before the board.
    const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
    EXPECT_NE(std::string::npos, dump.find("\"loaded\":true}")) << dump.substr(0, 3000);
    EXPECT_NE(std::string::npos, dump.find("\"skin\":{\"kind\":\"game\"")) << dump.substr(0, 3000);

    const std::unique_ptr<Tolo::ImageLib::Image> played(
        Tolo::ImageLib::GetPNGImage((mDir / "played.png").string()));
    const std::unique_ptr<Tolo::ImageLib::Image> level(Tolo::ImageLib::GetPNGImage((mDir / "level.png").string()));
    ASSERT_NE(nullptr, played);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(played->mWidth * played->mHeight, level->mWidth * level->mHeight);
    const int count = level->mWidth * level->mHeight;
    int differing = 0;
    for (int i = 0; i < count; ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((played->mBits[i] >> shift) & 0xFFu);
            const int b = static_cast<int>((level->mBits[i] >> shift) & 0xFFu);
            if (std::abs(a - b) > 8) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_LT(differing, count / 50) << "of " << count << " pixels";
}

// A later day of each meal shows its kitchen with customers to come, for a player who has
// picked nothing: the run makes the picks a player who got there would have.
TEST_F(HarnessTest, ALevelRunOfEachMealShowsItsKitchenAtWork) {
    const struct {
        const char* mLevel;
        const char* mLayout; // the meal's
    } cases[] = {{"1", "Layout_Lunch.xml"}, {"2", "Layout_Dinner.xml"}, {"30", "Layout_Stage3_Breakfast.xml"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mLevel);
        const RunResult setup = Run({"data", "level-setup", "--level", test.mLevel});
        ASSERT_EQ(0, setup.mStatus) << setup.mErr;
        EXPECT_NE(std::string::npos, Compact(setup.mOut).find(std::string("\"layout\":\"") + test.mLayout + "\""));
        const RunResult result =
            Run({"--player", "tutorial=done", "--level", test.mLevel, "--ticks", "300", "--dump", "dump.json"});
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
        EXPECT_NE(std::string::npos, dump.find("\"screen\":\"board\"")) << dump.substr(0, 3000);
        EXPECT_NE(std::string::npos, dump.find("\"board\":{\"running\":true,\"tick\":300,")) << dump.substr(0, 3000);
        // The first customer has come by then (the first arrives after 99 ticks).
        const size_t added = dump.find("\"customersAdded\":");
        ASSERT_NE(std::string::npos, added);
        EXPECT_GE(std::atoi(dump.c_str() + added + 17), 1) << dump.substr(added, 40);
        // The player's picks (the first of the dump's profiles).
        const size_t picks = dump.find("\"storyItemChoices\":[");
        ASSERT_NE(std::string::npos, picks);
        EXPECT_NE(']', dump[picks + 20]) << dump.substr(picks, 40);
    }
}

// The loading a --level run does before its board is in its demo, so the replay, which loads
// the same way, is not held waiting for the loading's end and reaches the same board.
TEST_F(HarnessTest, ALevelRunsDemoReplaysToTheSameBoard) {
    RunResult result = Run({"--player", "tutorial=done", "--level", "2", "--ticks", "200", "--record", "level.dmo",
                            "--dump", "recorded.json"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    result = Run({"--player", "tutorial=done", "--level", "2", "--replay", "level.dmo", "--dump", "replayed.json"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    const auto board = [](const std::string& dump) {
        const size_t at = dump.find("\"board\":{");
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find("\"dialog\":", at) - at);
    };
    const std::string recorded = board(Compact(ReadWholeFile(mDir / "recorded.json")));
    EXPECT_NE(std::string::npos, recorded.find("\"board\":{\"running\":true,\"tick\":200,")) << recorded;
    EXPECT_EQ(recorded, board(Compact(ReadWholeFile(mDir / "replayed.json"))));
}

// A level whose layout does not read: the "Game.xml error" box, answered Cancel, ends the run
// with the failure status before any dump.
TEST_F(HarnessTest, ALevelThatCannotBeBuiltEndsTheRunAfterItsBox) {
    const fs::path resources = mDir / "resources";
    fs::copy(TOLO_CONTENT_DIR, resources, fs::copy_options::recursive);
    const fs::path layout = resources / "levels" / "Layout_Breakfast.xml";
    const std::string text = ReadWholeFile(layout);
    WriteFile(layout, text.substr(0, text.size() / 2));
    const RunResult result = Run({"--resources", "resources", "--level", "0", "--dump", "dump.json"});
    EXPECT_EQ(1, result.mStatus);
    size_t boxes = 0;
    for (size_t at = result.mErr.find("messagebox Game.xml error:"); at != std::string::npos;
         at = result.mErr.find("messagebox Game.xml error:", at + 1))
        ++boxes;
    EXPECT_EQ(1u, boxes) << result.mErr;
    EXPECT_FALSE(fs::exists(mDir / "dump.json"));
}

// The sample layouts of the test data, as the reader's checks name them.
TEST_F(HarnessTest, DataLayoutOfTheSampleFixtures) {
    const std::string dir = std::string(TOLO_TEST_DATA_DIR) + "/game/levels/";
    const struct {
        const char* mFile;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        {"relative.xml", 0,
         "\"placed\":[{\"id\":\"cola\",\"x\":100,\"y\":200,\"active\":true},"
         "{\"id\":\"fries\",\"x\":125,\"y\":207,\"active\":true},"
         "{\"id\":\"oven1\",\"x\":300,\"y\":400,\"active\":true},"
         "{\"id\":\"oven2\",\"x\":300,\"y\":305,\"active\":true},"
         "{\"id\":\"pot1\",\"x\":301,\"y\":165,\"active\":true}],"},
        {"two_points.xml", 1,
         "Need at least two points in spline. (" TOLO_TEST_DATA_DIR "/game/levels/two_points.xml:2)"},
        {"no_belt.xml", 1, "Need <ConveyorBelt> (" TOLO_TEST_DATA_DIR "/game/levels/no_belt.xml:"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mFile);
        const RunResult result = Run({"data", "layout", dir + test.mFile});
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0)
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 2000);
        else
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
    }
}

} // namespace

TEST_F(HarnessTest, DataTutorialPlaysTheKitchensReportsToALesson) {
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        {{"--test", "1", "--events", "hand,dish:1,dish:2,dish:4,deliver,ticks:80"}, 0, "\"states\":[2,3,3,4,5,6,7]"},
        {{"--test", "1"},
         0,
         "\"pendingCustomers\":[{\"kind\":9,\"angerTotal\":4800,\"stars\":6,\"wait\":0,\"leave\":30,"},
        {{"--test", "1"}, 0, "\"customerDelay\":100,\"dialogs\":[15],\"dialogText\":1619"},
        {{"--test", "5"}, 0, "\"state\":28,\"pending\":29,\"pendingDelay\":2,"},
        {{"--test", "5"}, 0, "\"raw\":\"ChickenRaw\",\"cooked\":\"ChickenGrilled\""},
        {{"--test", "5", "--events", "ticks:2"}, 0, "\"textId\":1658,"},
        {{"--test", "4", "--events", "ticks:2"}, 0, "\"textId\":1657,"},
        {{"--level", "5", "--no-robot-count", "2", "--events", "ticks:2,robot-back,ticks:30"},
         0,
         "\"states\":[81,82,82,0]"},
        {{"--level", "5", "--no-robot-count", "2", "--events", "ticks:2,robot-back,ticks:30"},
         0,
         "\"mask\":0,\"noUseFBCount\":0,"},
        {{"--level", "0"}, 0, "\"states\":[2],\"state\":2,"},
        {{"--level", "6", "--need-right-click"}, 0, "\"states\":[52],"},
        {{"--test", "2", "--events", "ticks:2,reload-strings"}, 0, "\"states\":[16,17,17],"},
        {{}, 2, "one of --level N and --test N"},
        {{"--test", "1", "--level", "3"}, 2, "one of --level N and --test N"},
        {{"--test", "1", "--events", "wave"}, 2, "unknown event 'wave'"},
        {{"--level", "200"}, 2, "--level takes a number from 0 to 119"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data", "tutorial"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(::testing::PrintToString(test.mArgs));
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0)
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 2000);
        else
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
    }
}

TEST_F(HarnessTest, DataExportWritesAMakersPicturesIntoTheResourceFolder) {
    const fs::path resources = mDir / "r";
    fs::copy(TOLO_CONTENT_DIR, resources, fs::copy_options::recursive);
    RunResult result = Run({"--resources", resources.string(), "data", "export", "Donut"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    EXPECT_NE(std::string::npos, Compact(result.mOut)
                                     .find("\"maker\":\"Donut\",\"folder\":\"samplepics\",\"files\":["
                                           "\"Donut0001.png\",\"Donut0002.png\","))
        << result.mOut;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(resources / "samplepics"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(24u, files.size());
    EXPECT_EQ("Donut0001.png", files.front());
    EXPECT_EQ("Donut0024.png", files.back());
    EXPECT_EQ("\x89PNG", ReadWholeFile(resources / "samplepics" / "Donut0024.png").substr(0, 4));

    // A second maker lists only what it wrote.
    result = Run({"--resources", resources.string(), "data", "export", "Drink"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    const std::string drinks = Compact(result.mOut);
    EXPECT_EQ(std::string::npos, drinks.find("Donut"));
    EXPECT_NE(std::string::npos, drinks.find("\"Drink0031.png\"]")) << drinks;

    result = Run({"--resources", resources.string(), "data", "export", "Bagel"});
    EXPECT_EQ(2, result.mStatus);
    EXPECT_NE(std::string::npos, result.mErr.find("no maker 'Bagel'")) << result.mErr;
}

// One figure of the coverage report: "what: n of m", and the names of what is missing.
struct CoverageFigure {
    int mFound = -1;
    int mOf = -1;
    std::vector<std::string> mMissing;
};

// The report's figures by what they count; false when a line is not of the report's form.
bool ReadCoverageReport(const std::string& text, std::string* first, std::map<std::string, CoverageFigure>* figures,
                        std::vector<std::string>* order) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, *first))
        return false;
    CoverageFigure* current = nullptr;
    bool inMissing = false;
    while (std::getline(lines, line)) {
        std::string names;
        if (line.rfind("  missing: ", 0) == 0 && current != nullptr && !inMissing) {
            inMissing = true;
            names = line.substr(11);
        } else if (line.rfind("    ", 0) == 0 && inMissing) {
            names = line.substr(4);
        } else {
            const size_t colon = line.rfind(": ");
            int found = 0;
            int of = 0;
            char end = 0;
            if (colon == std::string::npos || line[0] == ' ' ||
                std::sscanf(line.c_str() + colon + 2, "%d of %d%c", &found, &of, &end) != 2)
                return false;
            const std::string what = line.substr(0, colon);
            order->push_back(what);
            current = &(*figures)[what];
            current->mFound = found;
            current->mOf = of;
            inMissing = false;
            continue;
        }
        std::istringstream parts(names);
        for (std::string name; std::getline(parts, name, ',');) {
            name.erase(0, name.find_first_not_of(' '));
            if (!name.empty())
                current->mMissing.push_back(name);
        }
    }
    return true;
}

// The coverage report over the generated content, with the figures that follow from the
// content's tables: the story's three layouts hold the toaster, the cola and fries machines,
// the ovens and the pots; no order tree of the level customer files carries a catalogue config
// id; the customer looks name fifteen of the 21 kinds; the waffle picked before level 4 is held
// back by its tree's minlevel until level 12.
TEST_F(HarnessTest, DataCoverageReportsWhatTheContentUses) {
    const RunResult result = Run({"data", "coverage"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    std::string first;
    std::map<std::string, CoverageFigure> figures;
    std::vector<std::string> order;
    ASSERT_TRUE(ReadCoverageReport(result.mOut, &first, &figures, &order)) << result.mOut;

    // 120 story levels, 120 expert ones, and 8 Challenge and 8 Relax levels for three meals.
    EXPECT_EQ(0u, first.find("levels set up: 288 (")) << first;
    const std::vector<std::string> expectedOrder = {
        "machine kinds in the story's layouts",
        "machine kinds built on the first-offer route",
        "dish classes ordered",
        "catalogue configs ordered",
        "menu choices ordered",
        "choices told how they are made",
        "customer kinds that come",
        "trophies reachable",
        "levels of the first-offer route whose new item is ordered 3 times or more",
        "and on the two levels after it too",
    };
    EXPECT_EQ(expectedOrder, order);
    for (const auto& [what, figure] : figures) {
        SCOPED_TRACE(what);
        EXPECT_LE(0, figure.mFound);
        EXPECT_EQ(static_cast<size_t>(figure.mOf - figure.mFound), figure.mMissing.size());
    }

    // Every machine kind stands in some stage's kitchen, and the first-offer route builds each.
    const CoverageFigure& layouts = figures["machine kinds in the story's layouts"];
    EXPECT_EQ(29, layouts.mOf);
    EXPECT_EQ(29, layouts.mFound) << ::testing::PrintToString(layouts.mMissing);
    EXPECT_EQ(29, figures["machine kinds built on the first-offer route"].mFound);

    // Every dish class, every configuration of the catalogue and every menu choice is ordered
    // somewhere, every choice says how it is made, and every customer kind comes.
    const struct {
        const char* mWhat;
        int mOf;
    } complete[] = {
        {"dish classes ordered", 15},
        {"catalogue configs ordered", 20},
        {"menu choices ordered", 107},
        // Every food choice: a dish built of parts names them, one filled in one step (a
        // drink, soda, side, sundae or soup) its container and machine, the dinner rolls their
        // plate.
        {"choices told how they are made", 107},
        {"customer kinds that come", 21},
        {"trophies reachable", 120},
    };
    for (const auto& [what, of] : complete) {
        const CoverageFigure& figure = figures[what];
        EXPECT_EQ(of, figure.mOf) << what;
        EXPECT_EQ(of, figure.mFound) << what << ": " << ::testing::PrintToString(figure.mMissing);
    }

    // An item picked before a level is ordered three times or more on it. The levels after a
    // pick serve other meals, whose kitchens do not hold every item's machine, so that figure
    // is reported without a goal.
    const CoverageFigure& route = figures["levels of the first-offer route whose new item is ordered 3 times or more"];
    EXPECT_EQ(route.mOf, route.mFound) << ::testing::PrintToString(route.mMissing);
    EXPECT_LT(0, route.mOf);
    EXPECT_EQ(route.mOf, figures["and on the two levels after it too"].mOf);

    // The same seed gives the same report; a bad argument is refused.
    EXPECT_EQ(result.mOut, Run({"data", "coverage", "--seed", "1"}).mOut);
    const RunResult wrong = Run({"data", "coverage", "--seed", "x"});
    EXPECT_EQ(2, wrong.mStatus);
    EXPECT_NE(std::string::npos, wrong.mErr.find("data coverage [--seed N]")) << wrong.mErr;
}

// The options of a level on the harness's own board are checked before the run starts.
TEST_F(HarnessTest, LevelOptionsAreCheckedBeforeTheRun) {
    const struct {
        std::vector<std::string> mOptions;
        int mStatus;
        const char* mError;
    } cases[] = {
        {{"--level", "x-1"}, 2, "--level takes an index N or a stage and level S-L, not 'x-1'"},
        {{"--level", "0-1"}, 2, "not '0-1'"},
        {{"--level", "-3"}, 2, "not '-3'"},
        {{"--autoserve", "most"}, 2, "--autoserve takes perfect or none, not 'most'"},
        {{"--level", "9999", "--player", "tutorial=done"}, 1, "--level 9999: the level list has no such level"},
        {{"--cheats", "--autoserve", "none"}, 0, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mError);
        std::vector<std::string> args = {"--ticks", "1"};
        args.insert(args.end(), test.mOptions.begin(), test.mOptions.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        EXPECT_NE(std::string::npos, result.mErr.find(test.mError)) << result.mErr;
    }
}
