// fuzz-libs: tolo_core
// Feeds arbitrary bytes to the properties reader as a UTF-8 buffer.
#include "core/Buffer.h"
#include "core/PropertiesParser.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

class FuzzTarget : public Tolo::PropertiesTarget {
public:
    void SetString(const std::string& theId, const std::wstring& theValue) override { mStrings[theId] = theValue; }
    void SetBoolean(const std::string& theId, bool theValue) override { mBools[theId] = theValue; }
    void SetInteger(const std::string& theId, int theValue) override { mInts[theId] = theValue; }
    void SetDouble(const std::string& theId, double theValue) override { mDoubles[theId] = theValue; }
    void InsertStringVector(const std::string& theId, const std::vector<std::string>& theValue) override
    {
        mLists.insert({theId, theValue});
    }

    std::map<std::string, std::wstring> mStrings;
    std::map<std::string, bool> mBools;
    std::map<std::string, int> mInts;
    std::map<std::string, double> mDoubles;
    std::map<std::string, std::vector<std::string>> mLists;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
    FuzzTarget aTarget;
    Tolo::PropertiesParser aParser(&aTarget);
    Tolo::Buffer aBuffer;
    aBuffer.SetData(theData, theSize);
    const bool ok = aParser.ParsePropertiesBuffer(aBuffer);
    if (!ok && aParser.GetErrorText().empty())
        __builtin_trap(); // a failure always carries a text
    return 0;
}
