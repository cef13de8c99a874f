/*
 * Tests the demo stream, which records window events, synced values and settings-store results
 * into mDemoStream as bit-packed commands and replays them through ProcessDemo and the sync calls.
 * Most tests record with mRecordingDemoBuffer set, either through DemoRecordWindowMessage or
 * through Dispatch. They then copy mDemoStream and hand the copy to StartPlayback. What reaches
 * the widget tree's mCalls, or the values handed back, shows whether the replay matched. Expected
 * streams are built with PackBits from headers and (value, bit width) pairs, so each case spells
 * out the exact layout. mUpdateCount is set by hand to place commands at chosen updates, and
 * playback delivers each one when the count reaches it.
 */
#include "DemoTestSupport.h"

#include "app/DemoStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

using DemoStreamTest = DemoFixture;

// Both the bytes and the bit count must match, because the last byte may be only partly used. what
// labels a failure with the case name in the table-driven tests.
void ExpectStream(const Buffer& stream, const PackedBits& expected, const std::string& what = std::string()) {
    EXPECT_EQ(stream.mData, expected.mBytes) << what;
    EXPECT_EQ(stream.GetDataLenBits(), expected.mBitCount) << what;
}

TEST_F(DemoStreamTest, LongGapsAreFilledWithFifteenUpdateFillers) {
    mApp->mRecordingDemoBuffer = true;
    // A gap of 37 on the first command implies mDemoCmdUpdate starts at 0.
    mApp->mUpdateCount = 37;
    mApp->DemoRecordWindowMessage(WINEVENT_KEYDOWN, 65, 0, 0);
    // The header's gap field holds at most 15 updates, and a filler header with command 31 covers
    // 15 more. So 37 = 15 + 15 + 7 gives two fillers, then the key-down header (command 3) with
    // gap 7 and the 8-bit key code.
    ExpectStream(mApp->mDemoStream, PackBits({LongHeader(15, 31), LongHeader(15, 31), LongHeader(7, 3), {{65, 8}}}));
    // Recording moves mDemoCmdUpdate to the update just written, so the next gap is measured from
    // 37.
    EXPECT_EQ(mApp->mDemoCmdUpdate, 37);

    // A gap of exactly 15 still fits one header; 16 needs a filler.
    mApp->mDemoStream.Clear();
    // Clearing the stream does not reset mDemoCmdUpdate, so this gap of 15 still counts from 37.
    mApp->mUpdateCount = 37 + 15;
    mApp->DemoRecordWindowMessage(WINEVENT_KEYUP, 65, 0, 0);
    mApp->mUpdateCount = 37 + 15 + 16;
    mApp->DemoRecordWindowMessage(WINEVENT_KEYUP, 66, 0, 0);
    // The second key comes 16 updates after the first: one filler of 15, then a key-up header
    // (command 4) with gap 1.
    ExpectStream(mApp->mDemoStream,
                 PackBits({LongHeader(15, 4), {{65, 8}}, LongHeader(15, 31), LongHeader(1, 4), {{66, 8}}}));
}

