#include "core/KeepAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Tolo {

namespace fs = std::filesystem;

namespace {

void (*gBeforeAsideMove)(const std::string&) = nullptr;

int SystemRenameNoReplace(const char* from, const char* to) {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int SystemLink(const char* from, const char* to) { return link(from, to); }
int SystemRename(const char* from, const char* to) { return std::rename(from, to); }

constexpr AsideMoveCalls kSystemCalls{&SystemRenameNoReplace, &SystemLink, &SystemRename};
const AsideMoveCalls* gCalls = &kSystemCalls;

// The errors of a file system (or a kernel) without the no-replace rename.
bool NoNoReplaceRename(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }
// The errors of a file system without hard links; EPERM is what vfat and exFAT say.
bool NoHardLinks(int error) { return error == EPERM || error == ENOTSUP || error == ENOSYS; }

} // namespace

void SetAsideMoveCalls(const AsideMoveCalls* calls) { gCalls = calls != nullptr ? calls : &kSystemCalls; }

bool PathTaken(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // A name we cannot even look at counts as taken: nothing is renamed onto it.
    return error ? error != std::errc::no_such_file_or_directory : fs::exists(status);
}

int LinkWithoutReplacing(const std::string& from, const std::string& to) {
    // link() never replaces what stands at its new name; the old name goes only once the new
    // one holds the file.
    if (gCalls->mLink(from.c_str(), to.c_str()) != 0)
        return errno;
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        return error;
    }
    return 0;
}

int RenameIfFree(const std::string& from, const std::string& to) {
    if (PathTaken(to))
        return EEXIST;
    return gCalls->mRename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (gCalls->mRenameNoReplace(from.c_str(), to.c_str()) == 0)
        return 0;
    const int error = errno;
    if (!NoNoReplaceRename(error))
        return error;
    const int linkError = LinkWithoutReplacing(from, to);
    // A folder cannot be hard-linked anywhere either (EPERM), and moves the same way.
    return NoHardLinks(linkError) ? RenameIfFree(from, to) : linkError;
}

void SetBeforeAsideMoveHook(void (*hook)(const std::string& aside)) { gBeforeAsideMove = hook; }

bool KeepAside(const std::string& path, const std::string& suffix, std::string* keptAs) {
    if (keptAs != nullptr)
        keptAs->clear();
    if (!PathTaken(path))
        return true;
    // No name is looked at first and renamed onto after: another process may take it in
    // between. The move itself refuses a taken name, and the next one is tried.
    for (int i = 1; i <= kMaxAsideNames; ++i) {
        const std::string aside = path + suffix + (i == 1 ? std::string() : "." + std::to_string(i));
        if (gBeforeAsideMove != nullptr)
            gBeforeAsideMove(aside);
        const int error = MoveWithoutReplacing(path, aside);
        if (error == EEXIST)
            continue;
        // Another process may have kept it aside first: then there is nothing left to keep.
        if (error == ENOENT && !PathTaken(path))
            return true;
        if (error != 0)
            return false;
        if (keptAs != nullptr)
            *keptAs = aside;
        return true;
    }
    return false;
}

} // namespace Tolo
