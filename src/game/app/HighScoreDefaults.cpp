// The default rows that fill short high-score tables. Random parts come from the C library
// generator, so a seeded start fills them the same way.
#include "game/app/HighScoreMgr.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace Tolo {

namespace {

constexpr int kNumDefaultNames = 10;
const char* const kDefaultNames[kNumDefaultNames] = {"Alex",   "Sam",   "Robin", "Casey", "Jamie",
                                                     "Morgan", "Riley", "Quinn", "Avery", "Drew"};

struct StoryRow {
    int mScore;
    int mLevel;
    float mService;
};
const StoryRow kStoryRows[] = {{50000, 120, 4.2f}, {45000, 109, 4.1f}, {40000, 99, 3.9f}, {35000, 89, 3.7f},
                               {30000, 79, 3.8f},  {25000, 69, 4.4f},  {20000, 59, 3.2f}, {15000, 49, 3.5f},
                               {10000, 39, 3.8f},  {5000, 29, 3.9f}};

constexpr int kRelaxTopScore = 10000;
constexpr int kRelaxScoreStep = 1000;
constexpr int kChallengeTopScore = 1300;
constexpr int kChallengeScoreStep = 100;
constexpr int kMaxChallengeRound = 11;

bool NeedsDefaults(const HighScoreList& list) { return static_cast<int>(list.mScores.size()) < list.mMaxScores; }

// Submits one default row as nobody's; null when the list is full or the row is rejected.
HighScoreInfo* SubmitDefault(HighScoreList& list, int score) {
    if (!NeedsDefaults(list))
        return nullptr;
    return list.SubmitScore(score, HighScoreInfo::kUnset, HighScoreInfo::kUnset, false);
}

} // namespace

void HighScoreMgr::FillDefaults() {
    // Each load starts from the table in its own order: the story rows take it unshuffled.
    std::string names[kNumDefaultNames];
    for (int i = 0; i < kNumDefaultNames; ++i)
        names[i] = kDefaultNames[i];

    if (NeedsDefaults(mStoryScores)) {
        for (int i = 0; i < kNumDefaultNames; ++i) {
            HighScoreInfo* entry = SubmitDefault(mStoryScores, kStoryRows[i].mScore);
            if (entry == nullptr)
                break;
            entry->mName = names[i];
            entry->mLevel = kStoryRows[i].mLevel;
            entry->mService = kStoryRows[i].mService;
        }
    }

    if (NeedsDefaults(mRelaxScores)) {
        for (int i = kNumDefaultNames - 1; i > 0; --i)
            std::swap(names[i], names[std::rand() % (i + 1)]);
        for (int i = 0; i < kNumDefaultNames; ++i) {
            const int score = kRelaxTopScore - i * kRelaxScoreStep;
            HighScoreInfo* entry = SubmitDefault(mRelaxScores, score);
            if (entry == nullptr)
                break;
            entry->mName = names[i];
            entry->mCustomers = score / 15 + std::rand() % 100;
            entry->mTime = (entry->mCustomers * 15 + std::rand() % 1000) * 100;
        }
    }

    for (HighScoreList& list : mChallengeScores) {
        for (int i = 0; i < kNumDefaultNames; ++i) {
            const int score = kChallengeTopScore - i * kChallengeScoreStep;
            HighScoreInfo* entry = SubmitDefault(list, score);
            if (entry == nullptr)
                break;
            entry->mName = names[std::rand() % kNumDefaultNames];
            entry->mCustomers = score / 13 + std::rand() % 10;
            entry->mLevel = std::min(score / 200 + std::rand() % 3, kMaxChallengeRound);
        }
    }
    // Defaults are not a change: nothing is written for them.
}

} // namespace Tolo
