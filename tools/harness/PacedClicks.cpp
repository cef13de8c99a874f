// The paced player's hand on the mouse: the pixel it clicks (where what it aims at is drawn on
// top in the frame, the held item left out), the press and release sent as the platform sends a
// mouse's, and what came of the click: taken, refused (the error sound, the hand unchanged:
// remembered), or gone elsewhere than where it was made (a misrouted click, recorded).
#include "PacedPlayer.h"

#include "HarnessApp.h"
#include "HarnessPlatform.h"
#include "HarnessSound.h"
#include "StationDump.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/Oven.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>

namespace Tolo {
namespace Harness {

namespace {

WinEvent MouseEvent(WinEventType type, int x, int y) {
    WinEvent event;
    event.mType = type;
    event.mX = x;
    event.mY = y;
    return event;
}

// The part name the board draws the station under.
std::string DrawnPartOf(const Station& station) {
    return "station:" + (station.mId.empty() ? std::string(typeid(station).name()) : station.mId);
}

// Points of the rectangle from its middle outwards, every step pixels.
std::vector<TPoint<int>> FromMiddle(const TRect<int>& rect, int step) {
    std::vector<TPoint<int>> points;
    const int cx = rect.mX + rect.mWidth / 2;
    const int cy = rect.mY + rect.mHeight / 2;
    for (int y = rect.mY; y < rect.mY + rect.mHeight; y += step)
        for (int x = rect.mX; x < rect.mX + rect.mWidth; x += step)
            points.push_back(TPoint<int>(x, y));
    std::stable_sort(points.begin(), points.end(), [cx, cy](const TPoint<int>& a, const TPoint<int>& b) {
        return (a.mX - cx) * (a.mX - cx) + (a.mY - cy) * (a.mY - cy) <
               (b.mX - cx) * (b.mX - cx) + (b.mY - cy) * (b.mY - cy);
    });
    return points;
}

} // namespace

int PacedPlayer::SeatOf(const Customer* customer) const {
    if (mBoard != nullptr)
        for (const CustomerSlot& slot : mBoard->mCustomerSlots)
            if (slot.mCustomer.get() == customer)
                return slot.mIndex;
    return -1;
}

bool PacedPlayer::Refused(const std::string& what) const {
    // What was taken once is taken elsewhere on the machine: a refusal was the spot's.
    if (mAccepted.count(what) != 0)
        return false;
    const auto found = mRefusals.find(what);
    return found != mRefusals.end() && found->second >= kRefusalsToLearn;
}

std::string PacedPlayer::MachineKey(const Look& held, const Station* machine) {
    return "machine|" + Key(held) + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(machine));
}

std::string PacedPlayer::JoinKey(const Look& held, const std::string& target) { return "join|" + Key(held) + "|" + target; }

std::string PacedPlayer::ServeKey(const Look& held, const Customer* customer) {
    return "serve|" + Key(held) + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(customer));
}

std::string PacedPlayer::Key(const Look& look) {
    std::string key = std::to_string(look.mType);
    for (ItemType part : look.mParts)
        key += "," + std::to_string(part);
    return key;
}

std::string PacedPlayer::Describe(const Look& look) const {
    std::string text = GetItemTypeName(look.mType);
    if (look.mParts.empty())
        return text;
    text += "(";
    const char* gap = "";
    for (ItemType part : look.mParts) {
        text += gap + std::string(GetItemTypeName(part));
        gap = " ";
    }
    return text + ")";
}

std::string PacedPlayer::Where(Station* station) const {
    if (station == nullptr)
        return "the hand";
    if (auto* customer = dynamic_cast<Customer*>(station))
        return "the customer of seat " + std::to_string(SeatOf(customer) + 1);
    return StationKind(station) + (station->mId.empty() ? std::string() : " " + station->mId);
}

bool PacedPlayer::Choose(const std::vector<TPoint<int>>& points, bool innerHalf, int* x, int* y) {
    if (points.empty())
        return false;
    const size_t count = innerHalf ? (points.size() + 1) / 2 : points.size();
    const TPoint<int>& p = points[mRandom.Next(static_cast<unsigned long>(count))];
    *x = p.mX;
    *y = p.mY;
    return true;
}

