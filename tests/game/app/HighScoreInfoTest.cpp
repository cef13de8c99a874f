/*
 * Checks how a HighScoreInfo row goes through DataSync: a leading byte of presence bits, then the
 * name, the score and only the fields that are set. The first test pins the exact bytes of one row
 * and the length of a full one. The second writes a table of smart pointers with the vector helper
 * and reads it back. It checks that fields left unset come back as the unset constants, and that
 * reading overwrites whatever a used record held.
 */
#include "game/app/HighScoreInfo.h"

#include "core/DataSync.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

namespace {
using Bytes = std::vector<uint8_t>;
}

TEST(HighScoreInfoTest, OnlySetFieldsAreWrittenAfterTheirPresenceBits) {
    // A default story row: score, level and service set.
    HighScoreInfo info;
    info.mName = "Ann";
    info.mScore = 50000;  // 0x0000C350
    info.mLevel = 120;    // 0x78
    info.mService = 4.0f; // 0x40800000
    DataSync w;
    w.OpenWriter(1024);
    info.SyncState(w);
    const Bytes expected = {0x30,                        // has level, has service
                            0x03, 0x00, 'A',  'n',  'n', //
                            0x50, 0xC3, 0x00, 0x00,      // score
                            0x78, 0x00, 0x00, 0x00,      // level
                            0x00, 0x00, 0x80, 0x40};     // service
    EXPECT_EQ(expected, Bytes(w.GetDataPtr(), w.GetDataPtr() + w.GetDataLen()));

    // An expert row with every field: all seven bits.
    HighScoreInfo full;
    full.mExpert = true;
    full.mScore = 1;
    full.mProfileId = 2;
    full.mKey = 3;
    full.mCustomers = 4;
    full.mTime = 5;
    full.mLevel = 6;
    full.mService = 2.5f;
    w.RewindWriter();
    full.SyncState(w);
    // 1 byte of bits, 2 for the empty name's length, 4 for the score, 4 each for profile id, key,
    // customers, time and level, and 4 for the service: 31 bytes, because the expert flag costs
    // only its bit.
    ASSERT_EQ(1 + 2 + 4 + 5 * 4 + 4, w.GetDataLen());
    EXPECT_EQ(0x7F, w.GetDataPtr()[0]);
}

TEST(HighScoreInfoTest, TableRoundTripsAndAbsentFieldsReadAsUnset) {
    std::vector<SmartPtr<HighScoreInfo>> table;
    for (int i = 0; i < 3; ++i) {
        SmartPtr<HighScoreInfo> row(new HighScoreInfo);
        row->mName = "P" + std::to_string(i);
        row->mScore = 1000 - i;
        // Only row 1 sets customers, so the round trip checks an optional field both present and
        // absent.
        row->mCustomers = i == 1 ? 77 : HighScoreInfo::kUnset;
        row->mExpert = i == 2;
        table.push_back(row);
    }
    DataSync w;
    w.OpenWriter(1024);
    DataSync_SyncSTLVectorImpl(w, table, DataSyncFunc_SyncSmartPtr<HighScoreInfo>());

    DataSync r;
    r.OpenReader(w);
    std::vector<SmartPtr<HighScoreInfo>> in;
    DataSync_SyncSTLVectorImpl(r, in, DataSyncFunc_SyncSmartPtr<HighScoreInfo>());
    ASSERT_EQ(3u, in.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i]->mName, in[i]->mName);
        EXPECT_EQ(table[i]->mScore, in[i]->mScore);
        EXPECT_EQ(table[i]->mCustomers, in[i]->mCustomers);
        EXPECT_EQ(table[i]->mExpert, in[i]->mExpert);
        EXPECT_EQ(HighScoreInfo::kUnset, in[i]->mLevel);
        EXPECT_EQ(HighScoreInfo::kUnsetService, in[i]->mService);
    }

    // Reading into a used record first returns it to the empty values.
    HighScoreInfo used;
    used.mTime = 123;
    used.mService = 3.0f;
    DataSync again;
    again.OpenReader(w);
    // The vector's count and the long written ahead of the first row's state are read by hand, so
    // that SyncState starts at row 0's bits.
    int32_t count = 0, ref = 0;
    again.SyncLong(count);
    again.SyncLong(ref);
    used.SyncState(again);
    EXPECT_EQ(HighScoreInfo::kUnset, used.mTime);
    EXPECT_EQ(HighScoreInfo::kUnsetService, used.mService);
    EXPECT_EQ("P0", used.mName);
}
