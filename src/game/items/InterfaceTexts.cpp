// Texts of money, times, diners, medals, ratings and ranks from the string table.
#include "game/items/InterfaceHelpers.h"

#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "game/items/StringLookups.h"

#include <climits>

namespace Tolo {

namespace {
// String table ids; a diner or medal out of range looks up kNoString instead of an id outside its
// block.
constexpr int kMoneyPattern = 6;
constexpr int kNegativeMoneyPattern = 7;
constexpr int kTimesOfDay[] = {14, 15, 16};
constexpr int kFirstDinerName = 529;
constexpr int kNumDiners = 8;
constexpr int kFirstMedalName = 610;
constexpr int kNumMedals = 3;
constexpr int kNoString = -1;
constexpr int kNormalRanks = 659;
constexpr int kExpertRanks = 697;
constexpr int kTicksPerSecond = 100;

// The separated digits of the amount's size; the most negative int has no positive twin.
std::string SeparatedMagnitude(int amount) {
    if (amount == INT_MIN) {
        // 2147483648 differs from INT_MAX only in its last digit.
        std::string digits = CommaSeperate(INT_MAX);
        digits.back() = '8';
        return digits;
    }
    // Negating cannot overflow here, because INT_MIN returned above.
    return CommaSeperate(amount < 0 ? -amount : amount);
}

int RankScore(int id) { return StrGetIntByName(id, "score", 0); }
} // namespace

std::string FillMoneyPattern(const std::string& pattern, const std::string& value) {
    std::string result;
    bool filled = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A '%' at the very end sees '\0' and is copied as it is.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next == '%') {
            result += '%';
            ++i;
        } else if (pattern[i] == '%' && next == 's' && !filled) {
            result += value;
            filled = true;
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

std::string GetMoneyString(int amount, bool localised) {
    const std::string value = SeparatedMagnitude(amount);
    if (localised)
        return FillMoneyPattern(StrLookup(amount >= 0 ? kMoneyPattern : kNegativeMoneyPattern), value);
    return amount >= 0 ? value : "-" + value;
}

std::string GetTimeString(int ticks) {
    // Partial seconds are dropped: 5999 ticks give '0:59', 6000 give '1:00' and 360000 give
    // '1:00:00'.
    const int seconds = ticks / kTicksPerSecond;
    if (seconds < 60)
        return StrFormat("0:%02d", seconds);
    if (seconds < 3600)
        return StrFormat("%d:%02d", seconds / 60, seconds % 60);
    return StrFormat("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string GetTimeOfDayString(int t) {
    // Any t other than 0 or 1 reads as the third time of day.
    return StrLookup(t == 0 ? kTimesOfDay[0] : t == 1 ? kTimesOfDay[1] : kTimesOfDay[2]);
}

std::string GetDinerName(int diner) {
    return StrLookup(diner >= 0 && diner < kNumDiners ? kFirstDinerName + diner : kNoString);
}

std::string GetMedalName(int medal) {
    return StrLookup(medal >= 0 && medal < kNumMedals ? kFirstMedalName + medal : kNoString);
}

float CalcServiceRating(int stars, int count) {
    if (count == 0)
        return 0.0f;
    // Only a record where every customer gave 5 stars returns exactly 5.
    if (stars == 5 * count)
        return 5.0f;
    const float rating = static_cast<float>(stars) / static_cast<float>(count);
    // An average above 5 without a perfect record, such as 11 stars from 2 customers, shows
    // 4.9999.
    return rating >= 5.0f ? 4.9999f : rating;
}

std::string GetFrittoRankEx(int list, int score, int* nextScore, std::string* previousTitle, int* previousScore,
                            int* rankScore) {
    const int base = list != 0 ? kExpertRanks : kNormalRanks;
    int i = base;
    int cur = RankScore(i);
    int next = 0;
    bool last = false;
    // A list ends where the next rank asks for less than the current one, and at the latest
    // with the table: past it every score reads 0, which would never end a list of zeros.
    const int numStrings = StrGetLocalizer()->GetNumStrings();
    // With rank scores 0, 100 and 250 and a score of 120, the walk stops on the second rank: title
    // base + 1, next score 250, previous rank base at 0 and rank score 100.
    while (true) {
        next = RankScore(i + 1);
        if (next < cur || i + 1 >= numStrings) {
            last = true;
            break;
        }
        if (next > score)
            break;
        ++i;
        cur = next;
    }
    if (nextScore != nullptr)
        *nextScore = last ? -1 : next;
    if (previousTitle != nullptr)
        *previousTitle = i > base ? StrLookup(i - 1) : std::string();
    if (previousScore != nullptr)
        *previousScore = i > base ? RankScore(i - 1) : 0;
    if (rankScore != nullptr)
        *rankScore = cur;
    return StrLookup(i);
}

} // namespace Tolo
