// The harness's --player option, run as the program it is: the fields it sets before the
// first update, what it refuses, the picks it makes for a player who got to a level (taking
// random cards, the first or the last), and the profile and score tables the dump shows.
#include "HarnessTestSupport.h"

#include <set>

namespace {

using namespace Tolo::test;

// The integers of the array member key, the first one in compact JSON.
std::vector<int> IntArray(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\":[";
    std::vector<int> values;
    const size_t at = json.find(marker);
    if (at == std::string::npos)
        return values;
    const std::string list = json.substr(at + marker.size(), json.find(']', at) - at - marker.size());
    for (size_t start = 0; start < list.size();) {
        const size_t comma = list.find(',', start);
        values.push_back(std::stoi(list.substr(start, comma - start)));
        start = comma == std::string::npos ? list.size() : comma + 1;
    }
    return values;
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
        {"no first cards", {"--player", "firstCards=0"}, 0, "\"storyItemChoices\":[],"},
        {"first cards past the story's end", {"--player", "firstCards=121"}, 2, "firstCards takes a number of levels"},
        {"last cards of no number", {"--player", "lastCards=all"}, 2, "lastCards takes a number of levels"},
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
    const std::vector<int> picks = IntArray(dump, "storyItemChoices");
    ASSERT_EQ(10u, picks.size()) << dump;
    std::set<int> seen;
    for (size_t i = 1; i < picks.size(); ++i)
        EXPECT_TRUE(seen.insert(picks[i]).second) << "picked twice: " << picks[i];
}

// A new player who took the first card before every level, or the last: before each level the
// card in that place of what the item choice offers him there ("data choices" asks the
// chooser the game's dialog shows, for his picks before the level); none on the first level.
TEST_F(HarnessTest, PlayerOptionTakesTheFirstOrTheLastCardOfEveryOffer) {
    constexpr int kLevels = 16;
    std::vector<int> taken[2];
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first cards" : "last cards");
        std::vector<int>& picks = taken[first ? 0 : 1];
        fs::remove_all(mDir / "appdata");
        const RunResult result = Run({"--appdata", "appdata", "--ticks", "1", "--dump", "dump.json", "--player",
                                      std::string(first ? "firstCards=" : "lastCards=") + std::to_string(kLevels)});
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        picks = IntArray(Compact(ReadWholeFile(mDir / "dump.json")), "storyItemChoices");
        ASSERT_EQ(static_cast<size_t>(kLevels), picks.size());
        EXPECT_EQ(0, picks[0]);
        std::string before = "0";
        for (int level = 1; level < kLevels; ++level) {
            const RunResult offer = Run({"data", "choices", "--picks", before, "--level", std::to_string(level + 1)});
            ASSERT_EQ(0, offer.mStatus) << offer.mErr;
            const std::vector<int> cards = IntArray(Compact(offer.mOut), "ids");
            ASSERT_FALSE(cards.empty()) << "level " << level + 1;
            EXPECT_EQ(first ? cards.front() : cards.back(), picks[static_cast<size_t>(level)])
                << "level " << level + 1 << ", offered " << Compact(offer.mOut);
            before += "," + std::to_string(picks[static_cast<size_t>(level)]);
        }
    }
    // The first offer of two cards tells the two players apart.
    EXPECT_NE(taken[0][1], taken[1][1]);
}

} // namespace
