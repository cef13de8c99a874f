// The user's settings in the settings store, addressed relative to the application's key,
// and the settings the application itself keeps there.
#include "app/ToloAppBase.h"

#include "core/ToloRegistry.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace Tolo {

namespace {

// Value type codes passed to the store with each value and compared on each read.
constexpr unsigned long kRegString = 1;
constexpr unsigned long kRegBinary = 3;
constexpr unsigned long kRegNumber = 4;
// Integers are stored as exactly these four bytes, copied from the int in host byte order.
constexpr unsigned long kNumberSize = 4;
// Room for a string read; the store is told this capacity and reports how much it filled.
constexpr unsigned long kStringCapacity = 1023;
// Prepended to mRegistryKey; for example "A\B\" becomes "SOFTWARE\A\B" once the trailing separator
// is dropped.
constexpr char kKeyRoot[] = "SOFTWARE\\";
constexpr char kKeySeparator = '\\';
// Volumes are kept as whole percent; writing truncates.
constexpr double kVolumeScale = 100.0;

// Either slash counts as trailing here, but SplitValueName splits only on a backslash.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Drops at most one separator, so "A\\" becomes "A\".
std::string WithoutTrailingSeparator(std::string path) {
    if (!path.empty() && IsSeparator(path.back()))
        path.pop_back();
    return path;
}

// A value name with a backslash names a subkey (before the last one) and the value (after it).
void SplitValueName(const std::string& appKey, const std::string& valueName, std::string* key, std::string* name) {
    // The last backslash decides: with appKey "SOFTWARE\A", the name "X\Y\Vol" gives key
    // "SOFTWARE\A\X\Y" and name "Vol".
    const size_t slash = valueName.rfind(kKeySeparator);
    if (slash == std::string::npos) {
        *key = appKey;
        *name = valueName;
        return;
    }
    *key = appKey + kKeySeparator + valueName.substr(0, slash);
    *name = valueName.substr(slash + 1);
}

// Clamps lengths that do not fit the store's 32-bit length to its maximum, where unsigned long is
// wider.
uint32_t ToStoreLength(unsigned long length) {
    return length > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(length);
}

} // namespace

std::string ToloAppBase::RegistryKeyPath() const { return WithoutTrailingSeparator(kKeyRoot + mRegistryKey); }

bool ToloAppBase::RegistryWrite(const std::string& valueName, unsigned long type, const unsigned char* data,
                                unsigned long length) {
    // With no application key every write fails, so nothing is stored before ReadFromRegistry sets
    // one.
    if (mRegistryKey.empty())
        return false;
    std::string key;
    std::string name;
    SplitValueName(RegistryKeyPath(), valueName, &key, &name);
    // The live write is handed as a callable to DemoRegistryWrite, whose result is returned.
    return DemoRegistryWrite(
        [&] { return ToloRegistryWrite(key, name, static_cast<uint32_t>(type), data, ToStoreLength(length)); });
}

bool ToloAppBase::RegistryRead(const std::string& valueName, unsigned long* type, unsigned char* data,
                               unsigned long* length) {
    // The length is both the buffer's capacity on entry and the byte count read on exit, so it
    // cannot be null.
    if (mRegistryKey.empty() || length == nullptr)
        return false;
    std::string key;
    std::string name;
    SplitValueName(RegistryKeyPath(), valueName, &key, &name);
    const auto live = [&](unsigned long* liveType, unsigned char* liveData, unsigned long* liveLength) {
        uint32_t readType = 0;
        // The caller's capacity is passed to the store as its read length, clamped to 32 bits.
        uint32_t readLength = ToStoreLength(*liveLength);
        const bool ok = ToloRegistryRead(key, name, &readType, liveData, &readLength);
        *liveType = readType;
        *liveLength = readLength;
        return ok;
    };
    return DemoRegistryRead(live, type, data, length);
}

void ToloAppBase::RegistryEraseValue(const std::string& valueName) {
    if (mRegistryKey.empty())
        return;
    std::string key;
    std::string name;
    SplitValueName(RegistryKeyPath(), valueName, &key, &name);
    ToloRegistryEraseVal(key, name);
}

bool ToloAppBase::RegistryEraseKey(const std::string& keyName) {
    if (mRegistryKey.empty())
        return false;
    // The key name is joined under the application key without dropping a trailing separator,
    // unlike the sub-key listing.
    return DemoRegistryEraseKey([&] { return ToloRegistryEraseKey(RegistryKeyPath() + kKeySeparator + keyName); });
}

bool ToloAppBase::RegistryGetSubKeys(const std::string& keyName, std::vector<std::string>* names) {
    // The list is cleared first, so every failure leaves it empty.
    names->clear();
    if (mRegistryKey.empty())
        return false;
    return DemoRegistryGetSubKeys(
        [&](std::vector<std::string>* liveNames) {
            return ToloRegistryGetSubKeys(WithoutTrailingSeparator(RegistryKeyPath() + kKeySeparator + keyName),
                                          liveNames);
        },
        names);
}

