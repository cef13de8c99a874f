// The two ovens stacked one over the other in the dinner kitchens, as the layout reader builds
// them with the generated art: a click goes to the oven the player sees under the pointer,
// the upper one where its open door or its meat hangs over the lower one, the lower one below
// that, and never to the oven the one on top covers there.
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"

#include "game/app/FrittoProfile.h"
#include "game/kitchen/Oven.h"
#include "game/levels/LayoutParser.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

struct Point {
    int mX, mY;
};

class StackedOvens : public GeneratedArtWorld {
protected:
    void SetUp() override {
        GeneratedArtWorld::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(IMAGE_OVEN, nullptr);
        ASSERT_NE(IMAGE_OVENDOOR_OPEN, nullptr);
        DialogSkin::mDefSkin = new DialogSkin(); // the board's menu button is a skin button
        mApp->mHasFocus = true;
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
    }
    void TearDown() override {
        DropBoard();
        DialogSkin::mDefSkin = nullptr;
        GeneratedArtWorld::TearDown();
    }

    // A running board in the widget manager with the kitchen of the layout file.
    void LoadKitchen(const std::string& file) {
        DropBoard();
        mBoard = new Board(mApp.get());
        mBoard->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mBoard);
        mApp->mBoard = mBoard;
        mBoard->mRunning = true;
        LayoutParser layout(mBoard);
        ASSERT_TRUE(layout.Parse(file)) << layout.GetError();
        for (const SmartPtr<Station>& station : mBoard->mStations)
            station->InitLevel(mBoard);
    }
    void DropBoard() {
        if (mBoard == nullptr)
            return;
        mApp->mBoard = nullptr;
        mApp->mWidgetManager->RemoveWidget(mBoard);
        delete mBoard;
        mBoard = nullptr;
    }

    // What the player sees, drawn as the board draws its stations: every station's still
    // pictures in list order, then each one's moving parts in list order. The stations left
    // out are not drawn.
    std::vector<std::uint32_t> Seen(const std::vector<Station*>& leftOut) {
        Canvas canvas;
        auto drawn = [&leftOut](const SmartPtr<Station>& station) {
            return std::find(leftOut.begin(), leftOut.end(), station.get()) == leftOut.end();
        };
        for (const SmartPtr<Station>& station : mBoard->mStations)
            if (drawn(station))
                station->DrawStaticBackground(canvas.g());
        for (const SmartPtr<Station>& station : mBoard->mStations)
            if (drawn(station))
                station->Draw(canvas.g());
        const std::uint32_t* bits = canvas.mImage.GetBits();
        return std::vector<std::uint32_t>(bits, bits + 800 * 600);
    }

    // Of the points, the one nearest their middle.
    static Point Middle(const std::vector<Point>& points) {
        long sumX = 0, sumY = 0;
        for (const Point& p : points) {
            sumX += p.mX;
            sumY += p.mY;
        }
        const long n = static_cast<long>(points.size());
        const long mx = sumX / n, my = sumY / n;
        Point best = points.front();
        long bestD = -1;
        for (const Point& p : points) {
            const long d = (p.mX - mx) * (p.mX - mx) + (p.mY - my) * (p.mY - my);
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = p;
            }
        }
        return best;
    }

    // The player holds raw chicken at the point, the board sees it on its next tick, the click.
    // The id of the station the hilite showed and of the oven that took the chicken ("none").
    void DropChickenAt(const Point& at, Oven* upper, Oven* lower, std::string* hilited, std::string* taker) {
        upper->Clear();
        lower->Clear();
        mApp->mWidgetManager->MouseMove(at.mX, at.mY);
        const SmartPtr<Item> chicken(new Item(ChickenRaw));
        mBoard->SetDragItem(chicken.get());
        mBoard->mDragOffsetX = 0;
        mBoard->mDragOffsetY = 0;
        mBoard->MoveItem(at.mX, at.mY);
        mBoard->CalcHilite();
        *hilited = mBoard->mHiliteStation ? mBoard->mHiliteStation->mId : "none";
        mApp->mWidgetManager->MouseDown(at.mX, at.mY, 1);
        mApp->mWidgetManager->MouseUp(at.mX, at.mY, 1);
        mBoard->SetDragItem(nullptr);
        *taker = "none";
        for (Oven* oven : {upper, lower})
            if (oven->mHeldItem.get() == chicken.get())
                *taker = oven->mId;
    }

    Board* mBoard = nullptr;
};