bool PacedPlayer::PointAtItem(Board& board, Item* item, Station* station, int* x, int* y) {
    const TPoint<int> at = board.GetAbsPos();
    const std::string part = DrawnPartOf(*station);
    const bool belt = station == board.mBelt.get();
    std::vector<Item*> others;
    station->GetItems(others);
    const std::vector<TPoint<int>> points = FromMiddle(item->GetBoundingRect(), 2);
    // The pixels of the item's own picture; a dish is drawn as its parts, any of whose pixels
    // will do where its own picture shows none.
    for (bool ownPicture : {true, false}) {
        std::vector<TPoint<int>> seen;
        for (const TPoint<int>& p : points) {
            if (ownPicture && !item->CheckPixelCollision(p.mX, p.mY))
                continue;
            const std::string shown = mFrame.PartAt(at.mX + p.mX, at.mY + p.mY);
            const std::string held = mFrame.PartAt(at.mX + p.mX + mHoldOffset.mX, at.mY + p.mY + mHoldOffset.mY);
            auto ours = [&](const std::string& shown) {
                return belt ? shown.rfind("station:", 0) == 0 && shown != "station:frittotron" : shown == part;
            };
            if (!ours(shown) || !ours(held))
                continue;
            // Not under another of the station's items drawn after it (the lower one on the belt).
            bool covered = false;
            for (Item* other : others)
                covered = covered || (other != item && other->mY > item->mY && other->Contains(p.mX, p.mY) &&
                                      other->CheckPixelCollision(p.mX, p.mY));
            if (!covered)
                seen.push_back(TPoint<int>(at.mX + p.mX, at.mY + p.mY));
        }
        if (Choose(seen, true, x, y))
            return true;
    }
    return false;
}

bool PacedPlayer::PointAtStation(Station* station, Image* wanted, int* x, int* y) {
    const std::string part = DrawnPartOf(*station);
    // The picture of it that shows most: a player points at the machine itself, not a pipe
    // of it; anywhere it, or another picture of the station over it, is on top.
    const FramePixels::Drawn* most = nullptr;
    std::vector<TPoint<int>> best;
    for (const FramePixels::Drawn& drawn : mFrame.All()) {
        if (drawn.mPart != part || (wanted != nullptr && drawn.mImage != wanted))
            continue;
        std::vector<TPoint<int>> seen;
        for (const TPoint<int>& p : FromMiddle(drawn.mRect.Intersection(drawn.mClip), 3)) {
            const FramePixels::Drawn* top = mFrame.TopmostAt(p.mX, p.mY);
            if (mFrame.PartAt(p.mX + mHoldOffset.mX, p.mY + mHoldOffset.mY) != part)
                continue; // what is held would hang off it
            if (top == &drawn || (top != nullptr && top->mPart == part && wanted == nullptr &&
                                  drawn.mRect.Intersection(drawn.mClip).Contains(p.mX, p.mY) &&
                                  mFrame.IsOpaque(drawn, p.mX, p.mY)))
                seen.push_back(p);
        }
        if (seen.size() > best.size()) {
            best = std::move(seen);
            most = &drawn;
        }
    }
    return most != nullptr && Choose(best, false, x, y);
}

bool PacedPlayer::PointAtPlace(Board& board, Station* station) {
    // An oven is given what goes in or comes out at its open door.
    if (dynamic_cast<Oven*>(station) != nullptr && PointAtStation(station, IMAGE_OVENDOOR_OPEN, &mX, &mY))
        return true;
    // Where it took something before, while the station is still drawn there.
    const auto spot = mSpots.find(station);
    const TPoint<int> at = board.GetAbsPos();
    if (spot != mSpots.end()) {
        const int x = at.mX + station->mX + spot->second.mX, y = at.mY + station->mY + spot->second.mY;
        if (mFrame.PartAt(x, y) == DrawnPartOf(*station) &&
            mFrame.PartAt(x + mHoldOffset.mX, y + mHoldOffset.mY) == DrawnPartOf(*station)) {
            mX = x;
            mY = y;
            return true;
        }
    }
    return PointAtStation(station, nullptr, &mX, &mY);
}

