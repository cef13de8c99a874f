// Feeds arbitrary bytes to the properties reader as a UTF-8 buffer.
#include "core/Buffer.h"
#include "core/PropertiesParser.h"
#include "core/PropertyMaps.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
    Tolo::PropertyMaps aMaps;
    Tolo::PropertiesParser aParser(&aMaps);
    Tolo::Buffer aBuffer;
    aBuffer.SetData(theData, theSize);
    const bool ok = aParser.ParsePropertiesBuffer(aBuffer);
    if (!ok && aParser.GetErrorText().empty())
        __builtin_trap(); // a failure always carries a text
    return 0;
}
