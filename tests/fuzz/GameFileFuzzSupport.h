// The game's data-file readers take a path: each run writes its bytes to one scratch file of
// the process, in a folder removed when the process ends.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace Tolo {
namespace fuzz {

class ScratchFile {
public:
    explicit ScratchFile(const char* name) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/game_file_fuzz_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            mFolder = pattern;
            mPath = mFolder + "/" + name;
        }
    }
    ~ScratchFile() {
        if (mFolder.empty())
            return;
        std::remove(mPath.c_str());
        rmdir(mFolder.c_str());
    }
    const std::string& Write(const unsigned char* data, size_t size) const {
        if (FILE* file = std::fopen(mPath.c_str(), "wb")) {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        return mPath;
    }

private:
    std::string mFolder;
    std::string mPath;
};

} // namespace fuzz
} // namespace Tolo
