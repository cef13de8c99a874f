// The game's player manager on the real application: the player list and name dialogs as
// the game sizes them, and new, rename, delete and choose driven through them with the
// players' files in a scratch folder.
#include "GameDialogHarness.h"

#include "core/ToloRegistry.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyProfileMgr.h"
#include "game/app/MyProfileUserDialog.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/profiles/ProfileNameDialog.h"

#include <gtest/gtest.h>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class MyProfileMgrTest : public GameDialogHarness {
protected:
    void SetUp() override {
        GameDialogHarness::SetUp();
        RegistryFileOpen(mFolder + "registry.bin");
        mMgr = dynamic_cast<MyProfileMgr*>(App()->mProfileMgr);
        ASSERT_NE(mMgr, nullptr) << "the application makes the game's manager";
    }
    void TearDown() override {
        GameDialogHarness::TearDown();
        RegistryFileReset();
    }

    MyProfileUserDialog* UserDialog() { return dynamic_cast<MyProfileUserDialog*>(mApp->GetDialog(0)); }
    ProfileNameDialog* NameDialog(int id) { return dynamic_cast<ProfileNameDialog*>(mApp->GetDialog(id)); }

    void Settle() {
        SettleScrolling();
        mApp->ProcessSafeDeleteList();
    }
    void Type(const std::string& text) {
        for (char c : text)
            mManager->KeyChar(c);
    }
    void Ok(int id) {
        Dialog* dialog = mApp->GetDialog(id);
        ASSERT_NE(dialog, nullptr) << "dialog " << id;
        Click(dialog->mYesButton);
        Settle();
    }
    void Pick(const std::string& name) {
        MyProfileUserDialog* dialog = UserDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->SetSelect(name)) << name;
    }

    // The players a fresh start reads from the list file, and the current one.
    std::string Disk() {
        MyProfileMgr reader(mApp.get(), &FrittoProfile::Factory);
        reader.DoLoad();
        std::string names;
        for (const SmartPtr<Profile>& profile : reader.mProfiles)
            names += (names.empty() ? "" : ",") + profile->mName;
        return names;
    }
    std::string Current() { return mMgr->mCurProfile != nullptr ? mMgr->mCurProfile->mName : "-"; }

    MyProfileMgr* mMgr = nullptr;
};

TEST_F(MyProfileMgrTest, ThePlayerListIsSizedForTheSkin) {
    ASSERT_NE(mMgr->CreateProfile("Ann"), nullptr);
    mMgr->DoProfileDialog();
    Settle();
    MyProfileUserDialog* dialog = UserDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mWidth, 500) << "the framework's 350 is widened";
    EXPECT_EQ(dialog->mHeight, 500);
    EXPECT_EQ(dialog->mListWidget->mJustify, 1);
    EXPECT_EQ(dialog->mListBottomSpace, 170);
    // The list keeps 10 pixels inside the content area on the left and top: content x is 48,
    // the top is below the 48-pixel inset and the 14-pixel title.
    EXPECT_EQ(dialog->mListWidget->mX, 48 + 10);
    EXPECT_EQ(dialog->mListWidget->mY, 48 + 14 + 10);

    // Rename and Delete one row above OK and Cancel, Create New Player a row above them.
    DialogButton* ok = dialog->mYesButton;
    DialogButton* cancel = dialog->mNoButton;
    const int okX = ok->mX - dialog->mX;
    const int okY = ok->mY - dialog->mY;
    const int row = ok->mHeight + 5;
    EXPECT_EQ(dialog->mRenameButton->GetRect(), TRect<int>(okX, okY - row, ok->mWidth, ok->mHeight));
    EXPECT_EQ(dialog->mDeleteButton->GetRect(),
              TRect<int>(cancel->mX - dialog->mX, okY - row, ok->mWidth, ok->mHeight));
    EXPECT_EQ(dialog->mCreateButton->GetRect(),
              TRect<int>(okX, okY - 2 * row, cancel->mX + cancel->mWidth - ok->mX, ok->mHeight));
}

