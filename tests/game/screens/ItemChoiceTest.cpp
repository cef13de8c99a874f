// The item choice: the offers of a level, its layout, the slot-machine random pick, the pick
// stored and saved, the embedded look and the pictures of the choice buttons.
#include "ScreensTestSupport.h"

#include "core/MTRand.h"
#include "game/items/InterfaceHelpers.h"

#include "game/screens/ItemChooseButton.h"
#include "game/screens/ItemChooseDialog.h"
#include "graphics/Graphics.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/widgets/Listeners.h"

#include <cstdint>
#include <tuple>

#include <set>
#include <utility>

using namespace Tolo;

namespace {

// Cel n's grey level, far enough apart to tell the cels after blending's rounding.
int GreyLevel(int n) { return 40 + 80 * n; }
std::uint32_t Grey(int n) { return 0xFF000000u | static_cast<std::uint32_t>(GreyLevel(n)) * 0x010101u; }

// A vertical strip of 20 x 20 cels, cel n all grey n.
std::unique_ptr<MemoryImage> GreyStrip(int cels) {
    auto strip = std::make_unique<MemoryImage>();
    strip->Create(20, 20 * cels);
    std::uint32_t* bits = strip->GetBits();
    for (int i = 0; i < 20 * 20 * cels; ++i)
        bits[i] = Grey(i / (20 * 20));
    strip->BitsChanged();
    strip->CommitBits();
    strip->mCelRows = cels;
    return strip;
}

class RecordingListener : public DialogListener {
public:
    void DialogButtonDepress(int dialogId, int buttonId) override { mHeard.emplace_back(dialogId, buttonId); }
    std::vector<std::pair<int, int>> mHeard;
};

class ItemChoiceTest : public test::ScreensFixture {
protected:
    // The dialog as the level intro shows it: added as dialog 6, this test its listener.
    ItemChooseDialog* Show(int playLevel) {
        PlayLevel(playLevel);
        auto* dialog = new ItemChooseDialog(mApp.get());
        dialog->mDialogListener = &mListener;
        dialog->Resize(97, 80, dialog->mWidth, dialog->GetPreferredHeight(dialog->mWidth));
        mApp->AddDialog(ItemChooseDialog::kDialogId, dialog);
        return dialog;
    }

    static std::vector<int> Ids(const std::vector<ItemChooseInfo>& choices) {
        std::vector<int> ids;
        for (const ItemChooseInfo& choice : choices)
            ids.push_back(choice.mId);
        return ids;
    }

    static int Selected(ItemChooseDialog* dialog) {
        for (int i = 0; i < ItemChooseDialog::kNumButtons; ++i)
            if (dialog->mButtons[i]->mHighlight == ItemChooseButton::kSelected)
                return i;
        return -1;
    }

    RecordingListener mListener;
};

TEST_F(ItemChoiceTest, TheOffersAreThoseBeforeTheNextLevel) {
    struct Case {
        int mPlayLevel;
        std::vector<int> mIds;
    };
    // The first level offers nothing; the second only its two fixed offers.
    const Case cases[] = {{0, {}}, {1, {52, 56}}, {2, {94, 95}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPlayLevel);
        PlayLevel(c.mPlayLevel);
        ItemChooseDialog dialog(mApp.get());
        EXPECT_EQ(c.mIds, Ids(dialog.mChoices));
        EXPECT_EQ(!c.mIds.empty(), dialog.HasButtons());
        for (int i = 0; i < ItemChooseDialog::kNumButtons; ++i)
            EXPECT_EQ(i < static_cast<int>(c.mIds.size()), dialog.mButtons[i]->mVisible) << i;
        EXPECT_FALSE(dialog.mNextPageButton->mVisible);
    }
}

TEST_F(ItemChoiceTest, HeightAndButtonRowsFollowTheNumberOfChoices) {
    PlayLevel(2);
    ItemChooseDialog dialog(mApp.get());
    const ItemChooseInfo one = dialog.mChoices.front();
    struct Case {
        int mChoices;
        int mHeight;
    };
    for (const Case& c : {Case{1, 260}, Case{3, 540}, Case{5, 575}}) {
        dialog.mChoices.assign(c.mChoices, one);
        EXPECT_EQ(c.mHeight, dialog.GetPreferredHeight(605)) << c.mChoices;
    }
    dialog.Resize(10, 20, 605, 540);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TRect<int>(60, 50 + 140 * i, 485, 100), dialog.mButtons[i]->GetRect()) << i;

