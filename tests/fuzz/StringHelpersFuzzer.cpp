// Feeds outside text (attribute values, numbers, file names from data files) through the
// string and path helpers, and checks that entity coding round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "core/ToloCommon.h"

using namespace Tolo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first line splits into two texts for the two-argument helpers.
    const size_t split = text.find('\n');
    const std::string first = text.substr(0, split);
    const std::string second = split == std::string::npos ? std::string() : text.substr(split + 1);

    int i = 0;
    StringToInt(text, &i);
    StringToInt(StringToWString(text), &i);
    double d = 0.0;
    StringToDouble(text, &d);
    StringToDouble(StringToWString(text), &d);

    XMLDecodeString(text);
    XMLDecodeString(StringToWString(text));
    if (XMLDecodeString(XMLEncodeString(text)) != text)
        std::abort();
    URLEncode(text);
    Trim(text);

    GetPathFrom(first, second);
    GetFileName(text, true);
    GetFileDir(text, true);
    GetFileExtension(text);

    const std::string cfirst = first.c_str(); // C-string helpers stop at a zero byte
    const std::string csecond = second.c_str();
    stricmp(cfirst.c_str(), csecond.c_str());
    StrFindNoCase(cfirst.c_str(), csecond.c_str());
    StrPrefixNoCase(cfirst.c_str(), csecond.c_str(), static_cast<int>(size));

    const std::map<std::string, std::string> values = {{"a", "%a%%a%"}, {"b", second}};
    Evaluate(first, values);
    return 0;
}
