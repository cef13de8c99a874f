// The lesson walker's sampling of what a step's words name: every drawn part of it clicked in
// thought (LessonProbe.h) at a few of the pixels the frame shows of it; what the step's box
// covers; the stretches with no box while the lesson refuses what the board would take.
#include "LessonBoard.h"
#include "LessonPixels.h"
#include "LessonProbe.h"
#include "LessonWalk.h"

#include "HarnessApp.h"
#include "StationDump.h"

#include "game/app/BubbleText.h"
#include "game/items/ItemTypes.h"
#include "game/items/RobotItem.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/TipMeter.h"
#include "game/levels/TutorialMgr2.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Tolo {
namespace Harness {
namespace LessonWalk {

namespace {

// Each picture is sampled at most this many points a side: a few points a part keep the
// walk quick, and a picture smaller than kCellSize a side is sampled once.
constexpr int kMostCells = 3;
constexpr int kCellSize = 24;
// A picture belongs to an item when it lies within the item's bounds, give or take this.
constexpr int kItemSlack = 2;

// One thing a move names and the pictures the frame shows of it.
struct NamedThing {
    std::string mName;
    std::vector<int> mPictures;
};

bool Within(const TRect<int>& inner, const TRect<int>& outer) {
    return inner.mX >= outer.mX - kItemSlack && inner.mY >= outer.mY - kItemSlack &&
           inner.mX + inner.mWidth <= outer.mX + outer.mWidth + kItemSlack &&
           inner.mY + inner.mHeight <= outer.mY + outer.mHeight + kItemSlack;
}

// The pictures of the part that lie within the item's bounds (in window pixels).
std::vector<int> ItemPictures(const FramePixels& pixels, const std::string& part, const TRect<int>& bounds) {
    std::vector<int> out;
    for (size_t i = 0; i < pixels.Pictures().size(); ++i)
        if (pixels.Pictures()[i].mPart == part && Within(pixels.Pictures()[i].mRect, bounds))
            out.push_back(static_cast<int>(i));
    return out;
}

TRect<int> InWindow(Item& item, const TPoint<int>& at) {
    TRect<int> bounds = item.GetBoundingRect();
    bounds.mX += at.mX;
    bounds.mY += at.mY;
    return bounds;
}

Json PointJson(const TPoint<int>& point) {
    Json at = Json::MakeArray();
    at.Push(Json(point.mX));
    at.Push(Json(point.mY));
    return at;
}

} // namespace

bool Walker::SampleNamedParts(HarnessApp& app, const Move& move) {
    Board* board = app.mBoard;
    const TPoint<int> at = board->GetAbsPos();
    const FramePixels pixels(app, true);
    const std::vector<SeenPicture>& pictures = pixels.Pictures();
    const bool right = move.mAct == Act::Right || move.mAct == Act::RightBelt || move.mAct == Act::RightHeld;
    std::vector<NamedThing> things;
    auto partPictures = [&](const std::string& part, const std::string& pictureName) {
        std::vector<int> out;
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].mPart == part &&
                (pictureName.empty() || pictures[i].mName.find(pictureName) != std::string::npos))
                out.push_back(static_cast<int>(i));
        return out;
    };
    switch (move.mAct) {
    case Act::Station:
        // The whole machine as drawn: its body, its basket or door, what it holds.
        things.push_back({"the " + StationId(move.mWhat[0]), partPictures("station:" + StationId(move.mWhat[0]), "")});
        break;
    case Act::Picture:
        things.push_back({"the " + move.mWhat[1] + " of the " + StationId(move.mWhat[0]),
                          partPictures("station:" + StationId(move.mWhat[0]), move.mWhat[1])});
        break;
    case Act::Held:
    case Act::RightHeld: {
        const std::string id = StationId(move.mWhat[0]);
        Station* station = board->GetStationById(id);
        for (int n = 0; station != nullptr && n < 4; ++n)
            if (Item* item = StationHeldItem(station, n))
                things.push_back({"the " + std::string(GetItemTypeName(item->mType)) + " in the " + id,
                                  ItemPictures(pixels, "station:" + id, InWindow(*item, at))});
        break;
    }
    case Act::Belt:
    case Act::RightBelt:
        if (board->mBelt)
            for (const SmartPtr<Item>& item : board->mBelt->mBeltItems) {
                if (!TypeWanted(move.mWhat, *item))
                    continue;
                // Drawn by the belt, or by a station that draws the belt's items over its own.
                NamedThing thing{"the " + std::string(GetItemTypeName(item->mType)) + " on the belt", {}};
                const TRect<int> bounds = InWindow(*item, at);
                for (size_t i = 0; i < pictures.size(); ++i)
                    if (pictures[i].mPart.rfind("station:", 0) == 0 &&
                        pictures[i].mPart != std::string("station:") + kBeltMachineId &&
                        Within(pictures[i].mRect, bounds))
                        thing.mPictures.push_back(static_cast<int>(i));
                things.push_back(std::move(thing));
            }
        break;
    case Act::Bubble:
    case Act::Customer: {
        const std::string words = Lower(mTutorial->mBubble != nullptr ? mTutorial->mBubble->mText : std::string());
        const size_t customer = words.find("click the customer");
        const bool bubble =
            customer == std::string::npos ? move.mAct == Act::Bubble : words.compare(customer + 18, 2, "'s") == 0;
        for (const CustomerSlot& slot : board->mCustomerSlots)
            if (slot.mCustomer)
                things.push_back(
                    {std::string(bubble ? "the order bubble" : "the customer") + " of seat " +
                         std::to_string(slot.mIndex + 1),
                     partPictures("seat:" + std::to_string(slot.mIndex + 1) + (bubble ? ":order" : ":customer"), "")});
        break;
    }
    case Act::Robot:
        if (board->mTipMeter != nullptr && board->mTipMeter->mRobot)
            things.push_back({"the serving robot", ItemPictures(pixels, "station:" + board->mTipMeter->mId,
                                                                InWindow(*board->mTipMeter->mRobot, at))});
        break;
    case Act::FreeBelt:
    case Act::Right:
        // A place, or anywhere: no thing with parts.
        return true;
    }

