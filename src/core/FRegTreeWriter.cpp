/*
 * Write binds a writer to the output string, appends the format version as a Long, then appends
 * the root's key record, which recurses through Key and Value. Numbers go as little-endian Longs,
 * and names and bytes go as a two-byte length followed by the characters. Each subkey or value is
 * preceded by an object reference that says whether its record follows.
 */
#include "core/FRegTreeWriter.h"

#include "core/DataSync.h"
#include "core/DataWriter.h"
#include "core/FRegKey.h"
#include "core/ToloRegistry.h"

namespace Tolo {

void FRegTreeWriter::Write(const FRegKey& root, std::string& out) {
    FRegTreeWriter writer(out);
    writer.Long(static_cast<uint32_t>(kRegistryVersion));
    writer.Key(root);
}

void FRegTreeWriter::Long(uint32_t v) {
    // Least significant byte first: 0x01020304 goes out as 04 03 02 01.
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    mOut.append(b, sizeof(b));
}

void FRegTreeWriter::String(const std::string& s) {
    // Longer strings are cut to DataWriter::kMaxStringLength bytes, and the count written is the
    // cut length.
    const size_t length = s.size() < DataWriter::kMaxStringLength ? s.size() : DataWriter::kMaxStringLength;
    const char b[2] = {static_cast<char>(length), static_cast<char>(length >> 8)};
    mOut.append(b, sizeof(b));
    mOut.append(s.data(), length);
}

bool FRegTreeWriter::Reference(const RefCount* object) {
    if (object == nullptr) {
        Long(static_cast<uint32_t>(DataSync::kRefNull));
        return false;
    }
    // Every occurrence in the tree is a smart pointer holding a count, so an object
    // counted once occurs once.
    if (object->GetRefCount() > 1) {
        const auto found = mShared.emplace(object, mNextId);
        if (!found.second) {
            Long(static_cast<uint32_t>(found.first->second));
            return false;
        }
    }
    // Every new object takes an id, whether it is shared or not, so the ids stay in step with
    // DataSync's numbering. Example: subkeys A (held once) and then B (held twice) take ids 0 and
    // 1. Only B is remembered, so its second occurrence writes 1.
    ++mNextId;
    Long(static_cast<uint32_t>(DataSync::kRefNew));
    return true;
}

void FRegTreeWriter::Key(const FRegKey& key) {
    // Bit 0: the key has subkeys; bit 1: it has values.
    Byte(static_cast<uint8_t>((key.mSubKeys.empty() ? 0 : 1) | (key.mValues.empty() ? 0 : 2)));
    if (!key.mSubKeys.empty()) {
        Long(static_cast<uint32_t>(key.mSubKeys.size()));
        for (const auto& entry : key.mSubKeys) {
            String(entry.first);
            if (Reference(entry.second))
                Key(*entry.second);
        }
    }
    if (!key.mValues.empty()) {
        Long(static_cast<uint32_t>(key.mValues.size()));
        for (const auto& entry : key.mValues) {
            String(entry.first);
            if (Reference(entry.second))
                Value(*entry.second);
        }
    }
}

void FRegTreeWriter::Value(const FRegVal& value) {
    Byte(static_cast<uint8_t>(value.mType)); // the type goes as a Byte, whatever its upper bits
    // Only these types carry a payload. Any other type is written as its byte alone, which matches
    // what FRegVal::SyncState reads.
    if (value.mType == FRegVal::TYPE_STRING || value.mType == FRegVal::TYPE_BINARY)
        String(value.mBytes);
    else if (value.mType == FRegVal::TYPE_NUMBER)
        Long(value.mNumber);
}

} // namespace Tolo
