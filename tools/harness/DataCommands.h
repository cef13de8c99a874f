// "data SUB ...": one of the game's readers run on the resource folder instead of the game,
// its result printed as JSON (a report for people as text). Each subcommand is a row of a table.
#pragma once

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

// args[0] is the subcommand; file arguments are relative to startFolder. Prints the JSON (or a
// report's text) on stdout and gives 0; an error goes to stderr with 1 for a file the reader rejects (the
// reader's text alone), 2 for a bad subcommand or argument.
int RunDataCommand(const std::string& startFolder, const std::string& resources, const std::vector<std::string>& args);

} // namespace Harness
} // namespace Tolo
