// Command-line options: space-separated name=value parameters, quotes keeping spaces, each
// handed to HandleCmdLineParam, which the game extends with its own names.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"
#include "core/ToloCommon.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Tolo {

namespace {

constexpr char kQuote = '"';
constexpr char kSpace = ' ';
constexpr char kValueMark = '=';

std::string& CommandLineForTesting() {
    static std::string line;
    return line;
}

// The number as the C library's atoi reads it, one less, and not below 0. A number beyond
// the range of int counts as that end of it (atoi itself must not be given one).
int DemoNumber(const std::string& value) {
    const long long read = std::strtoll(value.c_str(), nullptr, 10);
    const long long number =
        std::clamp<long long>(read, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) - 1;
    return number < 0 ? 0 : static_cast<int>(number);
}

struct CmdLineOption {
    const char* mName;
    void (*mApply)(ToloAppBase& app, const std::string& value);
};

void PlayDemo(ToloAppBase& app) {
    app.mPlayingDemoBuffer = true;
    app.mRecordingDemoBuffer = false;
}

void RecordDemo(ToloAppBase& app) {
    app.mRecordingDemoBuffer = true;
    app.mPlayingDemoBuffer = false;
}

const CmdLineOption kOptions[] = {
    {"-play", [](ToloAppBase& app, const std::string&) { PlayDemo(app); }},
    {"-playnum",
     [](ToloAppBase& app, const std::string& value) {
         PlayDemo(app);
         app.mDemoPlayNum = DemoNumber(value);
     }},
    {"-record", [](ToloAppBase& app, const std::string&) { RecordDemo(app); }},
    {"-recnum",
     [](ToloAppBase& app, const std::string& value) {
         RecordDemo(app);
         app.mDemoRecordNum = DemoNumber(value);
     }},
    {"-demofile",
     [](ToloAppBase& app, const std::string& value) {
         app.mDemoFileName = IsRootedPath(value) ? value : GetAppDataFolder() + value;
     }},
    // Accepted so that scripts passing it keep working; it asks for nothing here.
    {"-crash", [](ToloAppBase&, const std::string&) {}},
    {"-screensaver", [](ToloAppBase& app, const std::string&) { app.mIsScreenSaver = true; }},
    {"-changedir", [](ToloAppBase& app, const std::string& value) { app.mStartDir = value; }},
};

} // namespace

void ToloAppBase::SetCommandLineForTesting(const std::string& line) { CommandLineForTesting() = line; }

void ToloAppBase::DoParseCmdLine() {
    const std::string& testLine = CommandLineForTesting();
    const std::string line = testLine.empty() ? mPlatform->GetCmdLine() : testLine;
    mCmdLineParsed = true;

    // Skip the program's own path, which may be quoted.
    size_t restStart = 0;
    if (!line.empty() && line[0] == kQuote) {
        const size_t closing = line.find(kQuote, 1);
        if (closing == std::string::npos)
            return;
        restStart = closing + 1;
    }
    const size_t space = line.find(kSpace, restStart);
    if (space == std::string::npos)
        return;
    ParseCmdLine(line.substr(space + 1));
}

void ToloAppBase::ParseCmdLine(const std::string& text) {
    std::string name;
    std::string value;
    bool inQuotes = false;
    bool inValue = false;

    const auto endParameter = [&]() {
        if (name.empty())
            return;
        // Copies: the handler may be the game's and must not see the scan's own strings change.
        const std::string handledName = name;
        const std::string handledValue = value;
        name.clear();
        value.clear();
        inValue = false;
        HandleCmdLineParam(handledName, handledValue);
    };

    for (const char c : text) {
        if (c == kQuote) {
            inQuotes = !inQuotes;
            if (!inQuotes)
                endParameter();
        } else if (c == kSpace && !inQuotes) {
            endParameter();
        } else if (c == kValueMark) {
            // Never part of a name or value, even inside quotes.
            inValue = true;
        } else if (inValue) {
            value += c;
        } else {
            name += c;
        }
    }
    endParameter();
}

void ToloAppBase::HandleCmdLineParam(const std::string& name, const std::string& value) {
    for (const CmdLineOption& option : kOptions) {
        if (name == option.mName) {
            option.mApply(*this, value);
            return;
        }
    }
    Popup(GetString("INVALID_COMMANDLINE_PARAM", "Invalid command line parameter: ") + name, false);
    DoExit(kFatalExitCode);
}

} // namespace Tolo