// A move whose deltas both fit in -31..31 is a short header with two signed 6-bit deltas. A delta
// of 32 in either axis switches to a long header with two 12-bit absolute coordinates. A button
// event writes a 1-bit down flag, which a double click also sets, and a 3-bit signed button code
// (1 left, 2 left double, -1 right, -2 right double, 3 middle). If the pointer was elsewhere, a
// move comes first.
TEST_F(DemoStreamTest, MouseEventsAreRecordedRelativeAbsoluteOrNotAtAll) {
    const struct {
        const char* name;
        WinEventType type;
        int x, y;
        PackedBits expected;
    } cases[] = {
        {"move by +31,-31 is relative", WINEVENT_MOUSEMOVE, 131, 69,
         PackBits({ShortHeader(0, 0), {{31, 6}, {-31, 6}}})},
        {"move by +32,0 is absolute", WINEVENT_MOUSEMOVE, 132, 100,
         PackBits({LongHeader(0, 0), {{132, 12}, {100, 12}}})},
        {"move by 0,-32 is absolute", WINEVENT_MOUSEMOVE, 100, 68, PackBits({LongHeader(0, 0), {{100, 12}, {68, 12}}})},
        {"move to the same place writes nothing", WINEVENT_MOUSEMOVE, 100, 100, PackBits({})},
        {"left double click in place: the button only", WINEVENT_LBUTTONDBLCLK, 100, 100,
         PackBits({ShortHeader(0, 1), {{1, 1}, {2, 3}}})},
        {"right down after a small move", WINEVENT_RBUTTONDOWN, 101, 102,
         PackBits({ShortHeader(0, 0), {{1, 6}, {2, 6}}, ShortHeader(0, 1), {{1, 1}, {-1, 3}}})},
        {"right double click", WINEVENT_RBUTTONDBLCLK, 100, 100, PackBits({ShortHeader(0, 1), {{1, 1}, {-2, 3}}})},
        {"middle up", WINEVENT_MBUTTONUP, 100, 100, PackBits({ShortHeader(0, 1), {{0, 1}, {3, 3}}})},
        {"left up far away", WINEVENT_LBUTTONUP, 500, 400,
         PackBits({LongHeader(0, 0), {{500, 12}, {400, 12}}, ShortHeader(0, 1), {{0, 1}, {1, 3}}})},
    };
    for (const auto& c : cases) {
        mApp->mDemoStream.Clear();
        mApp->mRecordingDemoBuffer = true;
        // Every case starts from the recorded pointer at (100, 100), so each table position is 100
        // plus the delta being tested.
        mApp->mDemoMouseX = 100;
        mApp->mDemoMouseY = 100;
        mApp->DemoRecordWindowMessage(c.type, 0, c.x, c.y);
        ExpectStream(mApp->mDemoStream, c.expected, c.name);
        // Every mouse event, whether or not it wrote a move, leaves the recorded pointer at its
        // own position.
        EXPECT_EQ(mApp->mDemoMouseX, c.x) << c.name;
        EXPECT_EQ(mApp->mDemoMouseY, c.y) << c.name;
    }
}

// SYSKEYDOWN shares command 3 with KEYDOWN. The wheel delta is stored in notches of 120, so -240
// becomes -2. Any nonzero focus param records a 1 bit. APPACTIVE is inverted, so 0 (hidden)
// records 1.
TEST_F(DemoStreamTest, OtherWindowEventsAndTheirPayloads) {
    const struct {
        const char* name;
        WinEventType type;
        int param;
        PackedBits expected;
    } cases[] = {
        {"key down", WINEVENT_KEYDOWN, 0x41, PackBits({LongHeader(0, 3), {{0x41, 8}}})},
        {"key down with Alt", WINEVENT_SYSKEYDOWN, 0x0D, PackBits({LongHeader(0, 3), {{0x0D, 8}}})},
        {"key up", WINEVENT_KEYUP, 0x41, PackBits({LongHeader(0, 4), {{0x41, 8}}})},
        {"character has a leading 0 bit", WINEVENT_CHAR, 'a', PackBits({LongHeader(0, 5), {{0, 1}, {'a', 8}}})},
        {"close", WINEVENT_CLOSE, 0, PackBits({LongHeader(0, 6)})},
        {"wheel in notches", WINEVENT_MOUSEWHEEL, -240, PackBits({LongHeader(0, 21), {{-2, 8}}})},
        {"focus gained", WINEVENT_INPUTFOCUS, 5, PackBits({LongHeader(0, 1), {{1, 1}}})},
        {"focus lost", WINEVENT_INPUTFOCUS, 0, PackBits({LongHeader(0, 1), {{0, 1}}})},
        {"window hidden is a Boolean 1", WINEVENT_APPACTIVE, 0, PackBits({LongHeader(0, 2), {{1, 8}}})},
        {"window shown", WINEVENT_APPACTIVE, 1, PackBits({LongHeader(0, 2), {{0, 8}}})},
        {"timer is not recorded", WINEVENT_TIMER, 0, PackBits({})},
        {"window move is not recorded", WINEVENT_WINDOWMOVED, 0, PackBits({})},
    };
    for (const auto& c : cases) {
        mApp->mDemoStream.Clear();
        mApp->mRecordingDemoBuffer = true;
        // Only param carries a payload for these events; x and y stay 0.
        mApp->DemoRecordWindowMessage(c.type, c.param, 0, 0);
        ExpectStream(mApp->mDemoStream, c.expected, c.name);
    }
}