    // The dialog's own button: its label plus 50, within 165 and 1000, centred on the dialog.
    for (const auto& [chars, width] : {std::pair{6, 165}, std::pair{50, 550}, std::pair{120, 1000}}) {
        dialog.mYesButton->mLabel = std::string(chars, 'x');
        dialog.Resize(10, 20, 605, 540);
        EXPECT_EQ(width, dialog.mYesButton->mWidth) << chars;
        EXPECT_EQ(10 + (605 - width) / 2, dialog.mYesButton->mX) << chars;
    }
}

TEST_F(ItemChoiceTest, ThreeChoicesCycleSixTimesThenThePickIsPressedAndStored) {
    ItemChooseDialog* dialog = Show(8);
    ASSERT_EQ(3u, dialog->mChoices.size());
    SRand(7);
    dialog->DoRandomPick();
    std::vector<int> changes;
    std::vector<int> picks;
    int previous = -1;
    for (int tick = 1; tick <= 279; ++tick) {
        Ticks(1);
        const int selected = Selected(dialog);
        if (selected != previous) {
            changes.push_back(tick);
            picks.push_back(selected);
            previous = selected;
        }
        if (tick == 104) {
            // The others fade out; the pick stays.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(i != selected, dialog->mButtons[i]->IsFading()) << i;
        }
        if (tick == 130) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(i == selected, dialog->mButtons[i]->mVisible) << i;
        }
        // Presses by the player are ignored while the pick runs.
        if (tick == 50)
            dialog->ButtonDepress((selected + 1) % 3);
        if (tick < 279) {
            EXPECT_TRUE(mListener.mHeard.empty()) << tick;
        }
    }
    EXPECT_EQ((std::vector<int>{14, 29, 44, 59, 74, 89}), changes);
    for (size_t i = 1; i < picks.size(); ++i)
        EXPECT_NE(picks[i - 1], picks[i]);
    const int pick = picks.back();
    ASSERT_EQ(1u, mListener.mHeard.size());
    EXPECT_EQ(std::make_pair(6, pick), mListener.mHeard[0]);
    EXPECT_EQ(dialog->mChoices[pick].mId, mProfile->GetItemChoice(8));

    // Each highlight beeps, its pitch raised by two steps per button.
    std::vector<std::string> beeps;
    for (const std::string& call : mSounds->mCalls) {
        if (call.rfind("pitch " + std::to_string(SOUND_SLOTBEEP) + " ", 0) == 0)
            beeps.push_back(call);
    }
    ASSERT_EQ(6u, beeps.size());
    for (size_t i = 0; i < picks.size(); ++i)
        EXPECT_EQ("pitch " + std::to_string(SOUND_SLOTBEEP) + " " + std::to_string(2 * picks[i]), beeps[i]);
    EXPECT_EQ(SOUND_SLOTSTART, PlayedSounds().front());
}

TEST_F(ItemChoiceTest, OneChoiceIsHighlightedOnceAndPressedSooner) {
    ItemChooseDialog* dialog = Show(2);
    dialog->mChoices.resize(1);
    dialog->InitButtons();
    dialog->DoRandomPick();
    for (int tick = 1; tick <= 190; ++tick) {
        Ticks(1);
        if (tick == 13) {
            EXPECT_EQ(-1, Selected(dialog));
        } else if (tick == 14) {
            EXPECT_EQ(0, Selected(dialog));
            EXPECT_FALSE(dialog->mButtons[0]->IsFading());
        } else if (tick == 15) {
            // Finished at once: nothing else to fade, the pick stays.
            EXPECT_EQ(0, Selected(dialog));
            EXPECT_TRUE(dialog->mButtons[0]->mVisible);
        }
        if (tick < 190) {
            EXPECT_TRUE(mListener.mHeard.empty()) << tick;
        }
    }
    ASSERT_EQ(1u, mListener.mHeard.size());
    EXPECT_EQ(std::make_pair(6, 0), mListener.mHeard[0]);
    // A second random pick does not start again.
    dialog->DoRandomPick();
    EXPECT_EQ(0, dialog->mRandomCounter);
}