bool PacedPlayer::PointAtBeltGap(Board& board, int* x, int* y) {
    const TPoint<int> at = board.GetAbsPos();
    const PointPath& path = board.mBelt->mPath;
    // A stretch of the belt with no item near, looked for from the belt's end (where what is
    // put down comes back soonest), away from where it was refused a moment ago.
    for (int i = path.GetNumPoints() - 1 - kBeltEndGap; i >= 0; i -= 10) {
        const ToloVector2& point = path.mPoints[static_cast<size_t>(i)];
        const int px = at.mX + static_cast<int>(point.x), py = at.mY + static_cast<int>(point.y);
        // The band itself is drawn with the room: nothing else may be drawn over the point.
        const std::string shown = mFrame.PartAt(px, py);
        if (!shown.empty() && shown != DrawnPartOf(*board.mBelt) && shown != "station:frittotron")
            continue;
        bool clear = true;
        for (const SmartPtr<Item>& item : board.mBelt->mBeltItems)
            clear = clear && std::abs(item->mX - point.x) + std::abs(item->mY - point.y) > kBeltGapRoom;
        const auto refused = mRefusedGaps.find(i);
        if (!clear || (refused != mRefusedGaps.end() && refused->second > mTick))
            continue;
        mGap = i;
        *x = px;
        *y = py;
        return true;
    }
    return false;
}

bool PacedPlayer::PointAtCustomer(Customer* customer, int* x, int* y) {
    const int index = SeatOf(customer);
    if (index < 0)
        return false;
    const std::string seat = "seat:" + std::to_string(index + 1);
    // The order bubble, where what he wants is drawn; else the customer himself.
    for (const char* what : {":order", ":customer"}) {
        const FramePixels::Drawn* largest = nullptr;
        long area = 0;
        for (const FramePixels::Drawn& drawn : mFrame.All()) {
            const TRect<int> shown = drawn.mRect.Intersection(drawn.mClip);
            if (drawn.mPart == seat + what && static_cast<long>(shown.mWidth) * shown.mHeight > area) {
                largest = &drawn;
                area = static_cast<long>(shown.mWidth) * shown.mHeight;
            }
        }
        if (largest == nullptr)
            continue;
        std::vector<TPoint<int>> seen;
        for (const TPoint<int>& p : FromMiddle(largest->mRect.Intersection(largest->mClip), 3))
            if (mFrame.PartAt(p.mX, p.mY) == seat + what &&
                mFrame.PartAt(p.mX + mHoldOffset.mX, p.mY + mHoldOffset.mY) == seat + what)
                seen.push_back(p);
        if (Choose(seen, true, x, y))
            return true;
    }
    return false;
}

bool PacedPlayer::Point(HarnessApp& app, Board& board, const Intent& intent) {
    mFrame.Record(app);
    // The pointer is hidden while the hand holds something: what is held, drawn at its
    // offset from the pointer, is what is put over the place too.
    mHoldOffset = board.mDragItem ? TPoint<int>(board.mDragOffsetX, board.mDragOffsetY) : TPoint<int>(0, 0);
    bool found = false;
    switch (intent.mAim) {
    case Aim::Take:
        found = PointAtItem(board, intent.mItem, intent.mStation, &mX, &mY);
        break;
    case Aim::PutOnto:
        // What a machine holds is reached through the machine (its open door), what lies on
        // the belt or the table by the item itself.
        found = intent.mItem != nullptr && IsMachine(intent.mStation) ? PointAtPlace(board, intent.mStation)
                : intent.mItem != nullptr                  ? PointAtItem(board, intent.mItem, intent.mStation, &mX, &mY)
                : intent.mStation == board.mBelt.get() ? PointAtBeltGap(board, &mX, &mY)
                                                         : PointAtPlace(board, intent.mStation);
        break;
    case Aim::PutInto:
    case Aim::Trash:
        found = PointAtPlace(board, intent.mStation);
        break;
    case Aim::Serve:
        found = PointAtCustomer(intent.mCustomer, &mX, &mY);
        break;
    case Aim::Button:
        found = PointAtStation(intent.mStation, IMAGE_MACHINE_BUTTON_UP, &mX, &mY);
        break;
    }
    if (!found)
        return false;
    app.GetPlatform().Send({MouseEvent(WINEVENT_MOUSEMOVE, mX, mY)});
    return true;
}

PacedPlayer::HoldingMap PacedPlayer::Holdings(Board& board) const {
    HoldingMap holdings;
    for (const Thing& thing : Things(board))
        holdings[thing.mStation].push_back({thing.mItem, thing.mLook});
    for (const SmartPtr<Station>& station : board.mStations)
        if (auto* trash = dynamic_cast<TrashCan*>(station.get()))
            for (const SmartPtr<Item>& item : trash->mSwallowed)
                holdings[trash].push_back({item.get(), LookOf(*item)});
    // A customer holds what he was handed, each unit as the line it went to.
    for (CustomerSlot& slot : board.mCustomerSlots)
        if (Customer* customer = slot.mCustomer.get())
            for (const Customer::ItemInfo& line : customer->mItems)
                for (int n = 0; n < line.mNumDelivered && line.mItem; ++n)
                    holdings[customer].push_back({line.mItem.get(), LookOf(*line.mItem)});
    return holdings;
}

