// Music selection: the configured order, the first song of the process, the playlist played
// through without repeats, the player's mix, pausing, and what the update does at a song's end.
#include "app/audio/MusicInterface.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace Tolo {
namespace {

// The music player as the game sees it: songs load when listed, plays are written down.
class RecordingMusic : public MusicInterface {
public:
    // A song loads only if the test listed its id; the file name is ignored.
    bool LoadMusic(int id, const std::string&) override { return mAvailable.count(id) != 0; }
    void PlayMusic(int id, int offset, bool noLoop) override {
        mPlays.push_back(id);
        mLastOffset = offset;
        mLastNoLoop = noLoop;
        // Recording the playing id makes IsPlaying true for it until another play or a stop.
        mPlaying = id;
    }
    void StopAllMusic() override {
        ++mStops;
        mPlaying = -1;
    }
    void PauseAllMusic() override { ++mPauses; }
    void ResumeAllMusic() override { ++mResumes; }
    bool IsPlaying(int id) override { return id == mPlaying; }
    // Reports an end once and then forgets it, as a one-shot signal.
    bool SongFinished() override {
        const bool finished = mFinished;
        mFinished = false;
        return finished;
    }
    bool HasSong(int id) override { return mAvailable.count(id) != 0; }
    void SetSongVolume(int id, double volume) override {
        mVolumeSong = id;
        mVolume = volume;
    }

    std::set<int> mAvailable;
    std::vector<int> mPlays;
    int mPlaying = -1;
    int mLastOffset = -1;
    bool mLastNoLoop = false;
    int mStops = 0;
    int mPauses = 0;
    int mResumes = 0;
    // Set by NextSong to stand for a song reaching its end.
    bool mFinished = false;
    int mVolumeSong = -1;
    double mVolume = 0.0;
};

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before MyApp is built, so the app gets the scripted platform.
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        mMusic = new RecordingMusic();
        mApp->mMusicInterface = mMusic;
        // Assigning a fresh recorder keeps the object the app points to and wipes only what was
        // recorded by that first play.
        if (ForgetFirstPlaylist()) {
            // The first playlist of the process has rules of its own; the other tests come after it.
            mApp->PlayMainMusic();
            *mMusic = RecordingMusic();
        }
    }
    virtual bool ForgetFirstPlaylist() const { return true; }
    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    // Fills the song list and the playlist alike and makes every song loadable.
    void SetSongs(const std::vector<int>& songs) {
        mApp->mSongs = songs;
        mApp->mPlaylist = songs;
        mMusic->mAvailable.insert(songs.begin(), songs.end());
    }
    FrittoProfile* AddPlayer() {
        auto* profile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = profile;
        return profile;
    }
    // The song that plays after the current one has ended.
    int NextSong() {
        mMusic->mFinished = true;
        mMusic->mPlaying = -1;
        mApp->UpdateFrames();
        return mApp->mCurSong;
    }

    std::unique_ptr<MyApp> mApp;
    RecordingMusic* mMusic = nullptr;
};

// Song number n in the text stands for song 9 + n: "3,1" gives 12 then 10, and the huge first
// number gives 1000009, as 1000000 would.
TEST_F(MusicTest, SongOrderNumbersFileSongs) {
    const struct {
        const char* mText;
        std::vector<int> mOrder;
    } cases[] = {
        {"3,1", {12, 10}},
        // Reading stops where no comma follows a number.
        {" 2 , 5 7,1", {11, 14}},
        // Song numbers start at 1.
        {"0,4", {13}},
        {"", {}},
        {"two", {}},
        {"1,,2", {10}},
        {"-3,2", {11}},
        {"99999999999999999999,1", {1000009, 10}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mText);
        mApp->SetString("SongOrder", StringToWString(test.mText));
        // Each read replaces mSongOrder, so no case sees the previous case's order.
        mApp->ReadSongOrder();
        EXPECT_EQ(test.mOrder, mApp->mSongOrder);
    }
}

TEST_F(MusicTest, ConfiguredOrderKeepsThePlaylistsSongsAndGoesOnBehindThePlayingOne) {
    SetSongs({10, 11, 12, 13});
    mApp->mSongOrder = {13, 20, 11, 10};
    mApp->mCurSong = 11;
    // Order {13, 20, 11, 10}: 20 was never made available and 12 is missing from it, leaving {13,
    // 11, 10}; 11 plays at index 1, so the place moves to index 2.
    mApp->ShuffleMusic();
    // 20 did not load; 12 is not in the order and drops out.
    EXPECT_EQ((std::vector<int>{13, 11, 10}), mApp->mPlaylist);
    EXPECT_EQ(2, mApp->mPlaylistPos);

    // Shuffling by the player's wish wins over the configured order.
    mApp->mPlaylist = {10, 11, 12, 13};
    // Only the kept songs are checked, since the order they come in depends on the shuffle.
    mApp->SetShuffleSongs(true);
    std::vector<int> sorted = mApp->mPlaylist;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<int>{10, 11, 12, 13}), sorted);
}