TEST_F(ItemChoiceTest, APickReachesThePlayersFileAtOnce) {
    ItemChooseDialog* dialog = Show(1);
    dialog->ButtonDepress(1);
    ASSERT_EQ(1u, mListener.mHeard.size());
    EXPECT_EQ(std::make_pair(6, 1), mListener.mHeard[0]);
    EXPECT_FALSE(mProfile->mDirty);
    SmartPtr<FrittoProfile> stored(static_cast<FrittoProfile*>(FrittoProfile::Factory()));
    stored->mId = mProfile->mId;
    stored->LoadDetails();
    EXPECT_EQ(56, stored->GetItemChoice(1));

    // The dialog's own button is passed on as it is.
    dialog->ButtonDepress(Dialog::ID_OK);
    EXPECT_EQ(std::make_pair(6, 1000), mListener.mHeard.back());
}

TEST_F(ItemChoiceTest, TheEmbeddedLookTakesOnlyPointsOnItsChoices) {
    ItemChooseDialog* dialog = Show(1);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(dialog->IsPointVisible(300, 170));
    dialog->SetDrawBackground(false);
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_FALSE(dialog->mYesButton->mVisible);
    struct Case {
        int mX, mY;
        bool mTaken;
    };
    const Case cases[] = {
        {60, 50, true},    // first button's corner
        {544, 149, true},  // first button's far corner
        {300, 170, false}, // between the buttons
        {30, 100, false},  // beside them
        {300, 240, true},  // second button
        {300, 380, false}, // where a third choice would be
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mTaken, dialog->IsPointVisible(c.mX, c.mY)) << c.mX << "," << c.mY;
    dialog->SetDrawBackground(true);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(dialog->mYesButton->mVisible);
}

TEST_F(ItemChoiceTest, DebugKeysWorkOnlyWithCheats) {
    ItemChooseDialog* dialog = Show(1);
    mApp->mDebugKeysEnabled = true;
    gCheatAllowed = false;
    dialog->KeyChar('d');
    EXPECT_TRUE(mListener.mHeard.empty());
    gCheatAllowed = true;
    dialog->KeyChar('d');
    gCheatAllowed = false;
    ASSERT_EQ(1u, mListener.mHeard.size());
    EXPECT_EQ(std::make_pair(6, 0), mListener.mHeard[0]);
}

TEST_F(ItemChoiceTest, DisplayItemsSitBesideTheTextsAndSpecialsAtTheirPlaces) {
    PlayLevel(2);
    ItemChooseButton button(0, nullptr);
    button.Resize(0, 0, 485, 100);
    // A dish of each kind of placement: category 4 sits 6 further right.
    for (const ItemChooseInfo& info : gItemChooser.GetCatalogue()) {
        if (info.mSpecial != ItemChooseType_None || info.mItemType == ItemType_None)
            continue;
        button.Init(&info);
        ASSERT_NE(nullptr, button.mDisplayItem) << info.mId;
        EXPECT_TRUE(button.mVisible);
        const TRect<int> bounds = button.mDisplayItem->ElementGetBounds();
        const int expectedX = 67 - bounds.mWidth / 2 + info.mPreviewX + (info.mCategory == 4 ? 6 : 0);
        EXPECT_EQ(expectedX, bounds.mX) << info.mId;
        EXPECT_EQ((kItemCelHeight - bounds.mHeight) / 2 + info.mPreviewY, bounds.mY) << info.mId;
    }
    button.Init(nullptr);
    EXPECT_FALSE(button.mVisible);

    // The small sodas and sides show three items each in two rows about the card's middle
    // (the fit check's card rule sees them on the card's face).
    const int h = kItemCelHeight;
    struct Special {
        ItemChooseType mType;
        std::vector<std::tuple<ItemType, int, int>> mItems;
    };
    const Special specials[] = {
        {ItemChooseType_SmallSodas,
         {{SmallCola, 70, h / 2 - 21}, {SmallOrangeSoda, 46, h / 2 + 11}, {SmallLemonLimeSoda, 94, h / 2 + 11}}},
        {ItemChooseType_SmallSides,
         {{SmallOnionRings, 42, h / 2 + 22}, {SmallCurlyFries, 90, h / 2 + 22}, {SmallFries, 66, h / 2 - 10}}},
    };
    for (const Special& special : specials) {
        ItemChooseInfo info;
        info.mSpecial = special.mType;
        button.Init(&info);
        EXPECT_EQ(nullptr, button.mDisplayItem);
        ASSERT_EQ(special.mItems.size(), button.mExtraItems.size());
        for (size_t i = 0; i < special.mItems.size(); ++i) {
            const auto& [type, x, y] = special.mItems[i];
            EXPECT_EQ(type, button.mExtraItems[i]->mType) << i;
            EXPECT_EQ(static_cast<float>(x), button.mExtraItems[i]->mX) << i;
            EXPECT_EQ(static_cast<float>(y), button.mExtraItems[i]->mY) << i;
        }
    }
}

