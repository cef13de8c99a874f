// The example-dish pictures written as the game's debug export writes them: run in a copy
// of the generated resource folder, each maker's numbered PNG files land in "samplepics".
#include "app/audio/SoundManager.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/Localizer.h"
#include "game/app/MyApp.h"
#include "game/items/Item.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/CoordParser.h"
#include "game/levels/EvalItem.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemImageExport.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Tolo;
namespace fs = std::filesystem;

namespace {

// Fixture that shares one app, one copy of the content folder and one set of loaded resources
// across every test in the suite; each test only clears the output folder before it runs.
class ItemImageExport : public ::testing::Test {
protected:
    // Runs once per suite. The content is copied and made the working folder before anything is
    // parsed, so every relative path below and the "samplepics" output resolve inside the copy.
    // The scripted platform factory is installed before MyApp is built, and gCoordParser and
    // gItemInfo are set before the combiner and chooser are initialised.
    static void SetUpTestSuite() {
        sSavedFolder = fs::current_path();
        // The process id keeps concurrent runs apart, and remove_all clears anything left from an
        // earlier run that had the same id.
        sFolder = fs::temp_directory_path() / ("item_export_" + std::to_string(::getpid()));
        fs::remove_all(sFolder);
        fs::copy(TOLO_CONTENT_DIR, sFolder, fs::copy_options::recursive);
        // The pictures go under the working folder, which the game keeps at its resources.
        fs::current_path(sFolder);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        sApp = new MyApp();
        sApp->mSoundManager = new SoundManager();
        CommonInit();
        StrSetDefines("mac");
        ASSERT_TRUE(StrLoadData("properties/strings.xml"));
        ASSERT_TRUE(sApp->mCoordParser->Parse("levels/Coords.xml")) << sApp->mCoordParser->GetError();
        gCoordParser = sApp->mCoordParser;
        gItemInfo = sApp->mCoordParser->mItemInfo;
        gItemCombiner.Init();
        ASSERT_TRUE(sApp->mComplexItemParser->Parse("levels/ComplexItems.xml")) << sApp->mComplexItemParser->GetError();
        gItemChooser.Init(nullptr, sApp->mComplexItemParser);
        ResourceManager* manager = sApp->mResourceManager;
        ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
        ASSERT_TRUE(manager->LoadResources("LoadingThread")) << manager->GetErrorText();
        ASSERT_TRUE(ExtractLoadingThreadResources(manager));
    }
    // Undoes SetUpTestSuite roughly in reverse. Resources and shared images are released while the
    // app still exists. The null check covers a setup that stopped at an ASSERT before the app was
    // made. The old working folder is restored before the copy is removed.
    static void TearDownTestSuite() {
        CommonShutdown();
        if (sApp != nullptr) {
            sApp->mResourceManager->DeleteResources("");
            sApp->CleanSharedImages();
        }
        delete sApp;
        sApp = nullptr;
        gLocalizer.Clear();
        ToloAppBase::SetPlatformFactory(nullptr);
        fs::current_path(sSavedFolder);
        fs::remove_all(sFolder);
    }
    // Every test starts with no output folder, so Written() sees only the files that test
    // produced.
    void SetUp() override { fs::remove_all("samplepics"); }

    // Returns the output file names sorted, because std::set orders them. The error_code overload
    // turns a missing "samplepics" folder into an empty list instead of an exception.
    static std::vector<std::string> Written() {
        std::set<std::string> names;
        std::error_code failure;
        for (const fs::directory_entry& entry : fs::directory_iterator("samplepics", failure))
            names.insert(entry.path().filename().string());
        return {names.begin(), names.end()};
    }
    // Expected names as the makers write them: ("Cake", 2) gives "Cake0001.png" and
    // "Cake0002.png", and a count of 0 gives an empty list. Zero padding makes these sort in the
    // same order as Written() up to 9999.
    static std::vector<std::string> Numbered(const std::string& name, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            char number[16];
            std::snprintf(number, sizeof(number), "%04d", i);
            names.push_back(name + number + ".png");
        }
        return names;
    }
    // Counts the non-null config entries parsed from ComplexItems.xml whose type is dishType, for
    // makers that write one picture per definition.
    static int Definitions(ItemType dishType) {
        int count = 0;
        for (const SmartPtr<EvalItem>& item : sApp->mComplexItemParser->mConfigItems)
            count += item != nullptr && item->mType == dishType;
        return count;
    }

    static inline fs::path sSavedFolder;
    static inline fs::path sFolder;
    static inline MyApp* sApp = nullptr;
};

} // namespace