    struct Sampled {
        std::string mPicture;
        TPoint<int> mAt;
        std::string mRefusal, mHit;
    };
    bool anyTaken = false;
    for (const NamedThing& thing : things) {
        std::vector<Sampled> sampled;
        bool taken = false;
        for (int picture : thing.mPictures) {
            const TRect<int>& rect = pictures[static_cast<size_t>(picture)].mRect;
            const int cells =
                std::clamp((std::max(rect.mWidth, rect.mHeight) + kCellSize - 1) / kCellSize, 1, kMostCells);
            for (const TPoint<int>& point : pixels.Samples(picture, cells)) {
                Sampled one{pictures[static_cast<size_t>(picture)].mName, point, "", ""};
                one.mRefusal = ClickRefusal(app, point.mX, point.mY, right, &one.mHit);
                taken = taken || one.mRefusal.empty();
                sampled.push_back(std::move(one));
            }
        }
        if (!taken)
            continue; // not ready for the click yet, or not the one the step is about
        anyTaken = true;
        // One refused point a picture is enough to tell.
        std::map<std::string, bool> told;
        for (const Sampled& one : sampled) {
            if (one.mRefusal.empty() || told[one.mPicture])
                continue;
            told[one.mPicture] = true;
            Json refused = Json::MakeObject();
            refused.Set("thing", thing.mName);
            refused.Set("picture", one.mPicture);
            refused.Set("at", PointJson(one.mAt));
            refused.Set("right", right);
            refused.Set("why", one.mRefusal);
            refused.Set("hit", one.mHit);
            mStepRefused.Push(std::move(refused));
        }
    }
    return anyTaken;
}

Json Walker::CoveredStations(HarnessApp& app) {
    Json out = Json::MakeObject();
    // The step's own box: one on its way out may still be drawn beside it.
    const TRect<int> box = mTutorial->mBubble != nullptr ? mTutorial->mBubble->GetRect() : TRect<int>(0, 0, 0, 0);
    Json rect = Json::MakeArray();
    for (int n : {box.mX, box.mY, box.mWidth, box.mHeight})
        rect.Push(Json(n));
    out.Set("box", std::move(rect));
    Json covered = Json::MakeObject();
    if (box.mWidth > 0) {
        const FramePixels under(app, false);
        for (const SmartPtr<Station>& station : app.mBoard->mStations) {
            if (!station || dynamic_cast<Customer*>(station.get()) != nullptr)
                continue;
            const int count = under.CountPart("station:" + station->mId, box);
            if (count > 0)
                covered.Set(station->mId, count);
        }
    }
    out.Set("stations", std::move(covered));
    return out;
}

void Walker::EndGap(int tick) {
    if (mGapStart < 0)
        return;
    Json gap = Json::MakeObject();
    gap.Set("after", mGapAfter);
    gap.Set("held", mGapHeld);
    gap.Set("state", mGapState);
    gap.Set("updates", tick - mGapStart);
    gap.Set("refused", mGapRefusal);
    std::printf("lesson-gap: %s\n", gap.ToCompactText().c_str());
    std::fflush(stdout);
    mGapStart = -1;
}

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
