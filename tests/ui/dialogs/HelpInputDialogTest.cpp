// The help page (columns and their sizes) and the text prompt (its field, OK, Return and
// Cancel, the remembered text in a real settings store, and the focus given back).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../../app/SettingsTestSupport.h"
#include "DialogHarness.h"
#include "core/ToloRegistry.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/dialogs/SimpleHelpDialog.h"
#include "ui/dialogs/SimpleInputDialog.h"

namespace Tolo {
namespace {

using test::BlockFont;

// The main loop's steps run a script, so a nested wait can be driven from the test.
class SteppedApp : public ToloAppBase {
public:
    bool UpdateAppStep(bool*) override {
        ++mSteps;
        return mOnStep ? mOnStep(mSteps) : false;
    }
    std::function<bool(int)> mOnStep;
    int mSteps = 0;
};

using HelpDialogTest = test::DialogHarness;

TEST_F(HelpDialogTest, CurrentColumnIsClamped) {
    SimpleHelpDialog help(3, "Help");
    struct Case {
        int asked, kept;
    };
    for (const Case& c : {Case{5, 2}, Case{-1, 0}, Case{1, 1}, Case{2, 2}, Case{0, 0}}) {
        help.SetCurColumn(c.asked);
        EXPECT_EQ(c.kept, help.mCurColumn) << c.asked;
    }
}

TEST_F(HelpDialogTest, ColumnsSizeTheDialogAndDrawFromTheTextBottom) {
    SimpleHelpDialog help(3, "Help");
    ASSERT_NE(nullptr, help.mYesButton);
    EXPECT_EQ("Ok", help.mYesButton->mLabel);
    EXPECT_EQ(nullptr, help.mNoButton);
    EXPECT_TRUE(help.IsModal());
    help.AddString("abc");
    help.SetCurColumn(2); // column 1 stays empty
    help.AddString("abcdef");
    help.AddString("x");
    help.Resize(40, 30, 0, 0);
    help.CalcDimensions();
    // Columns 3 x 8 + 10, none, 6 x 8 + 10; with the insets 24 + 24.
    EXPECT_EQ(34, help.mColumnWidths[0]);
    EXPECT_EQ(0, help.mColumnWidths[1]);
    EXPECT_EQ(58, help.mColumnWidths[2]);
    // Preferred height 10 + 14 (header) + 8 + 30 + 8 + 24 = 94; + 10 + 2 lines of 14.
    EXPECT_EQ(TRect<int>(40, 30, 140, 132), help.GetRect());

    mManager->AddWidget(&help);
    DrawAll();
    mManager->RemoveWidget(&help);
    // The text bottom: header baseline 20, then 20 + 14 - 10 + 20 = 44.
    auto* lines = static_cast<BlockFont*>(help.mLinesFont);
    ASSERT_EQ(3u, lines->mDrawn.size());
    const struct {
        const char* text;
        int x, y;
    } expected[] = {{"abc", 24, 44}, {"abcdef", 58, 44}, {"x", 58, 58}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].text, lines->mDrawn[i].mText);
        EXPECT_EQ(expected[i].x, lines->mDrawn[i].mX) << i;
        EXPECT_EQ(expected[i].y, lines->mDrawn[i].mY) << i;
        EXPECT_EQ(Color(255, 255, 0), lines->mDrawn[i].mColor);
    }
}

class InputDialogTest : public test::DialogHarness {
protected:
    std::unique_ptr<ToloAppBase> MakeApp() override { return std::make_unique<SteppedApp>(); }
    void SetUp() override {
        ASSERT_FALSE(mFolder.Path().empty());
        SetAppDataFolder(mFolder.Path());
        RegistryFileReset();
        RegistryFileOpen(StorePath());
        DialogHarness::SetUp();
        mApp->mRegistryKey = "Test Makers\\Dialogs";
        mStepped = static_cast<SteppedApp*>(mApp.get());
    }
    void TearDown() override {
        DialogHarness::TearDown();
        RegistryFileReset();
        SetAppDataFolder("");
    }
    std::string StorePath() const { return mFolder.Path() + "registry.bin"; }
    // The value as the settings file holds it after the store is written and read again.
    std::string StoredValue(const std::string& name) {
        EXPECT_TRUE(RegistryFileClose());
        RegistryFileOpen(StorePath());
        std::string value = "<none>";
        mApp->RegistryReadString(name, &value);
        return value;
    }
    SimpleInputDialog* Prompt() { return static_cast<SimpleInputDialog*>(mApp->GetDialog(0)); }

    testing::ScratchFolder mFolder;
    SteppedApp* mStepped = nullptr;
};

