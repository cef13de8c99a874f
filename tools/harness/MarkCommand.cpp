#include "MarkCommand.h"

#include "HarnessApp.h"

#include <csignal>
#include <unistd.h>

namespace Tolo {
namespace Harness {

bool CheckMark(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 1)
        return true;
    *error = "mark takes one name";
    return false;
}

Outcome RunMark(HarnessApp& app, const ScriptArgs& args) {
    // SIGKILL cannot be caught: no destructor, handler or buffered write runs after it.
    if (args.mTokens[0] == app.GetOptions().mKillAt)
        kill(getpid(), SIGKILL);
    // Goes on where it stopped once continued: the run's clock is scripted, so no update is
    // lost or made up for the time it stood.
    if (args.mTokens[0] == app.GetOptions().mStopAt)
        kill(getpid(), SIGSTOP);
    return Outcome();
}

} // namespace Harness
} // namespace Tolo
