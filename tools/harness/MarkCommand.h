// The script's "mark NAME": a named place in a script, where a run given --kill-at NAME ends
// as abruptly as a crash would, with nothing saved or closed on the way.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckMark(const ScriptArgs& args, std::string* error);
Outcome RunMark(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
