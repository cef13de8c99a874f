// The harness's "data" commands on the string table and the numbers the game writes with
// it, run as the program it is: the table read through the game's reader, what it cannot
// read, and the money, time, animation, outline and rank helpers.
#include "HarnessTestSupport.h"

namespace {

using namespace Tolo::test;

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

} // namespace
