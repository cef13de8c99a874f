/*
 * Turns one move of a step into window points a player could click, judged from the parts the
 * frame shows drawn rather than from the game's layout alone. StationId and TypeWanted resolve the
 * table's markers against the running lesson; Candidates then picks points by act (belt items, a
 * free stretch of belt, a station's pictures, one named picture, held items, the robot, a customer
 * or bubble, or the pointer) and, when none qualifies, writes the reason to missing instead. Each
 * point carries the part its click should hit (aim), for the walker to compare with the game's hit
 * test.
 */
#include "LessonBoard.h"
#include "LessonWalk.h"

#include "HarnessApp.h"
#include "StationDump.h"

#include "game/app/BubbleText.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/TipMeter.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace Tolo {
namespace Harness {
namespace LessonWalk {

std::string Walker::StationId(const std::string& id) const {
    // Without a tutorial "@fill" comes back unchanged, so a lookup by it finds no station.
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
        // "@raw" matches only while a tutorial is present, and is never looked up as a type name,
        // so without one it matches nothing; an empty list matches no item.
        if (name == "@raw" && mTutorial != nullptr && type == mTutorial->mRawType)
            return true;
        if (name != "@raw" && GetItemTypeByName(name) == type)
            return true;
    }
    return false;
}

std::vector<Point> Walker::Candidates(HarnessApp& app, const Move& move, std::string* missing) {
    Board* board = app.mBoard;
    const TPoint<int> at = board->GetAbsPos();
    const std::vector<DrawnBox> drawn = DrawnParts(app);
    std::vector<Point> out;
    const bool right = move.mAct == Act::Right || move.mAct == Act::RightBelt || move.mAct == Act::RightHeld;
    std::string aim;
    // aim is captured by reference, so each point takes the aim in force when it is added; each
    // case sets aim before its first add.
    auto add = [&](int x, int y, const std::string& what) { out.push_back(Point{x, y, right, what, aim, {}}); };
    switch (move.mAct) {
    case Act::Belt:
    case Act::RightBelt: {
        std::string names;
        // For {"EggFried", "Bacon"} this builds "EggFried or Bacon", used only in the missing
        // text.
        for (const std::string& name : move.mWhat)
            names +=
                (names.empty() ? "" : " or ") + (name == "*"      ? std::string("item")
                                                 : name == "@raw" ? std::string(GetItemTypeName(mTutorial->mRawType))
                                                                  : name);
        if (!board->mBelt) {
            *missing = "the belt (the board has none)";
            break;
        }
        aim = "station:" + Lower(board->mBelt->mId);
        bool any = false;
        const auto& items = board->mBelt->mBeltItems;
        // Items are walked from the back of the belt's list, so later entries become earlier
        // candidates; an item is offered only where the snapshot shows it drawn.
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
        // missing tells a belt with no wanted item apart from one whose wanted items are not
        // drawn.
        if (out.empty())
            *missing = (any ? "the " + names + " on the belt, not drawn" : "no " + names + " on the belt");
        break;
    }
    case Act::FreeBelt: {
        // The belt's band is drawn with the machine that runs it: its widest picture.
        TRect<int> band;
        int widest = 0;
        // On a tie for widest the first picture drawn is kept, since the test is strictly greater.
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
        // Every tenth path point, from the last one back; the first point that passes every test
        // is taken.
        for (int i = path.GetNumPoints() - 1; i >= 0; i -= 10) {
            const int x = at.mX + static_cast<int>(path.mPoints[static_cast<size_t>(i)].x);
            const int y = at.mY + static_cast<int>(path.mPoints[static_cast<size_t>(i)].y);
            bool clear = true;
            for (const SmartPtr<Item>& item : board->mBelt->mBeltItems)
                clear = clear && std::abs(at.mX + static_cast<int>(item->mX) - x) > 60;
            if (clear && hand != nullptr) {
                const float handX = hand->mX, handY = hand->mY;
                // The hand's item is shifted as far as the pointer would move, keeping its offset:
                // with the pointer at board x 100, the item at 110 and the point at 300, the item
                // is tried at 310. The belt must accept it without joining it to another item, and
                // the item is put back either way.
                hand->SetPos(handX + static_cast<float>(x - at.mX - pointerX),
                             handY + static_cast<float>(y - at.mY - pointerY));
                SmartPtr<Item> joined;
                clear = board->mBelt->DropItem(hand, true, &joined) && !joined;
                hand->SetPos(handX, handY);
            }
            // The path point must also lie within the band's drawn rectangle, so path points
            // outside it are passed over.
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
        // A stable sort by area, so pictures of equal area keep their draw order.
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
        // At most four held slots are asked; empty slots are skipped, and an item counts only
        // where the station's own pictures are drawn at its position.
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
        // The robot's position is board-relative like an item's, hence the shift by the board's
        // position.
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
        // "click the customer" is 18 characters, so the two after it decide: "'s" means the
        // bubble, as in "click the customer's order bubble", and anything else the customer.
        // Without the phrase, the act from the table decides.
        const bool bubble =
            customer == std::string::npos ? move.mAct == Act::Bubble : words.compare(customer + 18, 2, "'s") == 0;
        // Each seated customer's pictures (or order bubble's), the largest first.
        for (const CustomerSlot& slot : board->mCustomerSlots) {
            if (!slot.mCustomer)
                continue;
            const std::string part = "seat:" + std::to_string(slot.mIndex + 1) + (bubble ? ":order" : ":customer");
            // aim is reset for each seat, so each seat's points aim at that seat's own part.
            aim = part;
            std::vector<TRect<int>> parts;
            for (const DrawnBox& box : drawn)
                if (box.mPart == part)
                    parts.push_back(box.mShown);
            std::stable_sort(parts.begin(), parts.end(), [](const TRect<int>& a, const TRect<int>& b) {
                return static_cast<long>(a.mWidth) * a.mHeight > static_cast<long>(b.mWidth) * b.mHeight;
            });
            // At most three of each seat's largest pictures are offered, each at its centre.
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
        // The pointer's current spot is always offered; aim stays empty, and missing is never set
        // for this act.
        add(app.mWidgetManager->mLastMouseX, app.mWidgetManager->mLastMouseY, "a right click");
        break;
    }
    return out;
}

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