TEST_F(DemoStreamTest, DispatchedEventsAreRecordedAndPlaybackFeedsThemToTheWidgetsAtTheirUpdates) {
    mApp->mRecordingDemoBuffer = true;
    const struct {
        int update;
        WinEventType type;
        int param, x, y;
    } script[] = {
        {0, WINEVENT_MOUSEMOVE, 0, 10, 20},  {0, WINEVENT_LBUTTONDOWN, 0, 10, 20},
        {3, WINEVENT_LBUTTONUP, 0, 300, 20}, {3, WINEVENT_KEYDOWN, 0x25, 0, 0},
        {40, WINEVENT_CHAR, 0xE9, 0, 0},     {40, WINEVENT_MOUSEWHEEL, 360, 0, 0},
        {41, WINEVENT_KEYUP, 0x25, 0, 0},    {41, WINEVENT_RBUTTONDBLCLK, 0, 290, 25},
    };
    // Dispatch records each event and also delivers it live, so the widget calls it makes are
    // cleared before playback starts.
    for (const auto& e : script) {
        mApp->mUpdateCount = e.update;
        Dispatch(e.type, e.param, e.x, e.y);
    }
    const Buffer recorded = mApp->mDemoStream;

    mTree.mCalls.clear();
    StartPlayback(recorded);
    std::vector<std::string> replayed;
    // Updates run past the last recorded one (41) to show nothing extra comes out and the whole
    // stream gets read.
    for (int update = 0; update <= 45; ++update) {
        mApp->mUpdateCount = update;
        mApp->ProcessDemo();
        for (const std::string& call : mTree.mCalls)
            replayed.push_back(StrFormat("%d ", update) + call);
        mTree.mCalls.clear();
    }
    // Positions go to the widgets as the window gave them (the live dispatch remaps them).
    const std::vector<std::string> expected = {
        "0 MouseMove 10 20",   "0 MouseDown 10 20 1",    "3 MouseMove 300 20", "3 MouseUp 300 20 1",
        "3 KeyDown 37",        "40 KeyChar -23",         "40 MouseWheel 3",    "41 KeyUp 37",
        "41 MouseMove 290 25", "41 MouseDown 290 25 -2",
    };
    // A button at a new position replays as a MouseMove first. The character 0xE9 reaches the
    // widgets as -23 because it is handed on as a signed 8-bit value, and the wheel's 360 arrives
    // as 3 notches.
    EXPECT_EQ(replayed, expected);
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());
}

TEST_F(DemoStreamTest, PlaybackIgnoresLiveInputExceptCloseAndSteeringKeys) {
    // An empty stream puts the app in playback with nothing to replay.
    StartPlayback(Buffer());
    // mDemoTotalUpdates gives the steering keys a length to work from. The test expects the
    // character '7' to set mDemoRunTo 3000 updates short of it.
    mApp->mDemoTotalUpdates = 60000;
    Dispatch(WINEVENT_MOUSEMOVE, 0, 10, 10);
    Dispatch(WINEVENT_KEYDOWN, 0x41);
    Dispatch(WINEVENT_CHAR, '7');
    Dispatch(WINEVENT_INPUTFOCUS, 0);
    // None of the live mouse, key, character or focus input reaches the widgets during playback.
    EXPECT_TRUE(mTree.mCalls.empty());
    EXPECT_EQ(mApp->mDemoRunTo, 60000 - 3000) << "the character still steers the playback";
    EXPECT_FALSE(mApp->mUserClosed);
    // Close is the one event still honoured live: it marks the user close and shuts the app down.
    Dispatch(WINEVENT_CLOSE, 0);
    EXPECT_TRUE(mApp->mUserClosed);
    EXPECT_TRUE(mApp->mShutdown);
}

