// The player's detail file as the game reads and writes it inside the profile frame: every
// version from 102 on keeps its progress, older, newer and damaged files are kept, and a new
// profile writes the layout other versions expect. The files read here were laid out by
// tests/data/game/profiles/make_profile_files.py from the format, not by our writer.
#include "../../ui/profiles/ProfileTestSupport.h"

#include "TestDataDir.h"
#include "game/app/FrittoProfile.h"

#include <cstring>

namespace Tolo {
namespace test {
namespace {

// Builds the path of a file made for these tests, e.g. "user-v109.dat" becomes TOLO_TEST_DATA_DIR
// + "/game/profiles/user-v109.dat".
std::string DataFile(const std::string& name) { return std::string(TOLO_TEST_DATA_DIR) + "/game/profiles/" + name; }

// A Long of the little-endian stream at offset.
int32_t LongAt(const Bytes& bytes, size_t offset) {
    // The highest-addressed byte is shifted in first, so it ends up most significant: bytes 6d 00
    // 00 00 give 0x6d, that is 109. at() throws when offset + 3 is past the end, which is why
    // callers first assert at least four bytes.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes.at(offset + static_cast<size_t>(i));
    return static_cast<int32_t>(value);
}

class ProfileFileTest : public ProfileTest {
protected:
    // Puts a data file in place as user1.dat (and its backup, when given) and loads it.
    SmartPtr<FrittoProfile> LoadFrom(const std::string& file, const std::string& backup = std::string()) {
        // The data file is copied byte for byte, so whatever the load and save do to user1.dat
        // never touches the test data itself.
        WriteBytes(UserPath("user1.dat"), ReadBytes(DataFile(file)));
        if (!backup.empty())
            WriteBytes(UserPath("user1.dat.bak"), ReadBytes(DataFile(backup)));
        // mId must be set before LoadDetails, because it picks the file: id 1 reads user1.dat, as
        // id 4 writes user4.dat below.
        SmartPtr<FrittoProfile> profile(static_cast<FrittoProfile*>(FrittoProfile::Factory()));
        profile->mId = 1;
        profile->LoadDetails();
        return profile;
    }
};

// Checks a sample of fields against a new profile's values; mItemsServed is compared with a
// default-built profile because its starting contents are not a simple literal.
bool IsReset(const FrittoProfile& p) {
    FrittoProfile fresh;
    return p.mStories[0].mCurLevel == 0 && p.mStories[0].mLevelMoney.empty() && p.mBestChallengeScore[0] == 0 &&
           p.mTotalCustomersServed == 0 && p.mTutorialMask == 0 && p.mStoryItemChoices.empty() &&
           p.mItemsServed == fresh.mItemsServed && p.mRelaxOption == 3 && !p.mModesUnlockedShown;
}

// What the script's player looks like after a file of the version was read: the fields the
// version lacks keep a new profile's values.
void ExpectScriptPlayer(const FrittoProfile& p, int version) {
    SCOPED_TRACE("version " + std::to_string(version));
    const FrittoProfile::StoryInfo& normal = p.mStories[0];
    EXPECT_EQ(2, normal.mStoryId);
    EXPECT_EQ(15, normal.mMaxLevel);
    EXPECT_EQ(12, normal.mCurLevel);
    EXPECT_EQ(3000, normal.mMoney);
    // Files older than 104 are expected to give 3000 here and 800 for the expert story, instead of
    // 3500 and 900.
    EXPECT_EQ(version >= 104 ? 3500 : 3000, normal.mMaxMoney);
    EXPECT_EQ(7, normal.mTipMeterFullLevel);
    EXPECT_EQ(std::vector<int>(60, 50), normal.mLevelMoney);
    EXPECT_EQ((std::vector<float>{3.5f, 4.0f}), normal.mLevelService);
    EXPECT_FALSE(normal.mCompleted);
    EXPECT_TRUE(normal.mShowStory);
    EXPECT_EQ((std::vector<bool>{true, false, true}), normal.mExpert);
    const FrittoProfile::StoryInfo& expert = p.mStories[1];
    EXPECT_EQ(1, expert.mStoryId);
    EXPECT_EQ(120, expert.mCurLevel);
    EXPECT_EQ(version >= 104 ? 900 : 800, expert.mMaxMoney);
    EXPECT_EQ(-1, expert.mTipMeterFullLevel) << "the Short is read sign-extended";
    EXPECT_TRUE(expert.mCompleted);
    EXPECT_TRUE(expert.mExpert.empty());

    // Each mode level holds a base plus its index, so an array read one slot off fails here.
    for (int i = 0; i < FrittoProfile::kNumModeLevels; ++i) {
        EXPECT_EQ(1000 + i, p.mBestChallengeScore[i]);
        EXPECT_EQ(10 + i, p.mRelaxCustomers[i]);
        EXPECT_EQ(500 + i, p.mRelaxMoney[i]);
        EXPECT_EQ(9000 + i, p.mRelaxTime[i]);
        EXPECT_EQ(3 + i, p.mRelaxRounds[i]);
    }
    EXPECT_EQ((std::vector<uint8_t>{4, 7, 250}), p.mStoryItemChoices);
    EXPECT_TRUE(p.mModesUnlockedShown);
    EXPECT_FALSE(p.mExpertUnlockedShown);
    EXPECT_TRUE(p.mNeedRightClickTut);
    EXPECT_FALSE(p.mFBHintDogBag);
    EXPECT_TRUE(p.mFBHintAnnoying);
    EXPECT_TRUE(p.mRelaxCheckOption);
    EXPECT_FALSE(p.mShuffleSongs);
    EXPECT_TRUE(p.mStaticBackground);

    EXPECT_EQ(77, p.mTotalCustomersServed);
    ASSERT_EQ(264u, p.mItemsServed.size());
    EXPECT_EQ(9, p.mItemsServed[5]);
    EXPECT_EQ(3, p.mItemsServed[199]);
    EXPECT_EQ(0, p.mItemsServed[263]);
    // Files before 107 hold 18 customer kinds, so kinds 18 to 20 stay 0. For example, version 106
    // with k = 19 expects 0, and k = 5 expects 6.
    const int kinds = version >= 107 ? 21 : 18;
    ASSERT_EQ(21u, p.mCustomersServed.size());
    for (int k = 0; k < 21; ++k) {
        EXPECT_EQ(k < kinds ? k + 1 : 0, p.mCustomersServed[k]) << "kind " << k;
        for (int stars = 0; stars <= 5; ++stars) {
            ASSERT_EQ(21u, p.mCustomerService[stars].size());
            // From 107 every star count is stored. Before that only the five-star row holds
            // values, so version 103 with k = 2 expects 502 at five stars and 0 at four.
            int expected = 0;
            if (version >= 107)
                expected = stars * 100 + k;
            else if (stars == 5 && k < kinds)
                expected = 500 + k;
            EXPECT_EQ(expected, p.mCustomerService[stars][k]) << stars << " stars, kind " << k;
        }
        ASSERT_EQ(21u, p.mChallengeService5Star.size());
        EXPECT_EQ(version >= 109 ? 900 + k : 0, p.mChallengeService5Star[k]) << "kind " << k;
    }
    EXPECT_EQ(513, p.mTutorialMask);
    EXPECT_EQ(version == 102 ? 0 : 4, p.mNoUseFBCount);
    // Both sides are copied into a std::vector<int>, so the comparison does not depend on the type
    // of container the profile uses.
    EXPECT_EQ(version >= 105 ? (std::vector<int>{3, 11}) : std::vector<int>(),
              std::vector<int>(p.mJukeboxExclusions.begin(), p.mJukeboxExclusions.end()));
    EXPECT_EQ(version >= 106 ? 2 : 3, p.mRelaxOption);
    EXPECT_EQ(version >= 106 ? 5 : 0, p.mRelaxRestaurant);
    EXPECT_EQ(version >= 108 ? 13 : 0, p.mNextResultsTip);
}

TEST_F(ProfileFileTest, EachVersionReadsWhatItHoldsAndTheNextSaveKeepsWhatItCannotRead) {
    const struct {
        const char* mFile;
        int mVersion;
        bool mRead;
        // Where the file read lies after the next save.
        const char* mKeptAs;
    } cases[] = {
        {"user-v101.dat", 101, false, "user1.dat.bad"},  {"user-v102.dat", 102, true, "user1.dat.bak"},
        {"user-v103.dat", 103, true, "user1.dat.bak"},   {"user-v106.dat", 106, true, "user1.dat.bak"},
        {"user-v108.dat", 108, true, "user1.dat.bak"},   {"user-v109.dat", 109, true, "user1.dat.bak"},
        {"user-v110.dat", 110, false, "user1.dat.v110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFile);
        // Each case starts from an empty profile folder, so a file kept aside by an earlier case
        // cannot be read by this one.
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        const Bytes original = ReadBytes(DataFile(c.mFile));
        ASSERT_FALSE(original.empty());
        SmartPtr<FrittoProfile> profile = LoadFrom(c.mFile);
        if (c.mRead)
            ExpectScriptPlayer(*profile, c.mVersion);
        else
            EXPECT_TRUE(IsReset(*profile));
        // A plain load, with nothing repaired, leaves the profile unchanged.
        EXPECT_FALSE(profile->mDirty);

        ASSERT_TRUE(profile->SaveDetails());
        // A byte-for-byte comparison proves the file read was kept unaltered under its new name.
        // Meanwhile user1.dat is rewritten with version 109 in its header, whatever version was
        // read.
        EXPECT_EQ(original, ReadBytes(UserPath(c.mKeptAs)));
        const Bytes written = ReadBytes(UserPath("user1.dat"));
        ASSERT_GE(written.size(), 4u);
        EXPECT_EQ(109, LongAt(written, 0));

        // What was written reads back as what was in memory.
        SmartPtr<FrittoProfile> again(static_cast<FrittoProfile*>(FrittoProfile::Factory()));
        again->mId = 1;
        again->LoadDetails();
        if (c.mRead)
            ExpectScriptPlayer(*again, c.mVersion);
        else
            EXPECT_TRUE(IsReset(*again));
    }
}

TEST_F(ProfileFileTest, ADamagedFileIsReadFromItsBackupOrResetsAndIsNeverWrittenOver) {
    // Three damaged files, each tried without and then with the version 109 file as its backup,
    // gives six loads.
    for (const char* damaged : {"user-truncated.dat", "user-huge-count.dat", "user-bad-marker.dat"}) {
        SCOPED_TRACE(damaged);
        for (bool withBackup : {false, true}) {
            std::filesystem::remove_all(Profile::mProfileDir);
            std::filesystem::create_directories(Profile::mProfileDir);
            SmartPtr<FrittoProfile> profile = LoadFrom(damaged, withBackup ? "user-v109.dat" : "");
            if (withBackup) {
                ExpectScriptPlayer(*profile, 109);
                EXPECT_TRUE(profile->mDirty) << "so that the next save repairs the file";
            } else {
                EXPECT_TRUE(IsReset(*profile));
            }
            ASSERT_TRUE(profile->SaveDetails());
            // In every one of the six runs, the damaged file itself ends up unchanged as
            // user1.dat.bad.
            EXPECT_EQ(ReadBytes(DataFile(damaged)), ReadBytes(UserPath("user1.dat.bad")));
        }
    }
}

TEST_F(ProfileFileTest, ANewProfileWritesTheLayoutOfTheCurrentVersion) {
    FrittoProfile profile;
    profile.mId = 4;
    // Only the first and last of the eight one-bit flags are set, so the byte checked at 238 shows
    // their order: 0x81 is binary 1000 0001.
    profile.mModesUnlockedShown = true;
    profile.mStaticBackground = true;
    ASSERT_TRUE(profile.SaveDetails());
    const Bytes bytes = ReadBytes(UserPath("user4.dat"));
    // With nothing else changed, a new profile always writes a file of this exact size.
    ASSERT_EQ(2036u, bytes.size());
    EXPECT_EQ(109, LongAt(bytes, 0));
    for (size_t offset : {20u, 55u}) // the two tip-meter-full levels, -1 as a Short
        EXPECT_EQ(Hex("ffff"), Bytes(bytes.begin() + offset, bytes.begin() + offset + 2)) << offset;
    EXPECT_EQ(0x81, bytes[238]) << "the eight flags in one byte: the modes note first, the background last";
    EXPECT_EQ(0, LongAt(bytes, 239)) << "the unused bit vector, written empty";
    EXPECT_EQ(264, LongAt(bytes, 247));
    EXPECT_EQ(0x56454354, LongAt(bytes, 251)) << "a vector longer than 50 carries the marker";
    EXPECT_EQ(Hex("00000003 00"), Bytes(bytes.begin() + 2027, bytes.begin() + 2032))
        << "the Relax option big-endian, then the restaurant byte";
    // This last Long fills bytes 2032 to 2035 and ends the 2036-byte file.
    EXPECT_EQ(0, LongAt(bytes, 2032));
}

// Each value set here differs from a new profile's. After a save and a load into a fresh profile,
// every one of them comes back at its default, which shows none of them is written to the file.
TEST_F(ProfileFileTest, FieldsThatAreNotSavedSurviveNoRoundTrip) {
    FrittoProfile profile;
    profile.mId = 2;
    profile.mCurStory = 1;
    profile.mPlayLevel = 9;
    profile.AwardTrophy(3);
    profile.mModeItemChoices = {1, 2};
    profile.mModeState.mRound = 5;
    ASSERT_TRUE(profile.SaveDetails());
    FrittoProfile again;
    again.mId = 2;
    again.LoadDetails();
    EXPECT_EQ(0, again.mCurStory);
    EXPECT_EQ(-1, again.mPlayLevel);
    EXPECT_FALSE(again.HasTrophy(3));
    EXPECT_TRUE(again.mModeItemChoices.empty());
    EXPECT_EQ(0, again.mModeState.mRound);
}

} // namespace
} // namespace test
} // namespace Tolo