enum class OvenState { Idle, Done, Closed };

const char* StateName(OvenState state) {
    switch (state) {
    case OvenState::Idle:
        return "empty";
    case OvenState::Done:
        return "holding a grilled steak, done";
    case OvenState::Closed:
        break;
    }
    return "grilling a steak behind its shut door";
}

// Empty and open; done and open, the grilled steak in it; or shut halfway through the fill.
void SetState(Oven* oven, OvenState state) {
    oven->Clear();
    if (state == OvenState::Idle)
        return;
    const SmartPtr<Item> steak(new Item(SteakRaw));
    ASSERT_TRUE(oven->DropItem(steak.get(), false, nullptr));
    oven->mFillCount = state == OvenState::Done ? oven->mFillTime : oven->mFillTime / 2;
    ASSERT_EQ(oven->DoorFraction(), 1.0f);
}

// Where the player points, told by what the frame draws there.
enum class Spot { UpperOverLower, UpperMeatOverLower, UpperMeat, LowerMeat, LowerAlone };

const char* SpotName(Spot spot) {
    switch (spot) {
    case Spot::UpperOverLower:
        return "the upper oven (its door or what shows of it) drawn over the lower one";
    case Spot::UpperMeatOverLower:
        return "the upper oven's steak drawn over the lower oven, off its own door";
    case Spot::UpperMeat:
        return "the upper oven's steak over its own body";
    case Spot::LowerMeat:
        return "the lower oven's steak";
    case Spot::LowerAlone:
        break;
    }
    return "the lower oven, nothing over it";
}

// Of the points, the one deepest inside them (farthest, in steps, from a point not among them),
// clear of the soft edges where a picture shows too faintly to be hit.
Point Inmost(const std::vector<Point>& points) {
    std::vector<int> depth(800 * 600, 0);
    std::vector<size_t> queue;
    for (const Point& p : points)
        depth[static_cast<size_t>(p.mY * 800 + p.mX)] = -1;
    for (const Point& p : points) {
        const size_t i = static_cast<size_t>(p.mY * 800 + p.mX);
        const bool edge = p.mX == 0 || p.mY == 0 || p.mX == 799 || p.mY == 599 || depth[i - 1] == 0 ||
                          depth[i + 1] == 0 || depth[i - 800] == 0 || depth[i + 800] == 0;
        if (edge) {
            depth[i] = 1;
            queue.push_back(i);
        }
    }
    for (size_t k = 0; k < queue.size(); ++k) {
        const size_t i = queue[k];
        for (const size_t j : {i - 1, i + 1, i - 800, i + 800})
            if (j < depth.size() && depth[j] == -1) {
                depth[j] = depth[i] + 1;
                queue.push_back(j);
            }
    }
    Point best = points.front();
    for (const Point& p : points)
        if (depth[static_cast<size_t>(p.mY * 800 + p.mX)] > depth[static_cast<size_t>(best.mY * 800 + best.mX)])
            best = p;
    return best;
}

