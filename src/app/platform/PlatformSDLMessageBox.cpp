// Message boxes: the button layouts and result numbering of the application, shown through
// a desktop dialog program when one is available.
#include "app/platform/PlatformSDL.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Last: its macros (None, Status, Bool) would stand in for names in the headers above.
#include <X11/Xlib.h>

namespace Tolo {

namespace {

// Results in the classic desktop numbering.
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;
constexpr int kResultAbort = 3;
constexpr int kResultRetry = 4;
constexpr int kResultIgnore = 5;
constexpr int kResultYes = 6;
constexpr int kResultNo = 7;

// Panel answers.
constexpr int kPanelDefault = 1;
constexpr int kPanelAlternate = 0;
constexpr int kPanelOther = -1;
constexpr int kPanelNoButton = -2;

constexpr unsigned long kButtonLayoutMask = 7;

struct ButtonLayout {
    const char* mDefault;
    const char* mAlternate;
    const char* mOther;
    int mDefaultResult;
    int mAlternateResult;
    int mOtherResult;
};

// Indexed by flags & 7.
constexpr ButtonLayout kButtonLayouts[8] = {
    {nullptr, nullptr, nullptr, kResultCancel, kResultCancel, kResultCancel},
    {"Cancel", "Ok", nullptr, kResultCancel, kResultOk, kResultCancel},
    {"Ignore", "Abort", "Retry", kResultIgnore, kResultAbort, kResultRetry},
    {"Cancel", "Yes", "No", kResultCancel, kResultYes, kResultNo},
    {"No", "Yes", nullptr, kResultNo, kResultYes, kResultCancel},
    {"Cancel", "Retry", nullptr, kResultCancel, kResultRetry, kResultCancel},
    {nullptr, nullptr, nullptr, kResultCancel, kResultCancel, kResultCancel},
    {nullptr, nullptr, nullptr, kResultCancel, kResultCancel, kResultCancel},
};

// Chooses the answer without a dialog, for headless runs and tests.
constexpr char kAnswerVariable[] = "TOLO_MESSAGEBOX_ANSWER";

// The label the panel uses when it is given no buttons.
constexpr char kPanelOwnButton[] = "OK";

// The plain box's text is Latin-1 (the wide texts are narrowed to it), shown as it is in one
// core font. In the user's locale the box would build font sets, and an X server's fonts
// seldom cover every character set a UTF-8 locale asks for: it warns on stderr and falls back
// to its smallest face. The C locale asks for Latin-1 alone, which every server has.
constexpr char kPlainFontResource[] = "*international: false";
// Room around the words and on the buttons, and a scroll bar only for a text too long to show.
constexpr const char* kPlainBoxLayout[] = {
    "*message.scrollVertical: WhenNeeded",
    "*message.borderWidth: 0",
    "*message.leftMargin: 12",
    "*message.rightMargin: 12",
    "*message.topMargin: 10",
    "*message.bottomMargin: 10",
    "*Command.internalWidth: 10",
    "*Command.internalHeight: 4",
};
constexpr char kPlainBoxLocale[] = "LC_ALL=C";

// Core fonts for the plain box, the first the server has: the fixed faces of the basic X font
// package, large enough to read at a glance. Without any, the server's default font serves.
constexpr const char* kPlainBoxFonts[] = {
    "-misc-fixed-medium-r-normal--18-*-*-*-c-90-iso8859-1",
    "-misc-fixed-medium-r-normal--20-*-*-*-c-100-iso8859-1",
    "-misc-fixed-medium-r-normal--15-*-*-*-c-90-iso8859-1",
};

// xmessage reports the chosen button through its exit status.
constexpr int kXmessageDefaultStatus = 10;
constexpr int kXmessageAlternateStatus = 11;
constexpr int kXmessageOtherStatus = 12;

std::optional<int> PresetAnswer() {
    const char* value = std::getenv(kAnswerVariable);
    if (value == nullptr)
        return std::nullopt;
    const std::string answer = StringToLower(Trim(value));
    if (answer == "default" || answer == "1")
        return kPanelDefault;
    if (answer == "alternate" || answer == "0")
        return kPanelAlternate;
    if (answer == "other" || answer == "-1")
        return kPanelOther;
    std::fprintf(stderr, "%s: unknown answer \"%s\" ignored\n", kAnswerVariable, value);
    return std::nullopt;
}

struct ProgramRun {
    int mStatus = -1;    // exit status, -1 when it did not exit normally
    std::string mOutput; // its standard output
};

// This process's environment with the given NAME=value settings in place of its own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string current = *entry;
        const std::string name = current.substr(0, current.find('='));
        bool replaced = false;
        for (const std::string& setting : settings)
            replaced = replaced || setting.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            result.push_back(current);
    }
    result.insert(result.end(), settings.begin(), settings.end());
    return result;
}

