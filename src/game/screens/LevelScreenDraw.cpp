// The shared drawing steps of the level screens.
#include "game/screens/LevelScreen.h"

#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {

constexpr int kStrDayTitle = 465; // + time of day
constexpr int kStrGoal = 475;
constexpr int kStrRelaxGoal = 493;
constexpr int kStrRecord = 473;
constexpr int kStrRelaxRecord = 492;
constexpr int kStrChallengeRecord = 494;
constexpr int kStrNoRecord = 1486;
constexpr int kStrGoalAfterPick = 1487;
constexpr int kTitleBaseline = 44;
constexpr int kLevelNameBaseline = 75;
constexpr int kHeaderBandHeight = 90;
constexpr int kBallGap = 10;
constexpr int kBlockLabelY = 31;
constexpr int kStarGap = 4;
const Color kTitleColor(0xE8, 0xE8, 0xE7);
const Color kValueColor(0xD3, 0xD3, 0xD3);

// Combines a packed RGB value with a separate alpha.
Color WithAlpha(int rgb, int alpha) { return Color(rgb, alpha); }

} // namespace

std::string LevelScreen::GetRoomImage() {
    // The Board's own settings come first. Without a Board, only adventure mode looks the level up
    // by index.
    const LevelSettings* level = mBoard != nullptr ? mBoard->mLevelSettings : nullptr;
    LevelParser* parser = mApp->GetLevelParser();
    if (level == nullptr && mMode == GameMode_Adventure && parser != nullptr)
        level = parser->GetLevelByIndex(mLevel);
    return level != nullptr ? level->mRoomImage : std::string();
}

Image* LevelScreen::GetPortraitBackdrop() {
    const std::string name = DinerPortraitImageName(GetRoomImage(), mTimeOfDay);
    // The image is cached by name and only refetched when the name changes, for example when the
    // time of day or room differs.
    if (name != mPortraitBackdropName) {
        mPortraitBackdropName = name;
        GetDinerImage(mPortraitBackdrop, name);
    }
    return mPortraitBackdrop;
}

Image* LevelScreen::GetRoomBackground() {
    const std::string name = DinerIntroImageName(GetRoomImage(), mTimeOfDay);
    if (name != mRoomBackgroundName) {
        mRoomBackgroundName = name;
        GetDinerImage(mRoomBackground, name);
    }
    return mRoomBackground;
}

void LevelScreen::DrawBackground(Graphics* g) {
    // A room image covers the whole screen. Without one, the time of day's two-part background is
    // drawn.
    if (Image* room = GetRoomBackground()) {
        g->DrawImage(room, 0, 0);
        return;
    }
    // Each time of day has two consecutive image ids. For example, time 2 uses the first id plus 4
    // and plus 5.
    const int first = IMAGE_LS_BACKGROUND1A_ID + 2 * mTimeOfDay;
    Image* top = LoadImageById(mApp->mResourceManager, first);
    Image* bottom = LoadImageById(mApp->mResourceManager, first + 1);
    if (top != nullptr)
        g->DrawImage(top, 0, 0);
    if (bottom != nullptr)
        g->DrawImage(bottom, 0, top != nullptr ? top->mHeight : 0);
}

void LevelScreen::DrawTitle(Graphics* g, const std::string& text) {
    Font* font = FONT_TITLE_NOOUTLINE;
    if (font == nullptr)
        return;
    g->SetFont(font);
    g->SetColor(kTitleColor);
    const int width = font->StringWidth(text);
    const int x = (mWidth - width) / 2;
    g->DrawString(text, x, kTitleBaseline);
    Image* ball = IMAGE_LS_CHROME_BALL;
    if (ball == nullptr)
        return;
    // Centres the ball on the text line. Baseline minus ascent gives the text top, plus half the
    // font height gives its middle, and half the ball's height is then subtracted.
    const int ballY = kTitleBaseline - font->GetAscent() + font->GetHeight() / 2 - ball->mHeight / 2;
    // These edges feed GetGoalCenterX and GetRecordCenterX. Until a title is drawn they keep their
    // defaults of 200 and 600.
    mTitleLeft = x - kBallGap - ball->mWidth;
    mTitleRight = x + width + kBallGap + ball->mWidth;
    g->DrawImage(ball, mTitleLeft, ballY);
    g->DrawImage(ball, x + width + kBallGap, ballY);
}

