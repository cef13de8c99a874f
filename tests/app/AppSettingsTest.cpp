/*
 * Checks how the application reads, writes and addresses its settings in a file-backed store. It
 * covers values taken during Init, values written back with truncation and mute counting, subkeys
 * formed from backslashes in value names, behaviour with no key, and a key redirected by a
 * property. StoreAppTest gives each test a fresh store file, and the helpers write and read 4-byte
 * integers of type 4 directly under the app's full key.
 */
#include "AppTestSupport.h"

#include "core/ToloRegistry.h"

#include <cstdio>
#include <string>

using namespace Tolo;
using namespace Tolo::testing;

namespace {

// The app's mRegistryKey with the SOFTWARE prefix, which is where its values land.
const char* const kAppKey = "SOFTWARE\\Karvo Games\\FrittoRuza2";

// The settings store in a scratch file for each test.
class SettingsTest : public StoreAppTest {
protected:
    static void Store(const char* name, int value) {
        ToloRegistryWrite(kAppKey, name, 4, reinterpret_cast<const uint8_t*>(&value), 4);
    }
    // Returns -1 for a missing value or one not of type 4.
    static int Stored(const std::string& key, const char* name) {
        uint32_t type = 0;
        uint32_t length = 4;
        int value = -1;
        if (!ToloRegistryRead(key, name, &type, reinterpret_cast<uint8_t*>(&value), &length) || type != 4)
            return -1;
        return value;
    }
};

// Writes the settings without the test application's recording override.
class PlainSettingsApp : public TestGameApp {
public:
    // TestGameApp's own override only counts and logs; this one calls the base so that values
    // reach the store.
    void WriteToRegistry() override { ToloAppBase::WriteToRegistry(); }
};

} // namespace

TEST_F(SettingsTest, StoredSettingsAreReadAtStartAndRunMarkedInProgress) {
    Store("MusicVolume", 29);
    Store("SfxVolume", 100);
    Store("Muted", 1);
    Store("ScreenMode", 1);
    Store("BlackBars", 0);
    Store("PreferredX", 12);
    Store("WaitForVSync", 5);
    // A value of another type is not taken.
    const char text[] = "7";
    ToloRegistryWrite(kAppKey, "PreferredY", 1, reinterpret_cast<const uint8_t*>(text), 1);

    TestGameApp& app = MakeApp();
    app.Init();
    // The stored 29 reads as 0.29 and 100 as 1.0; ScreenMode 1 means full screen, and WaitForVSync
    // 5 counts as true.
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.29);
    EXPECT_DOUBLE_EQ(app.mSfxVolume, 1.0);
    EXPECT_EQ(app.mMuteCount, 1);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_FALSE(app.mIsWindowed);
    EXPECT_FALSE(app.mBlackBars);
    EXPECT_EQ(app.mPreferredX, 12);
    EXPECT_EQ(app.mPreferredY, -1);
    EXPECT_TRUE(app.mWaitForVSync);
    // Init marks the run in progress until a write clears it.
    EXPECT_EQ(Stored(kAppKey, "InProgress"), 1);
}

TEST_F(SettingsTest, WrittenSettingsTruncateVolumesAndKeepOnlyUserMutes) {
    auto app = std::make_unique<PlainSettingsApp>();
    app->Init();
    app->SetMusicVolume(0.29);
    app->SetSfxVolume(0.5);
    app->Mute(true);
    app->Mute(true);
    app->Mute(false);
    app->mIsWindowed = false;
    app->WriteToRegistry();
    EXPECT_EQ(Stored(kAppKey, "MusicVolume"), 28); // 0.29 * 100 is just below 29
    EXPECT_EQ(Stored(kAppKey, "SfxVolume"), 50);
    EXPECT_EQ(Stored(kAppKey, "Muted"), 1);
    // ScreenMode 1 follows from mIsWindowed being cleared.
    EXPECT_EQ(Stored(kAppKey, "ScreenMode"), 1);
    EXPECT_EQ(Stored(kAppKey, "InProgress"), 0);

    // After the two automatic unmutes the user's mute remains.
    app->Unmute(true);
    app->Unmute(true);
    EXPECT_TRUE(app->IsMuted());
    app->WriteToRegistry();
    EXPECT_EQ(Stored(kAppKey, "Muted"), 1);
    app->Unmute(false);
    app->WriteToRegistry();
    EXPECT_EQ(Stored(kAppKey, "Muted"), 0);
}

TEST_F(SettingsTest, ValueNamesWithABackslashLiveInASubkey) {
    TestGameApp& app = MakeApp();
    // Everything before the last backslash becomes a subkey under the app key.
    EXPECT_TRUE(app.RegistryWriteInteger("Players\\Anna\\Level", 7));
    EXPECT_EQ(Stored(std::string(kAppKey) + "\\Players\\Anna", "Level"), 7);
    int value = 0;
    EXPECT_TRUE(app.RegistryReadInteger("Players\\Anna\\Level", &value));
    EXPECT_EQ(value, 7);
    std::string text;
    EXPECT_TRUE(app.RegistryWriteString("Name", "Anna"));
    EXPECT_TRUE(app.RegistryReadString("Name", &text));
    EXPECT_EQ(text, "Anna");
    // Typed reads refuse values of another type.
    EXPECT_FALSE(app.RegistryReadInteger("Name", &value));
}

TEST_F(SettingsTest, WithoutAKeyNothingIsReadOrWritten) {
    TestGameApp& app = MakeApp();
    app.mRegistryKey.clear();
    EXPECT_FALSE(app.RegistryWriteInteger("MusicVolume", 10));
    int value = 0;
    EXPECT_FALSE(app.RegistryReadInteger("MusicVolume", &value));
    // An empty key makes reads and writes fail, yet Init still marks the settings read and keeps
    // the default music volume of 0.85.
    app.Init();
    EXPECT_TRUE(app.mSettingsRead);
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.85);
}

TEST_F(SettingsTest, APropertyMayRedirectTheKey) {
    ToloRegistryWrite("SOFTWARE\\Other", "MusicVolume", 4, reinterpret_cast<const uint8_t*>("\x0a\0\0\0"), 4);
    TestGameApp& app = MakeApp();
    // The RegistryKey property replaces mRegistryKey during Init, and the SOFTWARE prefix is added
    // to it just as for the default key.
    app.SetString("RegistryKey", L"Other");
    app.Init();
    EXPECT_EQ(app.mRegistryKey, "Other");
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.10);
}