// Runs a program with an argument vector (never through a shell: the texts carry file
// names and error messages), with the settings in its environment, and waits for it.
// Nothing when it could not be started.
std::optional<ProgramRun> RunProgram(const std::vector<std::string>& args,
                                     const std::vector<std::string>& settings = {}) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Made before the fork: the child only execs.
    const std::vector<std::string> environment = EnvironmentWith(settings);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    int output[2];
    int execError[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return std::nullopt;
    // Closed by a successful exec; carries errno when the exec fails.
    if (pipe2(execError, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        execvpe(argv[0], argv.data(), envp.data());
        const int error = errno;
        ssize_t ignored = write(execError[1], &error, sizeof(error));
        (void)ignored;
        _exit(127);
    }
    close(output[1]);
    close(execError[1]);
    if (child < 0) {
        close(output[0]);
        close(execError[0]);
        return std::nullopt;
    }

    int error = 0;
    ssize_t got;
    do {
        got = read(execError[0], &error, sizeof(error));
    } while (got < 0 && errno == EINTR);
    close(execError[0]);

    ProgramRun run;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(output[0], buffer, sizeof(buffer));
        if (n > 0)
            run.mOutput.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(output[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got > 0)
        return std::nullopt;
    run.mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int AnswerForLabel(const std::string& label, const char* defaultButton, const char* alternateButton,
                   const char* otherButton) {
    if (defaultButton != nullptr && label == defaultButton)
        return kPanelDefault;
    if (alternateButton != nullptr && label == alternateButton)
        return kPanelAlternate;
    if (otherButton != nullptr && label == otherButton)
        return kPanelOther;
    return kPanelNoButton;
}

// zenity: each button is an extra button reporting its label, so closing the box is never
// mistaken for a button. Nothing when zenity is missing or failed.
std::optional<int> ZenityBox(const std::string& title, const std::string& text, const char* defaultButton,
                             const char* alternateButton, const char* otherButton) {
    std::vector<std::string> args = {"zenity", "--no-markup", "--title=" + title, "--text=" + text};
    if (defaultButton == nullptr) {
        args.insert(args.begin() + 1, "--info");
        const std::optional<ProgramRun> run = RunProgram(args);
        if (!run || (run->mStatus != 0 && run->mStatus != 1))
            return std::nullopt;
        return run->mStatus == 0 ? kPanelDefault : kPanelNoButton;
    }
    args.insert(args.begin() + 1, {"--question", "--switch"});
    for (const char* button : {defaultButton, alternateButton, otherButton}) {
        if (button != nullptr)
            args.push_back(std::string("--extra-button=") + button);
    }
    const std::optional<ProgramRun> run = RunProgram(args);
    if (!run || (run->mStatus != 0 && run->mStatus != 1))
        return std::nullopt;
    std::string label = run->mOutput;
    inlineRTrim(label);
    return AnswerForLabel(label, defaultButton, alternateButton, otherButton);
}

// The first of kPlainBoxFonts the display's server has, by the name it gives; empty when the
// server has none of them or cannot be reached.
std::string PlainBoxFont() {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return std::string();
    std::string chosen;
    for (const char* pattern : kPlainBoxFonts) {
        int count = 0;
        char** names = XListFonts(display, pattern, 1, &count);
        if (names != nullptr && count > 0)
            chosen = names[0];
        if (names != nullptr)
            XFreeFontNames(names);
        if (!chosen.empty())
            break;
    }
    XCloseDisplay(display);
    return chosen;
}

// xmessage: the text goes through a file so that nothing in it is read as an option.
std::optional<int> XmessageBox(const std::string& title, const std::string& text, const char* defaultButton,
                               const char* alternateButton, const char* otherButton) {
    // TMPDIR first: a user (or a test run) may keep scratch files out of the shared /tmp.
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/tolo-message-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0)
        return std::nullopt;
    const std::string body = text + "\n";
    size_t written = 0;
    while (written < body.size()) {
        const ssize_t n = write(fd, body.data() + written, body.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    close(fd);

    const char* shownDefault = defaultButton != nullptr ? defaultButton : kPanelOwnButton;
    std::string buttons = std::string(shownDefault) + ":" + std::to_string(kXmessageDefaultStatus);
    if (alternateButton != nullptr)
        buttons += std::string(",") + alternateButton + ":" + std::to_string(kXmessageAlternateStatus);
    if (otherButton != nullptr)
        buttons += std::string(",") + otherButton + ":" + std::to_string(kXmessageOtherStatus);
    std::vector<std::string> args = {"xmessage", "-title",     title,     "-buttons", buttons,
                                     "-default", shownDefault, "-center", "-xrm",     kPlainFontResource};
    for (const char* resource : kPlainBoxLayout)
        args.insert(args.end(), {"-xrm", resource});
    const std::string font = PlainBoxFont();
    if (!font.empty())
        args.insert(args.end(), {"-fn", font});
    args.insert(args.end(), {"-file", path});
    const std::optional<ProgramRun> run = RunProgram(args, {kPlainBoxLocale});
    unlink(path.c_str());
    if (!run)
        return std::nullopt;
    switch (run->mStatus) {
    case kXmessageDefaultStatus:
        return kPanelDefault;
    case kXmessageAlternateStatus:
        return kPanelAlternate;
    case kXmessageOtherStatus:
        return kPanelOther;
    default:
        return kPanelNoButton;
    }
}

} // namespace

int DesktopMessageBox(const char* title, const char* text, const char* defaultButton, const char* alternateButton,
                      const char* otherButton) {
    const std::string titleText = title != nullptr ? title : "";
    const std::string bodyText = text != nullptr ? text : "";
    std::fprintf(stderr, "[%s] %s\n", titleText.c_str(), bodyText.c_str());

    if (const std::optional<int> preset = PresetAnswer())
        return *preset;
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0') {
        if (const std::optional<int> answer =
                ZenityBox(titleText, bodyText, defaultButton, alternateButton, otherButton))
            return *answer;
        if (const std::optional<int> answer =
                XmessageBox(titleText, bodyText, defaultButton, alternateButton, otherButton))
            return *answer;
    }
    return kPanelDefault;
}

int PlatformSDL::MessageBoxA(const char* text, const char* caption, unsigned long flags, bool) {
    if (!IsMainThread())
        return kResultCancel;
    const ButtonLayout& layout = kButtonLayouts[flags & kButtonLayoutMask];
    switch (DesktopMessageBox(caption, text, layout.mDefault, layout.mAlternate, layout.mOther)) {
    case kPanelDefault:
        return layout.mDefaultResult;
    case kPanelAlternate:
        return layout.mAlternateResult;
    case kPanelOther:
        return layout.mOtherResult;
    default:
        return kResultCancel;
    }
}

int PlatformSDL::MessageBoxW(const wchar_t* text, const wchar_t* caption, unsigned long flags, bool modal) {
    if (!IsMainThread())
        return kResultCancel;
    const std::string narrowText = WStringToString(text != nullptr ? text : L"");
    const std::string narrowCaption = WStringToString(caption != nullptr ? caption : L"");
    return MessageBoxA(narrowText.c_str(), narrowCaption.c_str(), flags, modal);
}

} // namespace Tolo
