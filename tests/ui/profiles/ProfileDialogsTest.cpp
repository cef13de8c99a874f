/*
 * Drives the real profile manager's player list, name, confirmation, error and notice dialogs
 * through the widget manager's mouse and keyboard, over a scratch profile folder and a registry
 * file in a temporary directory. Most checks go through State, a single line built from the open
 * dialog ids, the current player, the list's lines with the selected one marked, the focused
 * widget and what a second manager reads back from disk. Flows are tables of steps, each
 * optionally paired with the state it must leave, and every flow starts with no dialog, an empty
 * folder and a new manager. Other tests cover name cleaning, the text table, dialog placement,
 * focus bookmarks, start-up notices kept on disk and during demo replays, string setup and a
 * process ended right after a change.
 */
#include "ui/profiles/ProfileMgr.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TestFonts.h"
#include "../dialogs/DialogHarness.h"
#include "ProfileTestSupport.h"
#include "app/platform/KeyCodes.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/Localizer.h"
#include "core/ToloRegistry.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/profiles/PendingNotices.h"
#include "ui/profiles/ProfileNameDialog.h"
#include "ui/profiles/ProfileUserDialog.h"
#include "ui/widgets/WidgetManager.h"

using namespace Tolo;
using test::AsTally;
using test::TallyProfile;

namespace {

// Prints a widget's own mX, mY, mWidth and mHeight as "x,y wxh", for example "225,100 350x350",
// without adding any parent's offset.
std::string ShowRect(const Widget* widget) {
    return std::to_string(widget->mX) + "," + std::to_string(widget->mY) + " " + std::to_string(widget->mWidth) + "x" +
           std::to_string(widget->mHeight);
}

// One scenario for RunFlow: the players to create, the one to make current, then the steps in
// order.
struct Flow {
    const char* name;
    std::vector<std::string> players; // created in this order
    std::string current;              // empty: none
    // Each step with the state it leaves; an empty state is not checked.
    std::vector<std::pair<std::string, std::string>> steps;
    // Unsaved coins given to the current player first and looked for at the end; -1: none.
    int dirtyCoins = -1;
};

// Real profile dialogs over a real manager and a scratch profile folder, driven through the
// widget manager's mouse and keyboard.
class ProfileDialogsTest : public test::DialogHarness {
protected:
    // The folder is made before the harness starts so the registry file can live inside it; the
    // profile folder is swapped for one inside it and the old value kept for TearDown.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolo-profdlg-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place, so afterwards pattern holds the name
        // of the directory it created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern + "/";
        RegistryFileOpen(mFolder + "registry.bin");
        DialogHarness::SetUp();
        mApp->mRegistryKey = "Karvo Games\\FrittoRuza2";
        mPreviousProfileDir = Profile::mProfileDir;
        Profile::mProfileDir = mFolder + "users/";
        std::filesystem::create_directories(Profile::mProfileDir);
        mMgr = std::make_unique<ProfileMgr>(mApp.get(), &TallyProfile::Make);
        // mBase is a plain top-level widget holding the focus before any dialog opens; FocusName
        // reports it as "base", which is where closing the last profile dialog should send the
        // focus.
        mBase = Place(new Widget(), 0, 0, 50, 50);
        mManager->SetFocus(mBase);
    }
    void TearDown() override {
        DialogHarness::TearDown();
        mMgr.reset();
        RegistryFileReset();
        Profile::mProfileDir = mPreviousProfileDir;
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::filesystem::remove_all(mFolder, ignored);
    }

    void AddPlayers(const std::vector<std::string>& names, const std::string& current) {
        for (const std::string& name : names)
            ASSERT_NE(mMgr->CreateProfile(name), nullptr);
        // An empty name leaves the manager with no current player, which is the "cur=-" state in
        // the flows.
        mMgr->mCurProfile = current.empty() ? nullptr : mMgr->GetProfile(current, true);
    }

    // The list dialog is looked up under id 0; dynamic_cast yields null when no dialog has that id
    // or when it is another kind of dialog.
    ProfileUserDialog* UserDialog() { return dynamic_cast<ProfileUserDialog*>(mApp->GetDialog(0)); }
    ProfileNameDialog* NameDialog(int id) { return dynamic_cast<ProfileNameDialog*>(mApp->GetDialog(id)); }

    // A click on a child of a top-level widget.
    void ClickChild(Widget* parent, Widget* child) {
        // Child positions are relative to their parent, so the parent's offset is added to reach
        // the child's centre in screen coordinates.
        const int x = parent->mX + child->mX + child->mWidth / 2;
        const int y = parent->mY + child->mY + child->mHeight / 2;
        mManager->MouseMove(x, y);
        mManager->MouseDown(x, y, 1);
        mManager->MouseUp(x, y, 1);
    }
    void ClickLine(const std::string& text, int clicks) {
        ProfileUserDialog* dialog = UserDialog();
        ASSERT_NE(dialog, nullptr);
        ListWidget* list = dialog->mListWidget;
        // A negative index means the text is not on any line, which stops the step.
        const int line = list->GetLineIdx(text);
        ASSERT_GE(line, 0) << text;
        // Lines are 14 high below a 4-pixel border; none of these lists scroll.
        const int x = dialog->mX + list->mX + 20;
        // For the second line (index 1) this is 4 + 14 + 7 = 25 pixels below the list's top, the
        // middle of that line.
        const int y = dialog->mY + list->mY + 4 + 14 * line + 7;
        mManager->MouseMove(x, y);
        // The click count is passed through, so 2 makes the list see a double click.
        mManager->MouseDown(x, y, clicks);
        mManager->MouseUp(x, y, clicks);
    }

