/*
 * Checks the demo file format and the playback controls of ToloAppBase. Recording writes a
 * big-endian header (magic, version, seed, product version text), then a little-endian marker
 * block, the total update count and the raw input stream. Reading restores each of these, seeds
 * the random generator, and refuses damaged, foreign or missing files with fixed messages. Further
 * tests cover file names built from record and play numbers, the playback keys, the time-left
 * text, and fast-forward and pause. An end-to-end run records a small game, replays it in a
 * changed world and compares a hash of everything the game saw.
 */
#include "DemoTestSupport.h"

#include "app/DemoPlayback.h"
#include "app/DemoStream.h"
#include "core/MTRand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

// Reads the whole file in binary; a missing file yields an empty vector, because the stream
// delivers no characters.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Overwrites the file with exactly these bytes, so tests can hand-craft damaged files.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The characters without a terminating zero; the format carries each text's length separately, as
// a two-byte big-endian prefix.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

using DemoFileTest = DemoFixture;

TEST_F(DemoFileTest, WrittenFileHasBigEndianHeaderLittleEndianMarkersAndTheRawStream) {
    mApp->mRecordingDemoBuffer = true;
    mApp->mDemoFilePath = Path("rec/one.dmo");
    // mTimeLoaded goes into the header as the seed, so a value with four distinct bytes shows
    // their order.
    mApp->mTimeLoaded = 0x01020304;
    mApp->mProductVersion = "1.0";
    mApp->mUpdateCount = 300;
    mApp->DemoAddMarker("level");
    mApp->mUpdateCount = 301;
    mApp->DemoRecordWindowMessage(WINEVENT_KEYDOWN, 0x41, 0, 0);
    // The header's total is mUpdateCount at write time, set here to 0x4D = 77 so it differs from
    // the 300 and 301 above.
    mApp->mUpdateCount = 0x4D;
    mApp->WriteDemoBuffer();

    // The stream: a filler per 15 updates of the 301, then the key after a gap of 1.
    const Bytes stream = mApp->mDemoStream.mData;
    // The byte order differs by part: the version length 3 is 00 03, while the marker's update 300
    // = 0x012C is stored as 2C 01 00 00.
    const Bytes expected = Concat({
        {0x42, 0xBE, 0xEF, 0x78}, // magic
        {0x00, 0x00, 0x00, 0x02}, // version
        {0x01, 0x02, 0x03, 0x04}, // seed
        {0x00, 0x03},
        Text("1.0"),              // product version
        {0x00, 0x00, 0x00, 0x0F}, // marker block length: 4 + 2 + 5 + 4
        {0x01, 0x00, 0x00, 0x00}, // one marker
        {0x05, 0x00},
        Text("level"),            // its name
        {0x2C, 0x01, 0x00, 0x00}, // update 300
        {0x00, 0x00, 0x00, 0x4D}, // total updates
        stream,
    });
    EXPECT_EQ(ReadFile(Path("rec/one.dmo")), expected);
}

TEST_F(DemoFileTest, ReadingRestoresSeedMarkersTotalAndStream) {
    mApp->mRecordingDemoBuffer = true;
    mApp->mDemoFilePath = Path("round.dmo");
    mApp->mTimeLoaded = 987654;
    mApp->mUpdateCount = 12;
    mApp->DemoAddMarker("a");
    mApp->mUpdateCount = 40;
    mApp->DemoAddMarker("bb");
    mApp->DemoRecordWindowMessage(WINEVENT_CHAR, 'q', 0, 0);
    mApp->mUpdateCount = 41;
    mApp->WriteDemoBuffer();
    const Bytes stream = mApp->mDemoStream.mData;

    mApp->mRecordingDemoBuffer = false;
    mApp->mTimeLoaded = 0;
    // Clearing everything the file holds makes the checks below prove that reading restored it.
    mApp->mDemoMarkers.clear();
    mApp->mDemoStream.Clear();
    std::string error;
    ASSERT_TRUE(mApp->ReadDemoBuffer(error)) << error;
    EXPECT_EQ(mApp->mTimeLoaded, 987654u);
    // Rand after reading must equal the first Rand after SRand(987654), which holds only if
    // reading seeded the generator with the stored value.
    const int first = Rand();
    SRand(987654);
    EXPECT_EQ(first, Rand()) << "reading seeds the generator";
    // Markers come back in file order, each with the update it was added at.
    EXPECT_EQ(mApp->mDemoMarkers, (std::list<Demo::Marker>{{"a", 12}, {"bb", 40}}));
    EXPECT_EQ(mApp->mDemoTotalUpdates, 41);
    EXPECT_EQ(mApp->mDemoStream.mData, stream);
    // Reading leaves the stream's read position at its start, ready for playback.
    EXPECT_EQ(mApp->mDemoStream.mReadBitPos, 0);
}