// Each maker runs alone in a cleared folder and must write exactly Name0001 up to its count, with
// no gaps and no extra files. Snack and sandwich counts come from the parsed config, and the
// others are fixed.
TEST_F(ItemImageExport, EachMakerWritesItsSeriesNumberedFromOne) {
    const struct {
        const char* mName;
        void (*mMaker)();
        int mCount;
    } cases[] = {
        {"Donut", &DebugCreateDonutImages, 24},
        {"Cake", &DebugCreateDessertImages, 24},
        {"Breakfast", &DebugCreateBreakfastPlateImages, 45},
        {"Toast", &DebugCreateToastImages, 12},
        {"Drink", &DebugCreateDrinkImages, 31},
        {"Cereal", &DebugCreateCerealImages, 6},
        {"BreakSan", &DebugCreateBreakfastSandwiches, 8},
        {"Salad", &DebugCreateSaladImages, 20},
        {"Soup", &DebugCreateSoupImages, 11},
        {"Potato", &DebugCreatePotatoItemImages, 8},
        {"Pizza", &DebugCreatePizzaImages, 13},
        {"Pasta", &DebugCreatePastaItemImages, 5},
        {"Dinner", &DebugCreateDinnerItemImages, 17},
        {"SnackPack", &DebugCreateSnackImages, Definitions(Snack)},
        {"Sandwich", &DebugCreateSandwichImages, Definitions(Sandwich)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        fs::remove_all("samplepics");
        c.mMaker();
        EXPECT_EQ(Numbered(c.mName, c.mCount), Written());
    }
    // Keeps the sandwich row meaningful: with zero definitions it would pass on an empty folder.
    EXPECT_GT(Definitions(Sandwich), 0);
}

// Only bounds are fixed here, because refused items drop pictures. Comparing against Numbered with
// the actual size still proves that the numbering has no gaps, so a refusal skips the file and not
// the number.
TEST_F(ItemImageExport, PlatesThatRefuseAnItemWriteFewerPictures) {
    // The pancake plates: twelve of pancakes, butter and syrup, then the sides while they fit.
    DebugCreatePancakePlateImages();
    const std::vector<std::string> pancakes = Written();
    ASSERT_GE(pancakes.size(), 12u);
    EXPECT_LE(pancakes.size(), 12u + 18u);
    EXPECT_EQ(Numbered("Pancake", static_cast<int>(pancakes.size())), pancakes);

    // The waffles: a fruit the plate refuses leaves its picture out, the plain ones never.
    fs::remove_all("samplepics");
    DebugCreatePancakeWaffleImages();
    const std::vector<std::string> waffles = Written();
    ASSERT_GE(waffles.size(), 24u);
    EXPECT_LE(waffles.size(), 96u);
    EXPECT_EQ(Numbered("Waffle", static_cast<int>(waffles.size())), waffles);
}

// The saved name pads the index to four digits, and 12345 keeps all five. Saving leaves the item's
// bounds at (0, 0) even though its corner was set to (300, 200), and the PNG has exactly the
// bounds' size.
TEST_F(ItemImageExport, APictureIsTheItemAtItsCornerInANumberedFile) {
    SmartPtr<Item> item(new Item(LargeCola));
    item->ElementSetUpperLeftCorner(300, 200);
    ASSERT_TRUE(SaveItemImage(item, "Drink", 5));
    ASSERT_TRUE(SaveItemImage(item, "Drink", 12345));
    EXPECT_EQ((std::vector<std::string>{"Drink0005.png", "Drink12345.png"}), Written());
    const TRect<int> bounds = item->ElementGetBounds();
    EXPECT_EQ(0, bounds.mX);
    EXPECT_EQ(0, bounds.mY);

    std::unique_ptr<ImageLib::Image> picture(ImageLib::GetImage("samplepics/Drink0005.png"));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(bounds.mWidth, picture->mWidth);
    EXPECT_EQ(bounds.mHeight, picture->mHeight);

    // The list form builds the item first.
    ASSERT_TRUE(SaveItemImage("Soup", 1, PotatoSoup, GreenOnions));
    EXPECT_EQ(3u, Written().size());
}

TEST_F(ItemImageExport, ADishTypeWithoutDefinitionsWritesNothing) {
    // Donut has no config definitions, so neither call below may write a file.
    ASSERT_EQ(0, Definitions(Donut));
    DebugCreateSpecialImages("Donut", Donut);
    DebugCreateImages();
    EXPECT_TRUE(Written().empty());
}

// The gradient is 800 by 100 and read row-major at y * 800 + x. Each 10-pixel band has one colour
// in rows 0 and 99, with 0xFF in the top byte.
TEST_F(ItemImageExport, TheGradientIsAStripOfTenPixelBandsMirroredAboutTheMiddle) {
    DebugCreateGradient();
    ASSERT_EQ((std::vector<std::string>{"gradient.png"}), Written());
    std::unique_ptr<ImageLib::Image> picture(ImageLib::GetImage("samplepics/gradient.png"));
    ASSERT_NE(nullptr, picture);
    ASSERT_EQ(800, picture->mWidth);
    ASSERT_EQ(100, picture->mHeight);
    auto at = [&picture](int x, int y) { return picture->mBits[y * 800 + x]; };
    for (int band = 0; band < 800; band += 10) {
        for (int x = band; x < band + 10; ++x) {
            EXPECT_EQ(at(band, 0), at(x, 0)) << x;
            EXPECT_EQ(at(band, 0), at(x, 99)) << x;
        }
        EXPECT_EQ(0xFFu, at(band, 0) >> 24);
    }
    // Bands as far left of the middle as right of it share their hue.
    EXPECT_EQ(at(300, 50), at(500, 50));
    EXPECT_NE(at(0, 50), at(400, 50));
}
