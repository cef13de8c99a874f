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
// failed. A name taken meanwhile, by another process too, is never replaced: the next is tried.
bool KeepAside(const std::string& path, const std::string& suffix, std::string* keptAs = nullptr);

// Moves from to to only when nothing stands at to: 0 when moved, EEXIST when to is taken, else
// the errno of the failure (from still in place). The no-replace rename; where the file system
// has none, LinkWithoutReplacing; where it has no hard links either (vfat, exFAT),
// RenameIfFree. The first two are one step no other process can come between.
int MoveWithoutReplacing(const std::string& from, const std::string& to);
// The same through a hard link at to, then from unlinked.
int LinkWithoutReplacing(const std::string& from, const std::string& to);
// The same through a plain rename once to is seen free. Another process could take the name
// between the look and the rename: sound only in a folder that one copy of the game works in
// at a time, which the folder lock makes sure of.
int RenameIfFree(const std::string& from, const std::string& to);

// The file system's calls the moves make, each returning 0, or -1 with errno set.
struct AsideMoveCalls {
    int (*mRenameNoReplace)(const char* from, const char* to);
    int (*mLink)(const char* from, const char* to);
    int (*mRename)(const char* from, const char* to);
};
// For tests: the calls of a file system that lacks some of them (null: the system's own).
void SetAsideMoveCalls(const AsideMoveCalls* calls);
// For tests: runs before each move onto a candidate name, given that name (null: none).
void SetBeforeAsideMoveHook(void (*hook)(const std::string& aside));

} // namespace Tolo