    // "list", "new", "pick NAME", "dclick NAME", "rename", "delete", "create", "ok ID",
    // "cancel ID", "type TEXT", "return".
    void Step(const std::string& step) {
        // The argument is everything after the first space, so "type   Ann   Lee  " types "  Ann
        // Lee  " with its inner and outer spaces intact.
        const std::string arg = step.find(' ') == std::string::npos ? "" : step.substr(step.find(' ') + 1);
        if (step == "list") {
            mMgr->DoProfileDialog();
            // The list slides into place; updates run until it stops, so later clicks hit its
            // final position, and the 200-update cap keeps a slide that never ends from hanging
            // the test.
            for (int i = 0; i < 200 && UserDialog() != nullptr && UserDialog()->IsScrolling(); ++i)
                Updates(1);
        } else if (step == "new") {
            mMgr->DoCreateProfileDialog(false, nullptr);
        } else if (step.rfind("pick ", 0) == 0) {
            ClickLine(arg, 1);
        } else if (step.rfind("dclick ", 0) == 0) {
            ClickLine(arg, 2);
        } else if (step == "rename" || step == "delete" || step == "create") {
            ProfileUserDialog* dialog = UserDialog();
            ASSERT_NE(dialog, nullptr);
            Widget* button = step == "rename"   ? dialog->mRenameButton
                             : step == "delete" ? dialog->mDeleteButton
                                                : dialog->mCreateButton;
            ClickChild(dialog, button);
        } else if (step.rfind("ok ", 0) == 0 || step.rfind("cancel ", 0) == 0) {
            // The number after the word names the dialog, and the first letter chooses between its
            // Yes and No buttons.
            Dialog* dialog = mApp->GetDialog(std::atoi(arg.c_str()));
            ASSERT_NE(dialog, nullptr) << step;
            Click(step[0] == 'o' ? dialog->mYesButton : dialog->mNoButton);
        } else if (step.rfind("type ", 0) == 0) {
            for (char c : arg)
                mManager->KeyChar(c);
        } else if (step == "return") {
            mManager->KeyDown(KEYCODE_RETURN);
        } else {
            FAIL() << "unknown step " << step;
        }
        // Dialogs killed during the step are only removed here, so State sees the dialog list as
        // it is after the step.
        mApp->ProcessSafeDeleteList();
    }

    // Names the focused widget for State: "none", "base", "dlgN" for a dialog itself, "list" or
    // "edit" for the controls of the profile dialogs, and "other" for anything else.
    std::string FocusName() {
        Widget* focus = mManager->mFocusWidget;
        if (focus == nullptr)
            return "none";
        if (focus == mBase)
            return "base";
        for (Dialog* dialog : mApp->mDialogList) {
            if (focus == dialog)
                return "dlg" + std::to_string(dialog->mId);
            if (auto* list = dynamic_cast<ProfileUserDialog*>(dialog); list != nullptr && focus == list->mListWidget)
                return "list";
            if (auto* name = dynamic_cast<ProfileNameDialog*>(dialog); name != nullptr && focus == name->mEditWidget)
                return "edit";
        }
        return "other";
    }

    // The players of "users.dat" as a fresh start reads them.
    std::string Disk() {
        // A second manager reads the saved files, so the result shows what was written rather than
        // what mMgr holds; the order is the stored one, such as "cy,Ann,Bob" while the list shows
        // them sorted.
        ProfileMgr reader(mApp.get(), &TallyProfile::Make);
        reader.DoLoad();
        std::string names;
        for (const SmartPtr<Profile>& profile : reader.mProfiles)
            names += (names.empty() ? "" : ",") + profile->mName;
        return names;
    }

    // "dlg 0,4:Name Conflict cur=Ann list=Ann,*Bob focus=edit disk=Ann,Bob"; the selected
    // line carries a '*'.
    std::string State() {
        std::string dialogs;
        for (Dialog* dialog : mApp->mDialogList) {
            dialogs += (dialogs.empty() ? "" : ",") + std::to_string(dialog->mId);
            // Only error dialogs add their header, for example "4:Name Conflict", so the state
            // tells which error opened.
            if (dialog->mId == ProfileMgr::DLG_ERROR)
                dialogs += ":" + dialog->mHeader;
        }
        // "-" means no list dialog is open, while an open list with no lines gives an empty
        // "list=", as after deleting the only player.
        std::string lines = "-";
        if (ProfileUserDialog* dialog = UserDialog()) {
            lines.clear();
            const ListWidget* list = dialog->mListWidget;
            for (int i = 0; i < static_cast<int>(list->mLines.size()); ++i)
                lines += (i == 0 ? "" : ",") + std::string(i == list->mSelectIdx ? "*" : "") + list->mLines[i];
        }
        const std::string current = mMgr->mCurProfile != nullptr ? mMgr->mCurProfile->mName : "-";
        return "dlg " + (dialogs.empty() ? "-" : dialogs) + " cur=" + current + " list=" + lines +
               " focus=" + FocusName() + " disk=" + Disk();
    }

