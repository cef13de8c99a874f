// The harness's "data" commands on the menu catalogue, run as the program it is: the
// catalogue, the choices offered before a level, a player's menu and the choice listing.
#include "HarnessTestSupport.h"

#include <algorithm>

namespace {

using namespace Tolo::test;

// Each case runs "data" with its arguments; status 0 is judged on the compacted standard output,
// and any other status on the raw error output, where status 2 marks refused arguments and 1 a
// file that cannot be read.
TEST_F(HarnessTest, DataMenuChoicesFromTheGeneratedCatalogue) {
    // The defaults give every level the files it needs, so the unknown item X in the Lunch list is
    // the fault the "levels" case below must report; the file is named relatively, from the start
    // folder.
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
        // Several cases share a subcommand, so the trace gives its argument count too: {"choices",
        // "--picks", "", "--level", "1"} traces as "choices with 4 arguments".
        SCOPED_TRACE(test.mArgs[0] + " with " + std::to_string(test.mArgs.size() - 1) + " arguments");
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0) {
            // Compacting first lets fragments written without whitespace match however the JSON is
            // indented; only the first 2000 characters are printed on failure to keep the message
            // short.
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
    // The count the command reports must match the newline count of the file it wrote.
    EXPECT_NE(std::string::npos, Compact(result.mOut).find("\"lines\":116")) << result.mOut;
    const std::string text = ReadWholeFile(resources / "choices.txt");
    EXPECT_EQ(116, std::count(text.begin(), text.end(), '\n'));
    // The spaces at both ends are part of each line as written, so only a whole line of groups and
    // machines in that form matches.
    EXPECT_NE(std::string::npos, text.find(" (Or vanilla chocolate strawberry ) And1: hotfudge \n"));
    EXPECT_NE(std::string::npos, text.find(" (And milk hotfudge whipcream ) \n"));
    EXPECT_FALSE(fs::exists(fs::path(TOLO_CONTENT_DIR) / "choices.txt"));
}

} // namespace
