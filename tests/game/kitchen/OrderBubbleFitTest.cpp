// Every order the story and expert levels give, drawn by the game with the generated art,
// stays inside its speech bubble (and the dog's treat inside its thought bubble): a picture
// that stands out of the bubble reads as part of the kitchen, not of the order.
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"
#include "StartedLevelsCustomers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Each level is started this many times, with other picks and other draws.
constexpr int kSeeds = 4;
// The canvas holds the speech bubble, the thought bubble below it and a margin round them
// for what stands out.
constexpr int kCanvasWidth = 260;
constexpr int kCanvasHeight = 220;
constexpr int kCustomerX = 140;
constexpr int kCustomerY = 60;
// A picture's own soft edge may touch the bubble's outline; what stands out is opaque.
constexpr std::uint32_t kSeenAlpha = 96;
// The bubbles' fill is white (the cross customer's a light pink); their outline is dark.
constexpr std::uint32_t kInsideLightness = 200;

class OrderBubbleFitTest : public GeneratedArtWorld {
protected:
    void SetUp() override {
        GeneratedArtWorld::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(IMAGE_SPEECHBUBBLE_PERFECT, nullptr);
        ASSERT_NE(IMAGE_THOUGHTBUBBLE, nullptr);
    }

    void TearDown() override {
        Item::mGenLevel = -1;
        Item::mDoingGenLevel = false;
        gDoNewMachineBlink = false;
        DeleteDinerImages();
        GeneratedArtWorld::TearDown();
    }

    // What of the order's drawing lies outside its bubbles, as "line: item type at (x, y)"
    // for the first pixel of each line that does, or "" when all of it lies inside.
    std::string Overflow(Customer& customer) {
        customer.mX = kCustomerX;
        customer.mY = kCustomerY;
        customer.mWalkTimer = 0;
        customer.mAge = 300;
        // A patient customer: the plain bubble, whose inside the mask holds.
        customer.mWait = 0;
        customer.mAngryThreshold = 1000;
        for (Customer::ItemInfo& line : customer.mItems)
            line.mShown = true;
        customer.ArrangeItems();
        const bool dog = customer.mType == Customer::kDogBagType && !customer.mItems.empty();
        const Bubbles& inside = BubbleMask(dog);

        // The whole order first: most orders fit, and one drawing tells.
        Canvas whole(kCanvasWidth, kCanvasHeight);
        customer.DrawOrder(whole.g());
        if (OutsideBox(whole, inside).mWidth == 0)
            return "";

        std::ostringstream out;
        const std::vector<Customer::ItemInfo> all = customer.mItems;
        for (size_t i = 0; i < all.size(); i++) {
            // Each line alone, so the message names the one that stands out.
            for (size_t j = 0; j < all.size(); j++)
                customer.mItems[j].mShown = j == i;
            Canvas drawn(kCanvasWidth, kCanvasHeight);
            customer.DrawOrder(drawn.g());
            const TRect<int> box = OutsideBox(drawn, inside);
            if (box.mWidth > 0) {
                const int bx = kCustomerX - 81;
                const int by = kCustomerY - 45;
                out << "line " << i + 1 << " of " << all.size() << " (" << all[i].mNumNeeded << " x type "
                    << all[i].mItem->mType << ") outside at (" << box.mX - bx << ", " << box.mY - by << ")-("
                    << box.mX + box.mWidth - 1 - bx << ", " << box.mY + box.mHeight - 1 - by << "); ";
            }
        }
        customer.mItems = all;
        WriteForALook(customer);
        std::ostringstream order;
        order << "order of types";
        for (const Customer::ItemInfo& line : all)
            order << " " << line.mNumNeeded << " x " << line.mItem->mType;
        return order.str() + ": " + out.str();
    }

