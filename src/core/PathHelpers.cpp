// File-name splitting, trailing separators, relative-path resolution and the folder
// globals' setters. Both '/' and '\' count as separators.
#include "core/ToloCommon.h"

namespace Tolo {

namespace {

constexpr const char* kSeparators = "/\\";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

size_t LastSeparator(const std::string& path) { return path.find_last_of(kSeparators); }

// Position of the last '.' when it lies in the last component, else npos.
size_t ExtensionDot(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return dot;
    const size_t sep = LastSeparator(path);
    return (sep == std::string::npos || dot > sep) ? dot : std::string::npos;
}

// Neither rooted nor cut short: a NUL would have the file opened by the text before it,
// which a walk over the whole text never judged.
bool IsRelativeText(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        return false;
    if (!path.empty() && IsSeparator(path[0]))
        return false;
    return path.size() < 2 || path[1] != ':';
}

std::string WithFolderSlash(const std::string& path) {
    if (path.empty() || IsSeparator(path.back()))
        return path;
    return path + '/';
}

} // namespace

std::string GetFileName(const std::string& path, bool noExtension) {
    const size_t sep = LastSeparator(path);
    const size_t start = sep == std::string::npos ? 0 : sep + 1;
    if (noExtension) {
        const size_t dot = ExtensionDot(path);
        if (dot != std::string::npos)
            return path.substr(start, dot - start);
    }
    return path.substr(start);
}

std::string GetFileDir(const std::string& path, bool keepSlash) {
    const size_t sep = LastSeparator(path);
    if (sep == std::string::npos)
        return std::string();
    return path.substr(0, keepSlash ? sep + 1 : sep);
}

std::string GetFileExtension(const std::string& path) {
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string RemoveTrailingSlash(const std::string& path) {
    if (!path.empty() && IsSeparator(path.back()))
        return path.substr(0, path.size() - 1);
    return path;
}

std::string AddTrailingSlash(const std::string& path, bool backSlash) {
    if (path.empty() || IsSeparator(path.back()))
        return path;
    return path + (backSlash ? '\\' : '/');
}

bool IsRootedPath(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':')
        return true;
    if (path.size() >= 3 && path[2] == '\\')
        return true;
    return !path.empty() && path[0] == '/';
}

std::string GetPathFrom(const std::string& relPath, const std::string& dir) {
    // A drive letter makes the path absolute already.
    if (relPath.size() >= 2 && relPath[1] == ':')
        return relPath;

    char sep = '/';
    if (relPath.find('\\') != std::string::npos || dir.find('\\') != std::string::npos)
        sep = '\\';

    std::string drive;
    std::string folder = dir;
    if (folder.size() >= 2 && folder[1] == ':') {
        drive = folder.substr(0, 2);
        folder.erase(0, 2);
    }
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder += sep;

    // Only the leading "." and ".." components fold into the folder; the first real
    // name ends the walk and the rest of the relative path follows as written.
    std::string rest = relPath;
    while (!folder.empty()) {
        const size_t end = rest.find_first_of(kSeparators);
        if (end == std::string::npos)
            break;
        const std::string component = rest.substr(0, end);
        rest.erase(0, end + 1);
        if (component == "..") {
            const size_t trailing = folder.size() - 1;
            size_t start = 0;
            if (trailing > 0) {
                const size_t before = folder.find_last_of(kSeparators, trailing - 1);
                start = before == std::string::npos ? 0 : before + 1;
            }
            if (folder.compare(start, trailing - start, "..") == 0) {
                folder += "..";
                folder += sep;
            } else {
                folder.erase(start);
            }
        } else if (component.empty()) {
            folder.assign(1, sep);
            break;
        } else if (component == ".") {
            continue;
        } else {
            folder += component;
            folder += sep;
            break;
        }
    }

    std::string result = drive + folder + rest;
    const char other = sep == '/' ? '\\' : '/';
    for (char& c : result) {
        if (c == other)
            c = sep;
    }
    return result;
}

bool IsPathInsideFolder(const std::string& relPath, const std::string& startFolder) {
    if (!IsRelativeText(relPath) || !IsRelativeText(startFolder))
        return false;
    const std::string path = startFolder + '/' + relPath;
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of(kSeparators, start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        // Climbing above the folder and coming back down lands in a sibling folder.
        if (component == "..") {
            if (--depth < 0)
                return false;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::string GetFullPath(const std::string& path) { return GetPathFrom(path, GetCurDir()); }

void SetAppDataFolder(const std::string& path) { gAppDataFolder = WithFolderSlash(path); }
void SetTempDataFolder(const std::string& path) { gTempDataFolder = WithFolderSlash(path); }
std::string GetAppDataFolder() { return gAppDataFolder; }
std::string GetTempDataFolder() { return gTempDataFolder; }

} // namespace Tolo
