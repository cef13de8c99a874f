// Simple file-system access through the C library, and the stubs for services that only
// exist on other desktop systems.
#include <cstdio>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utime.h>

#include "core/ToloCommon.h"

namespace Tolo {

namespace {

constexpr size_t kMaxCurDir = 1024; // 1,023 characters and the terminator
constexpr mode_t kFolderMode = 0777;

} // namespace

std::string GetCurDir() {
    char buffer[kMaxCurDir];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return std::string();
    return buffer;
}

bool ChangeDir(const std::string& path) { return chdir(path.c_str()) == 0; }

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool FileDelete(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool MkDir(const std::string& path) {
    const std::string full = RemoveTrailingSlash(path);
    // The parents may exist already: only the last level's result counts.
    for (size_t i = 1; i < full.size(); ++i) {
        if (full[i] == '/' || full[i] == '\\')
            mkdir(full.substr(0, i).c_str(), kFolderMode);
    }
    return mkdir(full.c_str(), kFolderMode) == 0;
}

time_t GetFileDate(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mtime;
}

bool SetFileDate(const std::string& path, time_t time) {
    struct utimbuf times;
    times.actime = time;
    times.modtime = time;
    return utime(path.c_str(), &times) == 0;
}

bool CheckFor98Mill() { return false; }
bool CheckForVista() { return false; }
bool LaunchWebBrowser(const std::string&) { return false; }
bool AllowAllAccess(const std::string&) { return false; }
bool Deltree(const std::string&) { return false; }
bool MakeWritable(const std::string&) { return false; }

} // namespace Tolo
