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

} // namespace

bool PathTaken(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // A name we cannot even look at counts as taken: nothing is renamed onto it.
    return error ? error != std::errc::no_such_file_or_directory : fs::exists(status);
}

int LinkWithoutReplacing(const std::string& from, const std::string& to) {
    // link() never replaces what stands at its new name; the old name goes only once the new
    // one holds the file.
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        return error;
    }
    return 0;
}

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    // A file system (or a kernel) without the no-replace rename says so with these.
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return error;
    return LinkWithoutReplacing(from, to);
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