void LevelScreen::DrawDayTitle(Graphics* g) {
    // The day number shown is the level plus one.
    DrawTitle(g, StrSub(kStrDayTitle + mTimeOfDay, std::to_string(mLevel + 1)));
    if (mTitle.empty() || FONT_SMALL == nullptr)
        return;
    g->SetFont(FONT_SMALL);
    g->SetColor(kTitleColor);
    // The name's place: the title's strip between the goal's and the record's panels, down to
    // the bottom of the header band (told to the layout checks, which keep the name inside).
    const TRect<int> strip = GetTitleRect();
    // The strip's x and top are converted to destination coordinates, so the rectangle matches
    // where the name lands on screen.
    const DrawPart part("place", "level name",
                        TRect<int>(g->ToDestX(strip.mX), g->ToDestY(0), strip.mWidth, kHeaderBandHeight));
    WriteCenteredLine(g, kLevelNameBaseline, mTitle);
}

void LevelScreen::DrawDayGoal(Graphics* g, int alpha) {
    if (FONT_MEDIUM == nullptr)
        return;
    const bool relax = mMode == GameMode_Relax;
    g->SetFont(FONT_MEDIUM);
    const int cx = GetGoalCenterX();
    g->SetColor(WithAlpha(0xB62A2C, alpha));
    DrawCenteredString(g, StrLookup(relax ? kStrRelaxGoal : kStrGoal), cx, kBlockLabelY);
    // The newest level's Board, and with it a goal that depends on the orders, comes only after
    // the item choice: until then the sign says when the goal will be known.
    std::string value = StrLookup(kStrGoalAfterPick);
    // Relax mode shows the profile's customer count, and other modes show the Board's earning
    // goal. Without either, the placeholder text stays.
    if (relax && mProfile != nullptr)
        value = CommaSeperate(mProfile->GetRelaxCustomers(mLevel));
    else if (mBoard != nullptr)
        value = GetMoneyString(mBoard->mEarningGoal, true);
    g->SetColor(WithAlpha(0xD3D3D3, alpha));
    // The value line sits under the label, and its y is kept in mGoalValueY.
    mGoalValueY = FONT_MEDIUM->GetHeight() + 36;
    DrawCenteredString(g, value, cx, mGoalValueY);
    // The right edge of the centred value is cx minus half its width plus its width.
    mGoalValueRight = cx - g->StringWidth(value) / 2 + g->StringWidth(value);
}

void LevelScreen::DrawPrevRecord(Graphics* g) {
    if (FONT_MEDIUM == nullptr)
        return;
    const int label = mMode == GameMode_Challenge ? kStrChallengeRecord
                      : mMode == GameMode_Relax   ? kStrRelaxRecord
                                                  : kStrRecord;
    g->SetFont(FONT_MEDIUM);
    g->SetColor(Color(0xB62A2C));
    const int cx = GetRecordCenterX();
    DrawCenteredString(g, StrLookup(label), cx, kBlockLabelY);
    // A record of zero money counts as no record.
    if (mLevelMoney < 1) {
        // No record yet (the day not won before, on a first try or a later one): the placard
        // says so rather than standing blank.
        g->SetColor(kValueColor);
        DrawCenteredString(g, StrLookup(kStrNoRecord), cx, FONT_MEDIUM->GetHeight() + 33);
        return;
    }
    const std::string money = GetMoneyString(mLevelMoney, true);
    // Service is truncated to whole stars. For example, 2.7 gives 2.
    const int stars = static_cast<int>(mLevelService);
    Image* star = IMAGE_LS_STAR_SMALL;
    const int starWidth = star != nullptr ? star->mWidth : 0;
    const int moneyWidth = g->StringWidth(money);
    // Money and stars are centred as one group. For example, cx 692, money 80 wide, stars 16 wide
    // and 3 stars give a total of 132 and x 626.
    const int x = cx - (moneyWidth + kStarGap + stars * starWidth) / 2;
    const int height = FONT_MEDIUM->GetHeight();
    g->SetColor(kValueColor);
    g->DrawString(money, x, height + 33);
    if (star == nullptr)
        return;
    for (int i = 0; i < stars; ++i)
        g->DrawImage(star, x + moneyWidth + kStarGap + i * starWidth, height + 29);
}

} // namespace Tolo
