// Start-up of the desktop platform: the application-data folder from XDG_DATA_HOME or HOME,
// the resource folder, the caption and focus flags, and the settings store kept there.
#include "PlatformTestSupport.h"

#include "core/ToloCommon.h"
#include "core/ToloRegistry.h"
#include "ui/widgets/WidgetManager.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace Tolo::PlatformTest {
namespace {

namespace fs = std::filesystem;

// An empty optional removes the variable altogether. This lets a case tell an unset variable apart
// from one set to an empty string.
void SetOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// The cases trace the choice. An absolute XDG_DATA_HOME is used as is, and a trailing slash on it
// is not doubled. Otherwise HOME gets .local/share added. When neither is usable, the fallback is
// /Library/Application Support. The last case shows that an empty HOME counts as unusable too.
// Every result ends in a slash.
TEST(DesktopAppDataFolderTest, FromXdgDataHomeElseHomeElseRoot) {
    struct Case {
        std::optional<std::string> mXdg;
        std::optional<std::string> mHome;
        std::string mFolder;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/Karvo Games/FrittoRuza2/"},
        {"/x/data/", std::nullopt, "/x/data/Karvo Games/FrittoRuza2/"},
        {std::nullopt, "/home/u", "/home/u/.local/share/Karvo Games/FrittoRuza2/"},
        {std::nullopt, "/home/u/", "/home/u/.local/share/Karvo Games/FrittoRuza2/"},
        // Empty and relative XDG values do not count.
        {"", "/home/u", "/home/u/.local/share/Karvo Games/FrittoRuza2/"},
        {"data", "/home/u", "/home/u/.local/share/Karvo Games/FrittoRuza2/"},
        {std::nullopt, std::nullopt, "/Library/Application Support/Karvo Games/FrittoRuza2/"},
        {"relative", "", "/Library/Application Support/Karvo Games/FrittoRuza2/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "XDG_DATA_HOME " << c.mXdg.value_or("(unset)") << ", HOME "
                                        << c.mHome.value_or("(unset)"));
        // Both variables are set on every pass, so no case inherits the environment of the one
        // before it.
        SetOrUnset("XDG_DATA_HOME", c.mXdg);
        SetOrUnset("HOME", c.mHome);
        EXPECT_EQ(DesktopAppDataFolder("Karvo Games", "FrittoRuza2"), c.mFolder);
    }
}

class PlatformSDLPathTest : public SDLPlatformFixture {
protected:
    void SetUp() override {
        SDLPlatformFixture::SetUp();
        // The process id in the name keeps separate runs apart. Removing the folder first clears
        // anything left by an earlier run with the same id.
        mDir = fs::temp_directory_path() / ("tolo-paths-" + std::to_string(getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        // This puts the application-data folder under mDir/data. With TOLO_RESOURCE_DIR unset, the
        // resource lookup falls back to the executable's folder.
        setenv("XDG_DATA_HOME", (mDir / "data").c_str(), 1);
        unsetenv("TOLO_RESOURCE_DIR");
        // These two names become the two folder levels under data, as the expected paths below
        // show.
        mApp->mCompanyFullName = "Test Company";
        mApp->mProductName = "Test Product";
    }
    void TearDown() override {
        // The base teardown destroys the application, which writes the settings store. Only after
        // that are the store reset and the folder removed.
        SDLPlatformFixture::TearDown();
        RegistryFileReset();
        fs::remove_all(mDir);
    }

    fs::path mDir;
};

TEST_F(PlatformSDLPathTest, AppInitSetsCaptionFocusAndMakesTheDataFolder) {
    // Focus starts out false so the test can see AppInit set it.
    mApp->mWidgetManager->mHasFocus = false;
    mApp->mWindowTitle = "Diner Title";

    mPlatform->AppInit();

    const std::string folder = (mDir / "data" / "Test Company" / "Test Product").string() + "/";
    EXPECT_EQ(GetAppDataFolder(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(mApp->mActive);
    EXPECT_TRUE(mApp->mHasFocus);
    EXPECT_TRUE(mApp->mWidgetManager->mHasFocus);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Diner Title");
}

// ToloRegistryWrite only changes the store in memory. The file appears when the application is
// destroyed.
TEST_F(PlatformSDLPathTest, SettingsStoreIsWrittenToTheDataFolderAtTheEnd) {
    mPlatform->AppInit();
    mPlatform->OpenSettings();
    const uint8_t value[4] = {1, 0, 0, 0};
    ASSERT_TRUE(ToloRegistryWrite("Software\\Test", "Is3D", 4, value, 4));
    const fs::path file = mDir / "data" / "Test Company" / "Test Product" / "registry.bin";
    EXPECT_FALSE(fs::exists(file));
    mApp.reset();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_GT(fs::file_size(file), 0u);
}

// A regular file named data stops the folder from being made, and without the folder the settings
// file cannot be written either. Both failures are expected as messages on stderr, and the run
// goes on.
TEST_F(PlatformSDLPathTest, FailuresToMakeTheFolderOrWriteTheSettingsAreReported) {
    // A file where the folder should go.
    { std::ofstream blocker(mDir / "data"); }
    testing::internal::CaptureStderr();
    mPlatform->AppInit();
    mPlatform->OpenSettings();
    mApp.reset();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Could not create the application-data folder"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Could not write the settings"), std::string::npos) << printed;
}

// The lookup order is TOLO_RESOURCE_DIR first, then a resources folder beside the executable; when
// neither exists, mStartDir is left unchanged.
TEST_F(PlatformSDLPathTest, ResourceFolderFromTheEnvironmentElseBesideTheExecutable) {
    mApp->mStartDir = "/start";
    mPlatform->AppInit();
    EXPECT_EQ(mApp->mStartDir, "/start") << "no resource folder found: left as it was";

    // /proc/self/exe names the running test binary. create_directory returns false when the folder
    // already existed, and in that case it is left in place afterwards.
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "resources";
    const bool made = fs::create_directory(beside);
    mPlatform->AppInit();
    EXPECT_EQ(mApp->mStartDir, beside.string());
    if (made)
        fs::remove(beside);

    setenv("TOLO_RESOURCE_DIR", (mDir / "res").c_str(), 1);
    mPlatform->AppInit();
    EXPECT_EQ(mApp->mStartDir, (mDir / "res").string());
}

} // namespace
} // namespace Tolo::PlatformTest
