// The lesson's waiting box: while the lesson waits on the kitchen with no box of its own up (a
// customer walking in, the items of the next step riding in, a machine at work, the serving
// robot out, the pause after a step), it refuses the player's clicks as in its steps, and a
// box says that the next step is coming, where that step's box will show.
#include "game/levels/TutorialMgr2.h"

#include "game/app/BubbleText.h"
#include "game/app/DialogIds.h"
#include "game/app/MyApp.h"
#include "game/items/StringLookups.h"

namespace Tolo {

namespace {

// The waiting box's words.
constexpr int kWaitText = 1826;
// Where it stands when no box is to come: the lessons' usual place for a box.
constexpr int kWaitX = 170, kWaitY = 212, kWaitWidth = 260;

} // namespace

void TutorialMgr2::UpdateWaitBox() {
    const bool ownBox = mBubble != nullptr && mBubble->GetScale() > 0.0f;
    const bool dialog = mApp != nullptr && mApp->GetDialog(DialogIds::kLessonIntroDialog) != nullptr;
    if (!InLesson() || ownBox || dialog || Ending()) {
        mWaitBubble = nullptr;
        return;
    }
    if (mWaitBubble != nullptr) {
        mWaitBubble->Update();
        return;
    }
    // A box without words would tell nothing.
    const std::string words = StrLookup(kWaitText);
    if (words.empty())
        return;
    int x = kWaitX, y = kWaitY, width = kWaitWidth;
    const int next = mBubble != nullptr && mTextId >= 0 ? mTextId : UpcomingText();
    if (next >= 0) {
        x = StrGetIntByName(next, "x", x);
        y = StrGetIntByName(next, "y", y);
        width = StrGetIntByName(next, "width", width);
    }
    mWaitBubble = new BubbleText();
    mWaitBubble->mSmallFont = true;
    mWaitBubble->mGrow = false;
    mWaitBubble->Init(words, x, y, width, 0);
    // The last step's box, on its way out, gives way to it at once.
    mExitingBubbles.clear();
}

} // namespace Tolo
