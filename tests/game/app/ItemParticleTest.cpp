// The particle that carries an item to a customer: where the item is over the flight, and
// the end of the flight whether or not the customer is still there.
#include "game/app/ItemParticle.h"

#include "../items/ItemFixture.h"
#include "game/app/ParticleMgr.h"
#include "game/items/Item.h"
#include "game/kitchen/Customer.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolo;
using namespace Tolo::test;

namespace {

using ItemParticleTest = ItemFixture;

// Bacon's record puts its 20 x 10 picture's corner on its position.
TEST_F(ItemParticleTest, CarriesTheItemFromStartToEndOverItsLife) {
    ParticleMgr mgr;
    SmartPtr<Item> bacon(new Item(Bacon));
    ItemParticle* flight = new ItemParticle(bacon.get(), nullptr);
    flight->mStartX = 10.0f;
    flight->mStartY = 20.0f;
    flight->mEndX = 110.0f;
    flight->mEndY = 70.0f;
    flight->mLife = 10;
    flight->mAge = -2; // a delay: the item waits where it is
    bacon->SetPos(1.0f, 2.0f);
    mgr.AddParticle(flight);

    const struct {
        int mUpdates;
        float mX, mY;
        bool mAlive;
    } timeline[] = {
        {0, 1.0f, 2.0f, true},      // drawn only from age 0
        {2, 10.0f, 20.0f, true},    // age 0: the start
        {5, 40.0f, 35.0f, true},    // age 3: 3/10 of the way
        {7, 60.0f, 45.0f, true},    // age 5: half way
        {11, 100.0f, 65.0f, true},  // age 9: the last frame drawn
        {12, 100.0f, 65.0f, false}, // age 10: gone before it is drawn at the end
    };
    int done = 0;
    for (const auto& step : timeline) {
        SCOPED_TRACE("after update " + std::to_string(step.mUpdates));
        for (; done < step.mUpdates; ++done)
            mgr.Update();
        auto canvas = MakeFilled(200, 100, kMarker);
        {
            Graphics g(canvas.get());
            mgr.Draw(&g);
        }
        EXPECT_EQ(mgr.mParticles.size(), step.mAlive ? 1u : 0u);
        EXPECT_NEAR(bacon->mX, step.mX, 1e-4);
        EXPECT_NEAR(bacon->mY, step.mY, 1e-4);
        const bool drawn = step.mAlive && step.mUpdates >= 2;
        const int x = static_cast<int>(step.mX), y = static_cast<int>(step.mY);
        if (drawn) {
            // The picture's solid rows start one below its corner.
            EXPECT_NE(PixelAt(*canvas, x, y + 1), kMarker);
            EXPECT_NE(PixelAt(*canvas, x + kBlockWidth - 1, y + kBlockHeight - 1), kMarker);
            EXPECT_EQ(PixelAt(*canvas, x - 1, y + 1), kMarker);
            EXPECT_EQ(PixelAt(*canvas, x + kBlockWidth, y + 1), kMarker);
            EXPECT_EQ(PixelAt(*canvas, x, y + kBlockHeight), kMarker);
        } else {
            for (int py = 0; py < 100; ++py)
                for (int px = 0; px < 200; ++px)
                    ASSERT_EQ(PixelAt(*canvas, px, py), kMarker) << px << "," << py;
        }
    }
}

TEST_F(ItemParticleTest, AFractionOfTheWayIsNotRoundedAndAnEndlessFlightStaysAtItsStart) {
    SmartPtr<Item> bacon(new Item(Bacon));
    ItemParticle flight(bacon.get(), nullptr);
    flight.mStartX = 10.0f;
    flight.mStartY = 20.0f;
    flight.mEndX = 110.0f;
    flight.mEndY = 80.0f;
    flight.mLife = 3;
    flight.mAge = 1;
    Graphics g;
    flight.Draw(&g);
    EXPECT_NEAR(bacon->mX, 10.0f + 100.0f / 3.0f, 1e-4);
    EXPECT_NEAR(bacon->mY, 40.0f, 1e-4);

    flight.mLife = 0;
    flight.mAge = 500;
    flight.Draw(&g);
    EXPECT_FLOAT_EQ(bacon->mX, 10.0f);
    EXPECT_FLOAT_EQ(bacon->mY, 20.0f);
}

TEST_F(ItemParticleTest, EndsWithItsLifeWhetherTheCustomerStayedOrLeft) {
    for (bool onBoard : {true, false}) {
        SCOPED_TRACE(onBoard ? "still on the board" : "left the board");
        ParticleMgr mgr;
        SmartPtr<Customer> customer(new Customer());
        customer->mOnBoard = onBoard;
        ItemParticle* flight = new ItemParticle(new Item(Bacon), customer.get());
        flight->mLife = 10;
        mgr.AddParticle(flight);
        for (int i = 0; i < 9; ++i)
            mgr.Update();
        EXPECT_EQ(mgr.mParticles.size(), 1u);
        mgr.Update();
        EXPECT_TRUE(mgr.mParticles.empty());
        EXPECT_EQ(customer->GetRefCount(), 1); // the flight let go of the customer
    }
}

} // namespace