    // The bubbles alone (the speech bubble and, for the dog's owner, the thought bubble) and
    // where their light inside lies: opaque and light in every channel. The dark outline round
    // it is not inside: a picture standing on it reads as cut by the bubble's edge.
    struct Bubbles {
        std::vector<std::uint32_t> mDrawn;
        std::vector<std::uint8_t> mInside;
    };
    const Bubbles& BubbleMask(bool dog) {
        Bubbles& mask = dog ? mDogMask : mMask;
        if (!mask.mInside.empty())
            return mask;
        Canvas bubbles(kCanvasWidth, kCanvasHeight);
        bubbles.g()->DrawImage(IMAGE_SPEECHBUBBLE_PERFECT, kCustomerX - 81, kCustomerY - 45);
        if (dog)
            bubbles.g()->DrawImage(IMAGE_THOUGHTBUBBLE, kCustomerX - 126, kCustomerY + 75);
        const std::uint32_t* bits = bubbles.mImage.GetBits();
        mask.mDrawn.assign(bits, bits + kCanvasWidth * kCanvasHeight);
        mask.mInside.resize(mask.mDrawn.size());
        for (size_t i = 0; i < mask.mInside.size(); i++) {
            const std::uint32_t p = bits[i];
            const std::uint32_t darkest = std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
            mask.mInside[i] = (p >> 24) == 0xFF && darkest >= kInsideLightness ? 1 : 0;
        }
        return mask;
    }

    // The box round what the order drew over its bubbles, opaque enough to be seen, off their
    // inside; empty when everything lies on the inside.
    static TRect<int> OutsideBox(Canvas& drawn, const Bubbles& bubbles) {
        const std::uint32_t* bits = drawn.mImage.GetBits();
        int left = kCanvasWidth, top = kCanvasHeight, right = -1, bottom = -1;
        for (int y = 0; y < kCanvasHeight; y++)
            for (int x = 0; x < kCanvasWidth; x++) {
                const size_t at = static_cast<size_t>(y * kCanvasWidth + x);
                if (bubbles.mInside[at] != 0 || bits[at] == bubbles.mDrawn[at] || (bits[at] >> 24) < kSeenAlpha)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (right < 0)
            return TRect<int>(0, 0, 0, 0);
        return TRect<int>(left, top, right - left + 1, bottom - top + 1);
    }

    // With TOLO_SCENE_DIR set, the whole order that stands out is written there on a grey
    // ground, to be looked at.
    void WriteForALook(Customer& customer) {
        const char* dir = std::getenv("TOLO_SCENE_DIR");
        if (dir == nullptr)
            return;
        Canvas look(kCanvasWidth, kCanvasHeight);
        look.g()->SetColor(Color(0x808080));
        look.g()->FillRect(0, 0, kCanvasWidth, kCanvasHeight);
        customer.DrawOrder(look.g());
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(kCanvasWidth, kCanvasHeight));
        for (int i = 0; i < kCanvasWidth * kCanvasHeight; i++)
            picture.mBits[i] = look.mImage.GetBits()[i] | 0xFF000000u;
        EXPECT_TRUE(ImageLib::WritePNGImage(std::string(dir) + "/order-" + std::to_string(mLooks++) + ".png", &picture));
    }

    int mLooks = 0;
    Bubbles mMask;
    Bubbles mDogMask;
};

TEST_F(OrderBubbleFitTest, EveryOrderOfEveryStoryLevelStaysInsideItsBubble) {
    std::map<std::string, std::string> failures;
    int orders = 0;
    ForEveryStartedCustomer(mApp.get(), kSeeds, [&](Customer& customer, const std::string& level) {
        for (bool second : {false, true}) {
            if (second) {
                if (customer.mSecondItems.empty())
                    continue;
                customer.mItems = customer.mSecondItems;
            }
            orders++;
            const std::string overflow = Overflow(customer);
            if (!overflow.empty())
                failures.emplace(overflow, level);
        }
    });
    EXPECT_GT(orders, 1000);
    std::ostringstream report;
    for (const auto& [what, where] : failures)
        report << "level " << where << ": " << what << "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " orders stand out of their bubble:\n" << report.str();
}

} // namespace