TEST_F(MusicTest, AnOrderWithNoPlaylistSongLeftShufflesInstead) {
    SetSongs({10, 11, 12, 13, 14});
    mApp->mSongOrder = {19, 20};
    bool changed = false;
    // Fixed seeds keep the run repeatable; one shuffle out of twenty that changes the order is
    // enough.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        mApp->mPlaylist = {10, 11, 12, 13, 14};
        mApp->ShuffleMusic();
        std::vector<int> sorted = mApp->mPlaylist;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ((std::vector<int>{10, 11, 12, 13, 14}), sorted);
        changed = changed || mApp->mPlaylist != std::vector<int>{10, 11, 12, 13, 14};
    }
    EXPECT_TRUE(changed);
}

// The first playlist of the process is special, so each of these runs in a fresh process.
class MusicFirstSongTest : public MusicTest {
protected:
    bool ForgetFirstPlaylist() const override { return false; }
    void SetUp() override {
        // The threadsafe style starts a fresh run of the test program for each EXPECT_EXIT, so the
        // child's play is the first of its process.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        MusicTest::SetUp();
    }
    // Exits with the first song the process played.
    [[noreturn]] void PlayFirstAndExit(const std::vector<int>& songs, const std::vector<int>& order, int firstSong) {
        SetSongs(songs);
        mApp->mSongOrder = order;
        // A negative value leaves FirstSong unset.
        if (firstSong >= 0)
            mApp->SetInteger("FirstSong", firstSong);
        mApp->PlayMainMusic();
        // The song id becomes the exit code, and _Exit skips destructors so nothing after the play
        // can change it.
        std::_Exit(mApp->mCurSong);
    }
};

const std::vector<int> kThreeSongs = {10, 11, 12};
const std::vector<int> kFourSongs = {10, 11, 12, 13};
const std::vector<int> kNoOrder;
const std::vector<int> kCreditsSongFirst = {10, 11};

TEST_F(MusicFirstSongTest, TheCreditsSongDoesNotOpen) {
    // With no order and no FirstSong, three songs open with 11, not 10.
    EXPECT_EXIT(PlayFirstAndExit(kThreeSongs, kNoOrder, -1), ::testing::ExitedWithCode(11), "");
}

TEST_F(MusicFirstSongTest, FirstSongComesFirst) {
    // FirstSong 3 counts from 1 like SongOrder, so it picks 12, the third song.
    EXPECT_EXIT(PlayFirstAndExit(kFourSongs, kNoOrder, 3), ::testing::ExitedWithCode(12), "");
}

TEST_F(MusicFirstSongTest, AConfiguredOrderIgnoresFirstSongAndMayOpenWithTheCreditsSong) {
    // The order's first song, 10, opens even with FirstSong set.
    EXPECT_EXIT(PlayFirstAndExit(kThreeSongs, kCreditsSongFirst, 3), ::testing::ExitedWithCode(10), "");
}

TEST_F(MusicTest, APlaylistPlaysEachSongOnceAndNeverTheSameTwiceInARow) {
    for (const std::vector<int>& songs : {std::vector<int>{10, 11}, std::vector<int>{10, 11, 12, 13, 14, 15}}) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << songs.size() << " songs, seed " << seed);
            std::srand(seed);
            SetSongs(songs);
            // A place at the end makes the first play start a new round, with no song before it.
            mApp->mPlaylistPos = static_cast<int>(songs.size());
            mApp->mCurSong = -1;
            std::vector<int> heard;
            for (size_t i = 0; i < songs.size() * 4; ++i) {
                mApp->PlayMainMusic();
                heard.push_back(mApp->mCurSong);
            }
            // This also spans round boundaries, so a new round never opens with the song that
            // closed the last one.
            for (size_t i = 1; i < heard.size(); ++i)
                EXPECT_NE(heard[i - 1], heard[i]) << "play " << i;
            for (size_t round = 0; round < 4; ++round) {
                std::vector<int> played(heard.begin() + round * songs.size(),
                                        heard.begin() + (round + 1) * songs.size());
                std::sort(played.begin(), played.end());
                EXPECT_EQ(songs, played) << "round " << round;
            }
        }
    }
}

TEST_F(MusicTest, PlayingASongPlaysItOnceAtFullVolume) {
    SetSongs({10, 11, 12});
    mApp->mPlaylistPos = 1;
    // 11 is the playlist's entry at the current place 1, so playing it advances the place to 2.
    mApp->PlayMusic(11, true);
    EXPECT_EQ(11, mApp->mCurSong);
    EXPECT_EQ(11, mMusic->mVolumeSong);
    EXPECT_EQ(1.0, mMusic->mVolume);
    EXPECT_TRUE(mMusic->mLastNoLoop);
    EXPECT_EQ(0, mMusic->mLastOffset);
    EXPECT_EQ(2, mApp->mPlaylistPos);
    // Another song than the playlist's next, or no advance: the place stays.
    mApp->PlayMusic(10, true);
    mApp->PlayMusic(12, false);
    EXPECT_EQ(2, mApp->mPlaylistPos);
}