    // Each flow starts afresh: no dialog, an empty profile folder, a new manager.
    void RunFlow(const Flow& flow) {
        SCOPED_TRACE(flow.name);
        // Dialogs are killed from the back of the list; the safe-delete pass then frees them and
        // the bookmarks are cleared, so nothing left by the previous flow decides the focus.
        while (!mApp->mDialogList.empty())
            mApp->KillDialog(mApp->mDialogList.back()->mId);
        mApp->ProcessSafeDeleteList();
        mManager->mFocusBookmarks.clear();
        mMgr = std::make_unique<ProfileMgr>(mApp.get(), &TallyProfile::Make);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        mManager->SetFocus(mBase);

        AddPlayers(flow.players, flow.current);
        // The coins are changed and the player marked dirty without saving, so the final check
        // shows whether anything reloaded the player's details over unsaved progress.
        if (flow.dirtyCoins != -1) {
            AsTally(mMgr->mCurProfile)->mCoins = flow.dirtyCoins;
            mMgr->mCurProfile->mDirty = true;
        }
        for (const auto& step : flow.steps) {
            SCOPED_TRACE(step.first);
            Step(step.first);
            // A step paired with an empty state is run without being checked.
            if (!step.second.empty()) {
                EXPECT_EQ(State(), step.second);
            }
        }
        if (flow.dirtyCoins != -1) {
            ASSERT_NE(mMgr->mCurProfile, nullptr);
            EXPECT_EQ(AsTally(mMgr->mCurProfile)->mCoins, flow.dirtyCoins);
        }
    }

    std::string mFolder;
    std::string mPreviousProfileDir;
    std::unique_ptr<ProfileMgr> mMgr;
    Widget* mBase = nullptr;
};

