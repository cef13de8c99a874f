// The board's requests to the application at a level's end: the results, the map or the
// mode screen, the stage's tune and the arrow cursor.
#include "game/app/MyApp.h"

namespace Tolo {

namespace {
constexpr int kArrowCursor = 0;
} // namespace

void MyApp::ShowEndLevelScreen(bool won, int award) {
    mEndLevelWon = won;
    mEndLevelAward = award;
    // OUTLINE: the banner, the end sound, the paused music and the transition to the results
    // screen come with screen switching.
}

void MyApp::ShowMapScreen(bool, int appearIndex) {
    mMapAppearIndex = appearIndex;
    // OUTLINE: the continue-story rule and the transition to the map come with screen
    // switching.
}

void MyApp::ShowModeScreen(bool challenge) {
    mModeScreenChallenge = challenge;
    // OUTLINE: the transition to the mode screen comes with screen switching.
}

void MyApp::StartMusicFlourish() {}

void MyApp::SetCursorToArrow(bool) {
    SetCursor(kArrowCursor);
}

} // namespace Tolo