TEST_F(MusicTest, ShortPlaylists) {
    mApp->mCurSong = 12;
    // With no songs the playing song is dropped and nothing plays.
    mApp->PlayMainMusic();
    EXPECT_EQ(-1, mApp->mCurSong);
    EXPECT_EQ(-1, mMusic->mPlaying);

    SetSongs({13});
    mApp->PlayMainMusic();
    // With one song the no-repeat rule gives way and it plays twice in a row.
    mApp->PlayMainMusic();
    EXPECT_EQ((std::vector<int>{13, 13}), mMusic->mPlays);
}

TEST_F(MusicTest, SongsFollowEachOtherButTheLoadingSongLoops) {
    SetSongs({10, 11, 12});
    mApp->mPlaylistPos = 0;
    mApp->mCurSong = 10;
    mApp->mPlaylist = {10, 11, 12};
    mApp->mPlaylistPos = 1;
    EXPECT_EQ(11, NextSong());
    EXPECT_EQ(12, NextSong());

    // The loading song is song 0 and loops.
    mApp->PlayLoadingMusic();
    EXPECT_EQ(0, mApp->mCurSong);
    EXPECT_FALSE(mMusic->mLastNoLoop);
    const size_t plays = mMusic->mPlays.size();
    // Its end starts nothing new, and the update does not count it as main music.
    EXPECT_EQ(0, NextSong());
    EXPECT_EQ(plays, mMusic->mPlays.size());
    EXPECT_FALSE(mApp->IsPlayingMainMusic());

    // A song that still plays has not ended, whatever the player says.
    mApp->mCurSong = 11;
    mMusic->mPlaying = 11;
    mMusic->mFinished = true;
    mApp->UpdateFrames();
    EXPECT_EQ(11, mApp->mCurSong);
}

TEST_F(MusicTest, ThePlayersMixLeavesOutExcludedSongs) {
    SetSongs({10, 11, 12, 13});
    // Without a player nothing changes.
    mApp->mPlaylist = {12};
    mApp->SyncMixWithProfile();
    EXPECT_EQ((std::vector<int>{12}), mApp->mPlaylist);

    FrittoProfile* profile = AddPlayer();
    profile->SetJukeboxExclude(11, true);
    profile->SetJukeboxExclude(13, true);
    profile->mShuffleSongs = true;
    mApp->mCurSong = 10;
    // Excluded 11 and 13 leave {10, 12}; 10 is playing and still in the mix, so nothing new
    // starts.
    mApp->SyncMixWithProfile();
    EXPECT_TRUE(mApp->mShuffleSongs);
    std::vector<int> sorted = mApp->mPlaylist;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<int>{10, 12}), sorted);
    EXPECT_TRUE(mMusic->mPlays.empty()) << "the song that plays stays in the mix";

    // Excluding the song that plays moves on to one of the mix at once.
    profile->SetJukeboxExclude(13, false);
    profile->SetJukeboxExclude(10, true);
    // Now 10 is excluded and plays, so one new play starts, from the mix of 12 and 13.
    mApp->SyncMixWithProfile();
    ASSERT_EQ(1u, mMusic->mPlays.size());
    EXPECT_TRUE(mApp->mCurSong == 12 || mApp->mCurSong == 13) << mApp->mCurSong;
}

TEST_F(MusicTest, PausingTwiceAndResumingOnceResumes) {
    // A second pause while paused reaches the player no more, and one resume undoes both.
    mApp->PauseMusic();
    mApp->PauseMusic();
    EXPECT_TRUE(mApp->mMusicPaused);
    EXPECT_EQ(1, mMusic->mPauses);
    mApp->ResumeMusic();
    EXPECT_FALSE(mApp->mMusicPaused);
    EXPECT_EQ(1, mMusic->mResumes);
    // Resuming when not paused does nothing.
    mApp->ResumeMusic();
    EXPECT_EQ(1, mMusic->mResumes);
}

TEST_F(MusicTest, FlourishesAreRecordedOnlyForLoadedSongs) {
    mMusic->mAvailable = {1, 3};
    const struct {
        int mStage;
        int mFlourish;
    } cases[] = {{1, 1}, {4, 3}, {2, 1}, {3, -1}, {0, -1}, {-1, -1}};
    for (const auto& test : cases) {
        mApp->SetCurMusicFlourish(test.mStage);
        EXPECT_EQ(test.mFlourish, mApp->mCurFlourish) << "stage " << test.mStage;
    }
    // The last case left no flourish, so starting one plays nothing.
    mApp->StartMusicFlourish();
    EXPECT_TRUE(mMusic->mPlays.empty());
}

} // namespace
} // namespace Tolo
