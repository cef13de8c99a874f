// One named value of the settings store: a string, a block of bytes or a 32-bit number.
#pragma once

#include "core/RefCount.h"

#include <cstdint>
#include <string>

namespace Tolo {

class DataSync;

class FRegVal : public RefCount {
public:
    enum Type : uint32_t {
        TYPE_NONE = 0, // never set
        TYPE_STRING = 1,
        TYPE_BINARY = 3,
        TYPE_NUMBER = 4, // 32-bit, kept in the processor's byte order in memory
    };

    FRegVal();
    ~FRegVal() override;

    // false for an unknown type, or a number whose length is not 4; nothing changes then.
    bool SetVal(uint32_t type, const uint8_t* data, uint32_t length);
    // *length holds the capacity of data on entry and the value's size on return (a
    // string counts its terminating zero). With data null only the size is reported.
    // false for an unset value, or when the size exceeds the capacity (then only the
    // capacity is copied).
    bool GetVal(uint32_t* type, uint8_t* data, uint32_t* length) const;
    void SyncState(DataSync& sync);

    uint32_t mType;
    uint32_t mNumber;
    std::string mBytes;
};

} // namespace Tolo
