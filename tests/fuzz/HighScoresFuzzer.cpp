// Arbitrary bytes read as "highscores.dat". Tables that read must write back to bytes that
// read and write the same again, and take further scores, whatever order and length the
// file gave them.
#include "core/DataSync.h"
#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tolo;
    HighScoreMgr mgr(nullptr);
    try {
        DataSync reader;
        reader.OpenReader(data, static_cast<int>(size));
        mgr.SyncState(reader);
    } catch (const std::exception&) {
        return 0;
    }

    DataSync first;
    first.OpenWriter(1024);
    mgr.SyncState(first);
    HighScoreMgr again(nullptr);
    try {
        DataSync reader;
        reader.OpenReader(first.GetDataPtr(), first.GetDataLen());
        again.SyncState(reader);
    } catch (const std::exception&) {
        std::abort(); // what we wrote must read
    }
    DataSync second;
    second.OpenWriter(1024);
    again.SyncState(second);
    if (first.GetDataLen() != second.GetDataLen() ||
        std::memcmp(first.GetDataPtr(), second.GetDataPtr(), static_cast<size_t>(first.GetDataLen())) != 0)
        std::abort();

    // Further results, against whatever the file held.
    FrittoProfile player;
    player.mName = "Fuzz";
    for (int id : {-1, 0, 1, 2}) {
        player.mId = id;
        for (int score : {-1, 0, 500, 50000}) {
            player.mStories[0].mMoney = score;
            mgr.SubmitStoryScore(&player);
            mgr.SubmitChallengeScore(&player, 1 + (score & 7), score, 1, 1);
            for (int key : {-1, 0, 1})
                mgr.mRelaxScores.SubmitScore(score, id, key, key == 1);
        }
    }
    return 0;
}
