#include "LessonWalker.h"

#include "BoxCommands.h"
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
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

// What a step's words tell the player to click.
enum class Act {
    Belt,      // an item of one of the types on the belt
    FreeBelt,  // a free stretch of the belt
    Station,   // the station's picture
    Picture,   // one picture of the station, by its resource name
    Held,      // the item the station holds, where it lies
    Robot,     // the serving robot on the tip meter
    Bubble,    // a customer's order bubble
    Customer,  // a customer
    Right,     // a right click where the pointer is
    RightBelt, // a right click on an item of one of the types on the belt
    RightHeld, // a right click on the item the station holds
};

struct Move {
    Act mAct;
    // Item type names, or one station id ("@fill" the lesson's filling machine).
    std::vector<std::string> mWhat;
};

struct StepWords {
    const char* mName; // the string's name, its variants' suffix left off
    std::vector<Move> mMoves;
};

Move M(Act act, std::vector<std::string> what = {}) { return Move{act, std::move(what)}; }

// Each step's words and the clicks they name, in the order the words give them. A step whose
// clicks are all taken but that has not moved on is played again from its first click ("keep
// going until ...").
const std::vector<StepWords>& Steps() {
    static const std::vector<StepWords> kSteps = {
        {"TUT_BASICS_TAKE_PLATE", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_ADD_FOOD", {M(Act::Belt, {"EggFried", "Bacon"})}},
        {"TUT_BASICS_FINISH_PLATE", {M(Act::Belt, {"EggFried", "Bacon"})}},
        {"TUT_BASICS_SERVE", {M(Act::Bubble)}},
        {"TUT_BASICS_WHOLE_PLATE", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_RIGHT_CLICK", {M(Act::Right)}},
        {"TUT_BASICS_TAKE_AGAIN", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_TO_TABLE", {M(Act::Station, {"workstation"})}},
        {"TUT_BASICS_FROM_TABLE", {M(Act::Held, {"workstation"})}},
        {"TUT_BASICS_TO_BELT", {M(Act::FreeBelt)}},
        {"TUT_BASICS_FROM_BELT", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_TO_TRASH", {M(Act::Station, {"trash"})}},

        {"TUT_FILL_TAKE_CUP", {M(Act::Belt, {"LargeDrinkCont"})}},
        {"TUT_FILL_TAKE_BOX", {M(Act::Belt, {"LargeSideCont"})}},
        {"TUT_FILL_CUP_TO_MACHINE", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_BOX_TO_MACHINE", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_SERVE_COLA", {M(Act::Held, {"@fill"}), M(Act::Bubble)}},
        {"TUT_FILL_SERVE_FRIES", {M(Act::Held, {"@fill"}), M(Act::Bubble)}},
        {"TUT_FILL_TWO_COLAS", {M(Act::Belt, {"LargeDrinkCont"}), M(Act::Station, {"@fill"})}},
        {"TUT_FILL_TWO_FRIES", {M(Act::Belt, {"LargeSideCont"}), M(Act::Station, {"@fill"})}},
        {"TUT_FILL_NEXT_CUP", {M(Act::Belt, {"LargeDrinkCont"})}},
        {"TUT_FILL_NEXT_BOX", {M(Act::Belt, {"LargeSideCont"})}},
        {"TUT_FILL_SECOND_CUP", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_SECOND_BOX", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_RIGHT_CLICK_COLA", {M(Act::Right)}},
        {"TUT_FILL_RIGHT_CLICK_FRIES", {M(Act::Right)}},
        {"TUT_FILL_TAKE_COLA", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_TAKE_FRIES", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_PUT_BACK_COLA", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_PUT_BACK_FRIES", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_LAST_COLA", {M(Act::RightHeld, {"@fill"})}},
        {"TUT_FILL_LAST_FRIES", {M(Act::RightHeld, {"@fill"})}},

        {"TUT_OVEN_RAW", {M(Act::Belt, {"@raw"})}},
        {"TUT_OVEN_IN", {M(Act::Station, {"oven2"})}},
        {"TUT_OVEN_OUT", {M(Act::Held, {"oven2"})}},
        {"TUT_OVEN_PLATE", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_OVEN_SERVE", {M(Act::Bubble)}},
        {"TUT_OVEN_AGAIN", {M(Act::RightBelt, {"@raw"})}},
        {"TUT_OVEN_SPARE", {M(Act::Held, {"oven2"})}},
        {"TUT_OVEN_TRASH", {M(Act::Station, {"trash"})}},

        {"TUT_TOAST_RAW", {M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_IN", {M(Act::Station, {"toaster"})}},
        {"TUT_TOAST_SERVE", {M(Act::Held, {"toaster"}), M(Act::Belt, {"PlateEntree"}), M(Act::Bubble)}},
        {"TUT_TOAST_TWO", {M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_BACK", {M(Act::FreeBelt), M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_SLOT", {M(Act::Station, {"toaster"})}},
        {"TUT_TOAST_BOTH", {M(Act::Belt, {"@raw"}), M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_TAKE", {M(Act::Station, {"toaster"})}},
        {"TUT_TOAST_DELIVER", {M(Act::Belt, {"PlateEntree"}), M(Act::Station, {"toaster"}), M(Act::Bubble)}},
        // Toast the last one, put both on a plate, serve: the finished one may already have come
        // out of the toaster into the hand when the last one went in.
        {"TUT_TOAST_FINISH",
         {M(Act::Belt, {"@raw"}), M(Act::Station, {"toaster"}), M(Act::Held, {"toaster"}),
          M(Act::Belt, {"PlateEntree"}), M(Act::Held, {"toaster"}), M(Act::Bubble)}},
        {"TUT_TOAST_ALONE", {M(Act::RightBelt, {"@raw"})}},
        {"TUT_TOAST_LAST", {M(Act::Held, {"toaster"}), M(Act::Belt, {"PlateEntree"}), M(Act::Bubble)}},

        {"TUT_RIGHT_TAKE", {M(Act::Belt, {"*"})}},
        {"TUT_RIGHT_DELIVER", {M(Act::Right)}},
        {"TUT_RIGHT_TWO", {M(Act::RightBelt, {"*"})}},

        {"TUT_DRAG_TAKE", {M(Act::Robot)}},
        {"TUT_DRAG_DROP", {M(Act::Bubble)}},
        {"TUT_CLICK_ROBOT", {M(Act::Picture, {"tipmeter", "IMAGE_FRITTOBOT_20_BUTTON"})}},
        {"TUT_CLICK_REST", {M(Act::RightBelt, {"*"})}},

        {"TUT_SAMPLES_TAKE", {M(Act::Station, {"samples"})}},
        {"TUT_SAMPLES_GIVE", {M(Act::Bubble)}},
        {"TUT_SAMPLES_RETURN", {M(Act::Station, {"samples"})}},
        {"TUT_SAMPLES_WHOLE", {M(Act::Station, {"samples"}), M(Act::Bubble)}},
        {"TUT_SAMPLES_PUT_BACK", {M(Act::Right)}},
        {"TUT_SAMPLES_SERVE", {M(Act::RightBelt, {"*"})}},
    };
    return kSteps;
}

const StepWords* FindStepWords(const std::string& name) {
    for (const StepWords& words : Steps())
        if (name == words.mName)
            return &words;
    return nullptr;
}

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

// The machine whose pictures draw the belt's band.
constexpr const char* kBeltMachineId = "frittotron";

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

struct DrawnBox {
    TRect<int> mShown;
    std::string mName; // the picture's resource
    std::string mPart; // the innermost "station:", "seat:" or "lesson" part
};

bool ReadRect(const Json* json, TRect<int>* rect) {
    if (json == nullptr || json->At(3) == nullptr)
        return false;
    *rect = TRect<int>(static_cast<int>(json->At(0)->GetInteger()), static_cast<int>(json->At(1)->GetInteger()),
                       static_cast<int>(json->At(2)->GetInteger()), static_cast<int>(json->At(3)->GetInteger()));
    return true;
}

// The shown part of every picture the frame draws for a station or a seat.
std::vector<DrawnBox> DrawnParts(HarnessApp& app) {
    std::vector<DrawnBox> out;
    const Json boxes = RecordFrameBoxes(app);
    for (size_t i = 0; const Json* box = boxes.At(i); ++i) {
        TRect<int> seen, clip;
        if (!ReadRect(box->Find("seen"), &seen) || !ReadRect(box->Find("clip"), &clip))
            continue;
        const TRect<int> shown = seen.Intersection(clip);
        if (shown.mWidth <= 0 || shown.mHeight <= 0)
            continue;
        const Json* parts = box->Find("parts");
        std::string innermost;
        for (size_t k = 0; parts != nullptr && parts->At(k) != nullptr; ++k) {
            const std::string& part = parts->At(k)->GetString();
            if (part.rfind("station:", 0) == 0 || part.rfind("seat:", 0) == 0)
                innermost = part;
        }
        if (!innermost.empty())
            out.push_back(DrawnBox{shown, box->Find("name") != nullptr ? box->Find("name")->GetString() : "", innermost});
    }
    return out;
}

bool DrawnAt(const std::vector<DrawnBox>& drawn, const std::string& part, int x, int y) {
    for (const DrawnBox& box : drawn)
        if (box.mPart == part && box.mShown.Contains(x, y))
            return true;
    return false;
}

// An item on the belt is drawn by the belt, or by a station that draws the belt's items over
// its own (the treat tray's): any station's picture there but the band under them.
bool ItemDrawnAt(const std::vector<DrawnBox>& drawn, int x, int y) {
    for (const DrawnBox& box : drawn)
        if (box.mPart.rfind("station:", 0) == 0 && box.mPart != std::string("station:") + kBeltMachineId &&
            box.mShown.Contains(x, y))
            return true;
    return false;
}

// The item's type name and, for a dish, those of what is on it.
void AddItemNames(Item* item, Json& names) {
    if (item == nullptr)
        return;
    names.Push(Json(std::string(GetItemTypeName(item->mType))));
    if (item->IsComplex())
        for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(item)->mItems)
            AddItemNames(part.get(), names);
}

// The names words may give the item a click is on: a dish on a plate is "the plate" too.
std::vector<std::string> ClickedItemNames(Item& item) {
    Json names = Json::MakeArray();
    AddItemNames(&item, names);
    if (item.IsComplex())
        names.Push(Json(std::string("PlateEntree")));
    std::vector<std::string> out;
    for (size_t i = 0; names.At(i) != nullptr; ++i)
        out.push_back(names.At(i)->GetString());
    return out;
}

// What the frame draws of the board, as the words of a step are checked against it
// (walk_lessons.py): every station with its class, what a machine makes and whether any of
// its pictures is seen; every seat's customer and order bubble, seen or not, and what the
// order wants; and the items seen on the belt, in the stations and in the hand.
Json DrawnBoard(HarnessApp& app, const std::vector<DrawnBox>& drawn) {
    Board* board = app.mBoard;
    const TPoint<int> at = board->GetAbsPos();
    Json stations = Json::MakeArray();
    Json items = Json::MakeArray();
    for (const SmartPtr<Station>& station : board->mStations) {
        if (!station || dynamic_cast<Customer*>(station.get()) != nullptr)
            continue;
        const std::string part = "station:" + station->mId;
        bool seen = false;
        for (const DrawnBox& box : drawn)
            seen = seen || box.mPart == part;
        Json entry = StationIdentity(station.get());
        entry.Set("seen", seen);
        // What it holds where it draws it: words that send the player to "the plate on the
        // work table" hold only while the table shows one.
        Json holds = Json::MakeArray();
        for (int n = 0; n < 4; ++n) {
            Item* item = StationHeldItem(station.get(), n);
            if (item != nullptr &&
                DrawnAt(drawn, part, at.mX + static_cast<int>(item->mX), at.mY + static_cast<int>(item->mY))) {
                AddItemNames(item, items);
                AddItemNames(item, holds);
            }
        }
        entry.Set("holds", std::move(holds));
        stations.Push(std::move(entry));
    }
    Json belt = Json::MakeArray();
    if (board->mBelt)
        for (const SmartPtr<Item>& item : board->mBelt->mBeltItems)
            if (ItemDrawnAt(drawn, at.mX + static_cast<int>(item->mX), at.mY + static_cast<int>(item->mY))) {
                AddItemNames(item.get(), items);
                AddItemNames(item.get(), belt);
            }
    AddItemNames(board->mDragItem.get(), items);
    Json hand = Json::MakeArray();
    AddItemNames(board->mDragItem.get(), hand);
    Json seats = Json::MakeArray();
    for (const CustomerSlot& slot : board->mCustomerSlots) {
        if (!slot.mCustomer)
            continue;
        const std::string part = "seat:" + std::to_string(slot.mIndex + 1);
        bool customer = false, order = false;
        for (const DrawnBox& box : drawn) {
            customer = customer || box.mPart == part + ":customer";
            order = order || box.mPart == part + ":order";
        }
        Json wants = Json::MakeArray();
        for (const Customer::ItemInfo& line : slot.mCustomer->mItems)
            AddItemNames(line.mItem.get(), wants);
        Json entry = Json::MakeObject();
        entry.Set("seat", slot.mIndex + 1);
        entry.Set("customer", customer);
        entry.Set("order", order);
        // Still walking in, or on the way out: not yet, or no longer, the customer the words
        // can tell of.
        entry.Set("arriving", slot.mCustomer->IsArriving());
        entry.Set("leaving", slot.mCustomer->mLeaveTimer > 0);
        entry.Set("wants", std::move(wants));
        seats.Push(std::move(entry));
    }
    Json out = Json::MakeObject();
    out.Set("stations", std::move(stations));
    out.Set("seats", std::move(seats));
    out.Set("items", std::move(items));
    out.Set("belt", std::move(belt));
    out.Set("hand", std::move(hand));
    return out;
}

// Whether the game played its error sound (a click refused) since the play of that index.
bool ErrorSoundSince(HarnessApp& app, size_t index) {
    HarnessSoundManager* sounds = app.GetSounds();
    for (size_t i = index; sounds != nullptr && i < sounds->mPlays.size(); ++i)
        if (sounds->mPlays[i].mSoundId == SOUND_ERROR)
            return true;
    return false;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What the game's own hit test finds under the pointer, as the drawn part it acts on: the
// board works out each update (its hilite) the station a click there would take from, put
// into or click. A customer takes what is put on him by his drop point, which his order
// bubble is drawn around: the part of his seat drawn at that point is the one a click there
// reaches. "nothing" where the game finds nothing.
std::string GameHit(HarnessApp& app) {
    Board* board = app.mBoard;
    Station* station = board->mHiliteStation.get();
    if (station == nullptr)
        return "nothing";
    auto* customer = dynamic_cast<Customer*>(station);
    if (customer == nullptr)
        return "station:" + Lower(station->mId);
    for (const CustomerSlot& slot : board->mCustomerSlots) {
        if (slot.mCustomer.get() != customer)
            continue;
        const std::string seat = "seat:" + std::to_string(slot.mIndex + 1);
        const TPoint<int> at = board->GetAbsPos();
        const int x = at.mX + customer->mX;
        const int y = at.mY + customer->GetCenterY();
        const std::vector<DrawnBox> drawn = DrawnParts(app);
        for (const char* part : {":order", ":customer"})
            if (DrawnAt(drawn, seat + part, x, y))
                return seat + part;
        return seat + ": nothing drawn at his drop point";
    }
    return "a customer in no seat";
}

class Walker {
public:
    // One update of the walk; true once it holds (the lessons ended, or the step to stop at
    // is shown).
    bool Update(HarnessApp& app, int stopAt, std::string* found);
    // Updates a slower player lets pass before each step's first click: the machines finish
    // meanwhile, and the step starts from the board such a player leaves.
    int mSlow = 0;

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
    void Send(HarnessApp& app, const Point& point, bool click);
    // Whether the click just made was taken: it changed what a click can change and the game
    // did not refuse it.
    bool ClickTaken(HarnessApp& app) const;
    // Counts the click just made as one of the step's, with where it was aimed and what the
    // game's hit test found there, and goes on to the next click the words name.
    void TakeClick(int tick);
    // Prints the step just played: its string, the clicks of it the game took, where each was
    // aimed and what the game hit, and what the board drew when its box showed.
    void ReportStep();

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
};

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
    std::printf("lesson-step: %s\n", step.ToCompactText().c_str());
    std::fflush(stdout);
}

// The kitchen goes on by itself (a machine finishes, a served item lands): a click the game
// refused with its error sound took nothing, whatever changed meanwhile.
bool Walker::ClickTaken(HarnessApp& app) const {
    return (Signature(app) != mBefore || OrdersChanged(app)) && !ErrorSoundSince(app, mSoundsBefore);
}

void Walker::TakeClick(int tick) {
    const Point& point = mTries[mTry];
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

std::string Walker::StationId(const std::string& id) const {
    return id == "@fill" && mTutorial != nullptr ? mTutorial->mFillStation : id;
}

bool Walker::TypeWanted(const std::vector<std::string>& what, Item& item) const {
    const ItemType type = item.mType;
    for (const std::string& name : what) {
        // A plate with food on it is a dish of its own type, and still the plate the words name.
        if (name == "PlateEntree" && item.IsComplex())
            return true;
        if (name == "*")
            return true;
        if (name == "@raw" && mTutorial != nullptr && type == mTutorial->mRawType)
            return true;
        if (name != "@raw" && GetItemTypeByName(name) == type)
            return true;
    }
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
        out << '|' << static_cast<const void*>(board->mTipMeter->mRobot.get()) << ':'
            << board->mTipMeter->IsRobotOut();
    return out.str();
}

std::vector<Point> Walker::Candidates(HarnessApp& app, const Move& move, std::string* missing) {
    Board* board = app.mBoard;
    const TPoint<int> at = board->GetAbsPos();
    const std::vector<DrawnBox> drawn = DrawnParts(app);
    std::vector<Point> out;
    const bool right = move.mAct == Act::Right || move.mAct == Act::RightBelt || move.mAct == Act::RightHeld;
    std::string aim;
    auto add = [&](int x, int y, const std::string& what) { out.push_back(Point{x, y, right, what, aim, {}}); };
    switch (move.mAct) {
    case Act::Belt:
    case Act::RightBelt: {
        std::string names;
        for (const std::string& name : move.mWhat)
            names += (names.empty() ? "" : " or ") + (name == "*"    ? std::string("item")
                                                     : name == "@raw" ? std::string(GetItemTypeName(mTutorial->mRawType))
                                                                      : name);
        if (!board->mBelt) {
            *missing = "the belt (the board has none)";
            break;
        }
        aim = "station:" + Lower(board->mBelt->mId);
        bool any = false;
        const auto& items = board->mBelt->mBeltItems;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!TypeWanted(move.mWhat, **it))
                continue;
            any = true;
            const int x = at.mX + static_cast<int>((*it)->mX);
            const int y = at.mY + static_cast<int>((*it)->mY);
            if (ItemDrawnAt(drawn, x, y)) {
                add(x, y, std::string("the ") + GetItemTypeName((*it)->mType) + " on the belt");
                out.back().mItem = ClickedItemNames(**it);
            }
        }
        if (out.empty())
            *missing = (any ? "the " + names + " on the belt, not drawn" : "no " + names + " on the belt");
        break;
    }
    case Act::FreeBelt: {
        // The belt's band is drawn with the machine that runs it: its widest picture.
        TRect<int> band;
        int widest = 0;
        for (const DrawnBox& box : drawn)
            if (box.mPart == "station:" + std::string(kBeltMachineId) && box.mShown.mWidth > widest) {
                widest = box.mShown.mWidth;
                band = box.mShown;
            }
        if (!board->mBelt || widest == 0) {
            *missing = "the belt";
            break;
        }
        // The band is drawn by the machine that runs it, the stretch is the belt's.
        aim = "station:" + Lower(board->mBelt->mId);
        // A point of the belt's path, on its drawn band, where the item in the hand (carried at
        // its offset from the pointer) would be set down on its own: a player sees it would
        // not touch the items there, which a drop onto them would join it with.
        const PointPath& path = board->mBelt->mPath;
        Item* hand = board->mDragItem.get();
        const int pointerX = app.mWidgetManager->mLastMouseX - at.mX;
        const int pointerY = app.mWidgetManager->mLastMouseY - at.mY;
        for (int i = path.GetNumPoints() - 1; i >= 0; i -= 10) {
            const int x = at.mX + static_cast<int>(path.mPoints[static_cast<size_t>(i)].x);
            const int y = at.mY + static_cast<int>(path.mPoints[static_cast<size_t>(i)].y);
            bool clear = true;
            for (const SmartPtr<Item>& item : board->mBelt->mBeltItems)
                clear = clear && std::abs(at.mX + static_cast<int>(item->mX) - x) > 60;
            if (clear && hand != nullptr) {
                const float handX = hand->mX, handY = hand->mY;
                hand->SetPos(handX + static_cast<float>(x - at.mX - pointerX),
                             handY + static_cast<float>(y - at.mY - pointerY));
                SmartPtr<Item> joined;
                clear = board->mBelt->DropItem(hand, true, &joined) && !joined;
                hand->SetPos(handX, handY);
            }
            if (clear && band.Contains(x, y)) {
                add(x, y, "a free stretch of the belt");
                break;
            }
        }
        if (out.empty())
            *missing = "a free stretch of the belt";
        break;
    }
    case Act::Station: {
        // The station's pictures, the largest first: a player points at the machine and, if
        // that does not take, at its other parts.
        const std::string id = StationId(move.mWhat[0]);
        aim = "station:" + Lower(id);
        std::vector<TRect<int>> parts;
        for (const DrawnBox& box : drawn)
            if (box.mPart == "station:" + id)
                parts.push_back(box.mShown);
        std::stable_sort(parts.begin(), parts.end(), [](const TRect<int>& a, const TRect<int>& b) {
            return static_cast<long>(a.mWidth) * a.mHeight > static_cast<long>(b.mWidth) * b.mHeight;
        });
        for (const TRect<int>& rect : parts) {
            const int x = rect.mX + rect.mWidth / 2;
            const int y = rect.mY + rect.mHeight / 2;
            bool again = false;
            for (const Point& point : out)
                again = again || (std::abs(point.mX - x) < 6 && std::abs(point.mY - y) < 6);
            if (!again)
                add(x, y, "the " + id);
        }
        if (out.empty())
            *missing = "the " + id + (board->GetStationById(id) != nullptr ? "" : " (the board has no such station)");
        break;
    }
    case Act::Picture: {
        // One named picture of the station: a button, a door.
        const std::string id = StationId(move.mWhat[0]);
        aim = "station:" + Lower(id);
        for (const DrawnBox& box : drawn)
            if (box.mPart == "station:" + id && box.mName.find(move.mWhat[1]) != std::string::npos) {
                add(box.mShown.mX + box.mShown.mWidth / 2, box.mShown.mY + box.mShown.mHeight / 2,
                    "the " + move.mWhat[1] + " of the " + id);
                break;
            }
        if (out.empty())
            *missing = "the " + move.mWhat[1] + " of the " + id;
        break;
    }
    case Act::Held:
    case Act::RightHeld: {
        const std::string id = StationId(move.mWhat[0]);
        aim = "station:" + Lower(id);
        Station* station = board->GetStationById(id);
        for (int n = 0; station != nullptr && n < 4; ++n) {
            Item* item = StationHeldItem(station, n);
            if (item == nullptr)
                continue;
            const int x = at.mX + static_cast<int>(item->mX);
            const int y = at.mY + static_cast<int>(item->mY);
            if (DrawnAt(drawn, "station:" + id, x, y)) {
                add(x, y, std::string("the ") + GetItemTypeName(item->mType) + " in the " + id);
                out.back().mItem = ClickedItemNames(*item);
            }
        }
        if (out.empty())
            *missing = "what the " + id + " holds";
        break;
    }
    case Act::Robot: {
        TipMeter* meter = board->mTipMeter.get();
        if (meter == nullptr) {
            *missing = "the tip meter (the board has none)";
            break;
        }
        aim = "station:" + Lower(meter->mId);
        const TPoint<int> robot = meter->GetRobotPos();
        const int x = at.mX + robot.mX;
        const int y = at.mY + robot.mY;
        if (meter->mRobot && DrawnAt(drawn, "station:" + meter->mId, x, y))
            add(x, y, "the serving robot");
        else
            *missing = "the serving robot";
        break;
    }
    case Act::Bubble:
    case Act::Customer: {
        // What the words send the player to click: "click the customer" the customer, "click
        // the customer's order bubble" the bubble, else what the table says ("serve" the bubble).
        const std::string words = Lower(mTutorial->mBubble != nullptr ? mTutorial->mBubble->mText : std::string());
        const size_t customer = words.find("click the customer");
        const bool bubble = customer == std::string::npos ? move.mAct == Act::Bubble
                                                          : words.compare(customer + 18, 2, "'s") == 0;
        // Each seated customer's pictures (or order bubble's), the largest first.
        for (const CustomerSlot& slot : board->mCustomerSlots) {
            if (!slot.mCustomer)
                continue;
            const std::string part = "seat:" + std::to_string(slot.mIndex + 1) + (bubble ? ":order" : ":customer");
            aim = part;
            std::vector<TRect<int>> parts;
            for (const DrawnBox& box : drawn)
                if (box.mPart == part)
                    parts.push_back(box.mShown);
            std::stable_sort(parts.begin(), parts.end(), [](const TRect<int>& a, const TRect<int>& b) {
                return static_cast<long>(a.mWidth) * a.mHeight > static_cast<long>(b.mWidth) * b.mHeight;
            });
            for (size_t k = 0; k < parts.size() && k < 3; ++k)
                add(parts[k].mX + parts[k].mWidth / 2, parts[k].mY + parts[k].mHeight / 2,
                    std::string(bubble ? "the order bubble" : "the customer") + " of seat " +
                        std::to_string(slot.mIndex + 1));
        }
        if (out.empty())
            *missing = bubble ? "a customer's order bubble" : "a customer";
        break;
    }
    case Act::Right:
        add(app.mWidgetManager->mLastMouseX, app.mWidgetManager->mLastMouseY, "a right click");
        break;
    }
    return out;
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
        *found = mLessonSeen ? "the lessons ended" : "no lesson yet";
        const bool ended = mLessonSeen || (stopAt == 0 && mRunningFor >= kNoLessonWait);
        if (ended && !mReported) {
            // What was played, for the run's log.
            mReported = true;
            ReportStep();
            std::printf("lessons: %s: %d steps played, the lessons over by update %d\n", Where(app, false).c_str(), mStepCount,
                        tick);
            std::fflush(stdout);
        }
        return ended;
    }
    mLessonSeen = true;

    // The lesson's own dialogs: read, then closed with their button.
    for (Dialog* dialog : app.mDialogList) {
        *found = "a dialog open";
        const auto* simple = dynamic_cast<const SimpleDialog*>(dialog);
        if (simple != nullptr && (simple->mScrollDir != 0 || simple->mZoomState != 0))
            return false;
        if (dialog->mId != DialogIds::kLessonIntroDialog)
            return Failed(app, "a dialog other than the lesson's is open (" + std::to_string(dialog->mId) + ")");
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
    const bool actsWithoutBox = mTutorial->mGrab1 != TutorialMgr2::kInvalidStation ||
                                mTutorial->mDrop1 != TutorialMgr2::kInvalidStation ||
                                mTutorial->mClick != TutorialMgr2::kInvalidStation ||
                                mTutorial->mAllowRightClickDeliver;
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
        Send(app, mTries[mTry], true);
        mPhase = Phase::Clicked;
        mPhaseStart = tick;
        return false;
    case Phase::Clicked:
        // A click taken is counted at the top of the update; one not taken by now is refused.
        if (tick - mPhaseStart < kClickSettle)
            return false;
        mLastRefusal = std::string(mTries[mTry].mRight ? "a right click on " : "a click on ") + mTries[mTry].mWhat +
                       " at (" + std::to_string(mTries[mTry].mX) + ", " + std::to_string(mTries[mTry].mY) +
                       ") refused";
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

Walker& TheWalker() {
    static Walker walker;
    return walker;
}

} // namespace

bool CheckLessonsWalked(const ScriptArgs& args, std::string* error) {
    int step = 0;
    if (args.Count() == 0 ||
        (args.Count() == 2 && (args.mTokens[0] == "stop" || args.mTokens[0] == "slow") &&
         ParseScriptInt(args.mTokens[1], 1, INT_MAX, &step)))
        return true;
    *error = "lessons-walked takes nothing, 'stop' and a step number from 1, or 'slow' and the updates to wait "
             "before each step";
    return false;
}

bool LessonsWalked(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
    int stopAt = 0;
    int slow = 0;
    if (args.Count() == 2)
        ParseScriptInt(args.mTokens[1], 1, INT_MAX, args.mTokens[0] == "slow" ? &slow : &stopAt);
    TheWalker().mSlow = slow;
    *wanted = stopAt > 0 ? "step " + std::to_string(stopAt) + " of the lessons shown" : "the lessons ended";
    return TheWalker().Update(app, stopAt, found);
}

} // namespace Harness
} // namespace Tolo
