/*
 * An FRegVal keeps one typed value. SetVal checks the type and length before storing anything,
 * GetVal reports the size and copies as much as fits, and SyncState reads or writes the type byte
 * followed by the payload that type carries.
 */
#include "core/FRegVal.h"

#include "core/DataSync.h"

#include <cstring>

namespace Tolo {

FRegVal::FRegVal() : mType(TYPE_NONE), mNumber(0) {}

FRegVal::~FRegVal() {}

bool FRegVal::SetVal(uint32_t type, const uint8_t* data, uint32_t length) {
    if (data == nullptr && length > 0)
        return false;
    switch (type) {
    case TYPE_STRING:
    case TYPE_BINARY:
        mBytes.assign(reinterpret_cast<const char*>(data), length);
        mNumber = 0;
        break;
    case TYPE_NUMBER:
        if (length != sizeof(mNumber))
            return false;
        std::memcpy(&mNumber, data, sizeof(mNumber));
        mBytes.clear();
        break;
    default:
        return false;
    }
    // Every failure returns earlier, so the type changes only together with a stored payload.
    mType = type;
    return true;
}

bool FRegVal::GetVal(uint32_t* type, uint8_t* data, uint32_t* length) const {
    if (type != nullptr)
        *type = mType;

    uint32_t size;
    switch (mType) {
    case TYPE_STRING:
        size = static_cast<uint32_t>(mBytes.size()) + 1; // room for the terminating zero
        break;
    case TYPE_BINARY:
        size = static_cast<uint32_t>(mBytes.size());
        break;
    case TYPE_NUMBER:
        size = sizeof(mNumber);
        break;
    default:
        return false;
    }

    const uint32_t capacity = length != nullptr ? *length : 0;
    if (length != nullptr)
        *length = size;
    if (data == nullptr)
        return true;

    // Example: the string "hi" with a capacity of 2 sets *length to 3, copies 'h' and 'i' without
    // the zero, and returns false.
    const bool fits = size <= capacity;
    const uint32_t copied = fits ? size : capacity;
    if (mType == TYPE_NUMBER) {
        uint8_t number[sizeof(mNumber)];
        std::memcpy(number, &mNumber, sizeof(mNumber));
        std::memcpy(data, number, copied);
    } else {
        // A string's terminating zero is the c_str() terminator.
        std::memcpy(data, mBytes.c_str(), copied);
    }
    return fits;
}

void FRegVal::SyncState(DataSync& sync) {
    if (sync.IsReading()) {
        // Cleared before reading, so a type with no payload keeps nothing from the previous value.
        mNumber = 0;
        mBytes.clear();
    }
    sync.SyncByte(mType);
    if (mType == TYPE_STRING || mType == TYPE_BINARY)
        sync.SyncString(mBytes);
    else if (mType == TYPE_NUMBER)
        sync.SyncLong(mNumber);
}

} // namespace Tolo
