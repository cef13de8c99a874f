/*
 * Runs the screen that starts Challenge or Relax play. The constructor loads the "Mode" resources,
 * derives the highest open stage from the profile's max level, builds the widgets through
 * InitButtons, and caches the LevelSettings of the eight stages. InitButtons branches to
 * InitChallenge, which creates stage panels, or to InitRelax, which creates restaurant and option
 * radio groups. Button and checkbox callbacks lead to DoPlay, which writes the chosen stage and
 * option into the profile, saves it, and shows the board. Update rebuilds the widgets on a string
 * reload and ticks the lights. Cheat keys edit profile scores and the debug Relax money.
 */
#include "game/screens/ModeScreen.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TrophyMgr.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

namespace Tolo {

int gDebugMoney = -1;

namespace {

constexpr int kChallengeStage = 12;
constexpr int kRelaxStage = 13;
constexpr int kChallengeOption = 3;
constexpr int kPlayButtonY = 490;
constexpr int kScreenWidth = 800;
constexpr int kRestaurantRadioX = 78;
constexpr int kOptionRadioX = 327;
constexpr int kFirstRadioY = 280;
constexpr int kRadioStep = 27;
constexpr int kLockInRadioX = 4;
constexpr int kLockInRadioY = 3;
constexpr int kPanelTextGap = 12;
constexpr unsigned kRadioLabelColor = 0x494744;
constexpr int kRadioLabelRaise = 2;
constexpr int kDebugBelowBronze = 10;
constexpr int kDebugScore = 200142;

// String ids.
constexpr int kStrFirstOption = 14;
constexpr int kStrFirstDiner = 529;
constexpr int kStrCheckOption = 580;
constexpr int kStrStageLabel = 599;
constexpr int kStrPlay = 600;

// Maps a lowercase letter to its control-key character code, e.g. 'a' gives 1 and 'r' gives 18.
char Ctrl(char letter) { return static_cast<char>(letter - 'a' + 1); }

} // namespace

// Column is i % 4 and row is (i / 4) % 2, e.g. i = 5 gives x 222, y 344; indexes of 8 and above
// wrap back onto the same panels.
TRect<int> GetMenuRect(int i) {
    static const int xs[] = {46, 222, 398, 574};
    static const int ys[] = {164, 344};
    return TRect<int>(xs[i % 4], ys[(i / 4) % 2], 180, 185);
}

SimpleCheckbox* CreateRadio(const std::string& label, int id, CheckboxListener* listener) {
    auto* radio = new SimpleCheckbox(label, id, listener, IMAGE_RADIOBUTTON);
    radio->mTextColor = Color(kRadioLabelColor);
    radio->mTextOffsetY = -kRadioLabelRaise;
    DialogSkin* skin = DialogSkin::mDefSkin.get();
    // With no default skin the radio gets -1 as its click sound id.
    radio->mClickSoundId = skin != nullptr ? skin->mClickSoundId : -1;
    return radio;
}

ModeScreen::ModeScreen(MyApp* app, bool challenge)
    : mApp(app), mProfile(app->GetCurProfile()), mChallenge(challenge) {
    mSoundMgr = new SoundMgr();
    ResourceManager* resources = mApp->mResourceManager;
    if (!resources->LoadResources("Mode") || !ExtractModeResources(resources))
        mApp->ShowResourceError(true);
    mLights[0].SetSoundMgr(mSoundMgr, -0.8f);
    mLights[1].SetSoundMgr(mSoundMgr, 0.8f);
    LevelParser* levels = mApp->GetLevelParser();
    const int maxLevel = mProfile != nullptr ? mProfile->GetMaxLevel() : 0;
    // Stages up to mOpenStage are playable, capped at the last stage; e.g. a max level in stage 5
    // opens stages 0 to 3. A result below 0 means none is open.
    mOpenStage = std::min(levels->GetStageForLevelNum(maxLevel) - 2, kNumStages - 1);
    InitButtons();
    // The eight levels are taken consecutively, starting at the first level of stage 12
    // (Challenge) or stage 13 (Relax).
    const int first = levels->GetLevelNumForStage(mChallenge ? kChallengeStage : kRelaxStage);
    for (int i = 0; i < kNumStages; ++i)
        mLevels[i] = levels->GetLevelByIndex(first + i);
}

ModeScreen::~ModeScreen() {
    RemoveAllWidgets(true);
    delete mSoundMgr;
    mRelaxBadge = nullptr;
}

void ModeScreen::InitButtons() {
    mMenuButton = CreateSmallMenuButton(kMenuButtonId, this);
    AddWidget(mMenuButton);

    DialogSkin* skin = DialogSkin::RequireDefSkin("The mode screen");
    mPlayButton = skin->CreateDialogButton(kPlayButtonId, this, StrLookup(kStrPlay).c_str(), nullptr);
    // The play button's width comes from the integer string table and is centred on the 800-pixel
    // screen, e.g. a width of 200 gives x 300.
    const int width = StrIntLookup(kStrPlay << 8);
    mPlayButton->Resize((kScreenWidth - width) / 2, kPlayButtonY, width, mPlayButton->mHeight);
    AddWidget(mPlayButton);

    mCheckOption = skin->CreateCheckbox(StrLookup(kStrCheckOption), 0, this);
    mCheckOption->mChecked = mProfile != nullptr && mProfile->mRelaxCheckOption;
    mCheckOption->Move(StrIntLookup(kStrCheckOption << 8), StrIntLookup((kStrCheckOption << 8) + 1));
    AddWidget(mCheckOption);

    // Entries that InitChallenge or InitRelax do not create stay null, which EnforceRadioButtons
    // and GetSelRadioButton check for. This also matters on rebuilds after a string reload.
    std::fill(std::begin(mStageButtons), std::end(mStageButtons), nullptr);
    std::fill(std::begin(mRestaurantRadios), std::end(mRestaurantRadios), nullptr);
    std::fill(std::begin(mOptionRadios), std::end(mOptionRadios), nullptr);
    if (mChallenge)
        InitChallenge();
    else
        InitRelax();
}

void ModeScreen::InitChallenge() {
    mCheckOption->SetVisible(false);
    mPlayButton->SetVisible(false);
    const int textShift = StrIntLookup(kStrStageLabel << 8);
    // Only the open stages get a panel. Each button's id is its stage index, which ButtonDepress
    // turns into DoPlay(id).
    for (int i = 0; i <= mOpenStage; ++i) {
        SimpleLabelButton* button = CreateLabelButton(FONT_MAINMENU_BUTTON, i, this, StrLookup(kStrStageLabel), 0);
        SetupRedLabelButton(button);
        button->Resize(GetMenuRect(i));
        // The label sits 12 pixels above the panel's bottom edge.
        button->mTextOffsetY = button->mHeight - button->mTextHeight - kPanelTextGap;
        button->mTextOffsetX = textShift;
        mStageButtons[i] = button;
        AddWidget(button);
    }
}

void ModeScreen::InitRelax() {
    for (int i = 0; i < kNumStages; ++i) {
        SimpleCheckbox* radio = CreateRadio(StrLookup(kStrFirstDiner + i), kFirstRestaurantId + i, this);
        radio->Move(kRestaurantRadioX, kFirstRadioY + kRadioStep * i);
        // A locked restaurant is disabled and unchecked, and shows the whole lock image as both
        // its checked and unchecked picture.
        if (i > mOpenStage) {
            radio->SetDisabled(true);
            radio->mChecked = false;
            Image* lock = IMAGE_MM_LOCK;
            radio->mCheckedImage = lock;
            radio->mUncheckedImage = lock;
            const TRect<int> whole(0, 0, lock != nullptr ? lock->mWidth : 0, lock != nullptr ? lock->mHeight : 0);
            radio->mCheckedRect = whole;
            radio->mUncheckedRect = whole;
            radio->mImageX = kLockInRadioX;
            radio->mImageY = kLockInRadioY;
        }
        mRestaurantRadios[i] = radio;
        AddWidget(radio);
    }
    for (int i = 0; i < kNumOptions; ++i) {
        SimpleCheckbox* radio = CreateRadio(StrLookup(kStrFirstOption + i), kFirstOptionId + i, this);
        radio->Move(kOptionRadioX, kFirstRadioY + kRadioStep * i);
        mOptionRadios[i] = radio;
        AddWidget(radio);
    }

    const int restaurant = mProfile != nullptr ? mProfile->mRelaxRestaurant : 0;
    SimpleCheckbox* stored = restaurant >= 0 && restaurant < kNumStages ? mRestaurantRadios[restaurant] : nullptr;
    // The saved restaurant is restored only when it is in range, visible and enabled; otherwise
    // the first restaurant is selected.
    if (stored != nullptr && stored->mVisible && !stored->mDisabled)
        stored->mChecked = true;
    else
        mRestaurantRadios[0]->mChecked = true;
    const int option = mProfile != nullptr ? mProfile->mRelaxOption : 0;
    // An out-of-range saved option falls back to the last option.
    mOptionRadios[option >= 0 && option < kNumOptions ? option : kNumOptions - 1]->mChecked = true;
    // With every restaurant still locked the play button would start a locked one.
    mPlayButton->SetVisible(mOpenStage >= 0);
    InitRelaxTrophy();
}

void ModeScreen::InitRelaxTrophy() {
    // A debug money value of 0 or more overrides the profile's total; with no profile the total is
    // 0.
    const int money = gDebugMoney >= 0 ? gDebugMoney : mProfile != nullptr ? mProfile->GetTotalRelaxMoney() : 0;
    mRelaxBadge = mApp->mTrophyMgr != nullptr ? mApp->mTrophyMgr->GetRelaxBadge(money) : nullptr;
}

void ModeScreen::CheckboxChecked(int id, bool checked) {
    // Ids map back to group indexes: 100 to 107 are restaurants and 200 to 203 are options.
    if (id >= kFirstRestaurantId && id < kFirstRestaurantId + kNumStages)
        EnforceRadioButtons(mRestaurantRadios, kNumStages, id - kFirstRestaurantId, checked);
    else if (id >= kFirstOptionId && id < kFirstOptionId + kNumOptions)
        EnforceRadioButtons(mOptionRadios, kNumOptions, id - kFirstOptionId, checked);
}

void ModeScreen::EnforceRadioButtons(SimpleCheckbox** group, int count, int index, bool checked) {
    if (index < 0 || index >= count || group[index] == nullptr)
        return;
    // Unchecking the selected radio checks it again, so a group never ends up with nothing
    // selected.
    if (!checked) {
        group[index]->SetChecked(true, false);
        return;
    }
    // The others are cleared through mChecked directly and each is marked for redraw.
    for (int i = 0; i < count; ++i) {
        if (i != index && group[i] != nullptr) {
            group[i]->mChecked = false;
            group[i]->MarkDirty();
        }
    }
}

int ModeScreen::GetSelRadioButton(SimpleCheckbox** group, int count) {
    for (int i = 0; i < count; ++i) {
        if (group[i] != nullptr && group[i]->mChecked)
            return i;
    }
    // With nothing checked, the first entry is reported.
    return 0;
}

// Ids 0 to 7 are Challenge stage panels; they do not overlap the menu (25) and play (26) ids.
void ModeScreen::ButtonDepress(int id) {
    if (id == kMenuButtonId)
        mApp->ShowMainMenu();
    else if (id == kPlayButtonId)
        DoPlay(-1);
    else if (id >= 0 && id < kNumStages)
        DoPlay(id);
}

// A stage below 0 means Relax through the play button. The choices then come from the radios and
// the checkbox and are stored as the profile's Relax defaults. Challenge uses the stage itself,
// option 3 and an unchecked variant.
void ModeScreen::DoPlay(int stage) {
    if (mProfile == nullptr)
        return;
    int restaurant = stage;
    int option = kChallengeOption;
    bool check = false;
    if (stage < 0) {
        restaurant = GetSelRadioButton(mRestaurantRadios, kNumStages);
        option = GetSelRadioButton(mOptionRadios, kNumOptions);
        check = mCheckOption != nullptr && mCheckOption->mChecked;
        mProfile->mRelaxRestaurant = restaurant;
        mProfile->mRelaxOption = option;
        mProfile->mRelaxCheckOption = check;
        mProfile->mDirty = true;
    }
    mProfile->ClearModeState();
    mProfile->mModeState.mStage = restaurant;
    mProfile->mModeState.mOption = option;
    mProfile->mModeState.mCheckOption = check;
    const bool challenge = stage >= 0;
    // The level to play is the chosen index plus the first level of its mode's stage, e.g.
    // restaurant 2 plays the third level of that block.
    mProfile->mPlayLevel =
        restaurant + mApp->GetLevelParser()->GetLevelNumForStage(challenge ? kChallengeStage : kRelaxStage);
    if (!challenge)
        mProfile->mModeState.mRound = mProfile->GetRelaxRound(mProfile->mPlayLevel);
    // The choices would otherwise reach the player's file only at a level end or at exit.
    mProfile->SaveIfDirty();
    mApp->ShowBoard(nullptr);
}

void ModeScreen::Update() {
    Widget::Update();
    if (gStringsReloaded) {
        RemoveAllWidgets(true);
        InitButtons();
        MarkDirty();
    }
    mSoundMgr->Update();
    // Lights animate only when not localizing, and all of them stop while any dialog is open.
    if (!gLocalize) {
        for (Flicker& light : mLights) {
            if (mApp->GetDialogCount() != 0)
                break;
            if (light.Update())
                MarkDirty();
        }
    }
}

int ModeScreen::StageUnderMouse() {
    if (mManager == nullptr)
        return -1;
    // The mouse position is made relative to the screen so it can be tested against GetMenuRect.
    const int x = mManager->mLastMouseX - mX;
    const int y = mManager->mLastMouseY - mY;
    for (int i = 0; i < kNumStages; ++i) {
        if (GetMenuRect(i).Contains(x, y))
            return i;
    }
    return -1;
}

void ModeScreen::KeyChar(char c) {
    if (CheatEnabled())
        DoCheatKey(c);
}

void ModeScreen::DoCheatKey(char c) {
    if (mProfile == nullptr)
        return;
    if (!mChallenge) {
        TrophyMgr* trophies = mApp->mTrophyMgr;
        // Ctrl-R clears every restaurant's Relax money, customers and rounds, then refetches the
        // badge.
        if (c == Ctrl('r')) {
            for (int i = 0; i < kNumStages; ++i) {
                mProfile->mRelaxMoney[i] = 0;
                mProfile->mRelaxCustomers[i] = 0;
                mProfile->mRelaxRounds[i] = 0;
            }
            mProfile->mDirty = true;
            InitRelaxTrophy();
        } else if ((c == ',' || c == '.') && trophies != nullptr) {
            const int money = gDebugMoney >= 0 ? gDebugMoney : mProfile->GetTotalRelaxMoney();
            int below = 0;
            const int next = trophies->GetNextRelaxBadgeScore(money, &below);
            // '.' jumps the debug money to the next badge threshold, or keeps the current amount
            // when there is none; ',' drops it to the amount the threshold query returns as below.
            gDebugMoney = c == '.' ? (next > 0 ? next : money) : below;
            InitRelaxTrophy();
        }
        MarkDirty();
        return;
    }
    // In Challenge, the key sets the best score of the panel under the mouse: the gold, silver or
    // bronze threshold, 10 below bronze, zero, or 200142.
    const int stage = StageUnderMouse();
    if (stage < 0 || mLevels[stage] == nullptr)
        return;
    const int* medals = mLevels[stage]->mMedalScore;
    int score;
    switch (c) {
    case 'g': score = medals[Medal_Gold]; break;
    case 's': score = medals[Medal_Silver]; break;
    case 'b': score = medals[Medal_Bronze]; break;
    case 'n': score = medals[Medal_Bronze] - kDebugBelowBronze; break;
    case 'z': score = 0; break;
    case 't': score = kDebugScore; break;
    default: return;
    }
    mProfile->mBestChallengeScore[stage] = score;
    mProfile->mDirty = true;
    MarkDirty();
}

} // namespace Tolo
