#include "game/items/DrawingHelpers.h"

#include "AppFixture.h"
#include "ItemsTestSupport.h"
#include "../GoldenPicture.h"
#include "TestDataDir.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kKinds = 21;
constexpr int kCel = 24; // the micro strip's cel size

std::uint32_t KindColor(int kind) {
    const std::uint32_t r = (kind * 53) % 256, g = (kind * 97 + 40) % 256, b = (kind * 151 + 80) % 256;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Kind k's portrait: two cels of (20, 30 or 40) x 40, cel 0 in the kind's colour under a
// black band, cel 1 white (never shown in a strip). The dog-bag customer's are 40 x 80.
std::unique_ptr<MemoryImage> MakePortrait(int kind) {
    const int width = kind == 20 ? 40 : 20 + (kind % 3) * 10;
    const int height = kind == 20 ? 80 : 40;
    auto image = MakeFilled(width, height * 2, 0xFFFFFFFFu);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] = y < 4 ? 0xFF000000u : KindColor(kind);
    image->BitsChanged();
    image->CommitBits();
    image->mCelRows = 2;
    return image;
}

// The dog: 15 cels of 10 x 10; its first idle cel (index 1) is yellow.
std::unique_ptr<MemoryImage> MakeDog() {
    auto dog = MakeGreyStrip(15, 10, 10);
    std::uint32_t* bits = dog->GetBits();
    for (int i = 100; i < 200; ++i)
        bits[i] = 0xFFFFFF00u;
    dog->BitsChanged();
    dog->CommitBits();
    return dog;
}

// Drawing onto a transparent background and stretching lose a few units of a
// channel in the framework's blending.
::testing::AssertionResult NearColor(std::uint32_t actual, std::uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (a < e - 8 || a > e + 8)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

class SmallCharacterImagesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        std::vector<std::string> names;
        for (int id = IMAGE_CUSTOMER_ALIEN_ID; id <= IMAGE_CUSTOMERS_SMALL_ID; ++id)
            names.push_back(GetStringIdById(id));
        DeclareImages(names);
        // The manager owns the pictures, as it does those it loads.
        for (int kind = 0; kind < kKinds; ++kind)
            ReplaceImageById(mManager, IMAGE_CUSTOMER_ALIEN_ID + kind, MakePortrait(kind).release());
        ReplaceImageById(mManager, IMAGE_CUSTOMER_DOGBAG_DOG_ID, MakeDog().release());
        // The micro strip comes with one row (kind 0 in grey), the small one complete.
        ReplaceImageById(mManager, IMAGE_CUSTOMERS_MICRO_ID, MakeFilled(kCel, kCel, 0xFF808080u).release());
        auto small = MakeGreyStrip(kKinds, 8, 8);
        ReplaceImageById(mManager, IMAGE_CUSTOMERS_SMALL_ID, small.release());
    }
    void TearDown() override {
        AppFixture::TearDown();
        for (int id = IMAGE_CUSTOMER_ALIEN_ID; id <= IMAGE_CUSTOMERS_SMALL_ID; ++id)
            *GetImageRefById(id) = nullptr;
    }
};

// Compares with the golden picture tests/data/golden/<name>.png, alpha included; with
// TOLO_UPDATE_GOLDEN set it is written instead, to be looked at before it is committed.
void MatchesGolden(MemoryImage& image, const std::string& name) {
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(image.mWidth, image.mHeight));
    const std::uint32_t* bits = image.GetBits();
    std::copy(bits, bits + image.mWidth * image.mHeight, picture.mBits);
    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/golden/" + name + ".png";
    if (UpdatingGoldens()) {
        EXPECT_TRUE(ImageLib::WritePNGImage(golden, &picture));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(expected, nullptr) << golden;
    if (!SameSizeAsGolden(*expected, image.mWidth, image.mHeight, golden))
        return;
    int differing = 0;
    for (int i = 0; i < image.mWidth * image.mHeight; ++i)
        differing += expected->mBits[i] != picture.mBits[i];
    ExpectSameAsGolden(differing, golden);
}

} // namespace

TEST_F(SmallCharacterImagesTest, OneRowStripGetsEveryKindOnTheLoadingThread) {
    Image* oldMicro = GetImageById(IMAGE_CUSTOMERS_MICRO_ID);
    Image* small = GetImageById(IMAGE_CUSTOMERS_SMALL_ID);

    std::thread loading([] { MakeSmallCharacterImages(); });
    loading.join();

    EXPECT_EQ(GetImageById(IMAGE_CUSTOMERS_SMALL_ID), small); // complete already: untouched
    auto* micro = dynamic_cast<MemoryImage*>(GetImageById(IMAGE_CUSTOMERS_MICRO_ID));
    ASSERT_NE(micro, nullptr);
    EXPECT_NE(micro, oldMicro);
    EXPECT_EQ(static_cast<Image*>(mManager->GetImage(GetStringIdById(IMAGE_CUSTOMERS_MICRO_ID))), micro);
    ASSERT_EQ(micro->mWidth, kCel);
    ASSERT_EQ(micro->mHeight, kCel * kKinds);
    EXPECT_EQ(micro->mCelRows, kKinds);

    // Row 0 as given; every other row the kind's first cel, full height, centred: widths
    // 20, 30, 40 over 40 become 12, 18 and 24 of 24.
    EXPECT_TRUE(NearColor(PixelAt(*micro, 12, 12), 0xFF808080u));
    for (int kind = 1; kind < kKinds; ++kind) {
        const int width = kind == 20 ? 12 : (20 + (kind % 3) * 10) * kCel / 40;
        const int left = (kCel - width) / 2;
        EXPECT_TRUE(NearColor(PixelAt(*micro, 12, kind * kCel + 12), KindColor(kind))) << kind;
        if (left > 0) {
            EXPECT_EQ(PixelAt(*micro, left - 1, kind * kCel + 12) >> 24, 0u) << kind;
            EXPECT_EQ(PixelAt(*micro, left + width, kind * kCel + 12) >> 24, 0u) << kind;
        }
    }
    // The dog sits in the bottom left corner of the dog-bag customer's picture.
    EXPECT_TRUE(NearColor(PixelAt(*micro, 6, 20 * kCel + 20) | 0xFFu, 0xFFFFFFFFu));

    MatchesGolden(*micro, "small-portraits");
}
