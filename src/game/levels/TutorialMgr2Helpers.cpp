// The tutorial's helpers: the bubble's text and its variants, the intro dialogs, blinking
// stations, scripted customers and the items queued for the belt.
#include "game/levels/TutorialMgr2.h"

#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "game/app/BubbleText.h"
#include "game/app/DialogIds.h"
#include "game/app/MyApp.h"
#include "game/items/ComplexItem.h"
#include "game/items/Item.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdio>

namespace Tolo {

namespace {

// A stationary blink goes on until the step changes.
constexpr int kBlinkForever = 10000;
// DoIntroDialog centres the dialog on the board but never lower than y 100. On a board 600 high
// with a dialog 300 high, (600 - 300) / 2 = 150 gives way to 100.
constexpr int kIntroDialogButtons = 3;
constexpr int kIntroDialogMaxY = 100;

// Scripted customers are calm "Standard" ones with a fixed patience.
constexpr int kScriptedCustomerType = 9;
// Given to SetAngerTime as the total and the bonus.
constexpr int kScriptedAngerTotal = 4800;
constexpr int kScriptedAngerBonus = 800;
constexpr int kScriptedStars = 6;
constexpr int kScriptedLeaveDelay = 30;

// Compares only the first prefix.size() characters, ignoring case; a text shorter than the prefix
// never matches.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && stricmp(text.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0;
}

} // namespace

// Reads the bubble's layout from integers named on the chosen string, with 0 for any that are
// missing. A nonzero rx places the right-mouse icon.
void TutorialMgr2::InitText(int id, const std::string& arg) {
    if (mBubble == nullptr)
        return;
    const int textId = GetAltStrId(id);
    const int x = StrGetIntByName(textId, "x", 0);
    const int y = StrGetIntByName(textId, "y", 0);
    const int width = StrGetIntByName(textId, "width", 0);
    const int xAnchor = StrGetIntByName(textId, "xanchor", 0);
    const int yAnchor = StrGetIntByName(textId, "yanchor", 0);
    const int rx = StrGetIntByName(textId, "rx", 0);
    const int ry = StrGetIntByName(textId, "ry", 0);
    // With an argument, the string is filled in by StrSub rather than looked up plain.
    const std::string text = arg.empty() ? StrLookup(textId) : StrSub(textId, arg);
    mBubble->Init(text, x, y, width, 0);
    if (rx != 0) {
        mRightMouseX = rx;
        mRightMouseY = ry;
        // A negative ry counts up from the bubble's bottom. With height 120, icon height 40 and ry
        // -10, the icon's top sits at 70.
        if (ry < 0) {
            Image* mouse = IMAGE_RIGHTMOUSE;
            mRightMouseY = ry + mBubble->mHeight - (mouse != nullptr ? mouse->mHeight : 0);
        }
    }
    // An anchor of 1 makes x name the right edge, y the bottom edge.
    int left = mBubble->mLeft;
    int top = mBubble->mTop;
    if (xAnchor == 1)
        left -= mBubble->mWidth;
    if (yAnchor == 1)
        top -= mBubble->mHeight;
    if (left != mBubble->mLeft || top != mBubble->mTop)
        mBubble->MoveCorner(left, top);
    // Set last; SetState keeps the bubble only when this is no longer -1.
    mTextId = textId;
}

void TutorialMgr2::InitTextMaybeMac(int id) { InitText(id, std::string()); }

// With variant 2 and a string named B, this looks for B_alt2, ignoring case. It falls back to id
// itself for variant 0, an unnamed string or no match.
int TutorialMgr2::GetAltStrId(int id) {
    if (mVariant < 1)
        return id;
    const std::string base = StrGetStrName(id);
    if (base.empty())
        return id;
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), "_alt%d", mVariant);
    const std::string wanted = base + suffix;
    // Only the run of names right after the base that still begin with it is searched.
    const int count = StrGetLocalizer()->GetNumStrings();
    // Stops at the first following name that no longer begins with the base, so an alternate must
    // sit in that run.
    for (int next = id + 1; next < count; ++next) {
        const std::string name = StrGetStrName(next);
        if (!StartsWithNoCase(name, base))
            break;
        if (stricmp(name.c_str(), wanted.c_str()) == 0)
            return next;
    }
    return id;
}

void TutorialMgr2::DoIntroDialog(int textId, int headerId, int align) {
    // Stored before anything else, so StringsReloaded can rebuild this dialog even if it fails to
    // open now.
    mDialogTextId = textId;
    mDialogHeaderId = headerId;
    mDialogAlign = align;
    if (mApp == nullptr)
        return;
    Dialog* dialog = mApp->DoDialog(DialogIds::kLessonIntroDialog, true, StrLookup(headerId),
                                    StrLookup(GetAltStrId(textId)), StrLookup(0), kIntroDialogButtons);
    if (dialog == nullptr)
        return;
    const int boardHeight = mBoard != nullptr ? mBoard->mHeight : 0;
    const int y = std::min(kIntroDialogMaxY, (boardHeight - dialog->mHeight) / 2);
    dialog->Resize(dialog->mX, y, dialog->mWidth, dialog->mHeight);
    dialog->mDialogListener = mBoard;
    SimpleDialog* simple = dynamic_cast<SimpleDialog*>(dialog);
    // Scrolling in is skipped during a screen transition or a reload, where the dialog just
    // appears.
    if (simple != nullptr && mApp->mTransitionScreen == nullptr && !mReloading && !gStringsReloaded)
        simple->ScrollOn();
    dialog->mLinesAlign = align;
    if (mApp->mWidgetManager != nullptr)
        mApp->mWidgetManager->SetFocus(dialog);
}