bool ToloAppBase::RegistryWriteInteger(const std::string& valueName, int value) {
    unsigned char bytes[kNumberSize];
    std::memcpy(bytes, &value, kNumberSize);
    return RegistryWrite(valueName, kRegNumber, bytes, kNumberSize);
}

bool ToloAppBase::RegistryWriteBoolean(const std::string& valueName, bool value) {
    // Booleans are stored as the integers 1 and 0, so a read accepts any non-zero number as true.
    return RegistryWriteInteger(valueName, value ? 1 : 0);
}

bool ToloAppBase::RegistryWriteString(const std::string& valueName, const std::string& value) {
    return RegistryWrite(valueName, kRegString, reinterpret_cast<const unsigned char*>(value.data()),
                         static_cast<unsigned long>(value.size()));
}

bool ToloAppBase::RegistryWriteData(const std::string& valueName, const unsigned char* data, unsigned long length) {
    return RegistryWrite(valueName, kRegBinary, data, length);
}

bool ToloAppBase::RegistryReadInteger(const std::string& valueName, int* value) {
    // On a failed read or a value of another type, the output is left untouched.
    unsigned char bytes[kNumberSize] = {};
    unsigned long type = 0;
    unsigned long length = kNumberSize;
    if (!RegistryRead(valueName, &type, bytes, &length) || type != kRegNumber)
        return false;
    std::memcpy(value, bytes, kNumberSize);
    return true;
}

bool ToloAppBase::RegistryReadBoolean(const std::string& valueName, bool* value) {
    int number = 0;
    if (!RegistryReadInteger(valueName, &number))
        return false;
    *value = number != 0;
    return true;
}

bool ToloAppBase::RegistryReadString(const std::string& valueName, std::string* value) {
    unsigned char bytes[kStringCapacity] = {};
    unsigned long type = 0;
    unsigned long length = kStringCapacity;
    if (!RegistryRead(valueName, &type, bytes, &length) || type != kRegString)
        return false;
    // The store counts the terminating zero it hands out.
    const unsigned long textLength = length > 0 ? length - 1 : 0;
    value->assign(reinterpret_cast<const char*>(bytes), textLength);
    return true;
}

bool ToloAppBase::RegistryReadData(const std::string& valueName, unsigned char* data, unsigned long* length) {
    unsigned long type = 0;
    return RegistryRead(valueName, &type, data, length) && type == kRegBinary;
}

void ToloAppBase::ReadFromRegistry() {
    mSettingsRead = true;
    // The "RegistryKey" property replaces the current key when it is set. If the key ends up
    // empty, nothing is read here and later writes fail.
    mRegistryKey = GetString("RegistryKey", mRegistryKey);
    if (mRegistryKey.empty())
        return;
    int value = 0;
    if (RegistryReadInteger("MusicVolume", &value))
        mMusicVolume = value / kVolumeScale;
    if (RegistryReadInteger("SfxVolume", &value))
        mSfxVolume = value / kVolumeScale;
    // A user mute survives a restart as one outstanding mute.
    if (RegistryReadInteger("Muted", &value))
        mMuteCount = value;
    if (RegistryReadInteger("ScreenMode", &value))
        mIsWindowed = value == 0;
    if (RegistryReadInteger("BlackBars", &value))
        mBlackBars = value != 0;
    if (RegistryReadInteger("PreferredX", &value))
        mPreferredX = value;
    if (RegistryReadInteger("PreferredY", &value))
        mPreferredY = value;
    if (RegistryReadInteger("CustomCursors", &value)) {
        mCustomCursorsEnabled = value != 0;
        // The cursor is enforced at once, but only when the setting was found.
        EnforceCursor();
    }
    if (RegistryReadInteger("WaitForVSync", &value))
        mWaitForVSync = value != 0;
    RegistryReadInteger("InProgress", &value);
    // A run that ends without writing the settings is seen as unclean by the next start.
    RegistryWriteInteger("InProgress", 1);
}

void ToloAppBase::WriteToRegistry() {
    RegistryWriteInteger("MusicVolume", static_cast<int>(mMusicVolume * kVolumeScale));
    RegistryWriteInteger("SfxVolume", static_cast<int>(mSfxVolume * kVolumeScale));
    // Only the user's own mutes are kept; focus and minimising mute again by themselves.
    RegistryWriteInteger("Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
    RegistryWriteInteger("ScreenMode", mIsWindowed ? 0 : 1);
    RegistryWriteBoolean("BlackBars", mBlackBars);
    RegistryWriteInteger("PreferredX", mPreferredX);
    RegistryWriteInteger("PreferredY", mPreferredY);
    RegistryWriteBoolean("CustomCursors", mCustomCursorsEnabled);
    // This clears the 1 written at start-up and marks the run as ended cleanly.
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBoolean("WaitForVSync", mWaitForVSync);
}

} // namespace Tolo
