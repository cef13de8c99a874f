// Items over fixture pictures and a small item file: every item picture the tests use is a
// 20 x 10 block whose first row has alpha 32 and the rest alpha 33, and the item file gives
// the records the tests name. The application's parser serves the records and display types.
#pragma once

#include "AppFixture.h"
#include "ItemsTestSupport.h"

#include "game/items/Item.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "resources/ResourceCatalogue.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

constexpr int kBlockWidth = 20;
constexpr int kBlockHeight = 10;
constexpr std::uint32_t kFaintPixel = 0x20FFFFFFu; // alpha 32: not solid
constexpr std::uint32_t kSolidPixel = 0x21FFFFFFu; // alpha 33: solid

inline std::unique_ptr<MemoryImage> MakeBlock(int width = kBlockWidth, int height = kBlockHeight) {
    auto block = MakeFilled(width, height, kSolidPixel);
    std::uint32_t* bits = block->GetBits();
    std::fill(bits, bits + width, kFaintPixel);
    block->BitsChanged();
    return block;
}

class ItemFixture : public AppFixture {
protected:
    // The item file of the tests; a test may add to it before SetUp reads it.
    std::string mCoords = "<Item type=\"BottomBun\" ox=\"5\" oy=\"3\" hotx=\"8\" hoty=\"10\" pux=\"2\" puy=\"-4\" "
                          "brightness=\"50\" price=\"7\" angerdecmult=\"0.5\" />\n"
                          "<Item type=\"Cheese\" ox=\"1\" oy=\"2\" hotx=\"30\" hoty=\"40\" price=\"0\" />\n"
                          "<Item type=\"Bacon\" ox=\"0\" oy=\"0\" price=\"11\" />\n"
                          "<Item type=\"SmallCola\" ox=\"4\" oy=\"6\" />\n"
                          "<Item type=\"LargeCola\" ox=\"10\" oy=\"30\" />\n"
                          "<Item type=\"Treat\" ox=\"2\" oy=\"1\" />\n"
                          "<Item type=\"_Sampler\" ox=\"30\" oy=\"12\" />\n"
                          "<DisplayType type=\"BottomBun\" display=\"Cheese\">Grill</DisplayType>\n";

    // Types whose picture the tests install.
    std::vector<ItemType> PictureTypes() const {
        return {BottomBun, Cheese, Bacon, SmallCola, LargeCola, Coffee, ChickenSoup, Treat};
    }

    void SetUp() override {
        AppFixture::SetUp();
        CommonInit();
        std::vector<std::string> names;
        for (ItemType type : PictureTypes())
            names.push_back(GetStringIdById(gItemImageIds[type]));
        for (int id : mExtraImages)
            names.push_back(GetStringIdById(id));
        DeclareImages(names);
        for (ItemType type : PictureTypes())
            ReplaceImageById(mManager, gItemImageIds[type], MakeBlock().release());

        const std::string path = mFolder + "Coords.xml";
        std::ofstream(path, std::ios::binary) << mCoords;
        mParser = std::make_unique<CoordParser>();
        ASSERT_TRUE(mParser->Parse(path)) << mParser->GetError();
        std::remove(path.c_str());
        gCoordParser = mParser.get();
        gItemInfo = mParser->mItemInfo;
    }

    void TearDown() override {
        gCoordParser = nullptr;
        gItemInfo = nullptr;
        mParser.reset();
        AppFixture::TearDown();
    }

    // Further resources (by id) declared for the test's own pictures.
    std::vector<int> mExtraImages;
    std::unique_ptr<CoordParser> mParser;
};

} // namespace test
} // namespace Tolo