// Pieces of a version-2 file: magic, version, seed, an empty version text, a marker block of
// length 4 that holds only a count of 0, and a total of 5. Accepted files need at least one stream
// byte after the total.
TEST_F(DemoFileTest, DamagedAndForeignFilesAreRefusedWithTheirTexts) {
    const Bytes head = {0x42, 0xBE, 0xEF, 0x78};
    const Bytes seed = {0, 0, 0, 9};
    const Bytes noText = {0, 0};
    const Bytes emptyMarkers = {0, 0, 0, 4, 0, 0, 0, 0};
    const Bytes total = {0, 0, 0, 5};
    const Bytes v2 = {0, 0, 0, 2};
    const struct {
        const char* name;
        Bytes file;
        const char* error; // null: accepted
    } cases[] = {
        {"well formed, empty version text", Concat({head, v2, seed, noText, emptyMarkers, total, {0x11}}), nullptr},
        {"version 1 has no marker block", Concat({head, {0, 0, 0, 1}, seed, noText, total, {0x11}}), nullptr},
        {"version 0 has no marker block", Concat({head, {0, 0, 0, 0}, seed, noText, total, {0x11}}), nullptr},
        {"wrong magic", Concat({{0x78, 0xEF, 0xBE, 0x42}, v2, seed, noText, emptyMarkers, total, {0x11}}),
         "Invalid demo file."},
        {"empty file", Bytes(), "Invalid demo file."},
        {"cut inside the header", Concat({head, v2, {0, 0}}), "Invalid demo file."},
        {"ends right after the total", Concat({head, v2, seed, noText, emptyMarkers, total}), "Invalid demo file."},
        {"version 1 ends right after the total", Concat({head, {0, 0, 0, 1}, seed, noText, total}),
         "Invalid demo file."},
        {"marker block longer than the file", Concat({head, v2, seed, noText, {0x7F, 0xFF, 0xFF, 0xFF}, total, {1}}),
         "Invalid demo file."},
        {"marker block leaves no room for the total",
         Concat({head, v2, seed, noText, {0, 0, 0, 5}, {0, 0, 0, 0, 0}, {0, 0, 0}}), "Invalid demo file."},
        {"marker count beyond the block", Concat({head, v2, seed, noText, {0, 0, 0, 4}, {2, 0, 0, 0}, total, {0x11}}),
         "Invalid demo file."},
        {"version text of another build", Concat({head, v2, seed, {0, 3}, Text("1.1"), emptyMarkers, total, {0}}),
         "This demo file appears to be for '1.1'"},
        {"version text cut short", Concat({head, v2, seed, {0, 9}, Text("1.0")}), "Invalid demo file."},
    };
    // Each case writes its bytes to the same path. Examples of refusals: a marker length of
    // 0x7FFFFFFF runs past the file; a block of length 5 leaves 3 bytes where the 4-byte total
    // belongs; a count of 2 cannot fit in a block of length 4, which holds only the count.
    for (const auto& c : cases) {
        mApp->mDemoFilePath = Path("case.dmo");
        // With the running version empty, only an empty version text is accepted; the file's "1.1"
        // is refused even here.
        mApp->mProductVersion = "";
        WriteFile(mApp->mDemoFilePath, c.file);
        std::string error;
        const bool ok = mApp->ReadDemoBuffer(error);
        if (c.error == nullptr) {
            EXPECT_TRUE(ok) << c.name << ": " << error;
            // Every accepted case carries a total of 5 and the single stream byte 0x11.
            EXPECT_EQ(mApp->mDemoTotalUpdates, 5) << c.name;
            EXPECT_EQ(mApp->mDemoStream.mData, Bytes{0x11}) << c.name;
        } else {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_EQ(error, c.error) << c.name;
        }
    }

    // One character off the running version.
    mApp->mProductVersion = "1.0";
    // A running version of "1.0" still refuses "1.1", with the same message naming the file's
    // version.
    WriteFile(Path("v.dmo"), Concat({head, v2, seed, {0, 3}, Text("1.1"), emptyMarkers, total, {0}}));
    mApp->mDemoFilePath = Path("v.dmo");
    std::string error;
    EXPECT_FALSE(mApp->ReadDemoBuffer(error));
    EXPECT_EQ(error, "This demo file appears to be for '1.1'");

    mApp->mDemoFilePath = Path("absent.dmo");
    EXPECT_FALSE(mApp->ReadDemoBuffer(error));
    // A missing file gets its own message, ending with the path tried.
    EXPECT_EQ(error, "Demo file not found: " + Path("absent.dmo"));
}