TEST_F(DemoStreamTest, PlaybackOfFocusMinimiseMouseInAndLoadingCommands) {
    mApp->mRecordingDemoBuffer = true;
    mApp->mActive = true;
    // The recording loses focus at update 0, hides the window at update 1, and at update 2 the
    // pointer leaves, loading completes and the refresh rate is synced.
    Dispatch(WINEVENT_INPUTFOCUS, 0);
    mApp->mUpdateCount = 1;
    Dispatch(WINEVENT_APPACTIVE, 0);
    mApp->mUpdateCount = 2;
    mApp->mDemoMouseX = 7;
    mApp->mDemoMouseY = 8;
    mApp->DemoRecordMouseIn(false);
    mApp->DemoRecordLoadingComplete();
    mApp->mDisplayRefreshRate = 0x13C; // only the low byte is kept
    mApp->mIsWindowed = false;
    mApp->DemoSyncRefreshRate();
    const Buffer recorded = mApp->mDemoStream;

    // The live state is set opposite to the recording, so each replayed command shows up as a
    // change.
    mApp->mActive = true;
    mApp->mMinimized = false;
    mApp->mHasFocus = true;
    mApp->mMouseIn = true;
    mApp->mIsWindowed = true;
    mApp->mDisplayRefreshRate = 100;
    // The pointer is over the widget, which hears of it leaving.
    mApp->mWidgetManager->MouseMove(7, 8);
    mTree.mCalls.clear();
    StartPlayback(recorded);
    // Update 0 replays the focus loss: the app goes inactive and its lost-focus handler runs once.
    mApp->ProcessDemo();
    EXPECT_FALSE(mApp->mActive);
    EXPECT_EQ(mApp->mLostFocusCalls, 1);
    mApp->mUpdateCount = 1;
    mApp->ProcessDemo();
    EXPECT_TRUE(mApp->mMinimized);
    mApp->mUpdateCount = 2;
    mApp->mDemoMouseX = 7;
    mApp->mDemoMouseY = 8;
    // Update 2 replays the pointer leaving and the recorded loading completion. The commands
    // recorded after that completion are held back.
    mApp->ProcessDemo();
    EXPECT_FALSE(mApp->mMouseIn);
    EXPECT_EQ(mTree.CallsStartingWith("MouseExit"), std::vector<std::string>{"MouseExit"});
    EXPECT_TRUE(mApp->mDemoLoadDone);
    // What the recording did after its loading completed waits for the live loading.
    EXPECT_TRUE(mApp->mIsWindowed);
    EXPECT_FALSE(mApp->DoUpdateFrames()) << "no update while the live loading is behind";
    // When the live loading thread finishes, ProcessDemo runs the held commands. The app loads
    // exactly once, and the recorded full-screen mode and the low byte of the refresh rate (0x3C)
    // take effect.
    mApp->mLoadingThreadCompleted = true;
    mApp->ProcessDemo();
    EXPECT_TRUE(mApp->mLoaded);
    EXPECT_EQ(mApp->mLoadingCompletions, 1);
    EXPECT_FALSE(mApp->mIsWindowed);
    EXPECT_EQ(mApp->mDisplayRefreshRate, 0x3C);
    EXPECT_TRUE(mApp->DoUpdateFrames());
}

