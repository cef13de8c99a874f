// Command-line options: skipping the program path, splitting into name=value parameters,
// the base options, and the end of the program on an unknown option.
#include "AppTestSupport.h"
#include "SettingsTestSupport.h"

#include "core/ToloCommon.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {
namespace {

using testing::ScriptedAppTest;

using Param = std::pair<std::string, std::string>;

// Records the parameters instead of acting on them.
class RecordingApp : public ToloAppBase {
public:
    // Stores each name and value pair in order instead of acting on it.
    void HandleCmdLineParam(const std::string& name, const std::string& value) override {
        mParams.emplace_back(name, value);
    }
    std::vector<Param> mParams;
};

class CommandLineTest : public ScriptedAppTest<RecordingApp> {
protected:
    // Resets the injected line so that later tests get the platform's empty one.
    void TearDown() override {
        ToloAppBase::SetCommandLineForTesting("");
        ScriptedAppTest::TearDown();
    }
};

TEST_F(CommandLineTest, TheProgramPathIsSkippedAndTheRestSplit) {
    // Rules the rows trace: quotes group spaced text and are dropped, and a closing quote ends a
    // parameter. The first '=' splits the name from the value and later ones are dropped, so "a=b"
    // gives "ab". Trailing spaces and an empty quoted pair add nothing.
    const struct {
        const char* mLine;
        std::vector<Param> mParams;
    } cases[] = {
        {"game", {}},
        {"\"/opt/my game/game\"", {}},
        {"\"/opt/my game/game\" -play", {{"-play", ""}}},
        // No closing quote: nothing can be told apart from the path.
        {"\"/opt/my game/game -play", {}},
        {"game -playnum=3 -demofile=\"/my demos/a.dmo\"", {{"-playnum", "3"}, {"-demofile", "/my demos/a.dmo"}}},
        {"game -play   ", {{"-play", ""}}},
        {"game -x=a=b", {{"-x", "ab"}}},
        {"game \"-a=b c\"d", {{"-a", "b c"}, {"d", ""}}},
        {"game \"a = b\"", {{"a ", " b"}}},
        // A parameter with no name changes nothing: the scan stays in the value, so what
        // follows is never handled.
        {"game =v -a", {}},
        {"game -a =v", {{"-a", ""}}},
        {"game \"\" -b", {{"-b", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLine);
        // A fresh app per case keeps the parameters from piling up across rows.
        mApp = std::make_unique<RecordingApp>();
        ToloAppBase::SetCommandLineForTesting(c.mLine);
        mApp->DoParseCmdLine();
        EXPECT_TRUE(mApp->mCmdLineParsed);
        EXPECT_EQ(mApp->mParams, c.mParams);
    }
}

// An empty line still marks the line parsed.
TEST_F(CommandLineTest, WithoutOptionsThePlatformsEmptyLineGivesNothing) {
    ToloAppBase::SetCommandLineForTesting("");
    mApp->DoParseCmdLine();
    EXPECT_TRUE(mApp->mCmdLineParsed);
    EXPECT_TRUE(mApp->mParams.empty());
}

class CommandLineInitTest : public testing::AppTest {
protected:
    void TearDown() override {
        ToloAppBase::SetCommandLineForTesting("");
        AppTest::TearDown();
    }
};

TEST_F(CommandLineInitTest, OptionsGivenBeforeTheApplicationIsMadeReachInit) {
    // Set before MakeApp, this line is the one Init parses.
    ToloAppBase::SetCommandLineForTesting("\"/opt/game/game\" -changedir=/srv/data -screensaver");
    testing::TestGameApp& app = MakeApp();
    app.Init();
    EXPECT_TRUE(app.mCmdLineParsed);
    EXPECT_EQ(app.mStartDir, "/srv/data");
    EXPECT_TRUE(app.mIsScreenSaver);
}

class BaseOptionsTest : public ScriptedAppTest<ToloAppBase> {
protected:
    void TearDown() override {
        // Nothing was recorded: no demo file is to be written when the application goes.
        mApp->mRecordingDemoBuffer = false;
        ScriptedAppTest::TearDown();
    }
    void Handle(const std::string& name, const std::string& value) { mApp->HandleCmdLineParam(name, value); }
};

// A demo number is the leading digits minus one, floored at zero: "12abc" gives 11, and "-4" or
// "x7" give 0. Values past the int range act like its top, so "99999999999" gives 2147483646.
TEST_F(BaseOptionsTest, DemoNumbersCountFromOneAndStopAtZero) {
    const struct {
        const char* mValue;
        int mNumber;
    } cases[] = {{"0", 0},
                 {"1", 0},
                 {"5", 4},
                 {"12abc", 11},
                 {"", 0},
                 {"-4", 0},
                 {"x7", 0},
                 // The ends of the number range: no overflow on the way.
                 {"-2147483648", 0},
                 {"2147483647", 2147483646},
                 {"99999999999", 2147483646}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mValue);
        // Recording is switched on first so the checks show -playnum turning it off.
        mApp->mRecordingDemoBuffer = true;
        Handle("-playnum", c.mValue);
        EXPECT_EQ(mApp->mDemoPlayNum, c.mNumber);
        EXPECT_TRUE(mApp->mPlayingDemoBuffer);
        EXPECT_FALSE(mApp->mRecordingDemoBuffer);

        Handle("-recnum", c.mValue);
        EXPECT_EQ(mApp->mDemoRecordNum, c.mNumber);
        EXPECT_TRUE(mApp->mRecordingDemoBuffer);
        EXPECT_FALSE(mApp->mPlayingDemoBuffer);
    }
}

TEST_F(BaseOptionsTest, PlayAndRecordExcludeEachOtherAndKeepTheNumbers) {
    Handle("-record", "");
    EXPECT_TRUE(mApp->mRecordingDemoBuffer);
    EXPECT_FALSE(mApp->mPlayingDemoBuffer);
    Handle("-play", "ignored");
    EXPECT_TRUE(mApp->mPlayingDemoBuffer);
    EXPECT_FALSE(mApp->mRecordingDemoBuffer);
    // Neither option touches the demo numbers, which stay at -1, and -play ignores its value.
    EXPECT_EQ(mApp->mDemoPlayNum, -1);
    EXPECT_EQ(mApp->mDemoRecordNum, -1);
}

TEST_F(BaseOptionsTest, ARelativeDemoFileIsInTheApplicationDataFolder) {
    SetAppDataFolder("/home/me/.data/Karvo Games/FrittoRuza2/");
    const struct {
        const char* mValue;
        std::string mPath;
    } cases[] = {
        {"demos/run.dmo", "/home/me/.data/Karvo Games/FrittoRuza2/demos/run.dmo"},
        {"c:demo.dmo", "c:demo.dmo"},
        {"ab\\demo.dmo", "ab\\demo.dmo"},
        {"/tmp/demo.dmo", "/tmp/demo.dmo"},
    };
    // A value without a drive colon, a backslash or a leading slash is joined onto the data
    // folder; the others are kept as given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mValue);
        Handle("-demofile", c.mValue);
        EXPECT_EQ(mApp->mDemoFileName, c.mPath);
    }
    // Reset so the folder does not carry into other tests.
    SetAppDataFolder("");
}

TEST_F(BaseOptionsTest, FolderScreenSaverAndCrashOptions) {
    Handle("-changedir", "/srv/game data");
    EXPECT_EQ(mApp->mStartDir, "/srv/game data");
    EXPECT_FALSE(mApp->mIsScreenSaver);
    Handle("-screensaver", "");
    EXPECT_TRUE(mApp->mIsScreenSaver);
    // Only handled here; the test expects it to return.
    Handle("-crash", "");
}

// Each parameter says so on stderr before the base handles it, so that the death test can
// see which ones were reached.
class TracingApp : public ToloAppBase {
public:
    void HandleCmdLineParam(const std::string& name, const std::string& value) override {
        std::fprintf(stderr, "handling %s\n", name.c_str());
        ToloAppBase::HandleCmdLineParam(name, value);
    }
    // The fatal box is shown on stderr as well.
    void Popup(const std::string& text, bool doExit) override {
        std::fprintf(stderr, "popup %s\n", text.c_str());
        ToloAppBase::Popup(text, doExit);
    }
};

using CommandLineDeathTest = ScriptedAppTest<TracingApp>;

TEST_F(CommandLineDeathTest, AnUnknownOptionEndsTheProgramWithFailure) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Names are case-sensitive: -play is handled, but -Play is unknown and pops the fatal box, so
    // -record is never reached, and the final $ checks that nothing follows.
    EXPECT_EXIT(mApp->ParseCmdLine("-play -Play -record"), ::testing::ExitedWithCode(1),
                "handling -play\nhandling -Play\npopup Invalid command line parameter: -Play\n$");

    // The message prefix comes from this string, so replacing it changes the popup text.
    mApp->SetString("INVALID_COMMANDLINE_PARAM", L"Unbekannte Option: ");
    EXPECT_EXIT(mApp->HandleCmdLineParam("-bogus", "1"), ::testing::ExitedWithCode(1),
                "popup Unbekannte Option: -bogus\n$");
}

} // namespace
} // namespace Tolo
