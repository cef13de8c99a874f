// Keeping a file that must not be written over (damaged, or of a newer program) under a
// further name beside it, which no load reads.
#pragma once

#include <string>

namespace Tolo {

// "<file><suffix>", then "<file><suffix>.2" and so on up to this many names.
constexpr int kMaxAsideNames = 1000;

// True when something stands at path, or when path cannot even be looked at.
bool PathTaken(const std::string& path);

// Renames path to the first free name of path + suffix (+ ".2", ".3", ...), which goes to
// *keptAs when given. True when path is kept or there was nothing to keep (*keptAs is then
// left empty); false, with path still in place, when no free name was found or the rename
// failed.
bool KeepAside(const std::string& path, const std::string& suffix, std::string* keptAs = nullptr);

} // namespace Tolo
