// The harness's "data" commands on trophies and badges, run as the program it is: they come
// from the game's strings and art, and their pictures are written where they are asked.
#include "HarnessTestSupport.h"

namespace {

using namespace Tolo::test;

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

} // namespace
