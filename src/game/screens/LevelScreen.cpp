/*
 * Sets up the frame shared by the level screens. It picks the level and its stored record from the
 * current profile, makes three oval buttons, and places them along the bottom once added to a
 * manager. InitButtons sizes the buttons from their labels. Update reruns InitButtons together
 * with CalcTitle whenever strings are reloaded. The screen owns its two cached background images
 * and, while mOwnsBoard is set, the Board. ShowBoard hands the Board to the application instead.
 */
#include "game/screens/LevelScreen.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "graphics/Image.h"
#include "ui/controls/ButtonWidget.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kStrLevelNameLine = 463;
constexpr int kStrLevelName = 1186;
constexpr int kStrExpertLevelName = 1306;
constexpr int kNumNamedLevels = 120;
constexpr int kButtonMinWidth = 100;
constexpr int kButtonPadding = 45;
constexpr int kButtonMargin = 20;
constexpr int kTitleWidth = 290;

} // namespace

// Without a profile, the level, money and service stay at their defaults of zero.
LevelScreen::LevelScreen(MyApp* app) : mApp(app), mProfile(app->GetCurProfile()) {
    if (mProfile != nullptr) {
        // No level chosen means the current one, as the Board then plays it.
        mLevel = mProfile->mPlayLevel >= 0 ? mProfile->mPlayLevel : mProfile->GetCurMaxLevel();
        mLevelMoney = mProfile->GetLevelMoney(mLevel);
        mLevelService = mProfile->GetLevelService(mLevel);
    }
    // Time of day cycles through three values with the level. For example, level 7 gives 1.
    mTimeOfDay = mLevel % 3;
    // Ids 0, 1 and 2 tell the three buttons apart in the button listener.
    mLeftButton = CreateOvalButton(0, this, std::string());
    mMiddleButton = CreateOvalButton(1, this, std::string());
    mRightButton = CreateOvalButton(2, this, std::string());
    AddWidget(mLeftButton);
    AddWidget(mMiddleButton);
    AddWidget(mRightButton);
}

LevelScreen::~LevelScreen() {
    delete mRoomBackground;
    delete mPortraitBackdrop;
    // After ShowBoard, mBoard is null, so a handed-over Board is not deleted here.
    if (mOwnsBoard && mBoard != nullptr)
        delete mBoard;
    mBoard = nullptr;
    RemoveAllWidgets(true);
}

void LevelScreen::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    // All three buttons sit the margin above the application's bottom edge, using the left
    // button's height.
    const int y = mApp->mHeight - mLeftButton->mHeight - kButtonMargin;
    for (ButtonWidget* button : {mLeftButton, mMiddleButton, mRightButton})
        button->Move(button->mX, y);
    // Runs after the vertical move, because InitButtons keeps each button's y and only sets x and
    // width.
    InitButtons();
}

void LevelScreen::InitButtons() {
    for (ButtonWidget* button : {mLeftButton, mMiddleButton, mRightButton})
        button->mWidth = std::max(button->GetLabelWidth(), kButtonMinWidth);
    // The outer buttons match, so the row looks balanced around the middle one.
    const int outer = std::max(mLeftButton->mWidth, mRightButton->mWidth) + kButtonPadding;
    mLeftButton->Resize(kButtonMargin, mLeftButton->mY, outer, mLeftButton->mHeight);
    mRightButton->Resize(mApp->mWidth - outer - kButtonMargin, mRightButton->mY, outer, mRightButton->mHeight);
    const int middle = mMiddleButton->mWidth + kButtonPadding;
    // The middle button is padded the same way and centred on the application width.
    mMiddleButton->Resize((mApp->mWidth - middle) / 2, mMiddleButton->mY, middle, mMiddleButton->mHeight);
}

void LevelScreen::Update() {
    Widget::Update();
    // Strings can change while the screen is up, so the title and button sizes are recomputed and
    // the screen is redrawn.
    if (gStringsReloaded) {
        CalcTitle();
        InitButtons();
        MarkDirty();
    }
}

// Nothing is drawn in the normal pass. The whole frame is drawn by DrawOverlay.
void LevelScreen::Draw(Graphics*) { DeferOverlay(0); }

void LevelScreen::DrawOverlay(Graphics* g) { DrawScreenFrame(g, false); }

void LevelScreen::CalcTitle() {
    mTitle.clear();
    // Only levels below 120 have names, and only when mShowLevelName is set. Otherwise the title
    // stays empty and DrawDayTitle draws no name.
    if (!mShowLevelName || mLevel >= kNumNamedLevels)
        return;
    // A nonzero story selects the expert table of level names.
    const bool expert = mProfile != nullptr && mProfile->mCurStory != 0;
    // For example, level 5 outside expert play looks up string 1191.
    const std::string name = StrLookup((expert ? kStrExpertLevelName : kStrLevelName) + mLevel);
    // An empty name lookup leaves the title empty.
    if (!name.empty())
        mTitle = StrSub(kStrLevelNameLine, name);
}

TRect<int> LevelScreen::GetTitleRect() {
    // The strip is 290 wide and centred; it is 74 high when a level name is shown, otherwise 64.
    return TRect<int>((mApp->mWidth - kTitleWidth) / 2, 5, kTitleWidth, mShowLevelName ? 74 : 64);
}

void LevelScreen::ShowBoard() {
    if (mBoard == nullptr)
        return;
    Board* board = mBoard;
    // mBoard is cleared before the hand-over, so neither this screen's destructor nor a second
    // call can use it.
    mBoard = nullptr;
    mApp->ShowBoard(board);
}

// Centres the goal between x 15 and the left ornament. For example, a mTitleLeft of 200 gives 107.
int LevelScreen::GetGoalCenterX() const { return (mTitleLeft - 15) / 2 + 15; }

// Centres the record between the right ornament and 15 pixels from the right edge. For example,
// 600 on an 800-wide screen gives 692.
int LevelScreen::GetRecordCenterX() const { return mTitleRight + (mApp->mWidth - mTitleRight - 15) / 2; }

} // namespace Tolo
