// The harness's "data" commands on levels, run as the program it is: item coordinates and
// level lists read from a file, one level set up from the generated list, the lessons'
// reports and the coverage report over the generated content.
#include "HarnessTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

using namespace Tolo::test;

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
        // Level index 4 is a lunch: 4 modulo 3, in the lunch kitchen of days 5 and 8.
        {{"--level", "4"}, 0, {"\"defines\":[\"Lunch\"],\"layout\":\"Layout_Day5_Lunch.xml\","}, -1},
        // The normal story generates orders for the level's number, from 1.
        {{"--level", "0"}, 0, {"\"defines\":[\"Breakfast\"],", "\"genLevel\":1,"}, 8},
        // The second level after picking the large cola: the soda machine is new and blinks,
        // and the cola is ordered at least three times, its lines marked as the pick's.
        {{"--level", "1", "--picks", "0,52", "--current"},
         0,
         {"\"newItems\":[\"cola\"],\"blink\":true,", "\"forceItem\":true,", "{\"id\":\"cola\",\"machineType\":7,",
          "{\"type\":\"LargeCola\",\"count\":1,\"picked\":true}"},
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

} // namespace
