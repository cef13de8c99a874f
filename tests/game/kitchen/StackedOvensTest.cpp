// The two ovens stacked one over the other in the dinner kitchens, as the layout reader builds
// them with the generated art: a click goes to the oven the player sees under the pointer,
// the upper one where its open door hangs over the lower one, the lower one below that.
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"

#include "game/app/FrittoProfile.h"
#include "game/kitchen/Oven.h"
#include "game/levels/LayoutParser.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdint>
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
