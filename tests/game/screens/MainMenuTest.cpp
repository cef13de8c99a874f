// The main menu: the typed word that opens the credits, the state taken from the player
// (locks, ribbons, the story it returns to), the one-time note of newly opened modes, the
// buttons' places, the title animation waiting behind a dialog, quitting, and the developer
// keys that open the debug dialogs and write the customer file.
#include "../app/GameAppTestSupport.h"
#include "StoryScreensSupport.h"

#include "game/items/StringLookups.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemTypes.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/CustomerIntroDialog.h"
#include "game/screens/ItemChooseDialog.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TransitionScreen.h"
#include "game/screens/TypingCheck.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/profiles/Profile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

namespace Tolo {
namespace {

namespace fs = std::filesystem;
using test::RecordingFont;

// Each case lists the 1-based positions where CheckChar returned true. In "ccredits" the second
// 'c' gives no fresh start, so that word is never found. In "credxcredits" the 'x' resets the
// check and the later word is detected at 12. Matching is case-sensitive, and after a detection
// the check starts over.
TEST(TypingCheckTest, TheWordIsDetectedOnItsLastLetter) {
    const struct {
        const char* mTyped;
        // The place in the typed text (1-based) of each detection.
        std::vector<int> mDetectedAt;
    } cases[] = {
        {"credits", {7}}, {"ccredits", {}}, {"credxcredits", {12}}, {"Credits", {}}, {"creditscredits", {7, 14}},
        {"credit", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mTyped);
        TypingCheck check;
        check.Init("credits");
        std::vector<int> detected;
        const std::string typed = test.mTyped;
        for (size_t i = 0; i < typed.size(); ++i) {
            if (check.CheckChar(typed[i]))
                detected.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(test.mDetectedAt, detected);
    }
    // A check that was never given a word reports nothing, even for a zero character.
    TypingCheck empty;
    EXPECT_FALSE(empty.CheckChar('\0'));
}

// Loads the strings and trophies, installs recording fonts as the global menu fonts, and puts
// player files in a per-process temporary folder that TearDown removes.
class MainMenuTest : public test::GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        // The trophies name item types.
        static const bool itemTypesKnown = (CommonInit(), true);
        (void)itemTypesKnown;
        ASSERT_TRUE(StrLoadData(std::string(TOLO_CONTENT_DIR) + "/properties/strings.xml"));
        ASSERT_TRUE(mApp->mTrophyMgr->InitTrophies()) << mApp->mTrophyMgr->mError;
        FONT_MAINMENU_BUTTON = &mButtonFont;
        FONT_SMALL_PLUS = &mSmallFont;
        FONT_LABEL = &mLabelFont;
        mProfileDir = fs::path(::testing::TempDir()) / ("menu_users_" + std::to_string(getpid()));
        Profile::InitProfileDir(mProfileDir.string(), true);
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        // The fonts belong to the fixture, so the globals are cleared before the fixture is
        // destroyed and later tests cannot reach them.
        FONT_MAINMENU_BUTTON = FONT_SMALL_PLUS = FONT_LABEL = nullptr;
        // Some tests turn cheats on, and the flag is global.
        gCheatAllowed = false;
        fs::remove_all(mProfileDir);
    }
    MainMenu& ShowMenu() {
        // Passes false. The title-animation test passes true, where the buttons stay hidden until
        // the animation ends; with false they are visible at once.
        mApp->DoDoShowMainMenu(false);
        return *mApp->mMainMenu.get();
    }
    // Gives the new player id 1, so its file is user1.dat. Both the maximum and current level are
    // set to maxLevel.
    FrittoProfile* PlayerAt(int maxLevel) {
        FrittoProfile* profile = AddPlayer();
        profile->mId = 1;
        profile->mStories[0].mMaxLevel = maxLevel;
        profile->mStories[0].mCurLevel = maxLevel;
        return profile;
    }

    RecordingFont mButtonFont;
    RecordingFont mSmallFont;
    RecordingFont mLabelFont;
    fs::path mProfileDir;
};

// The first pass shows the word opening the credits with no transition. With debug keys and cheats
// both on, typed characters skip the word check, so its position stays at 0.
TEST_F(MainMenuTest, TypingTheWordOpensTheCreditsAtOnceUnlessTheDebugKeysAreOn) {
    AddPlayer();
    MainMenu* menu = &ShowMenu();
    for (char c : std::string("credits"))
        menu->KeyChar(c);
    // The credits replace the menu in the same update.
    EXPECT_EQ(nullptr, mApp->mMainMenu.get());
    EXPECT_NE(nullptr, mApp->mCreditsScreen.get());
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);