TEST_F(DemoFileTest, FileNamesFromRecordAndPlayNumbers) {
    // Relative prefixes are joined to the app data folder; the folder is reset to empty at the end
    // so later tests do not inherit it.
    SetAppDataFolder(mFolder + "/");
    mApp->mDemoFilePrefix = "demos/Game-";
    // Record numbers 0 and 3 both yield 1 in the name, as the expectations fix.
    mApp->DemoDoRecNum(0);
    EXPECT_EQ(mApp->mDemoFilePath, mFolder + "/demos/Game-1.dmo");
    EXPECT_EQ(mApp->mDemoFileName, mApp->mDemoFilePath) << "one name, two spellings";
    // A prefix with a drive letter is used as given, without the app data folder.
    mApp->mDemoFilePrefix = "C:demos/Game-";
    mApp->DemoDoRecNum(3);
    EXPECT_EQ(mApp->mDemoFilePath, "C:demos/Game-1.dmo") << "a drive path stays as it is";
    mApp->mDemoFilePrefix = "demos/Game-";
    // After the prefix, play number 2 gives "-2" and -4 gives "0".
    mApp->DemoDoPlayNum(2);
    EXPECT_EQ(mApp->mDemoFilePath, mFolder + "/demos/Game--2.dmo");
    mApp->DemoDoPlayNum(-4);
    EXPECT_EQ(mApp->mDemoFilePath, mFolder + "/demos/Game-0.dmo");
    SetAppDataFolder("");
}

TEST_F(DemoFileTest, PlaybackKeys) {
    const int total = 60000; // ten minutes of 10 ms updates
    const struct {
        char key;
        int runTo;         // -1: unchanged
        double multiplier; // after the key, from 1.0
        bool runToMarker;
        bool paused;
    } cases[] = {
        {'0', total, 1.0, false, false},
        {'4', total - 12000, 1.0, false, false},
        {'5', total - 9000, 1.0, false, false},
        {'6', total - 6000, 1.0, false, false},
        {'7', total - 3000, 1.0, false, false},
        {'8', total - 1000, 1.0, false, false},
        {'9', total - 500, 1.0, false, false},
        {'+', -1, 1.5, false, false},
        {'-', -1, 1.0 / 1.5, false, false},
        {'m', -1, 1.0, true, false},
        {'M', -1, 1.0, true, false},
        {'p', -1, 1.0, false, true},
        {'x', -1, 1.0, false, false},
    };
    // Each key starts from the same state, so only its own effect shows. '4' runs to 12000 updates
    // before the end (two minutes at 10 ms), down to '9' at 500 (five seconds); '0' runs to the
    // end. '+' and '-' multiply and divide the speed by 1.5, and an unknown key changes nothing.
    for (const auto& c : cases) {
        mApp->mDemoTotalUpdates = total;
        mApp->mUpdateMultiplier = 1.0;
        mApp->mDemoRunTo = -1;
        mApp->mDemoRunToMarker = false;
        mApp->mDemoPaused = false;
        mApp->HandleDemoKeyPress(c.key);
        EXPECT_EQ(mApp->mDemoRunTo, c.runTo) << c.key;
        EXPECT_DOUBLE_EQ(mApp->mUpdateMultiplier, c.multiplier) << c.key;
        EXPECT_EQ(mApp->mDemoRunToMarker, c.runToMarker) << c.key;
        EXPECT_EQ(mApp->mDemoPaused, c.paused) << c.key;
    }

    mApp->mUpdateMultiplier = 2.25;
    // '=' resets any multiplier to 1.0.
    mApp->HandleDemoKeyPress('=');
    EXPECT_EQ(mApp->mUpdateMultiplier, 1.0);
    mApp->mUpdateCount = 77;
    // 'n' asks for a single step and runs to one update past the current one: 77 gives 78.
    mApp->HandleDemoKeyPress('n');
    EXPECT_TRUE(mApp->mDemoStepOnce);
    EXPECT_EQ(mApp->mDemoRunTo, 78);

    mApp->mMusicVolume = 0.6;
    mApp->mSfxVolume = 0.3;
    // 's' mutes music and effects; 'S' restores the levels they had before muting.
    mApp->HandleDemoKeyPress('s');
    EXPECT_EQ(mApp->GetMusicVolume(), 0.0);
    EXPECT_EQ(mApp->GetSfxVolume(), 0.0);
    mApp->HandleDemoKeyPress('S');
    EXPECT_EQ(mApp->GetMusicVolume(), 0.6);
    EXPECT_EQ(mApp->GetSfxVolume(), 0.3);
}

