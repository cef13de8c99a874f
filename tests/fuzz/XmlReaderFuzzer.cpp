// Feeds arbitrary bytes to the XML reader. The first byte chooses the source: a narrow string,
// or a file that is plain, starts with a UTF-8 mark, or starts with a UTF-16 mark (either order),
// so every character reader is reached; its high bits set the reader's options.
#include "core/XMLParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The input file of the process, removed when it ends.
struct ScratchFile {
    std::string mPath;
    ScratchFile() {
        const char* dir = std::getenv("TMPDIR");
        mPath = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/xml_reader_fuzz_" +
                std::to_string(getpid()) + ".xml";
    }
    ~ScratchFile() { std::remove(mPath.c_str()); }
};

const std::string& TempPath() {
    static const ScratchFile file;
    return file.mPath;
}

bool WriteFile(const std::string& prefix, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(TempPath().c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fwrite(prefix.data(), 1, prefix.size(), file);
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;

    Tolo::XMLParser parser;
    parser.SetKeepSpaceRuns((mode & 0x10) != 0);
    parser.SetReturnComments((mode & 0x20) != 0);
    if ((mode & 0x40) != 0)
        parser.SetEncodingType((mode >> 2) & 3);

    switch (mode & 3) {
    case 0:
        parser.SetStringSource(std::string(reinterpret_cast<const char*>(data), size));
        break;
    case 1:
        if (!WriteFile("", data, size) || !parser.OpenFile(TempPath()))
            return 0;
        break;
    case 2:
        if (!WriteFile("\xEF\xBB\xBF", data, size) || !parser.OpenFile(TempPath()))
            return 0;
        break;
    default:
        if (!WriteFile((mode & 0x80) != 0 ? "\xFE\xFF" : "\xFF\xFE", data, size) || !parser.OpenFile(TempPath()))
            return 0;
        break;
    }

    Tolo::XMLElement element;
    while (parser.NextElement(&element)) {
        Tolo::XMLElement copy(element);
        for (const auto& attribute : copy.mAttributeOrder)
            (void)attribute->second.size();
    }
    (void)parser.GetErrorText();
    return 0;
}
