// The lesson walker's player: the step it plays, the click it makes and what it reports of
// each step (LessonWalker.cpp plays, LessonTargets.cpp finds what a step's words name in the
// frame, LessonHand.cpp what a slower player takes into his hand before a step).
#pragma once

#include "Json.h"
#include "LessonSteps.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Tolo {

class Item;
class TutorialMgr2;

namespace Harness {

class HarnessApp;

namespace LessonWalk {

// Updates to wait after a pointer move before the click, and for a click to show its effect.
constexpr int kMoveSettle = 2;
constexpr int kClickSettle = 20;
// A step whose every click is refused is tried again this often, while a machine cooks.
constexpr int kRetryPause = 25;
// The most updates one step may take.
constexpr int kStepBound = 4000;
// Updates with the board running and no lesson begun before the level counts as lesson-free.
constexpr int kNoLessonWait = 60;
// Updates a stopped-at step's box is given to settle before the picture is taken.
constexpr int kStopSettle = 200;

struct Point {
    int mX = 0, mY = 0;
    bool mRight = false;
    std::string mWhat;
    // The drawn part the words send the click to ("station:ID", "seat:N:customer",
    // "seat:N:order"); empty where the words name no place (a right click anywhere).
    std::string mAim;
    // The item clicked on, where the click is on one: its type name and, for a dish, "PlateEntree"
    // (the plate the words may call it) and those of what is on it.
    std::vector<std::string> mItem;
};

class Walker {
public:
    // One update of the walk; true once it holds (the lessons ended, or the step to stop at
    // is shown).
    bool Update(HarnessApp& app, int stopAt, std::string* found);
    // Updates a slower player lets pass before each step's first click: the machines finish
    // meanwhile, and the step starts from the board such a player leaves.
    int mSlow = 0;
    // That slower player, with the hand empty at a step, first takes a plate from the belt (or,
    // where none is taken, the item the lesson is about) where the lesson lets him: the step is
    // then played, and its words checked, from the board he leaves so.
    bool mHand = false;

private:
    bool Failed(HarnessApp& app, const std::string& message);
    std::string Where(HarnessApp& app, bool withStep = true) const;
    std::string Signature(HarnessApp& app) const;
    // The order lines of each seated customer: one that comes or goes is no click's doing.
    std::map<const void*, size_t> Orders(HarnessApp& app) const;
    bool OrdersChanged(HarnessApp& app) const;
    std::string StationId(const std::string& id) const;
    bool TypeWanted(const std::vector<std::string>& what, Item& item) const;
    // The places the move may click, each checked against what is drawn; a move with a target
    // the frame does not draw gives none and names it in missing.
    std::vector<Point> Candidates(HarnessApp& app, const Move& move, std::string* missing);
    // Every drawn part of what the move names, sampled over the pixels the frame shows of it,
    // each asked whether a click there would be taken (LessonProbe.h): where the game takes
    // a click on one part of a thing and refuses one on another, each refused part is noted
    // for the step. True once the game took a sampled click on something the move names (a
    // move whose thing is not ready yet, a machine still cooking, is sampled again later).
    bool SampleNamedParts(HarnessApp& app, const Move& move);
    // Ends a stretch of updates in which no box was shown while the lesson refused something
    // the board would take, printing it.
    void EndGap(int tick);
    // What the step's box covers, in the frame it first shows in: each station's pixels under it.
    Json CoveredStations(HarnessApp& app);
    // Where the slower player clicks to take something into his empty hand before the step:
    // a plate on the belt, else the lesson's raw food or empty container; nothing where the
    // hand holds something or the step's words start by taking from the belt.
    std::vector<Point> FirstInHand(HarnessApp& app);
    void Send(HarnessApp& app, const Point& point, bool click);
    // Whether the click just made was taken: it changed what a click can change and the game
    // did not refuse it.
    bool ClickTaken(HarnessApp& app) const;
    // Counts the click just made as one of the step's, with where it was aimed and what the
    // game's hit test found there, and goes on to the next click the words name.
    void TakeClick(int tick);
    // Prints the step just played: its string, the clicks of it the game took, where each was
    // aimed and what the game hit, what the board drew when its box showed and when the
    // player came to make its first click (after a slower player's wait, and what he took
    // into the hand first).
    void ReportStep();
    // Notes a click the game judged otherwise than the sampling said it would.
    void NoteMismatch(const Point& point, const std::string& what);
    // Prints the lesson's dialog being read: its string and words.
    void ReportDialog(HarnessApp& app);

    TutorialMgr2* mTutorial = nullptr;
    int mRunningFor = 0;
    bool mLessonSeen = false;
    int mStepCount = 0;
    int mStepState = -1;
    int mStepText = -1;
    int mStepStart = 0;
    std::string mStepName;
    const StepWords* mWords = nullptr;
    size_t mMove = 0;
    std::vector<Point> mTries;
    size_t mTry = 0;
    enum class Phase { Choose, Moving, Clicked, Pause } mPhase = Phase::Choose;
    int mPhaseStart = 0;
    std::string mBefore;
    std::string mHit; // what the game's hit test found under the pointer as it clicked
    std::map<const void*, size_t> mOrdersBefore;
    size_t mSoundsBefore = 0;
    std::string mLastRefusal;
    int mStopShownAt = -1;
    bool mReported = false;
    int mStepClicks = 0;
    Json mStepTaken = Json::MakeArray(); // each click taken: what it was on
    Json mStepHits = Json::MakeArray();  // each click taken: where it was aimed, what the game hit
    bool mBoardTaken = false;
    Json mShownBoard;
    bool mFirstTried = false;             // the slower player's taking into the hand tried at this step
    bool mTakingFirst = false;            // the click being made is that taking
    Json mTakenFirst = Json::MakeArray(); // what he took so, before the step's own clicks
    bool mActedTaken = false;
    Json mActedBoard;     // the board when the step's first click was about to be made
    int mDialogText = -1; // the lesson dialog last reported
    // The moves of the step whose named parts have been sampled, by index.
    std::vector<bool> mSampled;
    Json mStepRefused = Json::MakeArray();  // the sampled clicks refused on a part of a thing that took another
    Json mStepMismatch = Json::MakeArray(); // clicks the game judged otherwise than the sampling said
    Json mStepCovers;                       // what the step's box covers, when it first showed
    std::string mPredicted;                 // why the sampling said the click being made is refused
    // The stretch of updates with no box shown while the lesson refused something: its start
    // (-1 none), its state and what was refused first.
    int mGapStart = -1;
    int mGapState = 0;
    std::string mGapRefusal;
    std::string mGapAfter; // the last box drawn before it
    std::string mGapHeld;  // the box its step holds back meanwhile, if any
    std::string mDrawnBox; // the string of the last step's box drawn
};

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