// The text shows (total - count) x frameMs, cut down to whole seconds: 61 updates make 610 ms,
// shown as 00:00:00, and 366199 make 3661.99 s, which is 1 h 1 min 1 s.
TEST(DemoTimeLeft, HoursMinutesSecondsOfTheUpdatesLeft) {
    const struct {
        int total, count, frameMs;
        const char* text;
    } cases[] = {
        {61, 0, 10, "00:00:00"},     {6000, 0, 10, "00:01:00"},   {6100, 100, 10, "00:01:00"},
        {360000, 0, 10, "01:00:00"}, {366199, 0, 10, "01:01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDemoTimeLeft(c.total, c.count, c.frameMs), c.text) << c.total;
}

// During playback a marker only ends a run to the next marker; the markers come from the file
// instead.
TEST_F(DemoFileTest, MarkersEndARunToTheNextMarkerDuringPlayback) {
    StartPlayback(Buffer());
    mApp->mDemoRunToMarker = true;
    mApp->DemoAddMarker("boss");
    EXPECT_FALSE(mApp->mDemoRunToMarker);
    EXPECT_TRUE(mApp->mDemoMarkers.empty()) << "playback adds no markers";
}

TEST_F(DemoFileTest, FastForwardRunsUpdatesBackToBackAndPauseHoldsThem) {
    StartPlayback(Buffer());
    mApp->mDemoTotalUpdates = 250;
    mApp->HandleDemoKeyPress('0');
    // '0' ran to the total of 250; the scripted clock must stay still while the updates run back
    // to back.
    const uint32_t before = ScriptedClock::sNow;
    while (mApp->mUpdateCount < 250)
        mApp->UpdateApp();
    EXPECT_EQ(ScriptedClock::sNow, before) << "no waiting between fast-forwarded updates";
    EXPECT_EQ(mApp->mUpdateCount, 250);

    // While paused, twenty loop steps leave the count at 250; 'n' then allows exactly one update,
    // and its flag is cleared once used.
    mApp->HandleDemoKeyPress('p');
    for (int i = 0; i < 20; ++i)
        mApp->UpdateAppStep(nullptr);
    EXPECT_EQ(mApp->mUpdateCount, 250);
    mApp->HandleDemoKeyPress('n');
    mApp->UpdateApp();
    EXPECT_EQ(mApp->mUpdateCount, 251) << "one step while paused";
    EXPECT_FALSE(mApp->mDemoStepOnce);
}

// A small game for the end-to-end check: its state folds in the random numbers of every
// update, the input the widgets get (with the update it came at) and what the files said.
struct GameState {
    // Mix folds a value in by xor and then multiply, so both the values and their order change the
    // hash.
    uint64_t mHash = 1469598103934665603ull;
    int mX = 0;
    int mY = 0;
    void Mix(int64_t value) { mHash = (mHash ^ static_cast<uint64_t>(value)) * 1099511628211ull; }
};

// The widget and the update hook reach the run's state through these; Run sets them for its
// duration and then clears them.
GameState* gGameState = nullptr;
ToloAppBase* gGameApp = nullptr;

// The kind tag keeps different events with equal arguments apart, and mixing in the update count
// makes an input that arrives at another update change the hash.
void MixInput(int kind, int a, int b, int c) {
    gGameState->Mix(kind);
    gGameState->Mix(gGameApp->mUpdateCount);
    gGameState->Mix(a);
    gGameState->Mix(b);
    gGameState->Mix(c);
}

// The game's screen: covers the window, holds the focus and mixes every input into the
// state. The game's window and widget space coincide, as they do at the game's fixed size.
class GameScreen : public Widget {
public:
    // Covering the manager's whole area and taking focus makes every mouse and key event land
    // here.
    explicit GameScreen(WidgetManager& manager) : mManagerUnderTest(manager) {
        Resize(0, 0, manager.mWidth, manager.mHeight);
        mWantsFocus = true;
        manager.AddWidget(this);
        manager.SetFocus(this);
    }
    // Removes itself from the manager; in Run the screen is declared after the app, so it is
    // destroyed first.
    ~GameScreen() override { mManagerUnderTest.RemoveWidget(this); }

    // A move only records the position, which UpdateFrames mixes once per update, so the number of
    // moves does not count.
    void MouseMove(int x, int y) override {
        gGameState->mX = x;
        gGameState->mY = y;
    }
    void MouseDrag(int x, int y) override { MouseMove(x, y); }
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int count) override { MixInput(1, x, y, count); }
    void MouseUp(int x, int y, int count) override { MixInput(2, x, y, count); }
    void KeyDown(KeyCode key) override { MixInput(3, key, 0, 0); }
    void KeyUp(KeyCode key) override { MixInput(4, key, 0, 0); }
    void KeyChar(char c) override { MixInput(5, c, 0, 0); }
    void MouseWheel(int delta) override { MixInput(6, delta, 0, 0); }

private:
    WidgetManager& mManagerUnderTest;
};

class DemoGameApp : public LoopTestApp {
public:
    // Each update mixes its count, one random number (so a replay must be seeded like the
    // recording) and the pointer. It then reads the world on fixed updates: the file's existence
    // every 50, its CRC every 125 (-1 if unreadable), a score write at 333 and the clipboard at
    // 400. The replay removes the file and changes the clipboard, so hashes match only if playback
    // returns the recorded answers.
    void UpdateFrames() override {
        LoopTestApp::UpdateFrames();
        GameState& s = *gGameState;
        s.Mix(mUpdateCount);
        s.Mix(Rand());
        // x stays below 800 and y below 600, both under 4096, so distinct positions give distinct
        // values: (10, 20) gives 40980.
        s.Mix(s.mX * 4096 + s.mY);
        if (mUpdateCount % 50 == 0)
            s.Mix(FileExists(mProbePath) ? 11 : 13);
        if (mUpdateCount % 125 == 0) {
            Buffer contents;
            s.Mix(ReadBufferFromFile(mProbePath, &contents) ? static_cast<int64_t>(contents.GetCRC32()) : -1);
        }
        if (mUpdateCount == 333) {
            const unsigned char score[] = {1, 2, 3};
            // The recording creates scores/score.dat; the replay must not write it, as the test
            // checks afterwards.
            s.Mix(WriteBytesToFile(mScorePath, score, sizeof(score)) ? 17 : 19);
        }
        if (mUpdateCount == 400) {
            std::string clip;
            clip = GetClipboard();
            for (char c : clip)
                s.Mix(c);
        }
    }

    std::string mProbePath;
    std::string mScorePath;
};

class DemoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = MakeTempFolder("demoplay");
        ASSERT_FALSE(mFolder.empty());
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new LoopTestPlatform(app); });
    }
    // Undoes SetUp and any clock a run installed, clears the globals, and deletes the folder with
    // the demo and the game's files.
    void TearDown() override {
        ToloAppBase::SetPlatformFactory(nullptr);
        ScriptedClock::Uninstall();
        gGameState = nullptr;
        gGameApp = nullptr;
        std::filesystem::remove_all(mFolder);
    }

    // Runs the game for kUpdates updates; live input is delivered at the updates given.
    GameState Run(bool record, uint32_t clockStart, const std::map<int, std::vector<WinEvent>>& input,
                  int* finalUpdateCount) {
        // Each run starts the scripted clock at its own time, so recording and replay differ in
        // the clock's value as well.
        ScriptedClock::Install(clockStart);
        GameState state;
        gGameState = &state;
        {
            // The inner block ends the app and the screen before the globals are cleared.
            DemoGameApp app;
            gGameApp = &app;
            app.mProbePath = mFolder + "/probe.dat";
            app.mScorePath = mFolder + "/scores/score.dat";
            app.mDemoFilePath = mFolder + "/run.dmo";
            app.mRecordingDemoBuffer = record;
            app.mPlayingDemoBuffer = !record;
            app.Init();
            GameScreen screen(*app.mWidgetManager);
            auto* platform = static_cast<LoopTestPlatform*>(app.mPlatform);
            // The clipboard differs between recording and replay, and the game reads it at update
            // 400.
            platform->mClipboard = record ? "recorded clipboard" : "live clipboard";
            while (app.mUpdateCount < kUpdates && !app.mShutdown) {
                // Input is keyed by update count: the events for the current update are queued
                // before UpdateApp runs.
                const auto events = input.find(app.mUpdateCount);
                if (events != input.end())
                    platform->ScriptPass(events->second);
                app.UpdateApp();
            }
            *finalUpdateCount = app.mUpdateCount;
        }
        gGameApp = nullptr;
        gGameState = nullptr;
        return state;
    }

    static constexpr int kUpdates = 500;
    std::string mFolder;
};

