// The harness's "data layout" command, run as the program it is: every station element
// placed and the board filled, on layouts written here and on the test data's samples.
#include "HarnessTestSupport.h"
#include "TestDataDir.h"

namespace {

using namespace Tolo::test;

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
        {{"relative.xml"}, 0, "{\"id\":\"fries\",\"x\":125,\"y\":207,\"machine\":13,\"takes\":["},
        // A shelf of things tells what it holds.
        {{"listed.xml"}, 0, "{\"id\":\"_cups\",\"x\":7,\"y\":8,\"machine\":0,\"holds\":\"Glass\"}"},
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
