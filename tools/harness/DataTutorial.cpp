// "data tutorial": a lesson started on a shown board the way a level start does, then the
// kitchen's reports played to it; prints the states passed through and the lesson's state.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "Json.h"
#include "Script.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/Localizer.h"
#include "game/app/BubbleText.h"
#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/SamplerItem.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/levels/LevelParser.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <climits>
#include <memory>
#include <sstream>

namespace Tolo {
namespace Harness {

namespace {

// Passed to SetPlatformFactory so that the tutorial's MyApp runs on a ScriptedPlatform.
Platform* MakeTutorialPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// Null for ItemType_None, a name when the type has a non-empty one, otherwise its number.
Json TypeName(ItemType type) {
    if (type == ItemType_None)
        return Json();
    // The plate shares its number with PlateEntreeSmall; the lessons call it PlateEntree.
    if (type == PlateEntree)
        return Json("PlateEntree");
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? Json(name) : Json(static_cast<int>(type));
}

// Null for no item. A complex item gets its children listed in order, each turned into JSON by
// this function, so nesting is kept.
Json ItemJson(Item* item) {
    if (item == nullptr)
        return Json();
    Json out = Json::MakeObject();
    out.Set("type", TypeName(item->mType));
    if (item->IsComplex()) {
        Json children = Json::MakeArray();
        for (const SmartPtr<Item>& child : static_cast<ComplexItem*>(item)->mItems)
            children.Push(ItemJson(child));
        out.Set("children", std::move(children));
    }
    return out;
}

Json CustomerJson(Customer* customer) {
    Json out = Json::MakeObject();
    out.Set("kind", customer->mType);
    // The last entry of the patience table, under the name angerTotal.
    out.Set("angerTotal", customer->mPatience[Customer::kNumPatienceLevels - 1]);
    out.Set("stars", customer->mNumStars);
    out.Set("wait", customer->mStartWait);
    out.Set("leave", customer->mLeaveDelay);
    Json order = Json::MakeArray();
    for (const Customer::ItemInfo& line : customer->mItems)
        order.Push(ItemJson(line.mItem));
    out.Set("order", std::move(order));
    return out;
}

// Ids equal to the invalid-station marker are dropped; the rest keep their order.
Json StationIds(std::initializer_list<const std::string*> ids) {
    Json out = Json::MakeArray();
    for (const std::string* id : ids)
        if (*id != TutorialMgr2::kInvalidStation)
            out.Push(*id);
    return out;
}

// Grab lists up to two stations, drop up to three, and click is a single id or null; the other
// fields are copied as they stand.
Json Permissions(const TutorialMgr2& t) {
    Json out = Json::MakeObject();
    out.Set("grab", StationIds({&t.mGrab1, &t.mGrab2}));
    out.Set("drop", StationIds({&t.mDrop1, &t.mDrop2, &t.mDrop3}));
    out.Set("click", t.mClick != TutorialMgr2::kInvalidStation ? Json(t.mClick) : Json());
    out.Set("rightClickDeliver", t.mAllowRightClickDeliver);
    out.Set("nonRightClick", t.mAllowNonRightClick);
    out.Set("robotHilite", t.mAllowRobotHilite);
    out.Set("beltPlace", t.mAllowBeltPlace);
    out.Set("beltItem", TypeName(t.mBeltItemType));
    out.Set("pickupAdvances", t.mPickupAdvances);
    out.Set("dropAdvances", t.mDropAdvances);
    out.Set("deliverAdvances", t.mDeliverAdvances);
    out.Set("goneAdvances", t.mGoneAdvances);
    out.Set("clickAdvances", t.mClickAdvances);
    out.Set("advanceDelay", t.mAdvanceDelay);
    return out;
}

// A value of -1 means not given for the level, robot count and mask; a test of 0 means no debug
// lesson.
struct TutorialOptions {
    int mLevel = -1;
    int mTest = 0;
    std::vector<std::string> mEvents;
    int mNoRobotCount = -1;
    int mMask = -1;
    bool mNeedRightClick = false;
    bool mHintAnnoying = false;
    bool mHintDogBag = false;
};

// Numeric options take the next argument, checked against their own range. The level runs from 0
// to the last story level, the test from 1 up, and the others from 0 up. "--events" takes a
// comma-separated list: empty pieces are skipped and repeated uses add to the list.
bool ReadOptions(const std::vector<std::string>& args, TutorialOptions* options, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        int* number = nullptr;
        int low = 0, high = INT_MAX;
        if (arg == "--level") {
            number = &options->mLevel;
            high = FrittoProfile::kNumStoryLevels - 1;
        } else if (arg == "--test") {
            number = &options->mTest;
            low = 1;
        } else if (arg == "--no-robot-count") {
            number = &options->mNoRobotCount;
        } else if (arg == "--mask") {
            number = &options->mMask;
        } else if (arg == "--need-right-click") {
            options->mNeedRightClick = true;
            continue;
        } else if (arg == "--hint-annoying") {
            options->mHintAnnoying = true;
            continue;
        } else if (arg == "--hint-dogbag") {
            options->mHintDogBag = true;
            continue;
        } else if (arg == "--events" && hasValue) {
            std::istringstream in(args[++i]);
            for (std::string event; std::getline(in, event, ',');)
                if (!event.empty())
                    options->mEvents.push_back(event);
            continue;
        } else {
            *error = "unknown option '" + arg + "'";
            return false;
        }
        // A number option that is last, or whose value is out of range, fails with the range in
        // the message.
        if (!hasValue || !ParseScriptInt(args[++i], low, high, number)) {
            *error = arg + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
            return false;
        }
    }
    // Exactly one of the two is needed, e.g. giving both, or neither, is an error.
    if ((options->mLevel < 0) == (options->mTest == 0)) {
        *error = "one of --level N and --test N is needed";
        return false;
    }
    return true;
}

// The game's application with a player, and its board shown at the screen's size.
class TutorialWorld {
public:
    // The factory is set before the application is made. A default dialog skin and a fresh profile
    // are put in place, and the profile becomes the profile manager's current one.
    TutorialWorld() {
        ToloAppBase::SetPlatformFactory(&MakeTutorialPlatform);
        mApp = std::make_unique<MyApp>();
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
    }
    // After the game data: the board reads the application's readers.
    void MakeBoard() {
        mBoard = std::make_unique<Board>(mApp.get());
        // The board is sized to 800 by 600 and added to the widget manager, so it is shown like
        // the game's board.
        mBoard->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mBoard.get());
    }
    ~TutorialWorld() {
        // Open dialogs are killed from the newest down, and their pending deletions are processed,
        // before the board and the application go.
        while (!mApp->mDialogList.empty())
            mApp->KillDialog(mApp->mDialogList.back()->mId);
        mApp->ProcessSafeDeleteList();
        // The board is removed only if it is still attached to a manager. It is destroyed before
        // the application it was made with.
        if (mBoard != nullptr && mBoard->mManager != nullptr)
            mApp->mWidgetManager->RemoveWidget(mBoard.get());
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile; // the profile manager's
    std::unique_ptr<Board> mBoard;
};

// One event of the list; false with an error text for one the harness does not know.
bool PlayEvent(const std::string& event, Board* board, std::string* error) {
    // An event is NAME or NAME:ARG, split at the first colon; number() parses ARG into n within a
    // range.
    TutorialMgr2* t = board->mTutorialMgr;
    const size_t colon = event.find(':');
    const std::string name = event.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : event.substr(colon + 1);
    int n = 0;
    auto number = [&arg, &n](int low, int high) { return ParseScriptInt(arg, low, high, &n); };
    if (event == "hand") {
        board->mDragItem = new Item(Bacon);
        t->NotifyDragItemChange();
    } else if (event == "hand:empty") {
        board->mDragItem = nullptr;
        t->NotifyDragItemChange();
    } else if (name == "dish" && number(1, 4)) {
        // A plate with the first of the basics lesson's foods: a dish of n in all.
        const ItemType parts[] = {PlateEntree, EggFried, Bacon, EggFried};
        ItemType types[5] = {ItemType_None, ItemType_None, ItemType_None, ItemType_None, ItemType_None};
        for (int i = 0; i < n; ++i)
            types[i] = parts[i];
        board->mDragItem = CreateFromIngredients(types[0], types[1], types[2], types[3], types[4]);
        t->NotifyDragItemChange();
    } else if (name == "tray" && number(0, SamplerItem::kMaxItems)) {
        SmartPtr<SamplerItem> tray(new SamplerItem(nullptr));
        tray->IncNumItems(n);
        board->mDragItem = tray.get();
        t->NotifyDragItemChange();
    } else if (event == "deliver") {
        // Deliver and gone report whatever item is currently in the hand, which may be null.
        t->NotifyItemDelivered(board->mDragItem, false);
    } else if (event == "gone") {
        t->NotifyItemGone(board->mDragItem);
    } else if (event == "fill-start") {
        t->NotifyBeginFill();
    } else if (event == "fill-end") {
        t->NotifyEndFill();
    } else if (event == "customer-left") {
        t->NotifyCustomerLeft();
    } else if (event == "robot-back") {
        t->NotifyFrittoBotBack();
    } else if (name == "click" && !arg.empty()) {
        // The board's station of the id, or one standing in for it on a board without it.
        SmartPtr<Station> stand(new Station());
        stand->mId = arg;
        Station* station = board->GetStationById(arg);
        t->AllowClick(station != nullptr ? station : stand.get());
    } else if (name == "ticks" && number(0, 1000000)) {
        // Each tick advances the level clock by one before the lesson updates, e.g. ticks:30 runs
        // 30 updates.
        for (int i = 0; i < n; ++i) {
            ++gLevelTime;
            t->Update();
        }
    } else if (event == "reload-strings") {
        // The string table is parsed again before the lesson is told, so it reads the fresh
        // strings.
        if (!StrGetLocalizer()->Parse("properties/strings.xml")) {
            *error = StrGetLocalizer()->GetError();
            return false;
        }
        t->StringsReloaded();
    } else {
        *error = "unknown event '" + event + "'";
        return false;
    }
    return true;
}

} // namespace

bool RunTutorial(const DataRequest& request, Json* out, std::string* error, int* status) {
    TutorialOptions options;
    // Option errors report bad-arguments; load errors below report read-failed.
    if (!ReadOptions(request.mArgs, &options, error)) {
        *status = kDataBadArguments;
        return false;
    }
    // The world is made before the catalogue data loads, so the data loads into this world's
    // application.
    TutorialWorld world;
    CatalogueWorld data;
    if (!data.Load(error, status))
        return false;
    // The application's own readers, as start-up fills them: the level set-up reads its item
    // file and dish definitions and finds the level the board starts in the level list.
    MyApp* app = world.mApp.get();
    // The coordinates, complex items and level list are read in that order, each only if the one
    // before succeeded. The error holds the last reader's text and is cleared once all three
    // succeed.
    bool read = app->mCoordParser->Parse("levels/Coords.xml");
    *error = app->mCoordParser->GetError();
    if (read) {
        read = app->mComplexItemParser->Parse("levels/ComplexItems.xml");
        *error = app->mComplexItemParser->GetError();
    }
    if (read) {
        read = app->mLevelParser->ParseLevels("levels/Game.xml");
        *error = app->mLevelParser->GetError();
    }
    if (!read) {
        *status = kDataReadFailed;
        return false;
    }
    error->clear();
    world.MakeBoard();
    Board* board = world.mBoard.get();
    FrittoProfile* profile = world.mProfile;
    // A test run plays level 0; in both cases the first story's highest level is set to the played
    // level.
    profile->mPlayLevel = options.mLevel >= 0 ? options.mLevel : 0;
    profile->mStories[0].mMaxLevel = profile->mPlayLevel;
    if (options.mNoRobotCount >= 0)
        profile->mNoUseFBCount = options.mNoRobotCount;
    if (options.mMask >= 0)
        profile->mTutorialMask = options.mMask;
    profile->mNeedRightClickTut = options.mNeedRightClick;
    profile->mFBHintAnnoying = options.mHintAnnoying;
    profile->mFBHintDogBag = options.mHintDogBag;

    // The level start: a debug lesson number takes the place of the level's own choice.
    gTutorialTest = options.mTest;
    board->Reset();
    // Three customer slots are made only when the reset left the board with none.
    if (board->mCustomerSlots.empty())
        board->GenerateCustomerSlots(3);

    TutorialMgr2* t = board->mTutorialMgr;
    Json states = Json::MakeArray();
    // The lesson's state right after the level start, followed by one more entry per event, so n
    // events give n + 1 states.
    states.Push(t->mState);
    for (const std::string& event : options.mEvents) {
        if (!PlayEvent(event, board, error)) {
            *status = kDataBadArguments;
            return false;
        }
        states.Push(t->mState);
    }

    *out = Json::MakeObject();
    out->Set("states", std::move(states));
    out->Set("state", t->mState);
    out->Set("pending", t->mPendingState);
    out->Set("pendingDelay", t->mPendingDelay);
    out->Set("flag", static_cast<int>(t->mFlag));
    out->Set("variant", t->mVariant);
    out->Set("raw", TypeName(t->mRawType));
    out->Set("cooked", TypeName(t->mCookedType));
    out->Set("textId", t->mTextId);
    if (t->mBubble != nullptr) {
        Json bubble = Json::MakeObject();
        bubble.Set("text", t->mBubble->mText);
        Json rect = Json::MakeArray();
        for (int v : {t->mBubble->mLeft, t->mBubble->mTop, t->mBubble->mWidth, t->mBubble->mHeight})
            rect.Push(v);
        bubble.Set("rect", std::move(rect));
        out->Set("bubble", std::move(bubble));
    } else {
        out->Set("bubble", Json());
    }
    Json rightMouse = Json::MakeArray();
    rightMouse.Push(t->mRightMouseX);
    rightMouse.Push(t->mRightMouseY);
    out->Set("rightMouse", std::move(rightMouse));
    out->Set("permissions", Permissions(*t));
    Json customers = Json::MakeArray();
    for (const SmartPtr<Customer>& customer : t->mPendingCustomers)
        customers.Push(CustomerJson(customer));
    out->Set("pendingCustomers", std::move(customers));
    out->Set("customerDelay", t->mCustomerDelay);
    Json dialogs = Json::MakeArray();
    // Only the lesson intro dialog is looked for, so the list holds it or nothing.
    if (world.mApp->GetDialog(DialogIds::kLessonIntroDialog) != nullptr)
        dialogs.Push(DialogIds::kLessonIntroDialog);
    out->Set("dialogs", std::move(dialogs));
    out->Set("dialogText", t->mDialogTextId);
    out->Set("mask", profile->mTutorialMask);
    out->Set("noUseFBCount", profile->mNoUseFBCount);
    out->Set("needRightClick", profile->mNeedRightClickTut);
    out->Set("hintAnnoying", profile->mFBHintAnnoying);
    out->Set("hintDogBag", profile->mFBHintDogBag);
    return true;
}

} // namespace Harness
} // namespace Tolo