TEST_F(ProfileDialogsTest, Flows) {
    const std::vector<Flow> flows = {
        {"the list opens sorted without case, with the current player selected",
         {"cy", "Ann", "Bob"},
         "Bob",
         {{"list", "dlg 0 cur=Bob list=Ann,*Bob,cy focus=list disk=cy,Ann,Bob"},
          {"cancel 0", "dlg - cur=Bob list=- focus=base disk=cy,Ann,Bob"}}},
        {"a picked player becomes current",
         {"Ann", "Bob"},
         "Ann",
         {{"list", ""},
          {"pick Bob", "dlg 0 cur=Ann list=Ann,*Bob focus=list disk=Ann,Bob"},
          {"ok 0", "dlg - cur=Bob list=- focus=base disk=Ann,Bob"}}},
        {"a double click is OK",
         {"Ann", "Bob"},
         "Ann",
         {{"list", ""}, {"dclick Bob", "dlg - cur=Bob list=- focus=base disk=Ann,Bob"}}},
        {"OK with nothing selected leaves no current player; Rename and Delete open nothing",
         {"Ann", "Bob"},
         "",
         {{"list", "dlg 0 cur=- list=Ann,Bob focus=list disk=Ann,Bob"},
          {"rename", "dlg 0 cur=- list=Ann,Bob focus=list disk=Ann,Bob"},
          {"delete", "dlg 0 cur=- list=Ann,Bob focus=list disk=Ann,Bob"},
          {"ok 0", "dlg - cur=- list=- focus=base disk=Ann,Bob"}}},

        {"create: spaces are cleaned",
         {"Ann"},
         "Ann",
         {{"list", ""},
          {"create", "dlg 0,1 cur=Ann list=*Ann focus=edit disk=Ann"},
          {"type   Ann   Lee  ", ""},
          {"ok 1", "dlg - cur=Ann Lee list=- focus=base disk=Ann,Ann Lee"}}},
        {"create: only spaces",
         {"Ann"},
         "Ann",
         {{"list", ""},
          {"create", ""},
          {"type    ", ""},
          {"ok 1", "dlg 0,1,4:Enter Name cur=Ann list=*Ann focus=none disk=Ann"},
          {"ok 4", "dlg 0,1 cur=Ann list=*Ann focus=edit disk=Ann"}}},
        {"create: a taken name in other case",
         {"Ann"},
         "Ann",
         {{"list", ""},
          {"create", ""},
          {"type aNN", ""},
          {"ok 1", "dlg 0,1,4:Name Conflict cur=Ann list=*Ann focus=none disk=Ann"},
          {"ok 4", "dlg 0,1 cur=Ann list=*Ann focus=edit disk=Ann"}}},
        {"create: Cancel with a current player",
         {"Ann"},
         "Ann",
         {{"list", ""}, {"create", ""}, {"cancel 1", "dlg 0 cur=Ann list=*Ann focus=list disk=Ann"}}},
        {"create: Cancel without a current player, then Return",
         {},
         "",
         {{"new", "dlg 1 cur=- list=- focus=edit disk="},
          {"cancel 1", "dlg 1,4:Enter Name cur=- list=- focus=none disk="},
          {"ok 4", "dlg 1 cur=- list=- focus=edit disk="},
          {"type Zed", ""},
          {"return", "dlg - cur=Zed list=- focus=base disk=Zed"}}},

        {"rename: its own name in other case keeps the unsaved progress",
         {"ann", "Bob"},
         "ann",
         {{"list", ""},
          {"rename", "dlg 0,2 cur=ann list=*ann,Bob focus=edit disk=ann,Bob"},
          {"type Ann", ""},
          {"ok 2", "dlg 0 cur=Ann list=*Ann,Bob focus=list disk=Ann,Bob"}},
         7},
        {"rename: to the current player's name is refused and keeps its progress",
         {"Ann", "Bob"},
         "Ann",
         {{"list", ""},
          {"pick Bob", ""},
          {"rename", ""},
          {"type ANN", ""},
          {"ok 2", "dlg 0,2,4:Name Conflict cur=Ann list=Ann,*Bob focus=none disk=Ann,Bob"},
          {"ok 4", "dlg 0,2 cur=Ann list=Ann,*Bob focus=edit disk=Ann,Bob"},
          {"cancel 2", "dlg 0 cur=Ann list=Ann,*Bob focus=list disk=Ann,Bob"}},
         7},
        {"rename: a name empty after cleaning is refused",
         {"Ann", "Bob"},
         "Ann",
         {{"list", ""},
          {"rename", ""},
          {"type   ", ""},
          {"ok 2", "dlg 0,2,4:Enter Name cur=Ann list=*Ann,Bob focus=none disk=Ann,Bob"},
          {"ok 4", "dlg 0,2 cur=Ann list=*Ann,Bob focus=edit disk=Ann,Bob"}}},
        {"rename: the line moves to its sorted place",
         {"Ann", "Bob", "Dan"},
         "Ann",
         {{"list", ""},
          {"pick Bob", ""},
          {"rename", ""},
          {"type Eve", ""},
          {"return", "dlg 0 cur=Ann list=Ann,Dan,*Eve focus=list disk=Ann,Eve,Dan"}}},

        {"delete: the current player in the middle",
         {"Ann", "Bob", "Cy"},
         "Bob",
         {{"list", ""},
          {"delete", "dlg 0,3 cur=Bob list=Ann,*Bob,Cy focus=none disk=Ann,Bob,Cy"},
          {"ok 3", "dlg 0 cur=Cy list=Ann,*Cy focus=list disk=Ann,Cy"}}},
        {"delete: the current player on the last line",
         {"Ann", "Bob", "Cy"},
         "Cy",
         {{"list", ""}, {"delete", ""}, {"ok 3", "dlg 0 cur=Bob list=Ann,*Bob focus=list disk=Ann,Bob"}}},
        {"delete: the only player",
         {"Ann"},
         "Ann",
         {{"list", ""},
          {"delete", ""},
          {"ok 3", "dlg 0,1 cur=- list= focus=edit disk="},
          {"type Bo", ""},
          {"ok 1", "dlg - cur=Bo list=- focus=base disk=Bo"}}},
        {"delete: a player who is not current",
         {"Ann", "Bob", "Cy"},
         "Ann",
         {{"list", ""},
          {"pick Bob", ""},
          {"delete", ""},
          {"ok 3", "dlg 0 cur=Ann list=*Ann,Cy focus=list disk=Ann,Cy"}}},
        {"delete: Cancel",
         {"Ann", "Bob"},
         "Ann",
         {{"list", ""}, {"delete", ""}, {"cancel 3", "dlg 0 cur=Ann list=*Ann,Bob focus=list disk=Ann,Bob"}}},
    };
    // Each flow resets the dialogs, folder and manager itself, so their order here does not
    // matter.
    for (const Flow& flow : flows)
        RunFlow(flow);
}

TEST_F(ProfileDialogsTest, NamesAreCleanedOfSpaceRunsAndTrailingBlanks) {
    // Only runs of plain spaces collapse, and blanks are dropped at the end and spaces at the
    // start: "\tA  b\t \r\n" keeps its leading tab, shrinks the double space and loses the
    // trailing tab, space, CR and LF, while "a \t b" stays as it is because its spaces are not
    // adjacent.
    const std::pair<std::string, std::string> cases[] = {
        {"  Ann   Lee  ", "Ann Lee"},
        {"   ", ""},
        {"\tA  b\t \r\n", "\tA b"},
        {"a \t b", "a \t b"},
        {"\t a", "\t a"},
        {"x%s1 ", "x%s1"},
        {"a\r\n ", "a"},
        {"", ""},
    };
    // The dialog is built but never shown; GetName reads only the edit field's text.
    ProfileNameDialog dialog(false);
    for (const auto& c : cases) {
        dialog.mEditWidget->mText = c.first;
        EXPECT_EQ(dialog.GetName(), c.second) << "[" << c.first << "]";
    }
}