TEST_F(DemoStreamTest, CommandsOfTheLoadingUpdateAllRunBeforeItWheneverTheLiveLoadingEnds) {
    // One recorded step: a key-down at the given update, or the loading completion when key is 0.
    struct Recorded {
        int update;
        int key; // 0: the end of loading
    };
    const struct {
        const char* name;
        std::vector<Recorded> stream;
        std::vector<std::string> played; // up to update 8; "U" is an update
    } streams[] = {
        {"more of the same update after the loading",
         {{5, 0x41}, {5, 0}, {5, 0x42}, {6, 0x43}},
         {"U", "U", "U", "U", "U", "KeyDown 65", "KeyDown 66", "U", "KeyDown 67", "U", "U"}},
        {"the loading last in the stream", {{5, 0x41}, {5, 0}}, {"U", "U", "U", "U", "U", "KeyDown 65", "U", "U", "U"}},
        {"the next command updates later", {{5, 0}, {7, 0x43}}, {"U", "U", "U", "U", "U", "U", "U", "KeyDown 67", "U"}},
    };
    // The three moments at which the live loading finishes relative to update 5: before
    // ProcessDemo runs, after it but before the first DoUpdateFrames, or after two DoUpdateFrames
    // calls were refused.
    enum LiveEnd { kBeforeProcessDemo, kBeforeTheHold, kAfterAHeldUpdate };
    const LiveEnd ends[] = {kBeforeProcessDemo, kBeforeTheHold, kAfterAHeldUpdate};
    // Each update pushes "U" into the same list as the widget calls, so the test checks the order
    // of updates against replayed key presses.
    mTree.mOnUpdate = [this] { mTree.mCalls.push_back("U"); };

    for (const auto& s : streams) {
        // Each stream is recorded from update 0, with an empty stream and mDemoCmdUpdate back at
        // 0.
        mApp->mRecordingDemoBuffer = true;
        mApp->mPlayingDemoBuffer = false;
        mApp->mDemoStream.Clear();
        mApp->mDemoCmdUpdate = 0;
        for (const Recorded& r : s.stream) {
            mApp->mUpdateCount = r.update;
            if (r.key != 0)
                Dispatch(WINEVENT_KEYDOWN, r.key);
            else
                mApp->DemoRecordLoadingComplete();
        }
        const Buffer recorded = mApp->mDemoStream;

        for (LiveEnd end : ends) {
            const std::string what = StrFormat("%s, live end %d", s.name, static_cast<int>(end));
            StartPlayback(recorded);
            // Live loading starts unfinished in every run.
            mApp->mLoaded = false;
            mApp->mDemoLoadDone = false;
            mApp->mLoadingThreadCompleted = false;
            mApp->mLoadingCompletions = 0;
            mTree.mCalls.clear();
            // Only DoUpdateFrames can advance mUpdateCount in this loop. Updates 0 to 4 all run,
            // since no command falls due before 5.
            while (mApp->mUpdateCount < 5) {
                mApp->ProcessDemo();
                ASSERT_TRUE(mApp->DoUpdateFrames()) << what;
            }
            if (end == kBeforeProcessDemo)
                mApp->mLoadingThreadCompleted = true;
            mApp->ProcessDemo();
            if (end == kAfterAHeldUpdate) {
                // While the live loading is behind, the update that holds the loading command is
                // refused, and refused again on a second try.
                EXPECT_FALSE(mApp->DoUpdateFrames()) << what;
                EXPECT_FALSE(mApp->DoUpdateFrames()) << what;
            }
            mApp->mLoadingThreadCompleted = true;
            // Once the live loading is done, the held update goes ahead, and the loading
            // completion runs exactly once whichever moment was used.
            EXPECT_TRUE(mApp->DoUpdateFrames()) << what;
            EXPECT_TRUE(mApp->mLoaded) << what;
            EXPECT_EQ(mApp->mLoadingCompletions, 1) << what;
            while (mApp->mUpdateCount < 8) {
                mApp->ProcessDemo();
                ASSERT_TRUE(mApp->DoUpdateFrames()) << what;
            }
            // All three moments give the same order. Every command of update 5, including those
            // recorded after the loading end, runs before update 5's own "U".
            EXPECT_EQ(mTree.mCalls, s.played) << what;
        }
    }
}