void TutorialMgr2::DoAttentionBlink(const std::string& stationId, int delay) {
    // A delayed blink is only stored; Update's countdown calls back with delay 0. Only one can
    // wait: a second call replaces the first.
    if (delay >= 1) {
        mBlinkStation = stationId;
        mBlinkDelay = delay;
        return;
    }
    if (Station* station = GetStationById(stationId))
        station->DoAttentionBlink(kBlinkForever);
}

Customer* TutorialMgr2::AddCustomer(Item* order, int delay, Item* second) {
    SmartPtr<Customer> customer(new Customer());
    customer->mType = kScriptedCustomerType;
    customer->SetAngerTime(kScriptedAngerTotal, kScriptedAngerBonus);
    customer->SetNumStars(kScriptedStars);
    customer->mStartWait = 0;
    if (order != nullptr)
        customer->AddItem(order, false);
    customer->mLeaveDelay = kScriptedLeaveDelay;
    if (second != nullptr)
        customer->AddItem(second, false);
    // Queued customers share one countdown, and the latest delay restarts it, so all of them sit
    // down together. The returned pointer stays valid while the queue holds the customer.
    if (delay > 0) {
        mPendingCustomers.push_back(customer);
        mCustomerDelay = delay;
        return customer.get();
    }
    DoAddCustomer(customer);
    // A customer no slot took is gone with the last reference: never hand it out.
    if (mBoard != nullptr) {
        for (const CustomerSlot& slot : mBoard->mCustomerSlots) {
            if (slot.mCustomer.get() == customer.get())
                return customer.get();
        }
    }
    return nullptr;
}

// Takes the first free slot; with none free, the customer is not seated.
void TutorialMgr2::DoAddCustomer(Customer* customer) {
    if (mBoard == nullptr || customer == nullptr)
        return;
    for (CustomerSlot& slot : mBoard->mCustomerSlots) {
        if (!slot.HasCustomer()) {
            slot.AddCustomer(customer);
            return;
        }
    }
}

void TutorialMgr2::AddItem(Item* item) {
    if (item == nullptr)
        return;
    // The item's bubbles are created before it joins the belt's queue.
    item->CreateBubbles();
    if (mBoard != nullptr && mBoard->mFrittoTron != nullptr)
        mBoard->mFrittoTron->AddNextItem(item);
}

void TutorialMgr2::AddItemType(ItemType type) {
    SmartPtr<Item> item(new Item(type));
    AddItem(item);
}

void TutorialMgr2::AddIngredientsOf(Item* item) {
    if (item == nullptr)
        return;
    // A simple item queues its own type; a complex one queues a fresh item of each part's type, in
    // order.
    if (!item->IsComplex()) {
        AddItemType(item->mType);
        return;
    }
    // Copied first: a queued item must not change the dish being read.
    const std::vector<SmartPtr<Item>> children = static_cast<ComplexItem*>(item)->mItems;
    for (const SmartPtr<Item>& child : children)
        AddItemType(child->mType);
}

Station* TutorialMgr2::GetStationById(const std::string& id) {
    return mBoard != nullptr ? mBoard->GetStationById(id) : nullptr;
}

bool TutorialMgr2::BoardHasCustomerType(int imageId) {
    if (mBoard == nullptr)
        return false;
    for (const SmartPtr<Customer>& customer : mBoard->mCustomerQueue) {
        if (customer != nullptr && customer->GetImageId() == imageId)
            return true;
    }
    return false;
}

// Takes the first flavour whose station is on the board, in the order vanilla, chocolate,
// strawberry, and returns false when none is.
bool TutorialMgr2::CalcIceCreamType(bool shake) {
    struct Flavor {
        const char* mStation;
        ItemType mShake;
        ItemType mSundae;
    };
    static constexpr Flavor kFlavors[] = {
        {"vanilla", LargeVanillaShake, LargeVanillaSundae},
        {"chocolate", LargeChocolateShake, LargeChocolateSundae},
        {"strawberry", LargeStrawberryShake, LargeStrawberrySundae},
    };
    for (const Flavor& flavor : kFlavors) {
        if (GetStationById(flavor.mStation) != nullptr) {
            mFillStation = flavor.mStation;
            mFillOrderType = shake ? flavor.mShake : flavor.mSundae;
            return true;
        }
    }
    return false;
}

std::string TutorialMgr2::GetIceCreamFlavor() {
    // Any other station name, including an empty one, gets the third string.
    if (mFillStation == "vanilla")
        return StrLookup(1616);
    if (mFillStation == "chocolate")
        return StrLookup(1617);
    return StrLookup(1618);
}

void TutorialMgr2::SetAllowDeliver() {
    mDrop1 = "customer";
    mAllowRightClickDeliver = true;
}

} // namespace Tolo