TEST_F(ProfileDialogsTest, DialogsAreBuiltFromTheTextTable) {
    ProfileNameDialog rename(true);
    ProfileNameDialog create(false);
    EXPECT_EQ(rename.mHeader, "Rename Player");
    EXPECT_EQ(create.mHeader, "New Player");
    EXPECT_EQ(create.mLines, "Please enter your name.");
    EXPECT_EQ(create.mEditWidget->mMaxChars, Profile::mMaxChars);
    // The name dialog's 350 by 170 size is the one the placement test later finds on screen.
    EXPECT_EQ(create.mWidth, 350);
    EXPECT_EQ(create.mHeight, 170);

    ProfileUserDialog list(mMgr.get());
    EXPECT_EQ(list.mHeader, "Select Player");
    EXPECT_EQ(list.mRenameButton->mLabel, "Rename");
    EXPECT_EQ(list.mDeleteButton->mLabel, "Delete");
    EXPECT_EQ(list.mCreateButton->mLabel, "Create New Player");
    EXPECT_EQ(list.mYesButton->mLabel, DIALOG_OK_STRING);
    EXPECT_EQ(list.mNoButton->mLabel, DIALOG_CANCEL_STRING);
    // mListBottomSpace is the room kept below the list for the Rename, Delete and Create buttons.
    EXPECT_EQ(list.mListBottomSpace, 140);
}

TEST_F(ProfileDialogsTest, RenameOpensWithTheWholeNameSelectedAndTheCaretAtTheStart) {
    AddPlayers({"Ann"}, "Ann");
    Step("list");
    Step("rename");
    ProfileNameDialog* dialog = NameDialog(ProfileMgr::DLG_RENAME);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mEditWidget->mText, "Ann");
    // The caret at 0 with the highlight anchored at 3, the length of "Ann", selects the whole
    // name, so typed text replaces it; this is why the rename flows simply type the new name.
    EXPECT_EQ(dialog->mEditWidget->mCaretPos, 0);
    EXPECT_EQ(dialog->mEditWidget->mHiliteAnchor, 3);
    // The manager remembers which player is being renamed, here the current one since no other
    // line was picked.
    EXPECT_EQ(mMgr->mEditProfile, mMgr->GetProfile("Ann", false));
}

// The application is 800 x 600. The list is 350 square at x (800 - 350) / 2; its OK button
// is 147 x 30 at (249, 396) on screen and Cancel at (404, 396).
TEST_F(ProfileDialogsTest, PlacesTheDialogsAndTheirControls) {
    AddPlayers({"Ann"}, "Ann");
    Step("list");
    ProfileUserDialog* list = UserDialog();
    ASSERT_NE(list, nullptr);
    // 225 is (800 - 350) / 2.
    EXPECT_EQ(ShowRect(list), "225,100 350x350");
    EXPECT_EQ(ShowRect(list->mYesButton), "249,396 147x30");
    EXPECT_EQ(ShowRect(list->mRenameButton), "24,256 147x30");
    EXPECT_EQ(ShowRect(list->mDeleteButton), "179,256 147x30");
    EXPECT_EQ(ShowRect(list->mCreateButton), "24,216 302x30");

    // The confirmation box is 400 wide, centred on the list 40 pixels below its top.
    Step("delete");
    // The list's centre is at 225 + 350 / 2 = 400, so a 400-wide box starts at 400 - 200 = 200;
    // its top is 100 + 40 = 140.
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_CONFIRM_DELETE)->mX, 200);
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_CONFIRM_DELETE)->mY, 140);
    Step("cancel 3");

    // Name dialogs do not slide: centred at y 100 at once. The 18-high field spans OK and
    // Cancel, its bottom edge 16 above the OK button at y 216: its top at 182 on screen.
    Step("create");
    ProfileNameDialog* name = NameDialog(ProfileMgr::DLG_CREATE);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(ShowRect(name), "225,100 350x170");
    // 82 + 18 + 16 = 116 below the dialog's top puts the OK button at 100 + 116 = 216 on screen,
    // and 24 + 302 = 326 is the right edge of Cancel.
    EXPECT_EQ(ShowRect(name->mEditWidget), "24,82 302x18");
    Step("ok 1");
    // The error dialog is placed like the confirmation: the name dialog shares the list's 350
    // width at (225, 100), so the numbers come out the same.
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_ERROR)->mX, 200);
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_ERROR)->mY, 140);
}

// A game whose player list has a size of its own.
class SizedListMgr : public ProfileMgr {
public:
    SizedListMgr(ToloAppBase* app, int width, int height)
        : ProfileMgr(app, &TallyProfile::Make), mListWidth(width), mListHeight(height) {}
    // Only the size is set here; the manager still decides where the dialog stands, which is what
    // the next test checks.
    ProfileUserDialog* CreateUserDialog() override {
        ProfileUserDialog* dialog = new ProfileUserDialog(this);
        dialog->Resize(0, 0, mListWidth, mListHeight);
        return dialog;
    }
    int mListWidth;
    int mListHeight;
};