void PacedPlayer::Press(HarnessApp& app) {
    Board& board = *app.mBoard;
    mHeldItemBefore = board.mDragItem.get();
    mHeldBefore = mHeldItemBefore != nullptr ? LookOf(*mHeldItemBefore) : Look();
    mBefore = Holdings(board);
    HarnessSoundManager* sounds = app.GetSounds();
    mSoundsBefore = sounds != nullptr ? sounds->mPlays.size() : 0;
    // What is aimed at may have moved off the pointer (the belt runs): then the click is no
    // longer on it, and what it finds is no fault of the game's.
    const TPoint<int> at = board.GetAbsPos();
    mStillOnTop = true;
    if (mIntent.mItem != nullptr) {
        Item* item = mIntent.mItem;
        mStillOnTop = item->Contains(mX - at.mX, mY - at.mY);
        std::vector<Item*> others;
        if (mIntent.mStation != nullptr)
            mIntent.mStation->GetItems(others);
        for (Item* other : others)
            mStillOnTop = mStillOnTop && !(other != item && other->mY > item->mY &&
                                           other->Contains(mX - at.mX, mY - at.mY) &&
                                           other->CheckPixelCollision(mX - at.mX, mY - at.mY));
    }
    app.GetPlatform().Send({MouseEvent(WINEVENT_LBUTTONDOWN, mX, mY), MouseEvent(WINEVENT_LBUTTONUP, mX, mY)});
}

namespace {

// What each station holds in to that it did not in from: the same item looking the same is
// the same, a new item or one that changed is not.
std::map<Station*, std::vector<PacedPlayer::Look>> Difference(const PacedPlayer::HoldingMap& from,
                                                              const PacedPlayer::HoldingMap& to) {
    std::map<Station*, std::vector<PacedPlayer::Look>> out;
    for (const auto& [station, held] : to) {
        if (station == nullptr)
            continue;
        std::vector<PacedPlayer::Holding> rest = held;
        const auto before = from.find(station);
        if (before != from.end())
            for (const PacedPlayer::Holding& one : before->second) {
                const auto found = std::find_if(rest.begin(), rest.end(), [&one](const PacedPlayer::Holding& h) {
                    return h.mId == one.mId && h.mLook == one.mLook;
                });
                if (found != rest.end())
                    rest.erase(found);
            }
        for (const PacedPlayer::Holding& one : rest)
            out[station].push_back(one.mLook);
    }
    return out;
}

// Whether the item looked so holds the other (is it, or has it among its parts).
bool Holds(const PacedPlayer::Look& big, const PacedPlayer::Look& small) {
    if (big == small)
        return true;
    if (small.mParts.empty())
        return big.mParts.count(small.mType) != 0;
    return std::includes(big.mParts.begin(), big.mParts.end(), small.mParts.begin(), small.mParts.end());
}

} // namespace

