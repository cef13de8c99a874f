// Feeds arbitrary bytes to the XML reader. The first byte chooses the source: a narrow string,
// or a file that is plain, starts with a UTF-8 mark, or starts with a UTF-16 mark (either order),
// so every character reader is reached; its high bits set the reader's options. A narrow
// string is also read as a file of single bytes, whose reader takes runs of plain bytes
// straight from its buffer: the two readings must agree, or the run aborts.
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

// Everything a caller sees of a reading: each element, then the error and its line.
std::string Trace(Tolo::XMLParser& parser) {
    std::string out;
    Tolo::XMLElement element;
    while (parser.NextElement(&element)) {
        out += std::to_string(element.mType) + "|" + element.mValue + "|" + element.mInstruction + "|";
        for (const auto& attribute : element.mAttributeOrder)
            out += attribute->first + "=" + attribute->second + "|";
        out += "\n";
    }
    out += "error " + std::to_string(parser.HasFailed()) + ":" + parser.GetErrorText() + "@" +
           std::to_string(parser.GetCurrentLineNum());
    return out;
}

void SetOptions(Tolo::XMLParser& parser, uint8_t mode) {
    parser.SetKeepSpaceRuns((mode & 0x10) != 0);
    parser.SetReturnComments((mode & 0x20) != 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;

    Tolo::XMLParser parser;
    SetOptions(parser, mode);
    if ((mode & 0x40) != 0)
        parser.SetEncodingType((mode >> 2) & 3);

    switch (mode & 3) {
    case 0: {
        const std::string text(reinterpret_cast<const char*>(data), size);
        Tolo::XMLParser fromString;
        SetOptions(fromString, mode);
        fromString.SetStringSource(text);
        Tolo::XMLParser fromFile;
        SetOptions(fromFile, mode);
        fromFile.SetEncodingType(Tolo::XMLParser::ENCODING_SINGLE_BYTE);
        if (WriteFile("", data, size) && fromFile.OpenFile(TempPath()) && Trace(fromString) != Trace(fromFile))
            std::abort();
        parser.SetStringSource(text);
        break;
    }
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
