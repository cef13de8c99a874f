// Writes a settings tree in the store's file format straight into one byte buffer: the
// same bytes as RegSyncState on a writing DataSync, without its per-item calls and its
// table of every object written.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Tolo {

class FRegKey;
class FRegVal;
class RefCount;

class FRegTreeWriter {
public:
    // Appends the format version and the root's key record to out. The tree must not
    // change meanwhile (the store holds its lock).
    static void Write(const FRegKey& root, std::string& out);

private:
    explicit FRegTreeWriter(std::string& out) : mOut(out) {}

    void Key(const FRegKey& key);
    void Value(const FRegVal& value);
    // The object reference: true when the object is new here and its record must follow.
    bool Reference(const RefCount* object);
    void Byte(uint8_t b) { mOut.push_back(static_cast<char>(b)); }
    void Long(uint32_t v);
    void String(const std::string& s);

    std::string& mOut;
    // Ids go to objects in the order they are first written, as DataSync numbers them.
    int32_t mNextId = 0;
    // Only objects held more than once (a file's reference to a key read earlier) can
    // occur again, so only they are remembered with their ids.
    std::unordered_map<const RefCount*, int32_t> mShared;
};

} // namespace Tolo