TEST_F(ProfileDialogsTest, TheListStandsLowerWhenShorterThanHalfTheApplicationsWidth) {
    struct Case {
        int width, height;
        std::string placed;
    };
    // Half of the 800-pixel width is 400; the 600-pixel height plays no part.
    const Case cases[] = {{500, 399, "150,100 500x399"}, {500, 400, "150,20 500x400"}, {350, 350, "225,100 350x350"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        // A new manager for each case, since each one carries its own list size.
        mMgr = std::make_unique<SizedListMgr>(mApp.get(), c.width, c.height);
        Step("list");
        ASSERT_NE(UserDialog(), nullptr);
        // With a width of 500 the list starts at x (800 - 500) / 2 = 150 in every case; only the
        // height against 400 decides between y 100 and y 20.
        EXPECT_EQ(ShowRect(UserDialog()), c.placed);
        Step("cancel 0");
    }
}

TEST_F(ProfileDialogsTest, TheConfirmationShowsTheNameAsTyped) {
    struct Case {
        std::string name;
        std::string lines;
    };
    const Case cases[] = {
        // The inserted name is not searched for placeholders again.
        {"x%s1", "Are you sure that you want to delete x%s1?"},
        // Doubled carets draw as carets instead of starting a colour code.
        {"a^ff0000^b", "Are you sure that you want to delete a^^ff0000^^b?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPlayers({c.name}, c.name);
        mMgr->DoConfirmDeleteProfileDialog(c.name);
        Dialog* dialog = mApp->GetDialog(ProfileMgr::DLG_CONFIRM_DELETE);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mHeader, "Delete Player?");
        EXPECT_EQ(dialog->mLines, c.lines);
        EXPECT_EQ(dialog->mYesButton->mLabel, "Delete");
        EXPECT_EQ(dialog->mNoButton->mLabel, DIALOG_CANCEL_STRING);

        test::BlockFont font;
        // The block font records each piece it draws, which lets the text and colour actually
        // drawn be read back below.
        dialog->SetHeaderFont(&font);
        dialog->SetLinesFont(&font);
        DrawAll();
        std::string drawn;
        for (const test::BlockFont::Drawn& piece : static_cast<test::BlockFont*>(dialog->mLinesFont)->mDrawn) {
            drawn += piece.mText;
            // Every piece must have the colour of the first one, so no part of the name started a
            // colour change.
            EXPECT_EQ(piece.mColor.ToInt(),
                      static_cast<test::BlockFont*>(dialog->mLinesFont)->mDrawn[0].mColor.ToInt());
        }
        std::string typed = "Are you sure that you want to delete " + c.name + "?";
        for (std::string* text : {&drawn, &typed})
            text->erase(std::remove(text->begin(), text->end(), ' '), text->end());
        EXPECT_EQ(drawn, typed);
        Step("cancel 3");
        // The player is deleted so the next case starts with only its own player.
        ASSERT_TRUE(mMgr->DeleteProfile(mMgr->GetProfile(c.name, false)));
    }
}

TEST_F(ProfileDialogsTest, OpeningOverAnotherDialogKeepsTheFocusBookmarksAlone) {
    AddPlayers({"Ann"}, "Ann");
    // An unrelated dialog with id 7 is open before the list opens over it.
    mApp->DoDialog(7, true, "Other", "", "", Dialog::BUTTONS_OK_CANCEL);
    Step("list");
    // A list opened over another dialog records no bookmark to return the focus to.
    EXPECT_TRUE(mManager->mFocusBookmarks.empty());
    // The remaining dialog is none of ours: it takes the focus itself.
    Step("cancel 0");
    EXPECT_EQ(FocusName(), "dlg7");
}

TEST_F(ProfileDialogsTest, AFocusedWidgetThatLeftMeanwhileIsNotFocusedAgain) {
    AddPlayers({"Ann"}, "Ann");
    Widget* screen = new Widget();
    mManager->AddWidget(screen);
    mManager->SetFocus(screen);
    Step("list");
    // A screen switch takes the widget out and deletes it while the list is open.
    mManager->RemoveWidget(screen);
    delete screen;
    Step("cancel 0");
    EXPECT_EQ(FocusName(), "none");
    EXPECT_TRUE(mManager->mFocusBookmarks.empty());
}

TEST_F(ProfileDialogsTest, DialogsClosedBehindTheManagersBackLeaveNoStaleBookmark) {
    AddPlayers({"Ann"}, "Ann");
    Step("list");
    // The list is closed without going through the manager, so whatever the manager kept for it is
    // not cleared at that point.
    mApp->KillDialog(ProfileMgr::DLG_USERS);
    mApp->ProcessSafeDeleteList();
    mManager->SetFocus(mBase);
    Step("list");
    // Opening the list again records exactly one bookmark, the base widget, and nothing is left
    // from the list closed by KillDialog.
    EXPECT_EQ(mManager->mFocusBookmarks.size(), 1u);
    Step("cancel 0");
    EXPECT_EQ(FocusName(), "base");
    EXPECT_TRUE(mManager->mFocusBookmarks.empty());
}

TEST_F(ProfileDialogsTest, AnotherKindOfDialogUnderAProfileIdTakesTheFocusItself) {
    // A plain dialog takes the list's id, so code that looks up the profile list under that id
    // finds a dialog of the wrong kind.
    mApp->DoDialog(ProfileMgr::DLG_USERS, true, "Plain", "", "", Dialog::BUTTONS_OK_CANCEL);
    mMgr->DoErrorDialog("Oops", "Something.");
    // The error dialog opens with no widget focused; after it closes the plain dialog under id 0
    // takes the focus itself.
    EXPECT_EQ(State(), "dlg 0,4:Oops cur=- list=- focus=none disk=");
    Step("ok 4");
    EXPECT_EQ(FocusName(), "dlg0");
}

// What start-up found wrong is told in the game's own dialogs, never in a message box: one
// notice at a time, the next when the first is closed, each once; the focus goes back where
// it was.
TEST_F(ProfileDialogsTest, NoticesOpenOneAtATimeInTheGamesDialogAndOnce) {
    // The list and its backup torn; the one player file there torn as well.
    const std::vector<unsigned char> torn = test::Hex("02000000 03");
    test::WriteBytes(Profile::mProfileDir + "users.dat", torn);
    test::WriteBytes(Profile::mProfileDir + "users.dat.bak", torn);
    test::WriteBytes(Profile::mProfileDir + "user1.dat", torn);
    // Loading succeeds despite the damage; what it found is queued in mNotices instead of being
    // shown.
    ASSERT_TRUE(mMgr->Load("Player"));
    ASSERT_EQ(mMgr->mNotices.size(), 2u);
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_NOTICE), nullptr) << "nothing opens before the menu asks";

    std::vector<std::string> headers;
    mMgr->ShowNotices();
    // At most three rounds, so an extra notice shows up as a wrong header list instead of looping
    // forever.
    for (int i = 0; i < 3; ++i) {
        Dialog* dialog = mApp->GetDialog(ProfileMgr::DLG_NOTICE);
        if (dialog == nullptr)
            break;
        // Only one notice is open at a time, and it holds the focus.
        EXPECT_EQ(mApp->mDialogList.size(), 1u);
        EXPECT_EQ(FocusName(), "dlg" + std::to_string(ProfileMgr::DLG_NOTICE));
        headers.push_back(dialog->mHeader);
        EXPECT_NE(dialog->mLines.find("Player 1"), std::string::npos) << dialog->mLines;
        Step("ok " + std::to_string(ProfileMgr::DLG_NOTICE));
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Players Found Again", "Saved Progress Damaged"}));
    // Nothing was shown through the platform's message boxes.
    EXPECT_TRUE(static_cast<ScriptedPlatform*>(mApp->mPlatform)->mMessageBoxes.empty());
    EXPECT_EQ(FocusName(), "base");
    mMgr->ShowNotices();
    EXPECT_TRUE(mApp->mDialogList.empty()) << "each notice is shown once";
}

