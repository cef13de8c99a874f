// The application's settings in the settings store: the key path, the typed wrappers,
// subkeys, and the settings read at start and written at the end of a run.
#include "SettingsTestSupport.h"

#include "core/ToloCommon.h"
#include "core/ToloRegistry.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Tolo {
namespace {

using testing::ScratchFolder;
using testing::ScriptedAppTest;

// The application key as the store holds it: SOFTWARE joined to the game's mRegistryKey, without
// the trailing separator SetUp gives it. Every raw read and write in this file goes through it to
// check what the wrappers did.
constexpr char kAppKey[] = "SOFTWARE\\Karvo Games\\FrittoRuza2";
// Type tags passed to the store. The typed wrappers refuse a value whose tag is not the one they
// expect, which MissingOrMistypedValuesLeaveTheDefaults and TypedReadsAcceptOnlyTheirOwnType rely
// on.
constexpr uint32_t kTypeString = 1;
constexpr uint32_t kTypeBinary = 3;
constexpr uint32_t kTypeNumber = 4;

// Reads the store directly, without the application's wrappers.
bool RawNumber(const std::string& key, const std::string& name, uint32_t* number) {
    uint32_t type = 0;
    // length goes in as the room in bytes, which is four for a number.
    uint32_t length = sizeof(*number);
    unsigned char bytes[sizeof(*number)] = {};
    // Fails on a missing value and on any value not tagged as a number, so a test's ASSERT_TRUE
    // catches both a value never written and one written with the wrong type.
    if (!ToloRegistryRead(key, name, &type, bytes, &length) || type != kTypeNumber)
        return false;
    // Copied out byte by byte rather than cast, so the result does not depend on how bytes is
    // aligned.
    std::memcpy(number, bytes, sizeof(*number));
    return true;
}

// Stands in for the base application only to count EnforceCursor calls. Reading the settings makes
// one call when custom cursors are enabled and none when the setting is missing.
class CursorCountingApp : public ToloAppBase {
public:
    void EnforceCursor() override { ++mEnforceCursorCalls; }
    int mEnforceCursorCalls = 0;
};

// A store kept in a scratch application-data folder, as the platform opens it at start.
class SettingsTest : public ScriptedAppTest<CursorCountingApp> {
protected:
    // Order matters here. The scratch folder must exist, and the data folder must be set before
    // StorePath builds the file's path from it. The store is reset and opened before the
    // application is made, so the application and every raw call in a test meet a fresh store and
    // nothing left by an earlier test.
    void SetUp() override {
        ASSERT_FALSE(mFolder.Path().empty());
        SetAppDataFolder(mFolder.Path());
        RegistryFileReset();
        RegistryFileOpen(StorePath());
        ScriptedAppTest::SetUp();
        // Written with a trailing separator, as a game may give it.
        mApp->mRegistryKey = "Karvo Games\\FrittoRuza2\\";
    }
    // Undoes SetUp in reverse: the application goes first while the store is still open, then the
    // store is reset and the data folder cleared.
    void TearDown() override {
        ScriptedAppTest::TearDown();
        RegistryFileReset();
        SetAppDataFolder("");
    }

    // Path() ends with a separator, so plain concatenation puts the file inside the scratch
    // folder.
    std::string StorePath() const { return GetAppDataFolder() + "registry.bin"; }

    // Writes under kAppKey past the wrappers, so a test can plant a value of a type the wrappers
    // would not write.
    static void RawWrite(const std::string& name, uint32_t type, const std::string& bytes) {
        ToloRegistryWrite(kAppKey, name, type, reinterpret_cast<const uint8_t*>(bytes.data()),
                          static_cast<uint32_t>(bytes.size()));
    }
    // Stores the int32's bytes in host order with the number tag, the form RawNumber reads back.
    static void RawWriteNumber(const std::string& name, int32_t value) {
        RawWrite(name, kTypeNumber, std::string(reinterpret_cast<const char*>(&value), sizeof(value)));
    }

