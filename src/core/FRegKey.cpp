/*
 * Keys of the settings store form a tree through case-insensitive maps of subkeys and values.
 * GetKey walks a backslash-separated path one name at a time through GetKeyNoPath, and EraseKey
 * finds the parent the same way before erasing the last name. SyncState reads or writes one key
 * record: two flag bits, then the subkey map, whose entries go through FRegKeySyncSubKey, then the
 * value map. While a key's maps are read, its mReading flag is set, and that is how a subkey
 * reference back to an enclosing key is caught.
 */
#include "core/FRegKey.h"

#include "core/DataSync.h"

namespace Tolo {

// Element routine for subkey entries: refuses a reference to a key that is still being
// read (one of the keys above), which would make the tree a loop.
struct FRegKeySyncSubKey {
    static constexpr int kMinBits = 32;
    void operator()(DataSync& sync, SmartPtr<FRegKey>& entry) const {
        if (!sync.IsReading()) {
            DataSync_SyncSmartPtr(sync, entry);
            return;
        }
        // The reference is read into a local first, so a refused one never reaches the map.
        SmartPtr<FRegKey> key;
        DataSync_SyncSmartPtr(sync, key);
        if (key && key->mReading)
            throw ZorvException("FRegKey: subkey refers to an enclosing key");
        entry = key;
    }
};

FRegKey::FRegKey() : mReading(false) {}

FRegKey::~FRegKey() {}

FRegKey* FRegKey::GetKeyNoPath(const std::string& name, bool create) {
    auto it = mSubKeys.find(name);
    if (it == mSubKeys.end()) {
        if (!create)
            return nullptr;
        // A missing name is added as an empty entry, which the lines below fill with a new key.
        it = mSubKeys.emplace(name, SmartPtr<FRegKey>()).first;
    }
    if (!it->second && create)
        it->second = new FRegKey(); // an empty entry gets a new key
    return it->second;
}

FRegKey* FRegKey::GetKey(const std::string& path, bool create) {
    FRegKey* key = this;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find(kPathSeparator, start);
        // Example: "A\\B" looks up "A" (end is 1), then "B" from position 2 to the end. A missing
        // key ends the walk with null.
        key = key->GetKeyNoPath(path.substr(start, end == std::string::npos ? std::string::npos : end - start), create);
        if (key == nullptr || end == std::string::npos)
            return key;
        start = end + 1;
    }
}

bool FRegKey::EraseKey(const std::string& path) {
    const size_t last = path.rfind(kPathSeparator);
    FRegKey* parent = this;
    if (last != std::string::npos) {
        parent = GetKey(path.substr(0, last), false);
        if (parent == nullptr)
            return false;
    }
    const std::string name = last == std::string::npos ? path : path.substr(last + 1);
    // Erasing the map entry removes the whole subtree under that name from this tree.
    return parent->mSubKeys.erase(name) > 0;
}

bool FRegKey::GetVal(const std::string& name, uint32_t* type, uint8_t* data, uint32_t* length) const {
    const auto it = mValues.find(name);
    if (it == mValues.end() || !it->second)
        return false;
    return it->second->GetVal(type, data, length);
}

bool FRegKey::SetVal(const std::string& name, uint32_t type, const uint8_t* data, uint32_t length) {
    SmartPtr<FRegVal>& entry = mValues[name];
    if (!entry)
        entry = new FRegVal();
    return entry->SetVal(type, data, length);
}

bool FRegKey::EraseVal(const std::string& name) { return mValues.erase(name) > 0; }

void FRegKey::GetSubKeys(std::vector<std::string>* names) const {
    // Appends without clearing names, in the map's case-insensitive order.
    for (const auto& entry : mSubKeys)
        names->push_back(entry.first);
}

void FRegKey::SyncState(DataSync& sync) {
    // Marks the key as being read for as long as its maps are read, exceptions included.
    struct ReadingFlag {
        bool& mFlag;
        ReadingFlag(bool& flag, bool reading) : mFlag(flag) { mFlag = reading; }
        ~ReadingFlag() { mFlag = false; }
    };

    if (sync.IsReading()) {
        // Reading replaces the key's contents rather than merging into them.
        mSubKeys.clear();
        mValues.clear();
    }
    // Bit 0: the key has subkeys; bit 1: it has values.
    bool hasSubKeys = !mSubKeys.empty();
    bool hasValues = !mValues.empty();
    sync.SyncBoolBit(hasSubKeys);
    sync.SyncBoolBit(hasValues);
    sync.EndBit();

    // Set only after the header. The destructor clears it even when FRegKeySyncSubKey throws, so a
    // failed load leaves no key marked.
    ReadingFlag reading(mReading, sync.IsReading());
    if (hasSubKeys)
        DataSync_SyncSTLMapImpl(sync, mSubKeys, DataSyncFunc_SyncString(), FRegKeySyncSubKey());
    if (hasValues)
        DataSync_SyncSTLMapImpl(sync, mValues, DataSyncFunc_SyncString(), DataSyncFunc_SyncSmartPtr<FRegVal>());
}

} // namespace Tolo
