// Waits a played level needs: an item of a type reaching the belt, where a player would
// watch for it before reaching for it.
#pragma once

#include "Script.h"

#include <string>

namespace Tolo {
namespace Harness {

class HarnessApp;

// "on-belt TYPE": the type by name or number.
bool CheckOnBelt(const ScriptArgs& args, std::string* error);
bool OnBeltHolds(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found);

} // namespace Harness
} // namespace Tolo
