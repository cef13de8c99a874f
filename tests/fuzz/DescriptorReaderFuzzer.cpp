// Feeds arbitrary bytes to the command-descriptor reader, with a handler that keeps
// defines (resolved, so they can nest) and runs every converter on every argument.
#include "core/DescParser.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The values stored in mDefineMap are owned by this parser and deleted when it is destroyed.
class FuzzDescParser : public Tolo::DescParser {
public:
    ~FuzzDescParser() override {
        for (auto& anEntry : mDefineMap)
            delete anEntry.second;
    }

    // The first argument is taken as the command name. "Define" with a plain name stores its third
    // argument after GetValues has resolved it, so a define may use earlier defines. Every other
    // command runs each converter on each argument after the name and ignores the results.
    bool HandleCommand(const Tolo::ListDataElement& theParams) override {
        const auto& anArgs = theParams.mElementVector;
        const std::string& aCommand = static_cast<const Tolo::SingleDataElement*>(anArgs[0])->mString;
        if (aCommand == "Define" && anArgs.size() >= 3 && !anArgs[1]->mIsList) {
            Tolo::ListDataElement aValue;
            Tolo::ListDataElement aSource;
            aSource.mElementVector.push_back(anArgs[2]->Duplicate());
            if (!GetValues(&aSource, &aValue))
                return false;
            std::string aName;
            // Names are stored upper-cased, for example "foo" becomes "FOO".
            for (char c : static_cast<const Tolo::SingleDataElement*>(anArgs[1])->mString)
                aName += static_cast<char>(toupper(static_cast<unsigned char>(c)));
            // On first use operator[] inserts a null entry, and deleting null does nothing. On
            // redefinition the old value is freed before it is replaced.
            delete mDefineMap[aName];
            // aValue goes out of scope at the end of this block, so the map keeps its own copy.
            mDefineMap[aName] = aValue.mElementVector[0]->Duplicate();
            return true;
        }
        for (size_t i = 1; i < anArgs.size(); ++i) {
            std::string aString;
            int anInt = 0;
            Tolo::ListDataElement aList;
            Tolo::StringVector aStrings;
            Tolo::IntVector anInts;
            Tolo::DoubleVector aDoubles;
            DataToString(anArgs[i], &aString);
            DataToInt(anArgs[i], &anInt);
            DataToList(anArgs[i], &aList);
            DataToStringVector(anArgs[i], &aStrings);
            DataToIntVector(anArgs[i], &anInts);
            DataToDoubleVector(anArgs[i], &aDoubles);
            DataElementToString(anArgs[i]);
            Unquote(DataElementToString(&aList));
        }
        return aCommand != "Stop";
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
    if (theSize < 1)
        return 0;
    FuzzDescParser aParser;
    // The first byte picks the command separators, the rest is the file.
    aParser.mCmdSep = theData[0] & 3;
    std::istringstream aStream(std::string(reinterpret_cast<const char*>(theData) + 1, theSize - 1));
    aParser.LoadDescriptorStream(aStream);
    return 0;
}