TEST_F(MyProfileMgrTest, TheNameDialogsAreSizedForTheSkin) {
    for (bool rename : {false, true}) {
        std::unique_ptr<ProfileNameDialog> dialog(mMgr->CreateNameDialog(rename));
        EXPECT_EQ(dialog->mWidth, rename ? 530 : 450);
        EXPECT_EQ(dialog->mHeight, 260);
    }
    EXPECT_EQ(mMgr->GetVersion(), 1);
}

// The framework stops a name at 30 characters; the game also at 250 pixels in the label font.
TEST_F(MyProfileMgrTest, ANameStopsGrowingAtItsCharacterOrPixelLimit) {
    struct Case {
        Font* labelFont;
        size_t kept;
    };
    const Case cases[] = {
        {&mFont, 30},     // 8 pixels a character: 30 make 240
        {&mWideFont, 20}, // 12 a character: 20 make 240, a 21st would make 252
    };
    for (const Case& c : cases) {
        FONT_LABEL = c.labelFont;
        mMgr->DoCreateProfileDialog(false, nullptr);
        Settle();
        ProfileNameDialog* dialog = NameDialog(ProfileMgr::DLG_CREATE);
        ASSERT_NE(dialog, nullptr);
        Type(std::string(40, 'W'));
        EXPECT_EQ(dialog->mEditWidget->mText, std::string(c.kept, 'W'));
        mApp->KillDialog(ProfileMgr::DLG_CREATE);
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(MyProfileMgrTest, PlayersAreMadeRenamedDeletedAndChosenThroughTheDialogs) {
    ASSERT_NE(mMgr->CreateProfile("Ann"), nullptr);
    mMgr->SetCurProfile(mMgr->GetProfile("Ann", true));
    mMgr->DoProfileDialog();
    Settle();
    ASSERT_NE(UserDialog(), nullptr);

    // New: the Create button opens the name dialog; OK makes the player and chooses him.
    ClickChild(UserDialog(), UserDialog()->mCreateButton);
    Settle();
    ASSERT_NE(NameDialog(ProfileMgr::DLG_CREATE), nullptr);
    Type("Bob");
    Ok(ProfileMgr::DLG_CREATE);
    EXPECT_EQ(Current(), "Bob");
    EXPECT_EQ(Disk(), "Ann,Bob");
    EXPECT_NE(dynamic_cast<FrittoProfile*>(mMgr->mCurProfile.get()), nullptr) << "the game's profile class";

    // Rename: the list's selected player, in the wider dialog.
    mMgr->DoProfileDialog();
    Settle();
    Pick("Ann");
    ClickChild(UserDialog(), UserDialog()->mRenameButton);
    Settle();
    ProfileNameDialog* rename = NameDialog(ProfileMgr::DLG_RENAME);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->mWidth, 530);
    rename->mEditWidget->SetText("", true);
    Type("Cleo");
    Ok(ProfileMgr::DLG_RENAME);
    EXPECT_EQ(Disk(), "Cleo,Bob");
    ASSERT_NE(UserDialog(), nullptr) << "the list stays open after a rename";
    EXPECT_EQ(UserDialog()->GetName(), "Cleo");

    // Delete: confirmed in its own dialog.
    Pick("Bob");
    ClickChild(UserDialog(), UserDialog()->mDeleteButton);
    Settle();
    Ok(ProfileMgr::DLG_CONFIRM_DELETE);
    EXPECT_EQ(Disk(), "Cleo");

    // Choose: OK on the list makes the selected player current.
    Pick("Cleo");
    Ok(ProfileMgr::DLG_USERS);
    EXPECT_EQ(UserDialog(), nullptr);
    EXPECT_EQ(Current(), "Cleo");
}

} // namespace