// Both ovens in each of their states, the hand empty (a click takes) or holding a plate (a
// click puts it down), the pointer at each kind of spot the frame draws for those states. What
// is drawn on top there receives the click: an oven whose steak is done gives it up where the
// steak is drawn (or within its box) and plates it anywhere on the oven; an empty or shut oven
// takes and gives nothing, and the oven it covers at that spot is not reached.
TEST_F(StackedOvens, EveryClickGoesToTheOvenDrawnOnTopUnderThePointer) {
    // The upper oven earlier in the list with DropPri 0 like the lower, and later with DropPri 1.
    for (const char* file : {"levels/Layout_Stage1_Dinner.xml", "levels/Layout_Dinner.xml"}) {
        SCOPED_TRACE(file);
        LoadKitchen(file);
        auto* upper = dynamic_cast<Oven*>(mBoard->GetStationById("oven2"));
        auto* lower = dynamic_cast<Oven*>(mBoard->GetStationById("oven1"));
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        ASSERT_LT(upper->mY, lower->mY);
        const OvenState states[] = {OvenState::Idle, OvenState::Done, OvenState::Closed};
        int clicks = 0;
        for (OvenState upperState : states) {
            for (OvenState lowerState : states) {
                const std::string setting =
                    std::string("upper oven ") + StateName(upperState) + ", lower oven " + StateName(lowerState);
                SetState(upper, upperState);
                SetState(lower, lowerState);
                // What each oven and each steak puts on the frame: drawn with and without it.
                const std::vector<std::uint32_t> all = Seen({});
                const std::vector<std::uint32_t> noUpper = Seen({upper});
                const std::vector<std::uint32_t> noLower = Seen({lower});
                const std::vector<std::uint32_t> neither = Seen({upper, lower});
                auto withoutSteak = [this](Oven* oven) {
                    const SmartPtr<Item> steak = oven->mHeldItem;
                    if (oven->IsOvenFilling())
                        return Seen({}); // the steak is not hidden from a shut oven
                    oven->mHeldItem = SmartPtr<Item>();
                    std::vector<std::uint32_t> seen = Seen({});
                    oven->mHeldItem = steak;
                    return seen;
                };
                const std::vector<std::uint32_t> noUpperSteak = withoutSteak(upper);
                const std::vector<std::uint32_t> noLowerSteak = withoutSteak(lower);
                std::map<Spot, std::vector<Point>> spots;
                for (int y = 0; y < 600; ++y)
                    for (int x = 0; x < 800; ++x) {
                        const size_t i = static_cast<size_t>(y * 800 + x);
                        const bool upperShows = all[i] != noUpper[i];
                        const bool lowerShows = all[i] != noLower[i];
                        // Drawn there at least half opaque, as the game counts a picture shown.
                        const bool lowerBeneath = noUpper[i] != neither[i] && (noUpper[i] >> 24) >= 128;
                        const bool upperBeneath = noLower[i] != neither[i] && (noLower[i] >> 24) >= 128;
                        // The lower oven is drawn there and none of it shows through.
                        const bool lowerCovered = lowerBeneath && all[i] == noLower[i];
                        const bool upperSteak = all[i] != noUpperSteak[i];
                        const bool lowerSteak = all[i] != noLowerSteak[i];
                        // The upper oven draws more there than its steak (its door or body).
                        const bool upperRest = noUpperSteak[i] != noUpper[i];
                        if (upperSteak) {
                            // Where the steak lies over the upper's own door and the lower oven alike,
                            // neither kind of spot is told apart: such points are left out.
                            if (!lowerBeneath)
                                spots[Spot::UpperMeat].push_back({x, y});
                            else if (lowerCovered && !upperRest)
                                spots[Spot::UpperMeatOverLower].push_back({x, y});
                        } else if (upperShows && lowerCovered) {
                            spots[Spot::UpperOverLower].push_back({x, y});
                        }
                        if (lowerSteak && !upperBeneath)
                            spots[Spot::LowerMeat].push_back({x, y});
                        else if (lowerShows && !upperBeneath)
                            spots[Spot::LowerAlone].push_back({x, y});
                    }
                if (upperState != OvenState::Closed) {
                    ASSERT_FALSE(spots[Spot::UpperOverLower].empty())
                        << setting << ": the open door hangs over the lower oven";
                }
                for (const auto& [spot, points] : spots) {
                    const Point at = Inmost(points);
                    const bool onUpper =
                        spot == Spot::UpperOverLower || spot == Spot::UpperMeatOverLower || spot == Spot::UpperMeat;
                    const bool onSteak = spot != Spot::UpperOverLower && spot != Spot::LowerAlone;
                    Oven* top = onUpper ? upper : lower;
                    Oven* other = onUpper ? lower : upper;
                    const bool topDone = (onUpper ? upperState : lowerState) == OvenState::Done;
                    for (bool plate : {false, true}) {
                        SCOPED_TRACE(setting + "; " + (plate ? "holding a plate" : "the hand empty") + ", a click on " +
                                     SpotName(spot) + " at " + std::to_string(at.mX) + "," + std::to_string(at.mY));
                        ++clicks;
                        SetState(upper, upperState);
                        SetState(lower, lowerState);
                        const SmartPtr<Item> topSteak = top->mHeldItem, otherSteak = other->mHeldItem;
                        mApp->mWidgetManager->MouseMove(at.mX, at.mY);
                        const SmartPtr<Item> held(plate ? new Item(PlateEntreeSmall) : nullptr);
                        if (plate) {
                            mBoard->SetDragItem(held.get());
                            mBoard->mDragOffsetX = 0;
                            mBoard->mDragOffsetY = 0;
                            mBoard->MoveItem(at.mX, at.mY);
                        }
                        mBoard->CalcHilite();
                        const SmartPtr<Station> hiliteStation = mBoard->mHiliteStation;
                        const SmartPtr<Item> hiliteItem = mBoard->mHiliteItem;
                        mApp->mWidgetManager->MouseDown(at.mX, at.mY, 1);
                        mApp->mWidgetManager->MouseUp(at.mX, at.mY, 1);
                        const SmartPtr<Item> hand = mBoard->mDragItem;
                        mBoard->SetDragItem(nullptr);

                        EXPECT_EQ(other->mHeldItem, otherSteak) << "the oven not drawn on top is untouched";
                        // A done oven gives its steak to a click within the steak's box, as every machine
                        // gives its item.
                        const bool acts = topDone && (plate || onSteak || topSteak->Contains(at.mX, at.mY));
                        if (!acts) {
                            EXPECT_EQ(hand, held) << "nothing comes to the hand";
                            EXPECT_EQ(top->mHeldItem, topSteak);
                            EXPECT_FALSE(hiliteItem);
                            continue;
                        }
                        EXPECT_FALSE(top->mHeldItem) << "the oven drawn on top gives up its steak";
                        ASSERT_TRUE(hand);
                        if (!plate) {
                            EXPECT_EQ(hand, topSteak) << "its steak comes to the hand";
                            EXPECT_EQ(hiliteItem, topSteak) << "the hilite shows the steak a click takes";
                            continue;
                        }
                        EXPECT_TRUE(hand->IsComplex()) << "the plate with the steak comes to the hand";
                        EXPECT_EQ(hiliteStation.get(), top) << "the hilite shows where the plate goes";
                    }
                }
            }
        }
        EXPECT_GE(clicks, 2 * 9 * 2) << "every setting has spots on both ovens";
    }
}

