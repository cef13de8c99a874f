// The application object over the real widget manager, dialogs and resource manager.
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Tolo;

namespace {

// Installed before Init, so the application's platform is the scripted one.
Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// Records each button id the application receives, in order, so the tests can assert the exact
// reports.
class ButtonRecordingApp : public ToloAppBase {
public:
    ButtonRecordingApp() {
        // The size is set before Init, so the manager's mouse rectangles are built from it.
        mWidth = 800;
        mHeight = 600;
    }
    void ButtonPress(int id) override { mPresses.push_back(id); }
    void ButtonDepress(int id) override { mDepresses.push_back(id); }

    std::vector<int> mPresses;
    std::vector<int> mDepresses;
};

class AppFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<ButtonRecordingApp>();
        mApp->Init();
    }
    void TearDown() override {
        mApp.reset();
        // Cleared after the application is destroyed, so later tests do not inherit the scripted
        // factory.
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<ButtonRecordingApp> mApp;
};

} // namespace

TEST_F(AppFrameworkTest, ApplicationOwnsRealManagers) {
    ASSERT_NE(mApp->mWidgetManager, nullptr);
    ASSERT_NE(mApp->mResourceManager, nullptr);
    // After Init, the destination rectangle covers the whole 800 by 600 window.
    EXPECT_EQ(mApp->mWidgetManager->mMouseDestRect, TRect<int>(0, 0, 800, 600));
}

TEST_F(AppFrameworkTest, DialogIsPlacedMadeModalAndReportsToTheApplication) {
    Dialog* dialog = mApp->DoDialog(5, true, "Title", "Are you sure?", "", Dialog::BUTTONS_YES_NO);
    ASSERT_NE(dialog, nullptr);
    // The dialog is centred horizontally: (800-400)/2 = 200.
    EXPECT_EQ(dialog->mX, 200);
    EXPECT_EQ(dialog->mY, 120);
    EXPECT_EQ(dialog->mWidth, 400);
    EXPECT_EQ(dialog->mHeight, dialog->GetPreferredHeight(400));
    EXPECT_EQ(dialog->mParent, mApp->mWidgetManager);
    // A modal dialog becomes the manager's base modal widget.
    EXPECT_EQ(mApp->mWidgetManager->mBaseModalWidget, dialog);

    dialog->ButtonDepress(Dialog::ID_YES);
    dialog->ButtonPress(Dialog::ID_NO);
    EXPECT_EQ(mApp->mDepresses, std::vector<int>{2005});
    EXPECT_EQ(mApp->mPresses, std::vector<int>{3005});

    // Killing the dialog pops the base modal and detaches the dialog. It is deleted only by
    // ProcessSafeDeleteList.
    EXPECT_TRUE(mApp->KillDialog(5));
    EXPECT_EQ(mApp->mWidgetManager->mBaseModalWidget, nullptr);
    EXPECT_EQ(dialog->mParent, nullptr);
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(mApp->GetDialogCount(), 0);
}

TEST_F(AppFrameworkTest, DialogStillOpenAtExitIsFreedWithTheApplication) {
    mApp->DoDialog(1, false, "", "", "", Dialog::BUTTONS_FOOTER);
    mApp->DoDialog(2, true, "", "", "", Dialog::BUTTONS_OK_CANCEL);
    // Two dialogs, one modal and one not, are still open when the application is destroyed.
    mApp.reset(); // the sanitizer build reports a leak or a double free here
}

TEST_F(AppFrameworkTest, ManifestIsReadThroughTheApplication) {
    const std::string savedWorkingDir = gToloWorkingDir;
    // A separate directory per process keeps concurrent runs from sharing files.
    gToloWorkingDir = ::testing::TempDir() + StrFormat("framework_%d/", static_cast<int>(getpid()));
    MkDir(gToloWorkingDir + "properties");
    {
        std::ofstream out(gToloWorkingDir + "properties/resources.xml");
        out << "<ResourceManifest><Resources id=\"Init\"><Image path=\"logo.png\" id=\"IMAGE_LOGO\"/>"
               "</Resources></ResourceManifest>";
    }
    mApp->LoadResourceManifest();
    // Cleanup and restoring the working directory come before the assertions, so a failure still
    // leaves no files behind.
    std::filesystem::remove_all(gToloWorkingDir); // the framework's Deltree is a stub
    gToloWorkingDir = savedWorkingDir;
    // The manifest's Init group has exactly one image.
    EXPECT_EQ(mApp->mResourceManager->GetNumResources("Init"), 1);
    EXPECT_FALSE(mApp->mResourceManager->HadError());
}