TEST_F(DemoStreamTest, SyncReadsTakeRecordedValuesInRecordingOrder) {
    mApp->mRecordingDemoBuffer = true;
    int number = 42;
    bool flag = true;
    std::string text = "clipboard text";
    mApp->mUpdateCount = 5;
    // The two assert calls also take their place in the stream. Playback walks the same five calls
    // in the same order and ends exactly at the stream's end.
    mApp->DemoSyncInt(&number);
    mApp->DemoAssertIntEqual(9);
    mApp->DemoSyncBool(&flag);
    mApp->DemoAssertStringEqual("order");
    mApp->DemoSyncString(&text);
    // GetClipboard's result is recorded too, so playback returns it even when the live clipboard
    // holds other text.
    mPlatform->mClipboard = "recorded clip";
    EXPECT_EQ(mApp->GetClipboard(), "recorded clip");
    const Buffer recorded = mApp->mDemoStream;

    StartPlayback(recorded);
    mPlatform->mClipboard = "live clip";
    int replayedNumber = -1;
    bool replayedFlag = false;
    std::string replayedText = "live";
    mApp->mUpdateCount = 5;
    mApp->DemoSyncInt(&replayedNumber);
    // Playback passes other values to the asserts than were recorded. The test checks only that
    // the reads stay aligned.
    mApp->DemoAssertIntEqual(123);
    mApp->DemoSyncBool(&replayedFlag);
    mApp->DemoAssertStringEqual("anything");
    mApp->DemoSyncString(&replayedText);
    EXPECT_EQ(replayedNumber, 42);
    EXPECT_TRUE(replayedFlag);
    EXPECT_EQ(replayedText, "clipboard text");
    EXPECT_EQ(mApp->GetClipboard(), "recorded clip");
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());

    // Once the user closed the window, playback leaves values alone and reads nothing.
    StartPlayback(recorded);
    mApp->mUserClosed = true;
    int untouched = 7;
    mApp->DemoSyncInt(&untouched);
    EXPECT_EQ(untouched, 7);
    // A read position of 0 shows that no bits were consumed.
    EXPECT_EQ(mApp->mDemoStream.mReadBitPos, 0);
}

TEST_F(DemoStreamTest, ARecordedResultMetByThePlaybackLoopIsSkippedWhole) {
    // A file read recorded at update 0 that playback never asks for again, then a key.
    mApp->mRecordingDemoBuffer = true;
    Buffer data;
    data.WriteString("payload that must not be taken for commands");
    // The buffer is recorded at update 0. Playback never calls DemoSyncBuffer, so ProcessDemo
    // meets this record among the commands.
    mApp->DemoSyncBuffer(&data);
    Dispatch(WINEVENT_KEYDOWN, 0x20);
    const Buffer recorded = mApp->mDemoStream;

    mTree.mCalls.clear();
    StartPlayback(recorded);
    mApp->ProcessDemo();
    // The recorded buffer is skipped by its stored length, so its bytes are not read as commands
    // and the key still arrives.
    EXPECT_EQ(mTree.mCalls, std::vector<std::string>{"KeyDown 32"});
}

