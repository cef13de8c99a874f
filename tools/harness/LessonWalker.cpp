#include "LessonWalker.h"

#include "BoxCommands.h"
#include "LessonBoard.h"
#include "LessonProbe.h"
#include "LessonWalk.h"
#include "HarnessApp.h"
#include "HarnessPlatform.h"
#include "HarnessSound.h"
#include "Json.h"
#include "StationDump.h"

#include "core/Localizer.h"
#include "game/app/BubbleText.h"
#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/TipMeter.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/SimpleDialog.h"

#include <climits>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace Tolo {
namespace Harness {
namespace LessonWalk {

void Walker::ReportStep() {
    if (mStepCount == 0 || mStepText < 0)
        return;
    Json step = Json::MakeObject();
    step.Set("step", mStepCount);
    step.Set("state", mStepState);
    step.Set("name", mStepName);
    step.Set("string", mStepText);
    step.Set("clicks", mStepClicks);
    step.Set("taken", mStepTaken);
    step.Set("hits", mStepHits);
    step.Set("shown", mShownBoard);
    step.Set("taken_first", mTakenFirst);
    step.Set("acted", mActedBoard);
    step.Set("refused", mStepRefused);
    step.Set("mismatch", mStepMismatch);
    step.Set("covers", mStepCovers);
    std::printf("lesson-step: %s\n", step.ToCompactText().c_str());
    std::fflush(stdout);
}

// The kitchen goes on by itself (a machine finishes, a served item lands): a click the game
// refused with its error sound took nothing, whatever changed meanwhile.
bool Walker::ClickTaken(HarnessApp& app) const {
    return (Signature(app) != mBefore || OrdersChanged(app)) && !ErrorSoundSince(app, mSoundsBefore);
}

void Walker::ReportDialog(HarnessApp& app) {
    Json dialog = Json::MakeObject();
    dialog.Set("name", gLocalizer.GetStringName(mTutorial->GetAltStrId(mTutorial->mDialogTextId)));
    dialog.Set("string", mTutorial->mDialogTextId);
    dialog.Set("where", Where(app, false));
    std::printf("lesson-dialog: %s\n", dialog.ToCompactText().c_str());
    std::fflush(stdout);
}

void Walker::TakeClick(int tick) {
    const Point& point = mTries[mTry];
    if (!mPredicted.empty())
        NoteMismatch(point, "was taken where the sampling said it would not be (" + mPredicted + ")");
    // What the slower player took into the hand before the step is not one of its clicks,
    // unless it moved the step on.
    if (mTakingFirst) {
        mTakingFirst = false;
        if (mTutorial->mState == mStepState && mTutorial->mPendingState == TutorialMgr2::kStateNone) {
            mTakenFirst.Push(Json(point.mWhat));
            mPhase = Phase::Pause;
            mPhaseStart = tick - kRetryPause + kClickSettle;
            return;
        }
    }
    ++mMove;
    ++mStepClicks;
    mStepTaken.Push(Json((point.mRight ? "right: " : "") + point.mWhat));
    if (!point.mAim.empty()) {
        Json hit = Json::MakeObject();
        hit.Set("on", point.mWhat);
        Json at = Json::MakeArray();
        at.Push(Json(point.mX));
        at.Push(Json(point.mY));
        hit.Set("at", std::move(at));
        hit.Set("right", point.mRight);
        hit.Set("aim", point.mAim);
        hit.Set("hit", mHit);
        Json item = Json::MakeArray();
        for (const std::string& name : point.mItem)
            item.Push(Json(name));
        hit.Set("item", std::move(item));
        mStepHits.Push(std::move(hit));
    }
    mLastRefusal.clear();
    // The next click the words name, after the game has settled.
    mPhase = Phase::Pause;
    mPhaseStart = tick - kRetryPause + kClickSettle;
}

void Walker::NoteMismatch(const Point& point, const std::string& what) {
    Json mismatch = Json::MakeObject();
    mismatch.Set("on", point.mWhat);
    Json at = Json::MakeArray();
    at.Push(Json(point.mX));
    at.Push(Json(point.mY));
    mismatch.Set("at", std::move(at));
    mismatch.Set("right", point.mRight);
    mismatch.Set("what", what);
    mStepMismatch.Push(std::move(mismatch));
}

std::string Walker::Where(HarnessApp& app, bool withStep) const {
    FrittoProfile* profile = app.GetCurProfile();
    std::ostringstream out;
    const int level = profile != nullptr ? profile->mPlayLevel + 1 : 0;
    out << (profile != nullptr && profile->mCurStory == 1 ? "expert level " : "level ") << level;
    const ItemChooseInfo* pick =
        profile != nullptr ? gItemChooser.GetInfoById(profile->GetItemChoice(profile->mPlayLevel)) : nullptr;
    out << ", pick " << (pick != nullptr ? "'" + pick->mName + "'" : std::string("none"));
    if (withStep && mStepState >= 0)
        out << ", step " << mStepCount << " (state " << mStepState << ", " << mStepName << ")";
    return out.str();
}

bool Walker::Failed(HarnessApp& app, const std::string& message) {
    app.mRunFailed = true;
    app.mFailure = "lessons: " + Where(app) + ": " + message;
    return false;
}

std::map<const void*, size_t> Walker::Orders(HarnessApp& app) const {
    std::map<const void*, size_t> out;
    for (const CustomerSlot& slot : app.mBoard->mCustomerSlots)
        if (slot.mCustomer)
            out[slot.mCustomer.get()] = slot.mCustomer->mItems.size();
    return out;
}

bool Walker::OrdersChanged(HarnessApp& app) const {
    for (const auto& [customer, lines] : Orders(app)) {
        const auto before = mOrdersBefore.find(customer);
        if (before != mOrdersBefore.end() && before->second != lines)
            return true;
    }
    return false;
}

// What a click changes: the step, the hand, the belt, what the stations hold (the orders apart).
std::string Walker::Signature(HarnessApp& app) const {
    Board* board = app.mBoard;
    std::ostringstream out;
    out << mTutorial->mState << '/' << mTutorial->mPendingState << '|';
    Item* hand = board->mDragItem.get();
    out << static_cast<const void*>(hand) << ':' << (hand != nullptr ? static_cast<int>(hand->mType) : -1);
    if (hand != nullptr && hand->IsComplex())
        out << ':' << static_cast<ComplexItem*>(hand)->mItemCounter.mTotal;
    out << '|';
    if (board->mBelt)
        out << board->mBelt->mBeltItems.size();
    for (const SmartPtr<Station>& station : board->mStations) {
        if (dynamic_cast<Customer*>(station.get()) != nullptr)
            continue; // told by the orders
        out << '|';
        // A machine's item whether or not it is done: one finishing by itself is no click's doing.
        if (auto* machine = dynamic_cast<FillingStation*>(station.get())) {
            out << static_cast<const void*>(machine->mHeldItem.get());
            continue;
        }
        for (int n = 0; n < 3; ++n)
            out << static_cast<const void*>(StationHeldItem(station.get(), n)) << ',';
    }
    if (board->mTipMeter != nullptr)
        out << '|' << static_cast<const void*>(board->mTipMeter->mRobot.get()) << ':' << board->mTipMeter->IsRobotOut();
    return out.str();
}

void Walker::Send(HarnessApp& app, const Point& point, bool click) {
    auto event = [&point](WinEventType type) {
        WinEvent e;
        e.mType = type;
        e.mX = point.mX;
        e.mY = point.mY;
        return e;
    };
    if (!click) {
        app.GetPlatform().Send({event(WINEVENT_MOUSEMOVE)});
        return;
    }
    app.GetPlatform().Send({event(point.mRight ? WINEVENT_RBUTTONDOWN : WINEVENT_LBUTTONDOWN),
                            event(point.mRight ? WINEVENT_RBUTTONUP : WINEVENT_LBUTTONUP)});
}

bool Walker::Update(HarnessApp& app, int stopAt, std::string* found) {
    Board* board = app.mBoard;
    const int tick = app.mUpdateCount;
    if (board == nullptr || board->mParent == nullptr || !board->mRunning || board->mTutorialMgr == nullptr) {
        *found = "no level being played";
        return false;
    }
    mTutorial = board->mTutorialMgr;
    ++mRunningFor;
    // A click the game took is one of the step it was made in, also where it closed the step's
    // box, opened a dialog or ended the lessons at once.
    if (mPhase == Phase::Clicked && tick - mPhaseStart <= kClickSettle && ClickTaken(app))
        TakeClick(tick);
    const int state = mTutorial->mState;
    const bool lesson = state != TutorialMgr2::kStateNone && state < TutorialMgr2::kStateRobotHint;
    if (!lesson) {
        EndGap(tick);
        *found = mLessonSeen ? "the lessons ended" : "no lesson yet";
        const bool ended = mLessonSeen || (stopAt == 0 && mRunningFor >= kNoLessonWait);
        if (ended && !mReported) {
            // What was played, for the run's log.
            mReported = true;
            ReportStep();
            std::printf("lessons: %s: %d steps played, the lessons over by update %d\n", Where(app, false).c_str(),
                        mStepCount, tick);
            std::fflush(stdout);
        }
        return ended;
    }
    mLessonSeen = true;

    // The lesson's own dialogs: read, then closed with their button.
    for (Dialog* dialog : app.mDialogList) {
        EndGap(tick);
        *found = "a dialog open";
        const auto* simple = dynamic_cast<const SimpleDialog*>(dialog);
        if (simple != nullptr && (simple->mScrollDir != 0 || simple->mZoomState != 0))
            return false;
        if (dialog->mId != DialogIds::kLessonIntroDialog)
            return Failed(app, "a dialog other than the lesson's is open (" + std::to_string(dialog->mId) + ")");
        if (mTutorial->mDialogTextId != mDialogText) {
            mDialogText = mTutorial->mDialogTextId;
            ReportDialog(app);
        }
        if (mPhase != Phase::Pause || tick - mPhaseStart >= kRetryPause) {
            int x = 0, y = 0;
            std::string error;
            const ScriptArgs button = SplitArgs("@dialog:15:1000", 0);
            if (!ResolvePoint(app, button, 0, &x, &y, &error))
                return Failed(app, "the lesson's dialog: " + error);
            Send(app, Point{x, y, false, "the dialog's button", "", {}}, false);
            Send(app, Point{x, y, false, "the dialog's button", "", {}}, true);
            mPhase = Phase::Pause;
            mPhaseStart = tick;
        }
        return false;
    }

    const bool shown = mTutorial->mBubble != nullptr && mTutorial->mTextId >= 0;
    // A box on the board (one on its way out included), or else what the lesson refuses.
    bool boxDrawn = mTutorial->mBubble != nullptr && mTutorial->mBubble->GetScale() > 0.0f;
    for (const SmartPtr<BubbleText>& leaving : mTutorial->mExitingBubbles)
        boxDrawn = boxDrawn || (!leaving->IsFinished() && leaving->GetScale() > 0.0f);
    boxDrawn = boxDrawn || (mTutorial->mWaitBubble != nullptr && mTutorial->mWaitBubble->GetScale() > 0.0f);
    const std::string refusal = boxDrawn ? std::string() : LessonRefusal(app);
    if (mTutorial->mBubble != nullptr && mTutorial->mTextId >= 0 && mTutorial->mBubble->GetScale() > 0.0f)
        mDrawnBox = gLocalizer.GetStringName(mTutorial->mTextId);
    if (refusal.empty()) {
        EndGap(tick);
    } else if (mGapStart < 0) {
        mGapStart = tick;
        mGapState = state;
        mGapRefusal = refusal;
        mGapAfter = mDrawnBox;
        mGapHeld = mTutorial->mBubble != nullptr && mTutorial->mTextId >= 0
                       ? gLocalizer.GetStringName(mTutorial->mTextId)
                       : std::string();
    }
    // A click that moved the lesson on at once is one of the step it was made in.
    const bool clickMovedOn = mPhase == Phase::Clicked && state != mStepState;
    if (shown && (state != mStepState || mTutorial->mTextId != mStepText)) {
        if (clickMovedOn)
            TakeClick(tick);
        ReportStep();
        mStepClicks = 0;
        mStepTaken = Json::MakeArray();
        mStepHits = Json::MakeArray();
        mBoardTaken = false;
        mShownBoard = Json();
        mFirstTried = false;
        mTakingFirst = false;
        mTakenFirst = Json::MakeArray();
        mActedTaken = false;
        mActedBoard = Json();
        mStepRefused = Json::MakeArray();
        mStepMismatch = Json::MakeArray();
        mStepCovers = Json();
        ++mStepCount;
        mStepState = state;
        mStepText = mTutorial->mTextId;
        mStepStart = tick;
        mStepName = gLocalizer.GetStringName(mStepText);
        const size_t variant = mStepName.find("_alt");
        mWords = FindStepWords(variant == std::string::npos ? mStepName : mStepName.substr(0, variant));
        if (mWords == nullptr)
            return Failed(app, "the walker does not know the step's words \"" + mTutorial->mBubble->mText + "\"");
        mMove = 0;
        mSampled.assign(mWords->mMoves.size(), false);
        mTries.clear();
        mPhase = Phase::Choose;
        mStopShownAt = -1;
    } else if (!shown && state != mStepState) {
        // A step with no box of its own: the kitchen moves on by itself, or the player goes on
        // doing what the last box said.
        if (clickMovedOn)
            TakeClick(tick);
        mStepState = state;
        mBoardTaken = false;
        mStepStart = tick;
        mPhase = Phase::Choose;
    }
    // What the board draws in the frame the step's box first shows in.
    if (shown && !mBoardTaken && mTutorial->mBubble->GetScale() > 0.0f) {
        mBoardTaken = true;
        mShownBoard = DrawnBoard(app, DrawnParts(app));
        mStepCovers = CoveredStations(app);
    }
    if (tick - mStepStart > kStepBound)
        return Failed(app, "the step did not end within " + std::to_string(kStepBound) + " updates" +
                               (mLastRefusal.empty() ? std::string() : "; last: " + mLastRefusal));

    if (stopAt > 0 && mStepCount >= stopAt && shown) {
        if (mStopShownAt < 0)
            mStopShownAt = tick;
        *found = "step " + std::to_string(mStepCount) + " shown";
        return tick - mStopShownAt >= kStopSettle;
    }

    *found = "playing " + Where(app);
    const bool actsWithoutBox =
        mTutorial->mGrab1 != TutorialMgr2::kInvalidStation || mTutorial->mDrop1 != TutorialMgr2::kInvalidStation ||
        mTutorial->mClick != TutorialMgr2::kInvalidStation || mTutorial->mAllowRightClickDeliver;
    if (mTutorial->mPendingState != TutorialMgr2::kStateNone || mWords == nullptr || (!shown && !actsWithoutBox))
        return false;
    // The step's box went once what it asked was done: the kitchen finishes the step.
    if (!shown && state == mStepState && mBoardTaken)
        return false;
    // A player reads the box before doing what it says.
    if (shown && mTutorial->mBubble->GetScale() <= 0.0f)
        return false;

    switch (mPhase) {
    case Phase::Pause:
        if (tick - mPhaseStart >= kRetryPause)
            mPhase = Phase::Choose;
        return false;
    case Phase::Choose: {
        if (mStepClicks == 0 && mMove == 0 && tick - mStepStart < mSlow)
            return false;
        if (mHand && !mFirstTried && mStepClicks == 0 && mMove == 0) {
            mFirstTried = true;
            mTries = FirstInHand(app);
            if (!mTries.empty()) {
                mTakingFirst = true;
                mTry = 0;
                Send(app, mTries[mTry], false);
                mPhase = Phase::Moving;
                mPhaseStart = tick;
                return false;
            }
        }
        // The board the player reads the words against as he makes the step's first click.
        if (!mActedTaken && mStepClicks == 0 && mMove == 0) {
            mActedTaken = true;
            mActedBoard = DrawnBoard(app, DrawnParts(app));
        }
        if (mMove >= mWords->mMoves.size())
            mMove = 0;
        std::string missing;
        mTries = Candidates(app, mWords->mMoves[mMove], &missing);
        // Once a step is under way, a click whose object is no longer there is passed over for
        // the next the words name, as a player would: the finished item the words send him to
        // fetch may already be in his hand. The step's first click is always waited for.
        for (size_t next = mMove + 1; mTries.empty() && mMove > 0 && next < mWords->mMoves.size(); ++next) {
            std::string nextMissing;
            std::vector<Point> tries = Candidates(app, mWords->mMoves[next], &nextMissing);
            if (!tries.empty()) {
                mMove = next;
                mTries = tries;
            }
        }
        mTry = 0;
        if (mTries.empty()) {
            mLastRefusal = missing + " is not drawn";
            if (tick - mStepStart + kRetryPause > kStepBound)
                return Failed(app, "what the step names is not drawn: " + missing);
            mPhase = Phase::Pause;
            mPhaseStart = tick;
            return false;
        }
        Send(app, mTries[mTry], false);
        mPhase = Phase::Moving;
        mPhaseStart = tick;
        return false;
    }
    case Phase::Moving:
        if (tick - mPhaseStart < kMoveSettle || app.GetPlatform().HasPendingInput())
            return false;
        mBefore = Signature(app);
        mOrdersBefore = Orders(app);
        mSoundsBefore = app.GetSounds() != nullptr ? app.GetSounds()->mPlays.size() : 0;
        mHit = GameHit(app);
        mPredicted = ClickRefusalHere(app, mTries[mTry].mRight);
        // Every drawn part of what the move names takes its click, once the move can be made:
        // sampled in the update the click is made in (a machine may finish in between).
        if (!mTakingFirst && mMove < mSampled.size() && !mSampled[mMove])
            mSampled[mMove] = SampleNamedParts(app, mWords->mMoves[mMove]);
        Send(app, mTries[mTry], true);
        mPhase = Phase::Clicked;
        mPhaseStart = tick;
        return false;
    case Phase::Clicked:
        // A click taken is counted at the top of the update; one not taken by now is refused.
        if (tick - mPhaseStart < kClickSettle)
            return false;
        if (mTakingFirst) {
            // The lesson does not let him take it: the step starts from the board as it is.
            if (++mTry < mTries.size()) {
                Send(app, mTries[mTry], false);
                mPhase = Phase::Moving;
                mPhaseStart = tick;
                return false;
            }
            mTakingFirst = false;
            mPhase = Phase::Choose;
            return false;
        }
        if (mPredicted.empty())
            NoteMismatch(mTries[mTry], "was refused where the sampling said it would be taken");
        mLastRefusal = std::string(mTries[mTry].mRight ? "a right click on " : "a click on ") + mTries[mTry].mWhat +
                       " at (" + std::to_string(mTries[mTry].mX) + ", " + std::to_string(mTries[mTry].mY) + ") refused";
        if (++mTry < mTries.size()) {
            Send(app, mTries[mTry], false);
            mPhase = Phase::Moving;
            mPhaseStart = tick;
            return false;
        }
        if (tick - mStepStart + kRetryPause > kStepBound)
            return Failed(app, mLastRefusal);
        mPhase = Phase::Pause;
        mPhaseStart = tick;
        return false;
    }
    return false;
}

namespace {

Walker& TheWalker() {
    static Walker walker;
    return walker;
}

} // namespace

} // namespace LessonWalk

using LessonWalk::TheWalker;

bool CheckLessonsWalked(const ScriptArgs& args, std::string* error) {
    int step = 0;
    if (args.Count() == 0 ||
        (args.Count() == 2 && (args.mTokens[0] == "stop" || args.mTokens[0] == "slow" || args.mTokens[0] == "hand") &&
         ParseScriptInt(args.mTokens[1], 1, INT_MAX, &step)))
        return true;
    *error = "lessons-walked takes nothing, 'stop' and a step number from 1, 'slow' and the updates to wait "
             "before each step, or 'hand' and those updates, with something taken into the hand first";
    return false;
}

bool LessonsWalked(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
    int stopAt = 0;
    int slow = 0;
    if (args.Count() == 2)
        ParseScriptInt(args.mTokens[1], 1, INT_MAX, args.mTokens[0] == "stop" ? &stopAt : &slow);
    TheWalker().mSlow = slow;
    TheWalker().mHand = args.Count() == 2 && args.mTokens[0] == "hand";
    *wanted = stopAt > 0 ? "step " + std::to_string(stopAt) + " of the lessons shown" : "the lessons ended";
    return TheWalker().Update(app, stopAt, found);
}

} // namespace Harness
} // namespace Tolo