// Kept on disk, a notice stays until the player closes it: the notices of an earlier run come
// first, one whose dialog went without being closed opens again, and each close takes one
// from the file, the last the file itself.
TEST_F(ProfileDialogsTest, ANoticeStaysOnDiskUntilThePlayerClosesIt) {
    const std::string path = mFolder + PendingNotices::kFileName;
    ASSERT_TRUE(PendingNotices::Write(path, {{"Settings Restored", "From an earlier run."}}));
    test::WriteBytes(Profile::mProfileDir + "users.dat", test::Hex("02000000 03"));
    // The notice file is set before Load, so the notice Load raises is written to it at once,
    // after the one already there.
    mMgr->KeepNoticesIn(path);
    ASSERT_TRUE(mMgr->Load("Player"));
    const std::vector<std::string> both = {"Settings Restored", "Player List Damaged"};
    // Reads the headers still kept in the file, in their stored order.
    const auto kept = [&] {
        std::vector<std::string> headers;
        for (const ProfileNotice& notice : PendingNotices::Read(path))
            headers.push_back(notice.mHeader);
        return headers;
    };
    EXPECT_EQ(kept(), both) << "a notice found is kept at once";

    mMgr->ShowNotices();
    ASSERT_NE(mApp->GetDialog(ProfileMgr::DLG_NOTICE), nullptr);
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_NOTICE)->mHeader, "Settings Restored");
    EXPECT_EQ(kept(), both) << "shown is not closed";
    // Gone with a screen, not closed: it opens again.
    mApp->KillDialog(ProfileMgr::DLG_NOTICE);
    mApp->ProcessSafeDeleteList();
    mMgr->ShowNotices();
    ASSERT_NE(mApp->GetDialog(ProfileMgr::DLG_NOTICE), nullptr);
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_NOTICE)->mHeader, "Settings Restored");

    Step("ok " + std::to_string(ProfileMgr::DLG_NOTICE));
    ASSERT_NE(mApp->GetDialog(ProfileMgr::DLG_NOTICE), nullptr);
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_NOTICE)->mHeader, "Player List Damaged");
    // Closing a notice removes it from the file and opens the next one.
    EXPECT_EQ(kept(), (std::vector<std::string>{"Player List Damaged"}));
    Step("ok " + std::to_string(ProfileMgr::DLG_NOTICE));
    EXPECT_EQ(mApp->GetDialog(ProfileMgr::DLG_NOTICE), nullptr);
    // Closing the last notice removes the file itself.
    EXPECT_FALSE(std::filesystem::exists(path));

    // A replay neither reads nor writes the file.
    ASSERT_TRUE(PendingNotices::Write(path, {{"Settings Restored", "From an earlier run."}}));
    const test::Bytes before = test::ReadBytes(path);
    mApp->mPlayingDemoBuffer = true;
    auto replay = std::make_unique<ProfileMgr>(mApp.get(), &TallyProfile::Make);
    replay->KeepNoticesIn(path);
    // While replaying, Tell still adds the notice in memory, but the file's bytes stay as they
    // were.
    replay->Tell("Header", "Lines");
    mApp->mPlayingDemoBuffer = false;
    EXPECT_EQ(replay->mNotices.size(), 1u);
    EXPECT_EQ(test::ReadBytes(path), before);
}

