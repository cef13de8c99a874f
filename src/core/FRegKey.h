// One key of the settings store: named subkeys and named values, both matched
// case-insensitively. Paths name nested keys separated by backslashes.
#pragma once

#include "core/FRegVal.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "core/ToloCommon.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tolo {

class DataSync;

class FRegKey : public RefCount {
public:
    typedef std::map<std::string, SmartPtr<FRegKey>, StringLessNoCase> KeyMap;
    typedef std::map<std::string, SmartPtr<FRegVal>, StringLessNoCase> ValMap;

    static constexpr char kPathSeparator = '\\';

    FRegKey();
    ~FRegKey() override;

    // With create, missing keys on the path are added; without, a missing key gives null.
    FRegKey* GetKey(const std::string& path, bool create);
    FRegKey* GetKeyNoPath(const std::string& name, bool create);
    bool EraseKey(const std::string& path);

    bool GetVal(const std::string& name, uint32_t* type, uint8_t* data, uint32_t* length) const;
    bool SetVal(const std::string& name, uint32_t type, const uint8_t* data, uint32_t length);
    bool EraseVal(const std::string& name);
    void GetSubKeys(std::vector<std::string>* names) const;

    void SyncState(DataSync& sync);

    KeyMap mSubKeys;
    ValMap mValues;

private:
    friend struct FRegKeySyncSubKey;
    // Set while this key's record is being read, so that a damaged file whose subkey
    // refers back to a key still being read cannot build a loop.
    bool mReading;
};

} // namespace Tolo