TEST_F(DemoStreamTest, TheLastCommandRunsAndTheFilesPaddingIsNoCommand) {
    // Three keys at update 0 and the pointer entering at update 5: 3 x 18 + 10 bits fill
    // 8 bytes exactly, so the last header is read ahead at update 0 and only its empty
    // payload is left when it falls due.
    mApp->mRecordingDemoBuffer = true;
    for (int key : {0x41, 0x42, 0x43})
        Dispatch(WINEVENT_KEYDOWN, key);
    mApp->mUpdateCount = 5;
    mApp->DemoRecordMouseIn(true);
    const Buffer recorded = mApp->mDemoStream;
    ASSERT_EQ(recorded.GetDataLenBits(), 64);

    // mMouseIn starts false, so the replayed pointer entry shows as a change.
    mApp->mMouseIn = false;
    StartPlayback(recorded);
    for (int update = 0; update <= 5; ++update) {
        mApp->mUpdateCount = update;
        mApp->ProcessDemo();
    }
    EXPECT_TRUE(mApp->mMouseIn);
    EXPECT_TRUE(mApp->DoUpdateFrames()) << "nothing due is left to hold the update";

    // One key (18 bits) as a file gives it back: the 6 zero bits that fill its last byte
    // would read as a pointer move to (0, 0), but no command fits in them.
    mApp->mDemoStream.Clear();
    mApp->mDemoCmdUpdate = 0;
    mApp->mUpdateCount = 0;
    mApp->mRecordingDemoBuffer = true;
    Dispatch(WINEVENT_KEYDOWN, 0x41);
    Buffer fromFile;
    // SetData takes whole bytes, so the length becomes 24 bits rather than the 18 written, just as
    // when the stream comes from a file.
    fromFile.SetData(mApp->mDemoStream.mData);
    ASSERT_EQ(fromFile.GetDataLenBits(), 24);
    mTree.mCalls.clear();
    StartPlayback(fromFile);
    // A pointer move to (0, 0) read from the padding would change these values.
    mApp->mDemoMouseX = 300;
    mApp->mDemoMouseY = 200;
    mApp->ProcessDemo();
    EXPECT_EQ(mTree.mCalls, std::vector<std::string>{"KeyDown 65"});
    EXPECT_EQ(mApp->mDemoMouseX, 300);
    EXPECT_EQ(mApp->mDemoMouseY, 200);
}

TEST_F(DemoStreamTest, DamagedLengthsEndTheStreamInsteadOfDrivingAllocations) {
    const struct {
        const char* name;
        PackedBits stream;
        // Each read calls the playback API that meets the damaged length at the head of the
        // stream.
        std::function<void(LoopTestApp&)> read;
    } cases[] = {
        {"synced buffer of 2 GB", PackBits({LongHeader(0, 18), {{0x7FFFFFFF, 32}}, {{1, 8}}}),
         [](LoopTestApp& app) {
             Buffer b;
             b.WriteLong(1);
             app.DemoSyncBuffer(&b);
             // The buffer comes back empty instead of sized from the recorded 0x7FFFFFFF.
             EXPECT_EQ(b.GetDataLen(), 0);
         }},
        {"file of 4 GB", PackBits({LongHeader(0, 15), {{1, 1}}, {{-1, 32}}, {{1, 8}}}),
         [](LoopTestApp& app) {
             Buffer b;
             EXPECT_FALSE(app.ReadBufferFromFile("x", &b));
         }},
        {"a billion subkeys", PackBits({LongHeader(0, 10), {{1, 1}}, {{1000000000, 32}}, {{0, 16}}}),
         [](LoopTestApp& app) {
             std::vector<std::string> names;
             EXPECT_FALSE(app.DemoRegistryGetSubKeys([](std::vector<std::string>*) { return true; }, &names));
             EXPECT_TRUE(names.empty());
         }},
        {"settings value longer than the caller's room",
         PackBits({LongHeader(0, 11), {{1, 1}}, {{4, 32}}, {{8, 32}}, {{0, 32}, {0, 32}}}),
         [](LoopTestApp& app) {
             unsigned char room[4] = {};
             unsigned long type = 0;
             // The recorded length of 8 is larger than the 4 bytes the caller offers, so the read
             // fails.
             unsigned long length = sizeof(room);
             EXPECT_FALSE(app.DemoRegistryRead([](unsigned long*, unsigned char*, unsigned long*) { return true; },
                                               &type, room, &length));
         }},
    };
    for (const auto& c : cases) {
        Buffer stream;
        stream.SetData(c.stream.mBytes);
        // The bit size is set to the exact count, so the unused bits of the last byte are not part
        // of the stream.
        stream.mDataBitSize = c.stream.mBitCount;
        StartPlayback(stream);
        c.read(*mApp);
        // Every damaged length ends the stream, so later reads find nothing.
        EXPECT_TRUE(mApp->mDemoStream.AtEnd()) << c.name;
    }
}