    ScratchFolder mFolder;
};

// Each setting goes in as a field, WriteToRegistry turns them into numbers, and the loop reads
// each back raw. Volumes come back as whole percentages and flags as 0 or 1. ScreenMode is 1 for
// mIsWindowed false, and InProgress is 0 because the write marks the run's end.
TEST_F(SettingsTest, WrittenSettingsAreTheStoredNumbersBelowTheApplicationKey) {
    mApp->mMusicVolume = 0.29;
    mApp->mSfxVolume = 0.5;
    mApp->Mute(true);
    mApp->Mute(true);
    mApp->Mute(false);
    mApp->mIsWindowed = false;
    mApp->mBlackBars = false;
    mApp->mPreferredX = 12;
    mApp->mPreferredY = -5;
    mApp->mCustomCursorsEnabled = true;
    mApp->mWaitForVSync = true;
    mApp->WriteToRegistry();

    const struct {
        const char* mName;
        int32_t mValue;
    } expected[] = {
        {"MusicVolume", 28},                // 0.29 * 100 is just below 29 and is truncated
        {"SfxVolume", 50},    {"Muted", 1}, // one user mute besides the two automatic ones
        {"ScreenMode", 1},    {"BlackBars", 0},    {"PreferredX", 12}, {"PreferredY", -5},
        {"CustomCursors", 1}, {"WaitForVSync", 1}, {"InProgress", 0},
    };
    for (const auto& value : expected) {
        SCOPED_TRACE(value.mName);
        uint32_t stored = 0;
        // ASSERT stops at the first missing or mistyped value, and SCOPED_TRACE names it.
        ASSERT_TRUE(RawNumber(kAppKey, value.mName, &stored));
        EXPECT_EQ(static_cast<int32_t>(stored), value.mValue);
    }
}

// Two automatic mutes and no user mute store 0, although the application is muted when it writes.
TEST_F(SettingsTest, OnlyUserMutesAreStored) {
    mApp->Mute(true);
    mApp->Mute(true);
    mApp->WriteToRegistry();
    // 99 is a sentinel, so the check fails if the read leaves muted unchanged instead of writing
    // 0.
    uint32_t muted = 99;
    ASSERT_TRUE(RawNumber(kAppKey, "Muted", &muted));
    EXPECT_EQ(muted, 0u);
}

// A full restart: write, destroy the application, close the store to its file, then reset and
// reopen from that file with a new application. Any value read back can only have come from the
// file.
TEST_F(SettingsTest, SettingsSurviveARestartThroughTheFile) {
    mApp->mMusicVolume = 0.29;
    mApp->mSfxVolume = 0.07;
    mApp->Mute(true);
    mApp->Mute(false);
    mApp->mIsWindowed = false;
    mApp->mBlackBars = false;
    mApp->mPreferredX = 40;
    mApp->mPreferredY = -1;
    mApp->mCustomCursorsEnabled = true;
    mApp->mWaitForVSync = true;
    mApp->WriteToRegistry();
    mApp.reset();
    // The close is asserted, so a failed save shows here rather than as wrong values below.
    ASSERT_TRUE(RegistryFileClose());

    RegistryFileReset();
    RegistryFileOpen(StorePath());
    mApp = std::make_unique<CursorCountingApp>();
    // Given without the trailing separator this time; both forms must reach the same key for the
    // values below to be found.
    mApp->mRegistryKey = "Karvo Games\\FrittoRuza2";
    mApp->ReadFromRegistry();

    EXPECT_TRUE(mApp->mSettingsRead);
    // 0.29 was stored as 28, so 0.28 comes back: the truncation on write is not undone on read.
    EXPECT_DOUBLE_EQ(mApp->mMusicVolume, 0.28);
    EXPECT_DOUBLE_EQ(mApp->mSfxVolume, 0.07);
    // The one user mute returns as mMuteCount 1 with no automatic mutes, since only user mutes
    // were stored.
    EXPECT_EQ(mApp->mMuteCount, 1);
    EXPECT_EQ(mApp->mAutoMuteCount, 0);
    EXPECT_FALSE(mApp->mIsWindowed);
    EXPECT_FALSE(mApp->mBlackBars);
    EXPECT_EQ(mApp->mPreferredX, 40);
    EXPECT_EQ(mApp->mPreferredY, -1);
    EXPECT_TRUE(mApp->mCustomCursorsEnabled);
    // Reading CustomCursors as enabled calls EnforceCursor exactly once.
    EXPECT_EQ(mApp->mEnforceCursorCalls, 1);
    EXPECT_TRUE(mApp->mWaitForVSync);
    // The run is marked as in progress until the settings are written at its end.
    uint32_t inProgress = 0;
    ASSERT_TRUE(RawNumber(kAppKey, "InProgress", &inProgress));
    EXPECT_EQ(inProgress, 1u);
}

// Values present with the wrong type leave the defaults, 0.85 for both volumes. A ScreenMode of 0
// is read and turns mIsWindowed from false back to true. Values never written leave the rest at
// their defaults and make no EnforceCursor call.
TEST_F(SettingsTest, MissingOrMistypedValuesLeaveTheDefaults) {
    RawWrite("MusicVolume", kTypeString, "50");
    RawWrite("SfxVolume", kTypeBinary, std::string("\x32\0\0\0", 4));
    RawWriteNumber("ScreenMode", 0);
    mApp->mIsWindowed = false;
    mApp->ReadFromRegistry();

    EXPECT_DOUBLE_EQ(mApp->mMusicVolume, 0.85);
    EXPECT_DOUBLE_EQ(mApp->mSfxVolume, 0.85);
    EXPECT_TRUE(mApp->mIsWindowed);
    EXPECT_EQ(mApp->mMuteCount, 0);
    EXPECT_TRUE(mApp->mBlackBars);
    EXPECT_EQ(mApp->mPreferredX, -1);
    EXPECT_FALSE(mApp->mCustomCursorsEnabled);
    EXPECT_EQ(mApp->mEnforceCursorCalls, 0);
}

// With no key, reading still marks the settings as read, but nothing reaches the store. No
// SOFTWARE key exists after both calls, and each wrapper returns false. RegistryGetSubKeys empties
// its output even when it fails, so "stale" is gone.
TEST_F(SettingsTest, AnEmptyKeyReadsAndWritesNothing) {
    mApp->mRegistryKey.clear();
    mApp->ReadFromRegistry();
    mApp->WriteToRegistry();
    EXPECT_TRUE(mApp->mSettingsRead);
    std::vector<std::string> softwareKeys;
    EXPECT_FALSE(ToloRegistryGetSubKeys("SOFTWARE", &softwareKeys));

    int number = 0;
    bool flag = false;
    std::string text;
    unsigned char bytes[4] = {};
    unsigned long length = sizeof(bytes);
    unsigned long type = 0;
    std::vector<std::string> names = {"stale"};
    EXPECT_FALSE(mApp->RegistryWriteInteger("A", 1));
    EXPECT_FALSE(mApp->RegistryWriteBoolean("A", true));
    EXPECT_FALSE(mApp->RegistryWriteString("A", "x"));
    EXPECT_FALSE(mApp->RegistryWriteData("A", bytes, length));
    EXPECT_FALSE(mApp->RegistryWrite("A", kTypeNumber, bytes, length));
    EXPECT_FALSE(mApp->RegistryReadInteger("A", &number));
    EXPECT_FALSE(mApp->RegistryReadBoolean("A", &flag));
    EXPECT_FALSE(mApp->RegistryReadString("A", &text));
    EXPECT_FALSE(mApp->RegistryReadData("A", bytes, &length));
    EXPECT_FALSE(mApp->RegistryRead("A", &type, bytes, &length));
    EXPECT_FALSE(mApp->RegistryEraseKey("A"));
    EXPECT_FALSE(mApp->RegistryGetSubKeys("", &names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(ToloRegistryGetSubKeys("SOFTWARE", &softwareKeys));
}

// SetString with the property RegistryKey replaces mRegistryKey. The next read looks under
// SOFTWARE joined to the new key, where PreferredX was planted raw and reads back as 7.
TEST_F(SettingsTest, APropertyRedirectsTheKey) {
    ToloRegistryWrite("SOFTWARE\\Other\\Place", "PreferredX", kTypeNumber,
                      reinterpret_cast<const uint8_t*>("\x07\0\0\0"), 4);
    mApp->SetString("RegistryKey", L"Other\\Place");
    mApp->ReadFromRegistry();
    EXPECT_EQ(mApp->mRegistryKey, "Other\\Place");
    EXPECT_EQ(mApp->mPreferredX, 7);
}

// Backslashes in a value name split it into subkeys under the application key, so Level lands in
// Players\Slot1. Lookups match names without regard to case. A trailing separator on a key name,
// as in "Players\", names the same key.
TEST_F(SettingsTest, ABackslashInAValueNameNamesASubkey) {
    ASSERT_TRUE(mApp->RegistryWriteInteger("Players\\Slot1\\Level", 9));
    uint32_t stored = 0;
    EXPECT_TRUE(RawNumber(std::string(kAppKey) + "\\Players\\Slot1", "Level", &stored));
    EXPECT_EQ(stored, 9u);
    int number = 0;
    EXPECT_TRUE(mApp->RegistryReadInteger("players\\slot1\\level", &number));
    EXPECT_EQ(number, 9);

    ASSERT_TRUE(mApp->RegistryWriteInteger("Players\\Slot2\\Level", 3));
    std::vector<std::string> names;
    ASSERT_TRUE(mApp->RegistryGetSubKeys("Players\\", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"Slot1", "Slot2"}));

    // Erasing the value leaves Slot2 as a key, so it still lists below. Erasing Slot1 a second
    // time fails because it is already gone. Listing a key that does not exist fails and clears
    // names.
    mApp->RegistryEraseValue("Players\\Slot2\\Level");
    EXPECT_FALSE(mApp->RegistryReadInteger("Players\\Slot2\\Level", &number));
    EXPECT_TRUE(mApp->RegistryEraseKey("Players\\Slot1"));
    ASSERT_TRUE(mApp->RegistryGetSubKeys("Players", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"Slot2"}));
    EXPECT_FALSE(mApp->RegistryEraseKey("Players\\Slot1"));
    EXPECT_FALSE(mApp->RegistryGetSubKeys("Nowhere", &names));
    EXPECT_TRUE(names.empty());
}

// Each typed read checks the stored type. A string reads only as a string, and a number reads as
// an integer or a boolean but not as a string. Data reads only as data.
TEST_F(SettingsTest, TypedReadsAcceptOnlyTheirOwnType) {
    ASSERT_TRUE(mApp->RegistryWriteString("Name", "Mira"));
    ASSERT_TRUE(mApp->RegistryWriteInteger("Count", 2));
    const unsigned char blob[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(mApp->RegistryWriteData("Blob", blob, sizeof(blob)));

    std::string text;
    int number = 0;
    bool flag = false;
    unsigned char bytes[8] = {};
    unsigned long length = sizeof(bytes);

    EXPECT_TRUE(mApp->RegistryReadString("Name", &text));
    EXPECT_EQ(text, "Mira");
    EXPECT_FALSE(mApp->RegistryReadInteger("Name", &number));
    EXPECT_FALSE(mApp->RegistryReadData("Name", bytes, &length));

    EXPECT_TRUE(mApp->RegistryReadBoolean("Count", &flag));
    EXPECT_TRUE(flag); // any number but 0
    EXPECT_FALSE(mApp->RegistryReadString("Count", &text));

    // length is both the room going in and the stored size coming out, so it is reset before each
    // data read.
    length = sizeof(bytes);
    EXPECT_TRUE(mApp->RegistryReadData("Blob", bytes, &length));
    EXPECT_EQ(length, sizeof(blob));
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + length), std::vector<unsigned char>(blob, blob + 5));
    EXPECT_FALSE(mApp->RegistryReadInteger("Blob", &number));

    // Too small a buffer: the size is reported and the read fails.
    length = 2;
    // With room for 2 bytes the 5-byte blob does not fit: the read fails and length reports 5, the
    // size a caller needs.
    EXPECT_FALSE(mApp->RegistryReadData("Blob", bytes, &length));
    EXPECT_EQ(length, sizeof(blob));
}

// Writes of 1022 and 1023 characters both succeed, but only the shorter one reads back. An empty
// string reads back as empty.
TEST_F(SettingsTest, StringsReadBackUpTo1022Characters) {
    // 1023 bytes of room hold the text and the store's terminating zero.
    const std::string longest(1022, 'x');
    ASSERT_TRUE(mApp->RegistryWriteString("Long", longest));
    ASSERT_TRUE(mApp->RegistryWriteString("TooLong", longest + "y"));
    ASSERT_TRUE(mApp->RegistryWriteString("Empty", ""));

    std::string text;
    EXPECT_TRUE(mApp->RegistryReadString("Long", &text));
    EXPECT_EQ(text, longest);
    EXPECT_FALSE(mApp->RegistryReadString("TooLong", &text));
    EXPECT_TRUE(mApp->RegistryReadString("Empty", &text));
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace Tolo