TEST_F(DemoEndToEndTest, ReplayOfARecordedRunEndsInTheSameState) {
    // The probe file exists only during the recording.
    WriteFile(mFolder + "/probe.dat", Text("level data v1"));
    std::map<int, std::vector<WinEvent>> input;
    // For example, at u = 3: a move to (111, 33) and, since 3 is a multiple of 3, a left press
    // there and a release at (151, 33) two updates later. At u = 10: key down 0x4B with char 'k',
    // and the key up at 11.
    for (int u = 3; u < kUpdates - 10; u += 7) {
        const int x = (u * 37) % 800;
        const int y = (u * 11) % 600;
        input[u].push_back(Event(WINEVENT_MOUSEMOVE, 0, x, y));
        if (u % 3 == 0) {
            input[u].push_back(Event(WINEVENT_LBUTTONDOWN, 0, x, y));
            input[u + 2].push_back(Event(WINEVENT_LBUTTONUP, 0, x + 40, y));
        }
        if (u % 5 == 0) {
            input[u].push_back(Event(WINEVENT_KEYDOWN, 0x41 + u % 26));
            input[u].push_back(Event(WINEVENT_CHAR, 'a' + u % 26));
            input[u + 1].push_back(Event(WINEVENT_KEYUP, 0x41 + u % 26));
        }
        if (u % 11 == 0)
            input[u].push_back(Event(WINEVENT_MOUSEWHEEL, -120));
    }
    input[200].push_back(Event(WINEVENT_RBUTTONDBLCLK, 0, 5, 5));

    int recordedCount = 0;
    // The recording must run all 500 updates and write the score file.
    const GameState recorded = Run(true, 100000, input, &recordedCount);
    ASSERT_EQ(recordedCount, kUpdates);
    ASSERT_TRUE(std::filesystem::exists(mFolder + "/scores/score.dat"));

    // The world changes before the replay: other files, another clock, other live input.
    std::filesystem::remove(mFolder + "/probe.dat");
    std::filesystem::remove(mFolder + "/scores/score.dat");
    // Live noise every 13 updates from 5, which playback is expected to ignore.
    std::map<int, std::vector<WinEvent>> noise;
    for (int u = 5; u < kUpdates; u += 13)
        noise[u] = {Event(WINEVENT_MOUSEMOVE, 0, u % 700, u % 500), Event(WINEVENT_LBUTTONDOWN, 0, 1, 1),
                    Event(WINEVENT_KEYDOWN, 0x51)};
    int replayedCount = 0;
    const GameState replayed = Run(false, 777777, noise, &replayedCount);
    EXPECT_EQ(replayedCount, kUpdates);
    // The same hash means every random number, input and world read came out as recorded.
    EXPECT_EQ(replayed.mHash, recorded.mHash);
    EXPECT_FALSE(std::filesystem::exists(mFolder + "/scores/score.dat")) << "playback writes no files";

    // A run without the demo really differs, so the comparison above means something.
    std::filesystem::remove(mFolder + "/run.dmo");
    WriteFile(mFolder + "/probe.dat", Text("level data v1"));
    int plainCount = 0;
    ScriptedClock::Install(100000);
    // A fresh recording with no input, from the same clock and probe file, must end in a different
    // hash.
    const GameState plain = Run(true, 100000, {}, &plainCount);
    EXPECT_NE(plain.mHash, recorded.mHash);
}

} // namespace
} // namespace test
} // namespace Tolo