TEST_F(DemoStreamTest, SettingsStoreResultsAreRecordedAndReplayedWithoutTouchingTheStore) {
    mApp->mRecordingDemoBuffer = true;
    int liveCalls = 0;
    const unsigned char value[4] = {1, 2, 3, 4};
    const auto liveRead = [&](unsigned long* type, unsigned char* data, unsigned long* length) {
        ++liveCalls;
        *type = 4;
        std::copy(value, value + 4, data);
        *length = 4;
        return true;
    };
    const auto liveList = [&](std::vector<std::string>* names) {
        ++liveCalls;
        *names = {"Profiles", "Scores"};
        return true;
    };
    unsigned char room[8] = {};
    unsigned long type = 0;
    unsigned long length = sizeof(room);
    // While recording, each store operation calls its live callback once and records the result,
    // including the failed write.
    EXPECT_TRUE(mApp->DemoRegistryRead(liveRead, &type, room, &length));
    EXPECT_FALSE(mApp->DemoRegistryWrite([&] {
        ++liveCalls;
        return false;
    }));
    EXPECT_TRUE(mApp->DemoRegistryEraseKey([&] {
        ++liveCalls;
        return true;
    }));
    std::vector<std::string> names;
    EXPECT_TRUE(mApp->DemoRegistryGetSubKeys(liveList, &names));
    EXPECT_EQ(liveCalls, 4);
    const Buffer recorded = mApp->mDemoStream;

    StartPlayback(recorded);
    liveCalls = 0;
    unsigned char replayed[8] = {};
    type = 0;
    length = sizeof(replayed);
    EXPECT_TRUE(mApp->DemoRegistryRead(liveRead, &type, replayed, &length));
    EXPECT_EQ(type, 4u);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(Bytes(replayed, replayed + 4), Bytes(value, value + 4));
    // Playback returns the recorded results, false for the write and true for the erase, even
    // though these callbacks would answer the opposite.
    EXPECT_FALSE(mApp->DemoRegistryWrite([&] {
        ++liveCalls;
        return true;
    }));
    EXPECT_TRUE(mApp->DemoRegistryEraseKey([&] {
        ++liveCalls;
        return false;
    }));
    names.clear();
    EXPECT_TRUE(mApp->DemoRegistryGetSubKeys(liveList, &names));
    // The subkey names come from the stream, not from liveList.
    EXPECT_EQ(names, (std::vector<std::string>{"Profiles", "Scores"}));
    EXPECT_EQ(liveCalls, 0) << "playback never reaches the store";

    // After the user closed the window: success, nothing read, nothing done.
    StartPlayback(recorded);
    mApp->mUserClosed = true;
    EXPECT_TRUE(mApp->DemoRegistryWrite([&] {
        ++liveCalls;
        return false;
    }));
    EXPECT_TRUE(mApp->DemoRegistryRead(liveRead, &type, replayed, &length));
    EXPECT_EQ(liveCalls, 0);
    // After the close, neither call consumed any bits of the recording.
    EXPECT_EQ(mApp->mDemoStream.mReadBitPos, 0);
}

TEST_F(DemoStreamTest, ASizeQueryWithNoBufferIsRecordedAndReplayedAsItsLength) {
    mApp->mRecordingDemoBuffer = true;
    const auto sizeOnly = [](unsigned long* type, unsigned char* data, unsigned long* length) {
        // A null data pointer means the caller asks only for the type and size.
        EXPECT_EQ(data, nullptr);
        *type = 3;
        *length = 6;
        return true;
    };
    unsigned long type = 0;
    unsigned long length = 0;
    EXPECT_TRUE(mApp->DemoRegistryRead(sizeOnly, &type, nullptr, &length));
    EXPECT_EQ(length, 6u);
    const Buffer recorded = mApp->mDemoStream;

    StartPlayback(recorded);
    type = 0;
    length = 0;
    // Playback restores the recorded type and length, with still no data buffer passed.
    EXPECT_TRUE(mApp->DemoRegistryRead(sizeOnly, &type, nullptr, &length));
    EXPECT_EQ(type, 3u);
    EXPECT_EQ(length, 6u);
}

} // namespace
} // namespace test
} // namespace Tolo
