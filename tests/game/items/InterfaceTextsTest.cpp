/*
 * Tests the helpers that turn numbers into display strings. They cover money with thousands
 * separators and an optional localised pattern, clock times from hundredths, and the names of
 * times of day, diners and medals. They also cover the service rating and a rank title with its
 * neighbouring ranks. FillTable sets the string-table rows these helpers read, and the tests that
 * need them load the table before calling. The cases reach the edges: INT_MIN and INT_MAX,
 * patterns containing printf codes that must stay literal, out-of-range indices and a table with
 * no ranks.
 */
#include "game/items/InterfaceHelpers.h"

#include "ItemsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// The rows the texts read: money patterns, times of day, diners, medals and two rank lists
// (each ends where the next "score" is smaller: 663 has none, 700 has none).
void FillTable(StringTable& table, const std::string& money = "$%s", const std::string& negative = "-$%s") {
    // Row 6 is the pattern for amounts of zero or more and row 7 the one for negative amounts; the
    // digits replace the first %s.
    table.Set(6, money);
    table.Set(7, negative);
    table.Set(14, "Morning");
    table.Set(15, "Noon");
    table.Set(16, "Night");
    for (int i = 0; i < 8; ++i)
        table.Set(529 + i, "Diner" + std::to_string(i));
    table.Set(610, "Bronze");
    table.Set(611, "Silver");
    table.Set(612, "Gold");
    // Rank rows carry their threshold in a score attribute; list 0 starts at row 659 and list 1 at
    // row 697.
    table.Set(659, "Cook", "score=\"100\"");
    table.Set(660, "Fry Cook", "score=\"500\"");
    table.Set(661, "Sous Chef", "score=\"1000\"");
    table.Set(662, "Chef", "score=\"5000\"");
    table.Set(663, "Not a rank");
    table.Set(697, "Expert", "score=\"50\"");
    table.Set(698, "Master", "score=\"60\"");
    table.Set(699, "Not a rank either", "score=\"10\"");
    table.Set(720, "end");
}

} // namespace