TEST_F(StackedOvens, AClickGoesToTheOvenSeenUnderThePointer) {
    const struct {
        const char* mFile;
        const char* mWhy;
    } kitchens[] = {
        {"levels/Layout_Dinner.xml", "the upper oven is later in the list and has the higher DropPri"},
        {"levels/Layout_Stage1_Dinner.xml", "the upper oven is earlier in the list, both of DropPri 0"},
    };
    for (const auto& kitchen : kitchens) {
        SCOPED_TRACE(std::string(kitchen.mFile) + ": " + kitchen.mWhy);
        LoadKitchen(kitchen.mFile);
        auto* upper = dynamic_cast<Oven*>(mBoard->GetStationById("oven2"));
        auto* lower = dynamic_cast<Oven*>(mBoard->GetStationById("oven1"));
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        ASSERT_EQ(upper->mX, lower->mX);
        ASSERT_LT(upper->mY, lower->mY);

        // Where each oven shows, found from what is drawn with and without it.
        const std::vector<std::uint32_t> all = Seen({});
        const std::vector<std::uint32_t> noUpper = Seen({upper});
        const std::vector<std::uint32_t> noLower = Seen({lower});
        const std::vector<std::uint32_t> neither = Seen({upper, lower});
        std::vector<Point> upperOverLower, lowerAlone;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const size_t i = static_cast<size_t>(y * 800 + x);
                const bool upperShows = all[i] != noUpper[i];
                const bool lowerShows = all[i] != noLower[i];
                const bool lowerBeneath = noUpper[i] != neither[i];
                const bool upperBeneath = noLower[i] != neither[i];
                if (upperShows && lowerBeneath)
                    upperOverLower.push_back({x, y});
                if (lowerShows && !upperBeneath)
                    lowerAlone.push_back({x, y});
            }
        ASSERT_FALSE(upperOverLower.empty()) << "the upper oven's open door hangs over the lower oven";
        ASSERT_FALSE(lowerAlone.empty());

        const struct {
            const char* mWhere;
            Point mAt;
            const char* mTaker;
        } clicks[] = {
            {"the upper oven drawn over the lower one", Middle(upperOverLower), "oven2"},
            {"the lower oven alone", Middle(lowerAlone), "oven1"},
        };
        for (const auto& click : clicks) {
            std::string hilited, taker;
            DropChickenAt(click.mAt, upper, lower, &hilited, &taker);
            EXPECT_EQ(taker, click.mTaker) << click.mWhere << " at " << click.mAt.mX << "," << click.mAt.mY;
            EXPECT_EQ(hilited, click.mTaker) << click.mWhere << ": the hilite shows where the click puts it";
        }
    }
}

} // namespace
} // namespace test
} // namespace Tolo