void PacedPlayer::Judge(HarnessApp& app, Board& board) {
    bool errorSound = false;
    if (HarnessSoundManager* sounds = app.GetSounds())
        for (size_t i = mSoundsBefore; i < sounds->mPlays.size(); ++i)
            errorSound = errorSound || sounds->mPlays[i].mSoundId == SOUND_ERROR;
    Item* hand = board.mDragItem.get();
    const HoldingMap after = Holdings(board);
    const auto gained = Difference(mBefore, after);
    auto lost = Difference(after, mBefore);
    // A join takes from a station, never from a customer (one who left takes his with him).
    for (auto it = lost.begin(); it != lost.end();)
        it = dynamic_cast<Customer*>(it->first) != nullptr ? lost.erase(it) : std::next(it);
    const std::string at = " at (" + std::to_string(mX) + ", " + std::to_string(mY) + ")";
    const std::string move = std::to_string(mTick) + " " + mIntent.mWhat;

    if (mIntent.mAim == Aim::Button) {
        mMoves.push_back(move + (errorSound ? ": refused" : ""));
        return;
    }
    if (mIntent.mAim == Aim::Take) {
        const Look aimed = LookOf(*mIntent.mItem);
        if (hand == nullptr) {
            mMoves.push_back(move + (errorSound ? ": refused" : ": nothing taken"));
            return;
        }
        const Look got = LookOf(*hand);
        // Where it came from: the station that lost it.
        Station* from = nullptr;
        for (const auto& [station, looks] : lost)
            if (std::find(looks.begin(), looks.end(), got) != looks.end() && (from == nullptr || station == mIntent.mStation))
                from = station;
        if (hand == mIntent.mItem || (got == aimed && (from == nullptr || from == mIntent.mStation))) {
            mMoves.push_back(move);
            // What the machine made of what was put in: a player sees it as he takes it out.
            const auto in = mPutIn.find(mIntent.mStation);
            if (in != mPutIn.end()) {
                mMade[{in->second, mIntent.mStation}] = hand->mType;
                mPutIn.erase(in);
            }
            return;
        }
        mMoves.push_back(move + ": took " + Describe(got) + " from " + Where(from));
        if (mStillOnTop)
            mMisrouted.push_back("a click on the " + Describe(aimed) + " in " + Where(mIntent.mStation) + at + " took " +
                                 Describe(got) + " from " + Where(from) + " (update " + std::to_string(mTick) + ")");
        return;
    }

    // A put: refused, taken where it was made, or taken elsewhere.
    Station* target = mIntent.mAim == Aim::Serve ? mIntent.mCustomer : mIntent.mStation;
    if (hand == mHeldItemBefore && hand != nullptr && LookOf(*hand) == mHeldBefore) {
        mMoves.push_back(move + (errorSound ? ": refused" : ": nothing happened"));
        if (!errorSound)
            return;
        mSpots.erase(mIntent.mStation);
        if (mIntent.mAim == Aim::PutOnto && mIntent.mItem == nullptr && mIntent.mStation == board.mBelt.get())
            mRefusedGaps[mGap] = mTick + kUnreachableTicks;
        else if (mIntent.mAim == Aim::PutInto)
            mRefusals[MachineKey(mHeldBefore, mIntent.mStation)]++;
        else if (mIntent.mAim == Aim::PutOnto)
            mRefusals[JoinKey(mHeldBefore, mIntent.mItem != nullptr ? Key(LookOf(*mIntent.mItem))
                                                                    : "at:" + Where(mIntent.mStation))]++;
        else if (mIntent.mAim == Aim::Serve)
            mRefusals[ServeKey(mHeldBefore, mIntent.mCustomer)]++;
        return;
    }
    // Where it went: put down, the station that gained it; joined and handed back, the one
    // that lost what it joined.
    std::vector<Station*> went;
    if (hand == nullptr) {
        for (const auto& [station, looks] : gained)
            if (std::any_of(looks.begin(), looks.end(), [this](const Look& look) { return Holds(look, mHeldBefore); }))
                went.push_back(station);
    } else {
        const Look now = LookOf(*hand);
        for (const auto& [station, looks] : lost)
            if (std::any_of(looks.begin(), looks.end(), [&now](const Look& look) { return Holds(now, look); }))
                went.push_back(station);
    }
    const std::string result = hand != nullptr ? ", " + Describe(LookOf(*hand)) + " in the hand" : std::string();
    if (!went.empty() && std::find(went.begin(), went.end(), target) == went.end()) {
        mMoves.push_back(move + ": went to " + Where(went.front()) + result);
        if (mStillOnTop)
            mMisrouted.push_back("a click on " + Where(target) + at + " holding " + Describe(mHeldBefore) + " went to " +
                                 Where(went.front()) + result + " (update " + std::to_string(mTick) + ")");
        return;
    }
    mMoves.push_back(move + result);
    if (mIntent.mAim != Aim::Serve && mIntent.mStation != board.mBelt.get()) {
        const TPoint<int> origin = board.GetAbsPos();
        mSpots[mIntent.mStation] = TPoint<int>(mX - origin.mX - mIntent.mStation->mX, mY - origin.mY - mIntent.mStation->mY);
    }
    if (mIntent.mAim == Aim::PutInto) {
        mPutIn[mIntent.mStation] = mHeldBefore.mType;
        mAccepted.insert(MachineKey(mHeldBefore, mIntent.mStation));
    }
}

void PacedPlayer::AddToReport(Json& json) const {
    Json misrouted = Json::MakeArray();
    for (const std::string& text : mMisrouted)
        misrouted.Push(text);
    json.Set("misroutedClicks", std::move(misrouted));
}

} // namespace Harness
} // namespace Tolo