// A replay opens the notices the recording opened, whatever the disk holds by then: a dialog
// more or less would send the recorded clicks elsewhere.
TEST_F(ProfileDialogsTest, AReplayShowsTheNoticesOfTheRecording) {
    // Ann's file torn: a replay reads what the recording read, but keeps nothing aside, and
    // so finds nothing of its own to tell.
    test::WriteBytes(Profile::mProfileDir + "users.dat",
                     test::Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000"));
    test::WriteBytes(Profile::mProfileDir + "user1.dat", test::Hex("02000000 03"));
    // While recording, Load and ShowNotices store in the demo stream what they found and opened.
    mApp->mRecordingDemoBuffer = true;
    ASSERT_TRUE(mMgr->Load("Player"));
    mMgr->ShowNotices();
    mApp->mRecordingDemoBuffer = false;
    Dialog* recorded = mApp->GetDialog(ProfileMgr::DLG_NOTICE);
    ASSERT_NE(recorded, nullptr);
    const std::string header = recorded->mHeader;
    const std::string lines = recorded->mLines;
    mApp->KillDialog(ProfileMgr::DLG_NOTICE);
    mApp->ProcessSafeDeleteList();

    // The folder is emptied before the replay, so the notice the replay opens can only come from
    // the recording.
    std::filesystem::remove_all(Profile::mProfileDir);
    std::filesystem::create_directories(Profile::mProfileDir);
    mApp->mPlayingDemoBuffer = true;
    // The stream is rewound and the demo counters reset so playback starts from the first recorded
    // entry.
    mApp->mDemoStream.SeekFront();
    mApp->mDemoCmdUpdate = 0;
    mApp->mDemoReadNext = true;
    mApp->mUpdateCount = 0;
    mMgr = std::make_unique<ProfileMgr>(mApp.get(), &TallyProfile::Make);
    ASSERT_TRUE(mMgr->Load("Player"));
    mMgr->ShowNotices();
    // Load and ShowNotices together used up everything that was recorded.
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());
    mApp->mPlayingDemoBuffer = false;
    Dialog* replayed = mApp->GetDialog(ProfileMgr::DLG_NOTICE);
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replayed->mHeader, header);
    EXPECT_EQ(replayed->mLines, lines);
}

TEST_F(ProfileDialogsTest, InitStringsTakesAtMostTheThirteenTexts) {
    std::string xml;
    // Twenty strings, S0 to S19, with the texts "text 0" to "text 19".
    for (int i = 0; i < 20; ++i)
        xml += "<String id=\"S" + std::to_string(i) + "\">text " + std::to_string(i) + "</String>\n";
    const std::string path = mFolder + "strings.xml";
    std::ofstream(path, std::ios::binary) << xml;
    Localizer localizer;
    ASSERT_TRUE(localizer.Parse(path));

    // mStrings is static and shared with every other test, so it is copied here and restored at
    // the end.
    std::vector<std::string> saved(std::begin(ProfileMgr::mStrings), std::end(ProfileMgr::mStrings));
    // With the range 5 to 6 only the first two texts change; the third keeps its built-in
    // "Delete".
    ProfileMgr::InitStrings(localizer, 5, 6);
    EXPECT_EQ(ProfileMgr::mStrings[0], "text 5");
    EXPECT_EQ(ProfileMgr::mStrings[1], "text 6");
    EXPECT_EQ(ProfileMgr::mStrings[2], "Delete");
    // The range 2 to 19 holds eighteen ids, but only the first kStringCount are taken: "text 2"
    // onwards, in order.
    ProfileMgr::InitStrings(localizer, 2, 19);
    for (int i = 0; i < ProfileMgr::kStringCount; ++i)
        EXPECT_EQ(ProfileMgr::mStrings[i], "text " + std::to_string(2 + i));
    std::copy(saved.begin(), saved.end(), ProfileMgr::mStrings);
}

TEST_F(ProfileDialogsTest, AProgramEndedRightAfterARenameOrDeleteShowsTheChangeOnRestart) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::string players;
    };
    const Case cases[] = {
        {"rename", {"list", "pick Bob", "rename", "type Zoe", "ok 2"}, "Ann,Zoe"},
        {"delete", {"list", "pick Bob", "delete", "ok 3"}, "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPlayers({"Ann", "Bob"}, "Ann");
        Profile* bob = mMgr->GetProfile("Bob", false);
        // Bob's detail file is saved so that after the steps its presence or absence can be
        // checked.
        ASSERT_TRUE(bob->SaveDetails());
        const std::string bobFile = bob->GetDetailPath();
        // The steps run in a child process that ends with std::_Exit, which skips destructors and
        // exit handlers, so the child leaves on disk only what the rename or delete already wrote.
        EXPECT_EXIT(
            {
                for (const std::string& step : c.steps)
                    Step(step);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        // The parent's manager never saw the child's steps, so what is checked is the disk alone:
        // Bob renamed or gone from the list.
        EXPECT_EQ(Disk(), c.players);
        // After a rename Bob's detail file is still there; after a delete it has been removed.
        EXPECT_EQ(std::filesystem::exists(bobFile), std::string(c.name) == "rename");
        // Back to an empty folder for the next case.
        mMgr = std::make_unique<ProfileMgr>(mApp.get(), &TallyProfile::Make);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
    }
}

} // namespace