    mApp->mDebugKeysEnabled = true;
    gCheatAllowed = true;
    menu = &ShowMenu();
    for (char c : std::string("credits"))
        menu->KeyChar(c);
    EXPECT_EQ(menu, mApp->mMainMenu.get()) << "typed characters are debug keys then";
    EXPECT_EQ(0, menu->mTypingCheck.mPos);
}

TEST_F(MainMenuTest, TypedCreditsComeFromTheMenuWhereverTheLastCreditsOrChapterCameFrom) {
    AddPlayer();
    // Runs once with the story flag cleared and once with it set. Credits reached by typing must
    // report mFromMap false either way, and Back must always lead to the menu.
    for (bool lastFromMap : {false, true}) {
        SCOPED_TRACE(lastFromMap);
        // What the map's credits or a chapter replayed from the map leave behind.
        mApp->mStoryFlag = lastFromMap;
        MainMenu& menu = ShowMenu();
        mMusic->mPlays.clear();
        for (char c : std::string("credits"))
            menu.KeyChar(c);
        CreditsScreen* credits = mApp->mCreditsScreen;
        ASSERT_NE(nullptr, credits);
        EXPECT_FALSE(credits->mFromMap);
        EXPECT_EQ(std::vector<int>{10}, mMusic->mPlays) << "the credits' song";
        credits->ButtonDepress(CreditsScreen::kBackId);
        ASSERT_NE(nullptr, mApp->mTransitionScreen);
        EXPECT_TRUE(mApp->mTransitionScreen->mSwitchFunction == &MyApp::DoShowMainMenu) << "Back leads to the menu";
        // Clears the transition, so the next pass starts with none.
        mApp->KillTransitionScreen();
    }
}

