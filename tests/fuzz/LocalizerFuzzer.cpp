// Feeds arbitrary bytes to the string-table reader (through a scratch file, as it reads
// files only) and runs the look-ups and substitution over what it kept.
#include "core/Localizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
    static const std::string aPath = [] {
        const char* aBase = std::getenv("TMPDIR");
        return std::string(aBase != nullptr && *aBase != '\0' ? aBase : "/tmp") + "/tolo-localizer-fuzz-" +
               std::to_string(getpid()) + ".xml";
    }();
    FILE* aFile = std::fopen(aPath.c_str(), "wb");
    if (aFile == nullptr)
        return 0;
    std::fwrite(theData, 1, theSize, aFile);
    std::fclose(aFile);

    static Tolo::Localizer aLocalizer;
    static bool isSetUp = false;
    if (!isSetUp) {
        aLocalizer.AddDefine("mac");
        isSetUp = true;
    }
    const bool ok = aLocalizer.Parse(aPath);
    if (!ok && aLocalizer.GetError().empty())
        __builtin_trap(); // a failure always carries a text
    for (int i = 0; i < aLocalizer.GetNumStrings(); ++i) {
        const std::string& aText = aLocalizer.GetString(i);
        Tolo::Localizer::StringSub(aText, "a", "b", "c", "d");
        const int aFirst = aLocalizer.GetIntIdByStrId(i);
        for (int k = 0; k <= aLocalizer.GetNumInts(i); ++k) {
            aLocalizer.GetIntName(aFirst + k);
            aLocalizer.GetInt(aFirst + k);
        }
        aLocalizer.GetIntByName(i, "w", 0);
    }
    std::remove(aPath.c_str());
    return 0;
}
