#include "core/KeepAside.h"

#include <filesystem>
#include <system_error>

namespace Tolo {

namespace fs = std::filesystem;

bool PathTaken(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // A name we cannot even look at counts as taken: nothing is renamed onto it.
    return error ? error != std::errc::no_such_file_or_directory : fs::exists(status);
}

bool KeepAside(const std::string& path, const std::string& suffix, std::string* keptAs) {
    if (keptAs != nullptr)
        keptAs->clear();
    if (!PathTaken(path))
        return true;
    for (int i = 1; i <= kMaxAsideNames; ++i) {
        const std::string aside = path + suffix + (i == 1 ? std::string() : "." + std::to_string(i));
        if (PathTaken(aside))
            continue;
        std::error_code error;
        fs::rename(path, aside, error);
        if (error)
            return false;
        if (keptAs != nullptr)
            *keptAs = aside;
        return true;
    }
    return false;
}

} // namespace Tolo