TEST_F(ItemChoiceTest, PowerupPicturesAnimateWithTheButtonsUpdates) {
    // Three cels of 20 x 20, cel n all grey n.
    auto strip = GreyStrip(3);
    Image* saved = IMAGE_POWERUP_CARD_SPEED;
    IMAGE_POWERUP_CARD_SPEED = strip.get();
    ItemChooseButton button(0, nullptr);
    button.Resize(0, 0, 485, 100);
    ItemChooseInfo info;
    info.mSpecial = ItemChooseType_Speed;
    button.Init(&info);
    for (const auto& [updates, cel] : {std::pair{0, 0}, std::pair{7, 1}, std::pair{8, 2}, std::pair{13, 0}}) {
        button.mUpdateCount = updates;
        MemoryImage target;
        target.Create(200, 120);
        Graphics g(&target);
        button.Draw(&g);
        // Centred at x 65 and on the button's height.
        const int red = static_cast<int>((target.GetBits()[50 * 200 + 65] >> 16) & 0xFF);
        EXPECT_NEAR(GreyLevel(cel), red, 2) << updates;
    }
    IMAGE_POWERUP_CARD_SPEED = saved;
    strip.reset();
}

} // namespace

namespace {

TEST_F(ItemChoiceTest, DebugListsShowEveryChoiceOfTheMealAndThePastPicks) {
    ItemChooseDialog* dialog = Show(4);
    mApp->mDebugKeysEnabled = true;
    gCheatAllowed = true;
    // Play level 4 is a lunch: every listed choice whose category lunch allows, in id order.
    dialog->KeyChar('C');
    std::vector<int> expected;
    for (int id = 1; id <= 999; ++id) {
        const ItemChooseInfo* info = gItemChooser.GetInfoById(id);
        if (info == nullptr)
            break;
        if (!info->mHidden && ItemChooser::CategoryAllowed(info->mCategory, 1))
            expected.push_back(id);
    }
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(expected, Ids(dialog->mChoices));
    EXPECT_TRUE(dialog->mNextPageButton->mVisible);
    EXPECT_EQ("History (Page 1)", dialog->mHeader);
    // The page buttons turn the pages, round from the last to the first.
    const int pages = (static_cast<int>(expected.size()) - 1) / 3 + 1;
    dialog->ButtonDepress(ItemChooseDialog::kPrevPageId);
    EXPECT_EQ(pages - 1, dialog->mPage);
    EXPECT_EQ("History (Page " + std::to_string(pages) + ")", dialog->mHeader);
    dialog->ButtonDepress(ItemChooseDialog::kNextPageId);
    EXPECT_EQ(0, dialog->mPage);

    // The history: the picks up to the level played, four of them, so pages again.
    mProfile->mStoryItemChoices = {52, 94, 26, 33, 71, 5};
    dialog->KeyChar('h');
    EXPECT_EQ((std::vector<int>{52, 94, 26, 33, 71}), Ids(dialog->mChoices));
    EXPECT_TRUE(dialog->mNextPageButton->mVisible);
    mProfile->mPlayLevel = 2;
    dialog->KeyChar('h');
    EXPECT_EQ((std::vector<int>{52, 94, 26}), Ids(dialog->mChoices));
    EXPECT_FALSE(dialog->mNextPageButton->mVisible);
    gCheatAllowed = false;
}

} // namespace