TEST(MoneyTest, SeparatedAndLocalised) {
    StringTable table;
    FillTable(table);
    table.Load();
    struct Case {
        int mAmount;
        bool mLocalised;
        const char* mText;
    };
    // The INT_MIN and INT_MAX cases check that every digit group survives at the limits of int,
    // with the sign added once.
    const Case cases[] = {
        {-1234, false, "-1,234"},
        {0, false, "0"},
        {999, false, "999"},
        {1000, false, "1,000"},
        {INT_MAX, false, "2,147,483,647"},
        {INT_MIN, false, "-2,147,483,648"},
        {1234567, true, "$1,234,567"},
        {0, true, "$0"},
        {-5, true, "-$5"},
        {INT_MIN, true, "-$2,147,483,648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMoneyString(c.mAmount, c.mLocalised), c.mText) << c.mAmount << " " << c.mLocalised;
}

TEST(MoneyTest, PatternIsNotAFormat) {
    struct Case {
        const char* mPattern;
        const char* mText;
    };
    const Case cases[] = {
        {"%d%n%%%s", "%d%n%42"}, // only the first "%s" is filled, "%%" is one "%"
        {"%s and %s", "42 and %s"},
        {"100%% of %s", "100% of 42"},
        {"no value", "no value"},
        {"ends with %", "ends with %"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillMoneyPattern(c.mPattern, "42"), c.mText) << c.mPattern;

    StringTable table;
    FillTable(table, "%d%n%%%s", "%s%s%x");
    table.Load();
    // Patterns from the table are filled the same way: only the first %s is replaced and other
    // percent codes stay as text.
    EXPECT_EQ(GetMoneyString(42, true), "%d%n%42");
    // -1000 takes the negative pattern "%s%s%x"; its first %s gets the digits without a sign and
    // the rest stays literal.
    EXPECT_EQ(GetMoneyString(-1000, true), "1,000%s%x");
}

TEST(TimeTest, HundredthsBecomeMinutesAndHours) {
    struct Case {
        int mTicks;
        const char* mText;
    };
    // Ticks are hundredths of a second: 6000 is one minute and 360000 one hour. Leftover
    // hundredths are dropped, so 99 gives 0:00, and an hours field appears only from one hour on.
    const Case cases[] = {
        {0, "0:00"},       {99, "0:00"},        {5999, "0:59"},      {6000, "1:00"},
        {359999, "59:59"}, {360000, "1:00:00"}, {366100, "1:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTimeString(c.mTicks), c.mText) << c.mTicks;
}

TEST(NamesTest, TimesDinersAndMedalsFromTheTable) {
    StringTable table;
    FillTable(table);
    table.Load();
    struct Case {
        std::string mText;
        const char* mWant;
    };
    // Any time-of-day index other than 0 or 1 reads as Night, even -1; diners outside 0-7 and
    // medals outside 0-2 give an empty string.
    const Case cases[] = {
        {GetTimeOfDayString(0), "Morning"},
        {GetTimeOfDayString(1), "Noon"},
        {GetTimeOfDayString(2), "Night"},
        {GetTimeOfDayString(-1), "Night"},
        {GetDinerName(-1), ""},
        {GetDinerName(0), "Diner0"},
        {GetDinerName(7), "Diner7"},
        {GetDinerName(8), ""},
        {GetMedalName(-1), ""},
        {GetMedalName(0), "Bronze"},
        {GetMedalName(1), "Silver"},
        {GetMedalName(2), "Gold"},
        {GetMedalName(3), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mText, c.mWant);
}

TEST(RatingTest, OnlyAPerfectRecordShowsFive) {
    struct Case {
        int mStars, mCount;
        float mRating;
    };
    // The rating is stars divided by count, e.g. 24 / 5 = 4.8. An average above 5, such as 26 / 5,
    // gives 4.9999, and a count of 0 gives 0.
    const Case cases[] = {{24, 5, 4.8f}, {25, 5, 5.0f}, {0, 0, 0.0f}, {26, 5, 4.9999f}, {0, 3, 0.0f}, {7, 2, 3.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CalcServiceRating(c.mStars, c.mCount), c.mRating) << c.mStars << "/" << c.mCount;
}

TEST(RankTest, TitleAndNeighboursOfAScore) {
    StringTable table;
    FillTable(table);
    table.Load();
    struct Case {
        int mList, mScore;
        const char* mTitle;
        int mNext;
        const char* mPrevious;
        int mPreviousScore, mRankScore;
    };
    // A score below the first threshold still gets the first title, with no previous rank (empty
    // name, score 0); at the top rank next is -1.
    const Case cases[] = {
        {0, 0, "Cook", 500, "", 0, 100}, // below the first rank: still the first
        {0, 100, "Cook", 500, "", 0, 100},
        {0, 499, "Cook", 500, "", 0, 100},
        {0, 500, "Fry Cook", 1000, "Cook", 100, 500},
        {0, 4999, "Sous Chef", 5000, "Fry Cook", 500, 1000},
        {0, 5000, "Chef", -1, "Sous Chef", 1000, 5000},
        {0, INT_MAX, "Chef", -1, "Sous Chef", 1000, 5000},
        {1, 0, "Expert", 60, "", 0, 50},
        {7, INT_MAX, "Master", -1, "Expert", 50, 60},
    };
    for (const Case& c : cases) {
        // The outputs start at -2 and "unset" so the test can tell that the call writes every one
        // of them.
        int next = -2, previousScore = -2, rankScore = -2;
        std::string previous = "unset";
        EXPECT_EQ(GetFrittoRankEx(c.mList, c.mScore, &next, &previous, &previousScore, &rankScore), c.mTitle)
            << c.mScore;
        EXPECT_EQ(next, c.mNext) << c.mScore;
        EXPECT_EQ(previous, c.mPrevious) << c.mScore;
        EXPECT_EQ(previousScore, c.mPreviousScore) << c.mScore;
        EXPECT_EQ(rankScore, c.mRankScore) << c.mScore;
    }
    // Null output pointers are accepted; 700 lies between 500 and 1000, so it gets the Fry Cook
    // title.
    EXPECT_EQ(GetFrittoRankEx(0, 700, nullptr, nullptr, nullptr, nullptr), "Fry Cook");
}

TEST(RankTest, ATableWithoutRanksEnds) {
    StringTable table;
    table.Set(3, "short");
    table.Load();
    int next = 0;
    // With no rank rows the title is empty and next is -1.
    EXPECT_EQ(GetFrittoRankEx(0, 10, &next, nullptr, nullptr, nullptr), "");
    EXPECT_EQ(next, -1);
}
