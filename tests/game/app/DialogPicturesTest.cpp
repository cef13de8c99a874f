// The game's dialogs in the generated art, fonts and strings, each compared with a golden
// picture a person has looked at: the options from the menu and during a game, the player
// list, the new-player dialog, the first help page and the jukebox.
#include "GameDialogHarness.h"

#include "../GoldenPicture.h"
#include "TestDataDir.h"
#include "core/ToloRegistry.h"
#include "game/app/MySimpleOptionsDialog.h"
#include "game/screens/HelpDialog.h"
#include "game/screens/JukeboxDialog.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceManager.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/profiles/ProfileNameDialog.h"

#include <gtest/gtest.h>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// The dialog's rectangle of the screen against tests/data/golden/<name>.png; with
// TOLO_UPDATE_GOLDEN set the picture is written instead, to be looked at before it is kept.
void MatchesGolden(MemoryImage& screen, const TRect<int>& rect, const std::string& name) {
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(rect.mWidth, rect.mHeight));
    const std::uint32_t* bits = screen.GetBits();
    for (int y = 0; y < rect.mHeight; ++y)
        for (int x = 0; x < rect.mWidth; ++x)
            picture.mBits[y * rect.mWidth + x] = bits[(rect.mY + y) * screen.mWidth + rect.mX + x] | 0xFF000000u;
    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/golden/" + name + ".png";
    if (UpdatingGoldens()) {
        EXPECT_TRUE(ImageLib::WritePNGImage(golden, &picture));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(expected, nullptr) << golden;
    if (!SameSizeAsGolden(*expected, rect.mWidth, rect.mHeight, golden))
        return;
    int differing = 0;
    for (int i = 0; i < rect.mWidth * rect.mHeight; ++i)
        differing += (expected->mBits[i] & 0xFFFFFFu) != (picture.mBits[i] & 0xFFFFFFu);
    ExpectSameAsGolden(differing, golden);
}

class DialogPicturesTest : public GameDialogHarness {
protected:
    void SetUp() override {
        GameDialogHarness::SetUp();
        RegistryFileOpen(mFolder + "registry.bin");
        mSavedFolder = std::filesystem::current_path();
        // The manifest names its files from the resource folder, as the game runs in it.
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ResourceManager* resources = mApp->mResourceManager;
        ASSERT_TRUE(resources->ParseResourcesFile("properties/resources.xml")) << resources->GetErrorText();
        // The pictures and fonts the dialogs are drawn with (no sound device here for the rest).
        for (int id : {IMAGE_DIALOG_BACK_ID, IMAGE_DIALOG_BUTTON_ID, IMAGE_DIALOG_BUTTON_LEFT_ID,
                       IMAGE_DIALOG_BUTTON_RIGHT_ID, IMAGE_SLIDER_BAR_ID, IMAGE_SLIDER_ID, IMAGE_CHECKBOX_ID,
                       IMAGE_JUKEBUTTON_ID, IMAGE_DIALOG_INNER_WINDOW_ID, IMAGE_DIALOG_ROBO_LEFT_ID,
                       IMAGE_DIALOG_ROBO_RIGHT_ID, IMAGE_DIALOG_SPARKLE_ID, IMAGE_SCROLLBAR_BAR_ID,
                       IMAGE_SCROLLBAR_THUMB_ID, IMAGE_SCROLLBAR_UPARROW_ID, IMAGE_SCROLLBAR_DOWNARROW_ID})
            ASSERT_NE(LoadImageById(resources, id), nullptr) << GetStringIdById(id);
        for (int id : {FONT_LABEL_ID, FONT_TITLE_ID, FONT_SMALL_ID, FONT_LABEL_SMALL_ID}) {
            *GetFontRefById(id) = resources->LoadFont(GetStringIdById(id));
            ASSERT_NE(*GetFontRefById(id), nullptr) << GetStringIdById(id);
        }
        ASSERT_TRUE(StrLoadData("properties/strings.xml"));
        // The program's build: no 3D box.
        gMacBuild = 1;
        mSkin = new MyDialogSkin();
        DialogSkin::mDefSkin = mSkin;
    }
    void TearDown() override {
        while (!mApp->mDialogMap.empty())
            mApp->KillDialog(mApp->mDialogMap.begin()->first);
        mApp->ProcessSafeDeleteList();
        DialogSkin::mDefSkin = nullptr;
        mApp->mResourceManager->DeleteResources("");
        mApp->CleanSharedImages();
        std::filesystem::current_path(mSavedFolder);
        GameDialogHarness::TearDown();
        RegistryFileReset();
    }

    void Check(Dialog* dialog, const std::string& name) {
        ASSERT_NE(dialog, nullptr) << name;
        SettleScrolling();
        DrawAll();
        MatchesGolden(mScreen, dialog->GetRect(), name);
    }

    std::filesystem::path mSavedFolder;
};

TEST_F(DialogPicturesTest, OptionsFromTheMenu) {
    App()->DoOptionsDialog();
    Check(mApp->GetDialog(5), "options-menu");
}

TEST_F(DialogPicturesTest, OptionsDuringAnAdventureLevel) {
    auto* dialog = new MySimpleOptionsDialog(5, 0);
    dialog->Resize(400 - dialog->mWidth / 2, (600 - dialog->mHeight) / 2, dialog->mWidth, dialog->mHeight);
    mApp->AddDialog(5, dialog);
    Check(dialog, "options-game");
}

TEST_F(DialogPicturesTest, ThePlayerList) {
    ProfileMgr* players = App()->mProfileMgr;
    for (const char* name : {"Sam", "Alex", "Robin"})
        ASSERT_NE(players->CreateProfile(name), nullptr);
    players->SetCurProfile(players->GetProfile("Alex", true));
    players->DoProfileDialog();
    Check(mApp->GetDialog(ProfileMgr::DLG_USERS), "player-list");
}

TEST_F(DialogPicturesTest, TheNewPlayerDialog) {
    App()->mProfileMgr->DoCreateProfileDialog(false, nullptr);
    for (char c : std::string("Sam"))
        mManager->KeyChar(c);
    Check(mApp->GetDialog(ProfileMgr::DLG_CREATE), "player-name");
}

TEST_F(DialogPicturesTest, TheFirstHelpPage) {
    App()->DoHelpDialog();
    Check(mApp->GetDialog(HelpDialog::kDialogId), "help-page-1");
}

TEST_F(DialogPicturesTest, TheJukebox) {
    App()->mSongs = {10, 11, 12, 13, 14, 15};
    App()->mPlaylist = {10, 11, 13, 14, 15};
    App()->mCurSong = 11;
    App()->DoJukeboxDialog();
    Check(mApp->GetDialog(JukeboxDialog::kDialogId), "jukebox");
}

} // namespace
