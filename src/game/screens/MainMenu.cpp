/*
 * Runs the title screen. The constructor builds the label buttons and a sound manager for the
 * three flickering signs, syncs with the app's current profile and paints the background and menu
 * board into one cached picture. Update polls the app's profile every tick and calls
 * SyncCurProfile when it changes; that call derives the ribbon count, the level text and the two
 * lock flags that drawing and the button handlers read. DoIntro starts a frame-counted drop of the
 * board: UpdateIntro advances the frame, starts the ribbons falling and hands over to EndIntro,
 * while DrawIntro draws a snapshot that CreateMenuImage takes first. Typed characters go either to
 * the debug key handler or to the check that opens the credits.
 */
#include "game/screens/MainMenu.h"

#include "core/Ramps.h"
#include "core/ToloCommon.h"
#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/SoundMgr.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/ItemChooser.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/levels/ItemImageExport.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/TrophyDialog.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/CustomerIntroDialog.h"
#include "game/screens/ItemChooseDialog.h"
#include "game/screens/TutorialDialog.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/software/NativeImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/fonts/Font.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <cmath>

namespace Tolo {

// A non-zero value of 1, 2 or 3 replaces the ribbon count SyncCurProfile derives; the constructor
// clears it and the ',', '.' and '/' debug keys toggle it.
int gDebugRibbonNum = 0;

namespace {

// The board's top-left inside the 800x600 background; CreateMenuImage translates by the negative
// of these, so widgets placed in screen coordinates land on the board's own picture.
constexpr int kMenuX = 237;
constexpr int kMenuY = 148;
constexpr int kButtonCentreX = 405;
// The six menu buttons take tops at 270, 310 … 470, and Quit, created next, at 510.
constexpr int kFirstButtonY = 270;
constexpr int kButtonStep = 40;
constexpr int kButtonExtraWidth = 20;
// The player button's top before CreateTextButtons stretches it 15 pixels upward.
constexpr int kPlayerButtonY = 246;
constexpr int kPlayerTextDrop = 15;
constexpr int kPlayerNameY = 240;
constexpr int kLockDrop = 9;
// Challenge and Relax unlock once the profile's highest level reaches this number, because
// SyncCurProfile sets mModesLocked to max < 15.
constexpr int kFirstModeBlock = 15;
// Indices into FrittoProfile::mStories and values of mCurStory.
constexpr int kNormalStory = 0;
constexpr int kExpertStory = 1;
// Ribbon n starts falling (n - 1) * kFlagGap frames after the first, and each fall lasts
// kFlagFallFrames; with three ribbons the last one lands at frame 40.
constexpr int kFlagGap = 10;
constexpr int kFlagFallFrames = 20;
// Alpha of the black veil DrawIntro lays over the background while a dialog is open.
constexpr int kDialogVeil = 128;
constexpr double kDegree = 3.14159265358979 / 180.0;

// String ids.
constexpr int kStrOk = 0;
constexpr int kStrCancel = 1;
constexpr int kStrPlayer = 537;
constexpr int kStrFirstMenuButton = 538;
constexpr int kStrQuit = 544;
constexpr int kStrExpertOpenHeader = 548;
constexpr int kStrModesOpenHeader = 549;
constexpr int kStrOpenFooter = 550;
constexpr int kStrLockedHeader = 551;
constexpr int kStrQuitOk = 552;
constexpr int kStrQuitHeader = 553;
constexpr int kStrQuitText = 554;
constexpr int kStrModesLocked = 555;
constexpr int kStrExpertLocked = 556;
constexpr int kStrModesOpen = 557;
constexpr int kStrExpertOpenToo = 558;
constexpr int kStrExpertOpen = 559;

// Index into WidgetManager::mKeyState that ButtonDepress checks when Adventure is pressed with the
// debug keys on.
constexpr int kKeyControl = 17;

// Button ids.
enum { kAdventure, kChallenge, kRelax, kExpert, kFame, kOptions, kQuit, kPlayer };

// Update ticks a level jump waits for its next digit before the sequence resets.
constexpr int kDebugDigitWindow = 100;

// Maps a lowercase letter to its control character: 'a' gives 1 and 'e' gives 5, the codes
// DoCheatKey compares against.
char Ctrl(char letter) { return static_cast<char>(letter - 'a' + 1); }

// The recipe explanation's first page, or the player's recipe book, centred on the screen.
void OpenDebugTutorialDialog(MyApp* app, FrittoProfile* profile, bool book) {
    auto* dialog = new TutorialDialog(false);
    if (book)
        dialog->SetShowRecipes(profile);
    else
        dialog->InitTest(1); // the catalogue's first recipe
    // Centres the dialog with its own size: x = (screen width - dialog width) / 2.
    dialog->Resize((app->mWidth - dialog->mWidth) / 2, (app->mHeight - dialog->mHeight) / 2, dialog->mWidth,
                   dialog->mHeight);
    app->AddDialog(TutorialDialog::kDialogId, dialog);
    app->mWidgetManager->SetFocus(dialog);
}

// A debug dialog in the middle of the screen, answering to the menu, with the keys.
void ShowCentred(MyApp* app, SimpleDialog* dialog, int height, DialogListener* listener) {
    dialog->mDialogListener = listener;
    // The given height is used both to centre the dialog and as its new height, so a caller can
    // pass a computed height instead of the dialog's current one.
    dialog->Resize((app->mWidth - dialog->mWidth) / 2, (app->mHeight - height) / 2, dialog->mWidth, height);
    app->AddDialog(dialog->mId, dialog);
    app->mWidgetManager->SetFocus(dialog);
}

// Returns an image the caller owns. It uses a native image from the app base when there is one and
// a plain MemoryImage otherwise.
MemoryImage* NewScreenImage(int width, int height) {
    NativeImage* native = gToloAppBase != nullptr ? gToloAppBase->CreateNativeImage() : nullptr;
    MemoryImage* image = native != nullptr ? static_cast<MemoryImage*>(native) : new MemoryImage();
    image->Create(width, height);
    return image;
}

} // namespace

ButtonWidget* CreateMainMenuButton(int id, ButtonListener* listener, int& y, int stringId) {
    SimpleLabelButton* button =
        CreateLabelButton(FONT_MAINMENU_BUTTON, id, listener, StrLookup(stringId), kButtonExtraWidth);
    // Each call centres the button on kButtonCentreX and moves y down one kButtonStep, so
    // consecutive calls stack buttons 40 pixels apart.
    button->Resize(kButtonCentreX - button->mWidth / 2, y, button->mWidth, button->mHeight);
    y += kButtonStep;
    return button;
}

MainMenu::MainMenu(MyApp* app) : mApp(app) {
    // The typing check watches for the word "credits" typed on the menu; KeyChar opens the credits
    // when it matches.
    mTypingCheck.Init("credits");
    gDebugRibbonNum = 0;
    mExpertLocked = true;
    mModesLocked = true;
    CreateTextButtons();
    mShowLevelText = false;
    mCheatDigitState = 0;
    mCheatDigitTimer = 0;
    mSoundMgr = new SoundMgr();
    // One stereo pan per sign, in the order DrawLights lists them.
    const float pans[kNumLights] = {-0.8f, 0.6f, 0.9f};
    for (int i = 0; i < kNumLights; ++i)
        mLights[i].SetSoundMgr(mSoundMgr, pans[i]);
    // This must come after CreateTextButtons because SyncCurProfile calls SetVisible on
    // mPlayerButton.
    SyncCurProfile();
    mIntroFrame = 0;
    // -1 draws the ribbons resting in place, 0 hides them, and positive values are frames of their
    // fall.
    mFlagFrame = -1;
    CreateBackgroundImage();
}

// mProfile is cleared after the widgets and images are gone, so no member still reaches the
// profile.
MainMenu::~MainMenu() {
    RemoveAllWidgets(true);
    delete mSoundMgr;
    delete mBackgroundImage;
    delete mMenuImage;
    mProfile = nullptr;
}

void MainMenu::CreateTextButtons() {
    mPlayerButton = new SimpleLabelButton(FONT_SMALL_PLUS, StrLookup(kStrPlayer), kPlayer, this);
    mPlayerButton->Resize(kButtonCentreX - mPlayerButton->mWidth / 2, kPlayerButtonY, mPlayerButton->mWidth,
                          mPlayerButton->mHeight);
    DialogSkin* skin = DialogSkin::mDefSkin.get();
    // The press sound comes from the default dialog skin; with no skin loaded, -1 is used.
    mPlayerButton->mPressSoundId = skin != nullptr ? skin->mClickSoundId : -1;
    mPlayerButton->mTextColors[SimpleLabelButton::CT_NORMAL] = Color(0x383838);
    mPlayerButton->mTextColors[SimpleLabelButton::CT_OVER] = Color(0xA00000);
    mPlayerButton->mTextColors[SimpleLabelButton::CT_DOWN] = Color(0x884400);
    mPlayerButton->mHoverFadeInStep = 0.2;
    mPlayerButton->mHoverFadeOutStep = 0.2;
    // The text stays where it was while the clickable area reaches above it.
    mPlayerButton->mTextOffsetY = kPlayerTextDrop;
    mPlayerButton->Resize(mPlayerButton->mX, mPlayerButton->mY - kPlayerTextDrop, mPlayerButton->mWidth,
                          mPlayerButton->mHeight + kPlayerTextDrop);

    int y = kFirstButtonY;
    // Button i gets string kStrFirstMenuButton + i, so ids 538 to 543 for the six menu buttons and
    // 544 for Quit, created next at y 510.
    for (int i = 0; i < kNumMenuButtons; ++i)
        mMenuButtons[i] = CreateMainMenuButton(i, this, y, kStrFirstMenuButton + i);
    mQuitButton = CreateMainMenuButton(kQuit, this, y, kStrQuit);

    // Widgets are added in the order the buttons were created; CreateMenuImage draws them in the
    // same order.
    AddWidget(mPlayerButton);
    for (ButtonWidget* button : mMenuButtons)
        AddWidget(button);
    AddWidget(mQuitButton);
}

// Null entries are skipped, so calling this before the buttons exist, or twice, deletes nothing
// extra.
void MainMenu::DeleteTextButtons() {
    ButtonWidget* buttons[] = {mPlayerButton,   mMenuButtons[0], mMenuButtons[1], mMenuButtons[2],
                               mMenuButtons[3], mMenuButtons[4], mMenuButtons[5], mQuitButton};
    for (ButtonWidget* button : buttons) {
        if (button == nullptr)
            continue;
        RemoveWidget(button);
        delete button;
    }
    // The members are cleared so DrawMenuStuff's null checks see no stale pointers until
    // CreateTextButtons runs again.
    mPlayerButton = nullptr;
    for (ButtonWidget*& button : mMenuButtons)
        button = nullptr;
    mQuitButton = nullptr;
}

// Every button is used directly, so this needs CreateTextButtons to have run.
void MainMenu::SetButtonVisibility(bool visible) {
    mPlayerButton->SetVisible(visible);
    for (ButtonWidget* button : mMenuButtons)
        button->SetVisible(visible);
    mQuitButton->SetVisible(visible);
}

// Replaces any earlier picture. Either source image may be missing; that part of the picture is
// then left as the new image's initial contents.
void MainMenu::CreateBackgroundImage() {
    delete mBackgroundImage;
    mBackgroundImage = NewScreenImage(800, 600);
    Graphics g(mBackgroundImage);
    if (IMAGE_MM_BACKGROUND != nullptr)
        g.DrawImage(IMAGE_MM_BACKGROUND, 0, 0);
    if (IMAGE_MM_MENU != nullptr)
        g.DrawImage(IMAGE_MM_MENU, kMenuX, kMenuY);
}

// Takes a snapshot of the board with the player's name, locks and buttons for the intro, which
// moves and rotates it as one picture. Without a board image it returns and leaves mMenuImage
// null, and DrawIntro then draws no board.
void MainMenu::CreateMenuImage() {
    Image* menu = IMAGE_MM_MENU;
    if (menu == nullptr)
        return;
    mMenuImage = NewScreenImage(menu->mWidth, menu->mHeight);
    Graphics g(mMenuImage);
    g.DrawImage(menu, 0, 0);
    // Screen-coordinate drawing lands relative to the board: the first button's top at y 270 ends
    // up at y 122 in the snapshot.
    g.Translate(-kMenuX, -kMenuY);
    DrawMenuStuff(&g);
    ButtonWidget* buttons[] = {mPlayerButton,   mMenuButtons[0], mMenuButtons[1], mMenuButtons[2],
                               mMenuButtons[3], mMenuButtons[4], mMenuButtons[5], mQuitButton};
    for (ButtonWidget* button : buttons)
        DrawWidget(&g, button);
    mApp->ClearUpdateBacklog(false);
}

void MainMenu::SyncCurProfile() {
    // Trophy checks and the mix sync run only when the profile actually switches to a non-null
    // one, not on every call.
    FrittoProfile* chosen = mApp->GetCurProfile();
    const bool changed = chosen != mProfile.get();
    mProfile = chosen;
    if (changed && chosen != nullptr) {
        mApp->mTrophyMgr->CheckTrophies(chosen, -1, false);
        mApp->SyncMixWithProfile();
    }

    FrittoProfile* profile = mProfile.get();
    // Priority order: no profile gives 0, the debug override wins next, then all trophies gives 3,
    // a finished expert story 2 and a finished normal story 1.
    if (profile == nullptr)
        mRibbonCount = 0;
    else if (gDebugRibbonNum != 0)
        mRibbonCount = gDebugRibbonNum;
    else if (mApp->mTrophyMgr->AllComplete())
        mRibbonCount = 3;
    else if (profile->mStories[kExpertStory].mCompleted)
        mRibbonCount = 2;
    else if (profile->mStories[kNormalStory].mCompleted)
        mRibbonCount = 1;
    else
        mRibbonCount = 0;

    int current = 0;
    int max = 0;
    if (profile != nullptr) {
        mPlayerButton->SetVisible(true);
        // Each sync puts the profile back on the normal story with no level chosen, so the level
        // text below always reflects the normal story.
        profile->mCurStory = kNormalStory;
        profile->mPlayLevel = -1;
        current = profile->GetCurMaxLevel();
        max = profile->GetMaxLevel();
    } else {
        mPlayerButton->SetVisible(false);
    }
    int stage = 0;
    int level = 0;
    // A level number the parser can't map shows as "Level 0-0".
    if (!mApp->GetLevelParser()->GetStageAndLevelFromLevelNum(current, stage, level)) {
        stage = 0;
        level = 0;
    }
    mLevelText = StrFormat("Level %d-%d", stage, level);
    // With no profile max stays 0, so both mode buttons stay locked.
    mModesLocked = max < kFirstModeBlock;
    mExpertLocked = profile == nullptr || !profile->GameCompleted();
    MarkDirty();
}

// Shows at most one note per call, and each note only once per profile. When both unlocks are new,
// the modes note carries the expert text as well and both flags are set.
void MainMenu::CheckShowModeUnlockedDialog() {
    FrittoProfile* profile = mProfile.get();
    if (profile == nullptr)
        return;
    std::string header;
    std::string text;
    if (!mModesLocked && !profile->mModesUnlockedShown) {
        text = StrLookup(kStrModesOpen);
        if (!mExpertLocked && !profile->mExpertUnlockedShown) {
            profile->mExpertUnlockedShown = true;
            text += "\n\n" + StrLookup(kStrExpertOpenToo);
        }
        profile->mModesUnlockedShown = true;
        header = StrLookup(kStrModesOpenHeader);
    } else if (!mExpertLocked && !profile->mExpertUnlockedShown) {
        profile->mExpertUnlockedShown = true;
        header = StrLookup(kStrExpertOpenHeader);
        text = StrLookup(kStrExpertOpen);
    } else {
        return;
    }
    profile->mDirty = true;
    // The notes stay shown even when the program ends before the next save point.
    profile->SaveIfDirty();
    Dialog* dialog = mApp->DoDialog(DialogIds::kModesUnlockedDialog, true, header, text, StrLookup(kStrOpenFooter),
                                    Dialog::BUTTONS_FOOTER);
    if (auto* simple = dynamic_cast<SimpleDialog*>(dialog))
        simple->ScrollOn();
}

void MainMenu::Update() {
    Widget::Update();
    // After the strings reload, the buttons are rebuilt with the new labels, and SyncCurProfile
    // restores the player button's visibility on the new widget.
    if (gStringsReloaded) {
        DeleteTextButtons();
        CreateTextButtons();
        SyncCurProfile();
        MarkDirty();
    }
    if (mIntroFrame > 0)
        UpdateIntro();
    if (mFlagFrame > 0)
        UpdateFlags();
    mSoundMgr->Update();
    // When the countdown reaches zero, a level jump still waiting for digits is abandoned.
    if (mCheatDigitTimer > 0 && --mCheatDigitTimer == 0)
        mCheatDigitState = 0;
    // The signs flicker, and mark the screen for redrawing, only when no dialog is open and the
    // intro isn't running.
    if (mApp->GetDialogCount() == 0 && mIntroFrame == 0) {
        for (Flicker& light : mLights) {
            if (light.Update())
                MarkDirty();
        }
    }
    // Picks up a profile chosen anywhere in the app, such as in the profile dialog.
    if (mApp->GetCurProfile() != mProfile.get()) {
        SyncCurProfile();
        MarkDirty();
    }
}

void MainMenu::DoIntro() {
    // Flags at 0 stay hidden until UpdateIntro sets them to 1 on frame 2.
    mIntroFrame = 1;
    mFlagFrame = 0;
    // The snapshot is taken before the buttons are hidden, because DrawMenuStuff writes the
    // player's name only while the player button is visible.
    if (mMenuImage == nullptr)
        CreateMenuImage();
    SetButtonVisibility(false);
    for (Flicker& light : mLights)
        light.mSoundMute = 1;
}

void MainMenu::UpdateIntro() {
    // The board waits behind a dialog (the new-player dialog at the first start).
    if (mApp->GetDialogCount() > 0)
        return;
    // Frame 1 doesn't advance while a dialog is open, so these sounds play once, when the board
    // actually starts moving.
    if (mIntroFrame == 1) {
        PlaySound(SOUND_ZAPPY5);
        mSoundMgr->AddSound(SOUND_CONE_DROP, 5);
        mSoundMgr->AddSoundDelay(SOUND_CONE_LAND, 10, 5);
        if (mApp->mLoadingMusic)
            mApp->StopAllMusic();
    }
    ++mIntroFrame;
    if (mIntroFrame == 2)
        mFlagFrame = 1;
    // The frame reaches 61 after 60 advances, then EndIntro returns the screen to its normal
    // drawing.
    if (mIntroFrame > kIntroEndFrame)
        EndIntro();
    MarkDirty();
}

void MainMenu::EndIntro() {
    // Zero sends Draw back to the normal path and lets Update flicker the signs again.
    mIntroFrame = 0;
    SetButtonVisibility(true);
    for (Flicker& light : mLights)
        light.mSoundMute = 0;
    if (!mApp->IsPlayingMainMusic())
        mApp->PlayMainMusic();
}

void MainMenu::UpdateFlags() {
    ++mFlagFrame;
    // The ribbons finish at (ribbons - 1) * 10 + 20 frames, e.g. 40 with three; -1 then keeps them
    // drawn at rest.
    if (mFlagFrame >= (mRibbonCount - 1) * kFlagGap + kFlagFallFrames)
        mFlagFrame = -1;
    MarkDirty();
}

void MainMenu::Draw(Graphics* g) {
    // The intro draws the background directly and ignores the cached background picture.
    if (mIntroFrame > 0) {
        DrawIntro(g);
        DrawFlags(g);
        return;
    }
    if (mBackgroundImage == nullptr)
        CreateBackgroundImage();
    g->DrawImage(mBackgroundImage, 0, 0);
    DrawMenuStuff(g);
    if (mShowLevelText && FONT_LABEL != nullptr) {
        g->SetFont(FONT_LABEL);
        g->SetColor(Color(255, 255, 255));
        g->DrawString(mLevelText, 20, 30);
    }
    DrawLights(g, 0);
    DrawFlags(g);
}

void MainMenu::DrawMenuStuff(Graphics* g) {
    FrittoProfile* profile = mProfile.get();
    // The name is drawn only while the player button is visible, so it is absent during the intro;
    // the welcome image shows when the player hasn't reached any level in the normal story.
    if (profile != nullptr && mPlayerButton != nullptr && mPlayerButton->mVisible && FONT_LABEL != nullptr) {
        g->SetFont(FONT_LABEL);
        g->SetColor(Color(0xBE4244));
        const std::string& name = profile->mName;
        g->DrawString(name, kButtonCentreX - FONT_LABEL->StringWidth(name) / 2, kPlayerNameY);
        if (profile->GetMaxLevel() < 1 && profile->mCurStory == kNormalStory) {
            if (IMAGE_MM_WELCOME != nullptr)
                g->DrawImage(IMAGE_MM_WELCOME, 330, 177);
        } else if (IMAGE_MM_WELCOMEBACK != nullptr) {
            g->DrawImage(IMAGE_MM_WELCOMEBACK, 297, 175);
        }
    }
    Image* lock = IMAGE_MM_LOCK;
    if (lock == nullptr)
        return;
    // Expert follows its own lock and the other two follow the modes lock; each lock sits just
    // left of its button.
    for (int id : {kChallenge, kRelax, kExpert}) {
        const bool locked = id == kExpert ? mExpertLocked : mModesLocked;
        ButtonWidget* button = mMenuButtons[id];
        if (locked && button != nullptr)
            g->DrawImage(lock, button->mX - lock->mWidth, button->mY + kLockDrop);
    }
}

void MainMenu::DrawLights(Graphics* g, int mode) {
    struct Sign {
        Image* mImage;
        int mX;
        int mY;
    };
    const Sign signs[kNumLights] = {
        {IMAGE_MM_FRITTO_ON, 56, 31}, {IMAGE_MM_RUZA_ON, 432, 12}, {IMAGE_MM_TWO_ON, 661, 15}};
    // Mode 1 draws every lit sign; mode 0 draws only signs whose flicker state is 0; any other
    // mode draws nothing.
    if (mode != 0 && mode != 1)
        return;
    for (int i = 0; i < kNumLights; ++i) {
        if (signs[i].mImage != nullptr && (mode == 1 || mLights[i].mState == 0))
            g->DrawImage(signs[i].mImage, signs[i].mX, signs[i].mY);
    }
}

void MainMenu::DrawFlags(Graphics* g) {
    // Frame 0 keeps the ribbons hidden between DoIntro and the intro's second frame.
    if (mFlagFrame == 0)
        return;
    DrawFlag(1, g, 16, 177);
    DrawFlag(2, g, 648, 274);
    DrawFlag(3, g, 47, 277);
}

void MainMenu::DrawFlag(int n, Graphics* g, int x, int y) {
    // Ribbon n is drawn only when the count reaches n, so n runs 1 to 3 and picks flags[n - 1].
    if (n > mRibbonCount)
        return;
    Image* flags[] = {IMAGE_FLAG_STORY, IMAGE_FLAG_EXPERT, IMAGE_FLAG_SUPER};
    Image* image = flags[n - 1];
    if (image == nullptr)
        return;
    if (mFlagFrame != -1)
        y = LinearCombineTSQR(mFlagFrame - (n - 1) * kFlagGap, -image->mHeight, y, kFlagFallFrames);
    g->DrawImage(image, x, y);
}

void MainMenu::DrawIntro(Graphics* g) {
    const int f = mIntroFrame;
    // A vertical shake only on frames 30 to 40.
    const int dy = f >= 30 && f <= 40 ? LinearRamp(f - 30, 0, -3, 0, 5, 5) : 0;
    // A copy, so the translations below don't change the caller's graphics.
    Graphics picture(*g);
    picture.Translate(0, dy);
    if (IMAGE_MM_BACKGROUND != nullptr)
        picture.DrawImage(IMAGE_MM_BACKGROUND, 0, 0);
    // While a dialog is open, only the darkened background is drawn.
    if (mApp->GetDialogCount() > 0) {
        picture.SetColor(Color(0, 0, 0, kDialogVeil));
        picture.FillRect(0, 0, mWidth, mHeight);
        return;
    }
    // Before frame 21 the signs blink in four-frame halves: lit on frames 1–3, 8–11 and 16–19,
    // dark on 4–7 and 12–15.
    if (f > 20)
        DrawLights(&picture, 1);
    else if ((f / 4) % 2 == 0)
        DrawLights(&picture, 1);
    // The board moves twice as far as the picture.
    picture.Translate(0, dy);
    if (f < 10 || mMenuImage == nullptr)
        return;
    const int boardHeight = mMenuImage->mHeight;
    const int boardWidth = mMenuImage->mWidth;
    // Frames 10 to 30 drop the board along t², from fully above the screen to kMenuY; at frame 20,
    // t is 0.5 and the board has covered a quarter of the distance.
    if (f <= 30) {
        const double t = (f - 10) / 20.0;
        const int y = static_cast<int>(-boardHeight + (kMenuY + boardHeight) * t * t);
        picture.DrawImage(mMenuImage, kMenuX, y);
    } else if (f < 40) {
        const double angle = LinearRampF(f - 30, 0.0f, -2.0f, 0.0f, 5, 5) * kDegree;
        picture.DrawImageRotated(mMenuImage, kMenuX, kMenuY, angle, boardWidth, boardHeight);
    } else if (f < 50) {
        const double angle = LinearRampF(f - 40, 0.0f, 1.0f, 0.0f, 5, 5) * kDegree;
        picture.DrawImageRotated(mMenuImage, kMenuX, kMenuY, angle, 0, boardHeight);
    } else {
        picture.DrawImage(mMenuImage, kMenuX, kMenuY);
    }
}

void MainMenu::KeyChar(char c) {
    // With the debug keys on, every character goes to DoCheatKey and the credits word is never
    // checked.
    if (CheatEnabled()) {
        DoCheatKey(c);
        return;
    }
    if (mTypingCheck.CheckChar(c)) {
        // The flag still says where the last credits or chapter came from: these come from
        // the menu, with its song and Back leading here.
        mApp->mStoryFlag = false;
        mApp->DoShowCreditsScreen();
        if (CreditsScreen* credits = mApp->mCreditsScreen)
            credits->JumpToPeople();
    }
}

void MainMenu::ButtonDepress(int id) {
    switch (id) {
    case kAdventure:
        // With the debug keys on, holding Control while pressing Adventure opens the board
        // directly instead of the map.
        if (CheatEnabled() && mApp->mWidgetManager->mKeyState[kKeyControl])
            mApp->ShowBoard(nullptr);
        else
            mApp->ShowMapScreen(true, -1);
        break;
    case kChallenge:
        DoShowModeScreen(true);
        break;
    case kRelax:
        DoShowModeScreen(false);
        break;
    case kExpert:
        DoShowExpertMapScreen();
        break;
    case kFame:
        mApp->ShowFameScreen();
        break;
    case kOptions:
        mApp->DoOptionsDialog();
        break;
    case kQuit: {
        Dialog* dialog = mApp->DoDialog(DialogIds::kQuitDialog, true, StrLookup(kStrQuitHeader),
                                        StrLookup(kStrQuitText), "", Dialog::BUTTONS_OK_CANCEL);
        if (dialog == nullptr)
            break;
        // The menu listens so DialogButtonDepress can react to Quit; both button labels are
        // replaced with the menu's own strings.
        dialog->mDialogListener = this;
        if (dialog->mYesButton != nullptr)
            dialog->mYesButton->mLabel = StrLookup(kStrQuitOk);
        if (dialog->mNoButton != nullptr)
            dialog->mNoButton->mLabel = StrLookup(kStrCancel);
        if (auto* simple = dynamic_cast<SimpleDialog*>(dialog))
            simple->ScrollOn();
        break;
    }
    case kPlayer:
        mApp->mProfileMgr->DoProfileDialog();
        break;
    default:
        break;
    }
}

void MainMenu::DialogButtonDepress(int dialogId, int buttonId) {
    // Any dialog that reports to the menu is closed and focus returns here; only OK on the quit
    // dialog shuts down.
    mApp->KillDialog(dialogId);
    mApp->mWidgetManager->SetFocus(this);
    if (dialogId == DialogIds::kQuitDialog && buttonId == Dialog::ID_OK)
        mApp->Shutdown();
}

void MainMenu::DoShowModeScreen(bool challenge) {
    // A locked mode shows the same locked notice for Challenge and Relax.
    if (!mModesLocked) {
        mApp->ShowModeScreen(challenge);
        return;
    }
    Dialog* dialog = mApp->DoDialog(DialogIds::kLockedDialog, true, StrLookup(kStrLockedHeader),
                                    StrLookup(kStrModesLocked), StrLookup(kStrOk), Dialog::BUTTONS_FOOTER);
    if (auto* simple = dynamic_cast<SimpleDialog*>(dialog))
        simple->ScrollOn();
}

void MainMenu::DoShowExpertMapScreen() {
    FrittoProfile* profile = mProfile.get();
    if (profile == nullptr)
        return;
    if (mExpertLocked) {
        Dialog* dialog = mApp->DoDialog(DialogIds::kLockedDialog, true, StrLookup(kStrLockedHeader),
                                        StrLookup(kStrExpertLocked), StrLookup(kStrOk), Dialog::BUTTONS_FOOTER);
        if (auto* simple = dynamic_cast<SimpleDialog*>(dialog))
            simple->ScrollOn();
        return;
    }
    // The story is switched to expert before the map opens; SyncCurProfile switches it back to
    // normal on the next sync.
    profile->mCurStory = kExpertStory;
    mApp->ShowMapScreen(true, -1);
}

void MainMenu::DoCheatKey(char c) {
    FrittoProfile* profile = mProfile.get();
    if (c >= '0' && c <= '9') {
        if (profile == nullptr)
            return;
        const int digit = c - '0';
        LevelParser* levels = mApp->GetLevelParser();
        // The first digit picks a stage and jumps to its first level. The second digit sets the
        // level within it, and a third digit makes a two-digit level and ends the sequence; e.g.
        // "2", "1", "2" reaches stage 2's first level plus 0 and then plus 11.
        if (mCheatDigitState == 0) {
            const int first = levels->GetLevelNumForStage(digit);
            if (first < 0)
                return;
            mCheatStage = digit;
            profile->SetCurMaxLevel(first);
            mCheatDigitState = 1;
            mCheatDigitTimer = kDebugDigitWindow;
            mShowLevelText = true;
        } else {
            mCheatDigit = mCheatDigitState == 1 ? digit : mCheatDigit * 10 + digit;
            const int first = levels->GetLevelNumForStage(mCheatStage);
            // A level digit of 0 moves nothing, since levels in a stage count from 1.
            if (first >= 0 && mCheatDigit >= 1)
                profile->SetCurMaxLevel(first + mCheatDigit - 1);
            mCheatDigitState = mCheatDigitState == 1 ? 2 : 0;
        }
        profile->mDirty = true;
        SyncCurProfile();
        return;
    }
    // Control-E opens the board and passes it 'u'.
    if (c == Ctrl('e')) {
        mApp->DoShowBoard();
        if (Board* board = mApp->mBoard)
            board->KeyChar('u');
    } else if (c == 'r' || c == Ctrl('r')) {
        if (profile != nullptr) {
            profile->DebugReset(c == Ctrl('r'));
            mApp->mTrophyMgr->CheckTrophies(profile, -1, false);
            SyncCurProfile();
        }
    } else if (c == Ctrl('u')) {
        // Control-U fills both stories to their last level, marks both unlock notes as shown,
        // serves each customer kind at least once and makes item choices up to the last story
        // level.
        if (profile != nullptr) {
            for (int story : {kNormalStory, kExpertStory}) {
                profile->mCurStory = story;
                profile->SetCurMaxLevel(FrittoProfile::kNumStoryLevels);
            }
            profile->mCurStory = kNormalStory;
            profile->mModeChoicesActive = false;
            profile->mModesUnlockedShown = true;
            profile->mExpertUnlockedShown = true;
            for (int kind = 0; kind < FrittoProfile::kNumCustomerKinds; ++kind) {
                if (profile->GetCustomersServed(kind, true) < 1)
                    profile->IncTotalCustomersServed(kind);
            }
            gItemChooser.MakeRandomChoices(profile, FrittoProfile::kNumStoryLevels);
            profile->mDirty = true;
            SyncCurProfile();
        }
    } else if (c == Ctrl('c')) {
        if (!Customer::WriteCustomerImageHeights())
            mApp->Popup("Unable to write _customers.txt", false);
    } else if (c == Ctrl('q')) {
        DebugCreateImages();
    } else if (c == Ctrl('t')) {
        if (profile != nullptr)
            profile->ResetTutorial();
    } else if (c == 'l') {
        // The first level of the test mode, with the level picker open over it.
        LevelParser* levels = mApp->GetLevelParser();
        const std::vector<LevelSettings>& list = levels->GetLevels();
        // Stops at the first level whose mode is the test mode; nothing happens without a profile
        // or such a level.
        for (size_t index = 0; profile != nullptr && index < list.size(); ++index) {
            if (list[index].mMode != GameMode_Test)
                continue;
            profile->mPlayLevel = static_cast<int>(index);
            mApp->DoShowBoard();
            if (Board* board = mApp->mBoard)
                board->DoLevelDialog();
            break;
        }
    } else if (c == 'L') {
        mShowLevelText = !mShowLevelText;
        MarkDirty();
    } else if (c == 's') {
        mApp->ShowStoryScreen(0, false);
    } else if (c == 'c' || c == 'C') {
        if (c == 'C' && profile != nullptr)
            profile->mCurStory = kExpertStory;
        mApp->ShowCreditsScreen(false);
    } else if (c == 'd') {
        DoIntro();
    } else if (c == 'i') {
        // The first kind; the dialog's own debug keys step through the others.
        auto* dialog = new CustomerIntroDialog(0);
        ShowCentred(mApp, dialog, dialog->mHeight, this);
    } else if (c == 'o' || c == 'O') {
        DoItemChooseDialog(c == 'O');
    } else if (c == 't') {
        DoTrophyDialog();
    } else if (c == 'u' || c == 'U') {
        OpenDebugTutorialDialog(mApp, profile, c == 'U');
    } else if (c == ',' || c == '.' || c == '/') {
        // ',', '.' and '/' select one, two or three ribbons; pressing the same key again clears
        // the override.
        const int n = c == ',' ? 1 : c == '.' ? 2 : 3;
        gDebugRibbonNum = gDebugRibbonNum == n ? 0 : n;
        SyncCurProfile();
    }
}

void MainMenu::DoItemChooseDialog(bool history) {
    auto* dialog = new ItemChooseDialog(mApp);
    if (history)
        dialog->DoHistory();
    else
        dialog->DoAllChoices(-1);
    // A player with no picks yet has no history to show.
    if (!dialog->HasButtons()) {
        delete dialog;
        return;
    }
    // The height comes from the dialog's preferred height at its current width, not from its
    // current height.
    ShowCentred(mApp, dialog, dialog->GetPreferredHeight(dialog->mWidth), this);
    mApp->ClearUpdateBacklog(false);
}

void MainMenu::DoTrophyDialog() {
    FrittoProfile* profile = mProfile.get();
    // Without a profile, the trophy dialog gets story 0 and no money.
    auto* dialog = new TrophyDialog(profile != nullptr ? profile->mCurStory : 0,
                                    profile != nullptr ? profile->GetMoneyTotal() : 0, mApp->mTrophyMgr);
    dialog->mDialogListener = this;
    dialog->Resize((mApp->mWidth - dialog->mWidth) / 2, (mApp->mHeight - dialog->mHeight) / 2, dialog->mWidth,
                   dialog->mHeight);
    mApp->AddDialog(TrophyDialog::kDialogId, dialog);
    mApp->mWidgetManager->SetFocus(dialog);
}

} // namespace Tolo