// The modes open at highest level 15, not 14. The expert story opens once the normal story is
// completed, and the ribbons count completed stories.
TEST_F(MainMenuTest, TheMenuFollowsThePlayersProgress) {
    const struct {
        const char* mName;
        bool mPlayer;
        int mMaxLevel;
        bool mStoryDone;
        bool mExpertDone;
        bool mModesLocked;
        bool mExpertLocked;
        int mRibbons;
    } cases[] = {
        {"no player", false, 0, false, false, true, true, 0},
        {"a new player", true, 0, false, false, true, true, 0},
        {"highest level 14", true, 14, false, false, true, true, 0},
        {"highest level 15", true, 15, false, false, false, true, 0},
        {"the story finished", true, 120, true, false, false, false, 1},
        {"the expert story finished too", true, 120, true, true, false, false, 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        // Drops any player from the previous row, so the "no player" row really has none.
        mApp->mProfileMgr->mCurProfile = nullptr;
        if (test.mPlayer) {
            FrittoProfile* profile = PlayerAt(test.mMaxLevel);
            profile->mStories[0].mCompleted = test.mStoryDone;
            profile->mStories[1].mCompleted = test.mExpertDone;
            // These non-default values let the test see the menu reset them to story 0 and level
            // -1.
            profile->mCurStory = 1;
            profile->mPlayLevel = 7;
        }
        MainMenu& menu = ShowMenu();
        EXPECT_EQ(test.mModesLocked, menu.mModesLocked);
        EXPECT_EQ(test.mExpertLocked, menu.mExpertLocked);
        EXPECT_EQ(test.mRibbons, menu.mRibbonCount);
        EXPECT_EQ(test.mPlayer, menu.mPlayerButton->mVisible);
        if (FrittoProfile* profile = mApp->GetCurProfile()) {
            // The menu always returns to the normal story, with no level chosen.
            EXPECT_EQ(0, profile->mCurStory);
            EXPECT_EQ(-1, profile->mPlayLevel);
        }
        // Closes every dialog, such as the new-player dialog or an unlock note, so none carries
        // into the next row.
        while (!mApp->mDialogList.empty())
            mApp->KillDialog(mApp->mDialogList.front());
    }
}

// The header and text depend on which notes are new: the modes note alone, the modes and expert
// notes joined by a blank line, or the expert note alone once the modes note was shown.
TEST_F(MainMenuTest, NewlyOpenedModesAreAnnouncedOnce) {
    const struct {
        const char* mName;
        int mMaxLevel;
        bool mStoryDone;
        bool mModesShown;
        int mHeader;
        std::string mText;
    } cases[] = {
        {"the modes", 15, false, false, 549, StrLookup(557)},
        {"the modes and the expert story", 120, true, false, 549, StrLookup(557) + "\n\n" + StrLookup(558)},
        {"the expert story", 120, true, true, 548, StrLookup(559)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        FrittoProfile* profile = PlayerAt(test.mMaxLevel);
        profile->mStories[0].mCompleted = test.mStoryDone;
        profile->mModesUnlockedShown = test.mModesShown;
        ShowMenu();
        Dialog* dialog = mApp->GetDialog(17);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(StrLookup(test.mHeader), dialog->mHeader);
        EXPECT_EQ(test.mText, dialog->mLines);
        EXPECT_EQ(StrLookup(550), dialog->mFooter);
        EXPECT_TRUE(profile->mModesUnlockedShown);
        EXPECT_EQ(test.mStoryDone, profile->mExpertUnlockedShown);
        // The notes are stored at once, so that a crash before the next save cannot show them again.
        EXPECT_FALSE(profile->mDirty);
        // The file name comes from the player id 1 set in PlayerAt.
        EXPECT_TRUE(fs::exists(mProfileDir / "user1.dat"));
        mApp->KillDialog(17);

        // The flags were stored, so a second showing opens no note.
        ShowMenu();
        EXPECT_EQ(nullptr, mApp->GetDialog(17)) << "once only";
        // Removing the file lets the next row's exists check prove that this row saved its own.
        fs::remove(mProfileDir / "user1.dat");
    }
}

// Seven buttons step down by 40 pixels from 270, so the quit button stands at 510. Each centre
// lies within one pixel of x 405, allowing for integer halving of odd widths.
TEST_F(MainMenuTest, TheBoardsButtonsHangCentredUnderThePlayersName) {
    AddPlayer();
    MainMenu& menu = ShowMenu();
    int top = 270;
    for (ButtonWidget* button : {menu.mMenuButtons[0], menu.mMenuButtons[1], menu.mMenuButtons[2], menu.mMenuButtons[3],
                                 menu.mMenuButtons[4], menu.mMenuButtons[5], menu.mQuitButton}) {
        SCOPED_TRACE(button->mId);
        EXPECT_EQ(top, button->mY);
        EXPECT_LE(std::abs(button->mX + button->mWidth / 2 - 405), 1);
        top += 40;
    }
    // The first menu button's id is 0 and the quit button's is 6, the id pressed in the quit test.
    EXPECT_EQ(538 - 538, menu.mMenuButtons[0]->mId);
    EXPECT_EQ(6, menu.mQuitButton->mId);
    // The player button reaches 15 pixels above its text.
    EXPECT_EQ(246 - 15, menu.mPlayerButton->mY);
    EXPECT_EQ(15, menu.mPlayerButton->mTextOffsetY);
    EXPECT_EQ(StrLookup(537), menu.mPlayerButton->mText);
}

// While the new-player dialog is open, 20 updates leave the intro frame at 1. Once it is closed,
// one update gives 2, and 59 more bring the frame to 0 and show the buttons.
TEST_F(MainMenuTest, TheTitleAnimationWaitsBehindADialog) {
    // No player: the new-player dialog opens over the intro.
    mApp->DoDoShowMainMenu(true);
    MainMenu& menu = *mApp->mMainMenu.get();
    ASSERT_GT(mApp->GetDialogCount(), 0);
    EXPECT_FALSE(menu.mMenuButtons[0]->mVisible);
    for (int update = 0; update < 20; ++update)
        menu.Update();
    EXPECT_EQ(1, menu.mIntroFrame);
    while (!mApp->mDialogList.empty())
        mApp->KillDialog(mApp->mDialogList.front());
    menu.Update();
    EXPECT_EQ(2, menu.mIntroFrame);
    for (int update = 0; update < 59; ++update)
        menu.Update();
    EXPECT_EQ(0, menu.mIntroFrame);
    EXPECT_TRUE(menu.mMenuButtons[0]->mVisible);
}

TEST_F(MainMenuTest, QuitAsksAndOkEndsTheProgram) {
    AddPlayer();
    MainMenu& menu = ShowMenu();
    // Id 6 is the quit button, which opens dialog 4 with the menu as its listener.
    menu.ButtonDepress(6);
    Dialog* dialog = mApp->GetDialog(4);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(&menu, dynamic_cast<MainMenu*>(dialog->mDialogListener));
    ASSERT_NE(nullptr, dialog->mYesButton);
    EXPECT_EQ(StrLookup(552), dialog->mYesButton->mLabel);
    EXPECT_EQ(StrLookup(1), dialog->mNoButton->mLabel);

    // Cancel only closes the dialog. A second press followed by OK sets the shutdown flag.
    menu.DialogButtonDepress(4, Dialog::ID_CANCEL);
    EXPECT_EQ(nullptr, mApp->GetDialog(4));
    EXPECT_FALSE(mApp->mShutdown);

    menu.ButtonDepress(6);
    menu.DialogButtonDepress(4, Dialog::ID_OK);
    EXPECT_TRUE(mApp->mShutdown);
}

// At level 3 the modes are still locked. Buttons 1 and 3 each open dialog 12 with their own text,
// start no transition and leave the story at 0.
TEST_F(MainMenuTest, ClosedModesAnswerWithTheLockedDialog) {
    PlayerAt(3);
    MainMenu& menu = ShowMenu();
    menu.ButtonDepress(1);
    ASSERT_NE(nullptr, mApp->GetDialog(12));
    EXPECT_EQ(StrLookup(555), mApp->GetDialog(12)->mLines);
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);
    mApp->KillDialog(12);
    menu.ButtonDepress(3);
    EXPECT_EQ(StrLookup(556), mApp->GetDialog(12)->mLines);
    EXPECT_EQ(0, mApp->GetCurProfile()->mCurStory);
}


// The menu over the generated content with its pictures, as the debug dialogs need them.
class MainMenuKeysTest : public test::StoryScreensFixture {
protected:
    // These are the ASCII control codes produced by Ctrl+C and Ctrl+Q.
    static constexpr char kCtrlC = 0x03;
    static constexpr char kCtrlQ = 0x11;

    MainMenu& ShowMenu() {
        mApp->DoDoShowMainMenu(false);
        return *mApp->mMainMenu.get();
    }
    // Assumes the fixture's platform is a ScriptedPlatform, which records message boxes instead of
    // showing them.
    ScriptedPlatform& Scripted() { return *static_cast<ScriptedPlatform*>(mApp->mPlatform); }
    // What the scratch folder holds, by name.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mFolder))
            names.push_back(entry.path().filename().string());
        // Sorting makes the before and after lists comparable whatever order the directory is
        // iterated in.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Works in the scratch folder, so that the files the keys write land there.
class InFolder {
public:
    // Restores the previous working directory in the destructor, even when an ASSERT ends the test
    // early.
    explicit InFolder(const std::string& folder) : mBefore(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(mBefore); }

private:
    fs::path mBefore;
};

// Cheats are never enabled here. With debug keys on and then off, none of the five keys opens a
// dialog, leaves the menu, writes a file or shows a message box.
TEST_F(MainMenuKeysTest, WithoutCheatsTheDeveloperKeysDoNothing) {
    mProfile->mStories[0].mCurLevel = mProfile->mStories[0].mMaxLevel = 5;
    mProfile->mStoryItemChoices = {52, 94, 26};
    MainMenu& menu = ShowMenu();
    InFolder inFolder(mFolder);
    const std::vector<std::string> before = FolderNames();
    // Debug keys on but cheats not allowed, then neither.
    for (bool debugKeys : {true, false}) {
        mApp->mDebugKeysEnabled = debugKeys;
        for (char key : {'i', 'o', 'O', kCtrlC, kCtrlQ}) {
            SCOPED_TRACE(static_cast<int>(key));
            menu.KeyChar(key);
            EXPECT_EQ(0, mApp->GetDialogCount());
            EXPECT_EQ(&menu, mApp->mMainMenu.get());
            EXPECT_EQ(before, FolderNames()) << "no customer file";
        }
    }
    EXPECT_TRUE(Scripted().mMessageBoxes.empty());
}

// Once cheats are on, 'i' opens the introduction of kind 0, centred on the 800 by 600 screen and
// holding the focus.
TEST_F(MainMenuKeysTest, TheCustomerKeyOpensTheFirstKindsIntroductionInTheMiddle) {
    MainMenu& menu = ShowMenu();
    EnableCheats();
    menu.KeyChar('i');
    auto* intro = dynamic_cast<CustomerIntroDialog*>(mApp->GetDialog(CustomerIntroDialog::kDialogId));
    ASSERT_NE(nullptr, intro);
    EXPECT_EQ(0, intro->mKind);
    EXPECT_EQ((800 - intro->mWidth) / 2, intro->mX);
    EXPECT_EQ((600 - intro->mHeight) / 2, intro->mY);
    EXPECT_EQ(intro, mApp->mWidgetManager->mFocusWidget);
    // Its button closes it and gives the keys back to the menu.
    intro->ButtonDepress(Dialog::ID_OK);
    EXPECT_EQ(nullptr, mApp->GetDialog(CustomerIntroDialog::kDialogId));
    EXPECT_EQ(&menu, mApp->mWidgetManager->mFocusWidget);
}

TEST_F(MainMenuKeysTest, TheItemKeysListEveryChoiceOrThePlayersPicks) {
    // On level 6, with three picks made.
    mProfile->mStories[0].mCurLevel = mProfile->mStories[0].mMaxLevel = 5;
    mProfile->mStoryItemChoices = {52, 94, 26};
    MainMenu& menu = ShowMenu();
    EnableCheats();

    // No level is being prepared on the menu: the choices of every meal, in id order.
    std::vector<int> everyChoice;
    // Walks the ids upward and stops at the first id with no info, collecting each visible choice
    // allowed in any of categories 0 to 2.
    for (int id = 1; id <= 999; ++id) {
        const ItemChooseInfo* info = gItemChooser.GetInfoById(id);
        if (info == nullptr)
            break;
        if (!info->mHidden && (ItemChooser::CategoryAllowed(info->mCategory, 0) ||
                               ItemChooser::CategoryAllowed(info->mCategory, 1) ||
                               ItemChooser::CategoryAllowed(info->mCategory, 2)))
            everyChoice.push_back(id);
    }
    // More than three choices keep the 'o' list distinct from the three picks that 'O' shows.
    ASSERT_GT(everyChoice.size(), 3u);
    const struct {
        char mKey;
        std::vector<int> mIds;
    } cases[] = {{'o', everyChoice}, {'O', {52, 94, 26}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mKey);
        // 'o' lists every choice collected above, while 'O' lists the player's picks in the order
        // they were stored.
        menu.KeyChar(test.mKey);
        auto* dialog = dynamic_cast<ItemChooseDialog*>(mApp->GetDialog(ItemChooseDialog::kDialogId));
        ASSERT_NE(nullptr, dialog);
        std::vector<int> ids;
        for (const ItemChooseInfo& info : dialog->mChoices)
            ids.push_back(info.mId);
        EXPECT_EQ(test.mIds, ids);
        EXPECT_EQ("History (Page 1)", dialog->mHeader);
        // As tall as its choices need, in the middle of the screen.
        EXPECT_EQ(dialog->GetPreferredHeight(dialog->mWidth), dialog->mHeight);
        EXPECT_EQ((800 - dialog->mWidth) / 2, dialog->mX);
        EXPECT_EQ((600 - dialog->mHeight) / 2, dialog->mY);
        EXPECT_EQ(dialog, mApp->mWidgetManager->mFocusWidget);
        dialog->ButtonDepress(Dialog::ID_OK);
        EXPECT_EQ(nullptr, mApp->GetDialog(ItemChooseDialog::kDialogId));
        EXPECT_EQ(&menu, mApp->mWidgetManager->mFocusWidget);
    }
    // A player who has picked nothing yet has no history to show.
    mProfile->mStoryItemChoices.clear();
    // With no picks, 'O' opens no dialog at all.
    menu.KeyChar('O');
    EXPECT_EQ(0, mApp->GetDialogCount());
}

// Ctrl+Q changes nothing. Ctrl+C writes _customers.txt into the scratch folder, because InFolder
// made it the working directory.
TEST_F(MainMenuKeysTest, ControlCWritesTheCustomerHeightsAndControlQDoesNothing) {
    MainMenu& menu = ShowMenu();
    EnableCheats();
    InFolder inFolder(mFolder);
    const std::vector<std::string> before = FolderNames();
    menu.KeyChar(kCtrlQ);
    EXPECT_EQ(before, FolderNames());
    EXPECT_EQ(0, mApp->GetDialogCount());
    EXPECT_EQ(&menu, mApp->mMainMenu.get());

    menu.KeyChar(kCtrlC);
    std::ifstream in("_customers.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // One line for each of the 21 customer kinds, named by its portrait.
    ASSERT_EQ(21u, lines.size());
    // rfind with a start position of 0 returns 0 only when the line begins with the prefix.
    EXPECT_EQ(0u, lines[0].rfind("IMAGE_CUSTOMER_", 0)) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("\tNeeded=")) << lines[0];
    EXPECT_TRUE(Scripted().mMessageBoxes.empty());

    // A file that cannot be written is reported, and the menu goes on.
    fs::remove("_customers.txt");
    // A directory with the file's name makes the write fail. The failure is reported in one
    // message box, and the menu stays.
    fs::create_directory("_customers.txt");
    menu.KeyChar(kCtrlC);
    ASSERT_EQ(1u, Scripted().mMessageBoxes.size());
    EXPECT_EQ("Unable to write _customers.txt", Scripted().mMessageBoxes[0].mText);
    EXPECT_EQ(&menu, mApp->mMainMenu.get());
}

} // namespace
} // namespace Tolo