TEST_F(InputDialogTest, AnswersAndTheRememberedText) {
    enum Answer { kOk, kReturn, kCancel };
    struct Case {
        const char* key;
        const char* stored; // before the prompt; null: nothing
        const char* typed;
        Answer answer;
        bool confirmed;
        const char* output;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"Lvl", nullptr, "12", kOk, true, "12", "12"},
        {"Lvl", "5", "7", kReturn, true, "7", "7"}, // the remembered 5 is selected and replaced
        {"Lvl", "5", "9", kCancel, false, "before", "5"},
        {"", nullptr, "3", kOk, true, "3", "<none>"},
    };
    for (const Case& c : cases) {
        RegistryFileReset();
        RegistryFileOpen(StorePath());
        if (c.stored != nullptr)
            mApp->RegistryWriteString(std::string("SimpleInputDialog_") + c.key, c.stored);
        std::string preloaded = "<unset>";
        mStepped->mSteps = 0;
        mStepped->mOnStep = [&](int step) {
            SimpleInputDialog* prompt = Prompt();
            if (prompt == nullptr || step > 5)
                return false;
            if (step == 1) {
                preloaded = prompt->GetInputText();
                for (const char* p = c.typed; *p != '\0'; ++p)
                    mManager->KeyChar(*p);
            } else if (step == 2) {
                if (c.answer == kOk)
                    Click(prompt->mYesButton);
                else if (c.answer == kCancel)
                    Click(prompt->mNoButton);
                else
                    mManager->KeyDown(KEYCODE_RETURN);
            }
            return true;
        };
        std::string output = "before";
        EXPECT_EQ(c.confirmed, SimpleInputDialog::DoDialog(output, "Input Level", "", 0, c.key)) << c.typed;
        EXPECT_EQ(2, mStepped->mSteps);
        EXPECT_EQ(c.stored != nullptr ? c.stored : "", preloaded);
        EXPECT_EQ(c.output, output);
        EXPECT_EQ(nullptr, Prompt()) << "the prompt is gone";
        EXPECT_EQ(c.storedAfter, StoredValue(std::string("SimpleInputDialog_") + c.key)) << c.typed;
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(InputDialogTest, PromptLayoutAndFocus) {
    auto* outside = Place(new EditWidget(9, nullptr), 10, 10, 100, 20);
    mManager->SetFocus(outside);
    mStepped->mOnStep = [&](int) {
        SimpleInputDialog* prompt = Prompt();
        // 300 wide, centred, at y 50; height 34 + 14 + 8 + 30 + 8 + 40 for the field.
        EXPECT_EQ(TRect<int>(250, 50, 300, 134), prompt->GetRect());
        EXPECT_EQ(7, prompt->mLinesAlign);
        // The buttons at y 50 + 134 - 24 - 30 = 130, that is 80 in the dialog; the field 18
        // high (font 14 + 4) and 24 above them, across the text area.
        EXPECT_EQ(TRect<int>(24, 80 - 18 - 24, 252, 18), prompt->mEdit->GetRect());
        EXPECT_EQ(prompt->mEdit, mManager->mFocusWidget);
        return false; // the application shuts down
    };
    std::string output = "kept";
    EXPECT_FALSE(SimpleInputDialog::DoDialog(output, "Input Level", "", 7, ""));
    EXPECT_EQ("kept", output);
    EXPECT_EQ(outside, mManager->mFocusWidget) << "the focus goes back";
    EXPECT_EQ(nullptr, Prompt());
}

TEST_F(InputDialogTest, AFocusWidgetDeletedDuringThePromptIsNotGivenTheFocusBack) {
    auto* outside = new EditWidget(9, nullptr);
    outside->Resize(10, 10, 100, 20);
    mManager->AddWidget(outside);
    mManager->SetFocus(outside);
    mStepped->mOnStep = [&](int step) {
        if (step == 1) {
            // A screen switch takes the old screen's field away for good.
            mManager->RemoveWidget(outside);
            delete outside;
            return true;
        }
        Click(Prompt()->mNoButton);
        return true;
    };
    std::string output = "kept";
    EXPECT_FALSE(SimpleInputDialog::DoDialog(output, "Input Level", "", 0, ""));
    EXPECT_EQ(nullptr, mManager->mFocusWidget);
}

TEST_F(InputDialogTest, APromptClosedByAnotherHandIsLeftAlone) {
    mStepped->mOnStep = [&](int) {
        // The listener or a screen switch kills the prompt: removed and deleted in the step.
        mApp->KillDialog(0);
        mApp->ProcessSafeDeleteList();
        return true;
    };
    std::string output = "kept";
    EXPECT_FALSE(SimpleInputDialog::DoDialog(output, "Input Level", "", 0, "Lvl"));
    EXPECT_EQ("kept", output);
}

TEST_F(InputDialogTest, ThirdButtonAddsItsRowToThePromptHeight) {
    SimpleInputDialog prompt(4, false, "", "", "", Dialog::BUTTONS_OK_CANCEL);
    const int plain = prompt.GetPreferredHeight(300);
    EXPECT_EQ(34 + 30 + 8 + 40, plain);
    prompt.DoThirdButton("Skip", false);
    EXPECT_EQ(plain + 30 + 16, prompt.GetPreferredHeight(300));
}

} // namespace
} // namespace Tolo
