// The generated resource folder against the rules the game's code relies on: every name of
// the catalogue in its group, pictures with the sizes and cels the screens assume, fonts
// that cover printable Latin-1, sounds and songs the mixer can read.
#include "resources/ResourceCatalogue.h"

#include "core/DescParser.h"
#include "core/ToloCommon.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceManager.h"
#include "ResourceTestSupport.h"
#include "ui/fonts/FontLayer.h"
#include "ui/fonts/ImageFont.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>

using namespace Tolo;

namespace {

// Checks the generated content folder against what the game's code expects by parsing
// properties/resources.xml once for the whole suite into a shared ResourceManager, then inspecting
// its image, sound and font maps: group sizes, cel layouts, decoded pixels compared with libpng,
// alpha at chosen points, font descriptors and audio headers. Most tests begin by asserting that
// the suite-level parse succeeded, so a failed parse stops them before they read the maps. The
// last test builds a whole application with its own manager, loads and extracts every group
// through the real loader, and then tears everything down in a fixed order. kContentDir ends in a
// slash so that manifest paths can be appended to it directly.
const std::string kContentDir = std::string(TOLO_CONTENT_DIR) + "/";

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// missing-song check relies on.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The manager and the parse result are statics, set once in SetUpTestSuite and freed in
// TearDownTestSuite, so every test reads the same parsed maps and none of them may change them.
class ContentSetTest : public ::testing::Test {
protected:
    // The PNG decoder is enabled before anything is decoded, and gToloWorkingDir points at the
    // content folder only for the duration of the parse, so the relative manifest path is taken
    // from there; the previous value is put back straight afterwards.
    static void SetUpTestSuite() {
        ImageLib::EnablePNGDecoder();
        sManager = new ResourceManager(nullptr);
        const std::string saved = gToloWorkingDir;
        gToloWorkingDir = kContentDir;
        sParsed = sManager->ParseResourcesFile("properties/resources.xml");
        gToloWorkingDir = saved;
    }
    // Nulling the pointer after deleting it leaves no dangling static behind the suite.
    static void TearDownTestSuite() {
        delete sManager;
        sManager = nullptr;
    }

    // Uses find rather than operator[], so an unknown name returns null instead of inserting an
    // entry; the cast assumes that every value in mImageMap is an ImageRes.
    static ResourceManager::ImageRes* ImageEntry(const std::string& name) {
        const auto found = sManager->mImageMap.find(name);
        return found != sManager->mImageMap.end() ? static_cast<ResourceManager::ImageRes*>(found->second) : nullptr;
    }

    // A decoded picture together with its entry's declared rows and columns; the defaults of 0 x 0
    // pixels and 1 x 1 cels remain when the entry or its file is missing.
    struct Picture {
        int mWidth = 0;
        int mHeight = 0;
        int mRows = 1;
        int mCols = 1;
        std::unique_ptr<ImageLib::Image> mImage;
        // Counts cels down the rows when there is more than one row, otherwise across the columns:
        // rows 5, cols 1 gives 5; rows 1, cols 8 gives 8; a 3 x 4 grid gives 3, not 12.
        int Cels() const { return mRows > 1 ? mRows : mCols; }
    };

    // The decoded picture of an image entry with the cel layout its entry declares.
    static Picture Load(const std::string& name) {
        Picture picture;
        ResourceManager::ImageRes* res = ImageEntry(name);
        // Each failure is recorded as a non-fatal expectation and the picture is returned early,
        // so callers must still check mImage before reading pixels from it.
        EXPECT_NE(res, nullptr) << name;
        if (res == nullptr)
            return picture;
        // The entry path is relative to the content folder; mImage takes over the returned
        // pointer.
        picture.mImage.reset(ImageLib::GetImage(kContentDir + res->mPath, false));
        EXPECT_NE(picture.mImage, nullptr) << res->mPath;
        if (picture.mImage == nullptr)
            return picture;
        picture.mWidth = picture.mImage->GetWidth();
        picture.mHeight = picture.mImage->GetHeight();
        // Rows and columns come from the manifest entry and not from the picture itself, so a
        // wrong layout shows up only as an uneven split.
        picture.mRows = res->mRows;
        picture.mCols = res->mCols;
        return picture;
    }

    static ResourceManager* sManager;
    static bool sParsed;
};

ResourceManager* ContentSetTest::sManager = nullptr;
bool ContentSetTest::sParsed = false;

TEST_F(ContentSetTest, ManifestDefinesEveryNameInItsGroupWithItsKind) {
    // GetErrorText carries the parser's reason when the parse failed.
    ASSERT_TRUE(sParsed) << sManager->GetErrorText();
    const ResourceManager::ResMap* maps[] = {&sManager->mImageMap, &sManager->mSoundMap, &sManager->mFontMap};
    std::map<std::string, int> groupSizes;
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        // gResourceKinds indexes the maps array, so kind 0 must be image, 1 sound and 2 font, in
        // the same order as maps.
        const ResourceManager::ResMap& map = *maps[gResourceKinds[id]];
        const auto found = map.find(gResourceNames[id]);
        // ASSERT stops at the first catalogue name missing from its map, since dereferencing found
        // would otherwise be invalid.
        ASSERT_NE(found, map.end()) << gResourceNames[id];
        const ResourceManager::BaseRes* res = found->second;
        EXPECT_FALSE(res->mFromProgram) << res->mId;
        EXPECT_FALSE(res->mIsEmpty) << res->mId;
        // Each catalogue id is counted once under its entry's group.
        ++groupSizes[res->mResGroup];
    }
    // The counts add up to 921; because every id is counted exactly once, the equality below also
    // requires RESOURCE_ID_MAX to be 921.
    const std::map<std::string, int> expected = {
        {"Init", 13}, {"LoadingScreen", 4}, {"LoadingThread", 739}, {"Help", 10}, {"Mode", 11},  {"Fame", 22},
        {"Story", 7}, {"StoryEnd", 11},     {"Trophy", 28},         {"Map", 65},  {"LSBack", 6}, {"Localization", 5}};
    EXPECT_EQ(groupSizes, expected);
    // An empty group name counts every resource in the manifest, which must equal the catalogue
    // size, so the manifest holds no extra entries.
    EXPECT_EQ(sManager->GetNumResources(""), RESOURCE_ID_MAX);
    // Group names are compared exactly where entries are counted.
    for (const auto& group : expected)
        EXPECT_EQ(sManager->GetNumResources(group.first), group.second) << group.first;
}

TEST_F(ContentSetTest, EveryPictureDecodesAndSplitsIntoWholeCels) {
    ASSERT_TRUE(sParsed);
    // The set holds each path seen so far, so a second entry with the same file makes the insert
    // return false.
    std::set<std::string> files;
    for (const auto& entry : sManager->mImageMap) {
        const auto* res = static_cast<const ResourceManager::ImageRes*>(entry.second);
        // Entries sharing a file would share one image and one cel layout.
        EXPECT_TRUE(files.insert(res->mPath).second) << res->mPath;
        EXPECT_EQ(res->mPath.rfind(".png"), res->mPath.size() - 4) << res->mPath;
        const Picture picture = Load(entry.first);
        // ASSERT ends the loop at the first picture that fails to decode, because the divisions
        // below need its size.
        ASSERT_NE(picture.mImage, nullptr) << entry.first;
        EXPECT_GT(picture.mRows, 0);
        EXPECT_GT(picture.mCols, 0);
        // Width must divide evenly by columns and height by rows, so every cel has whole pixels: a
        // 200-wide strip with 4 columns gives cels of 50.
        EXPECT_EQ(picture.mWidth % picture.mCols, 0) << entry.first;
        EXPECT_EQ(picture.mHeight % picture.mRows, 0) << entry.first;
    }
}

// Every picture file of the set, fonts' included, decodes to the words libpng's own
// simplified reader gives for it.
TEST_F(ContentSetTest, EveryPictureFileDecodesAsLibpngReadsIt) {
    // Counts the files compared, for the lower bound at the end.
    int files = 0;
    // Walks every file under the folder, not only manifest entries, so the pictures that font
    // descriptors name are compared as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContentDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png")
            continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        ++files;
        // The png_image is zero-initialised and given its version before begin_read, as libpng's
        // simplified API requires.
        png_image reference{};
        reference.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&reference, path.c_str()));
        reference.format = PNG_FORMAT_BGRA; // 0xAARRGGBB words on a little-endian host
        std::vector<std::uint32_t> expected(size_t(reference.width) * reference.height);
        // A row stride of 0 lets libpng use the packed row width, which matches the tightly packed
        // expected buffer of width x height words.
        ASSERT_TRUE(png_image_finish_read(&reference, nullptr, expected.data(), 0, nullptr));

        const std::unique_ptr<ImageLib::Image> image(ImageLib::GetPNGImage(path));
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->GetWidth(), static_cast<int>(reference.width));
        ASSERT_EQ(image->GetHeight(), static_cast<int>(reference.height));
        // Byte-for-byte comparison of all width x height words, so the project's decoder must
        // produce the same channel order and the same values that libpng does.
        ASSERT_EQ(std::memcmp(image->GetBits(), expected.data(), expected.size() * 4), 0);
    }
    // More than 700 files keeps an empty or wrong folder from passing vacuously.
    EXPECT_GT(files, 700);
}

TEST_F(ContentSetTest, AnimationStripsHaveTheirCelCounts) {
    ASSERT_TRUE(sParsed);
    // Each pattern comes with inclusive cel bounds; an upper bound of 1000 leaves the count
    // effectively open.
    const struct {
        const char* mPattern;
        int mMinCels;
        int mMaxCels;
    } cases[] = {
        {"IMAGE_PLATFORM_.*", 3, 3},
        {"IMAGE_PLATFORMLIGHT_.*", 4, 4},
        {"IMAGE_SHAKEMIXERANIM", 45, 45},
        {"IMAGE_HOTFUDGESTREAM", 61, 61},
        {"IMAGE_OVENANIM_GRILL", 11, 11},
        {"IMAGE_(COLA|ORANGE|LIME|MILK)_ANIM", 7, 7},
        {"IMAGE_(FLAKES|FRUITYOS|OATMEAL|CHICKENSOUP|POTATOSOUP|TOMATOSOUP)_SHAKE", 4, 4},
        {"IMAGE_(OATMEAL|CHICKENSOUP|POTATOSOUP|TOMATOSOUP)_POUR", 26, 26},
        {"IMAGE_STREAM_(VANILLA|CHOCOLATE|STRAWBERRY)", 41, 41},
        {"IMAGE_KNOB_.*", 51, 51},
        {"IMAGE_STREAM_(KETCHUP|SYRUP|MUSTARD|WHIP|RANCH)", 61, 61},
        {"IMAGE_FRITTOBOT_METER", 11, 11},
        {"IMAGE_FRITTOBOT_RISE", 6, 6},
        {"IMAGE_FRITTOBOTBLAST_RISE", 5, 5},
        {"IMAGE_FRITTOBOT_20_LABEL", 2, 2},
        {"IMAGE_FRITTOBOT_20_BUTTON", 3, 3},
        {"IMAGE_FRITTOTRONEYES", 5, 5},
        {"IMAGE_RECYCLER_ANIM", 16, 16},
        {"IMAGE_(OVEN|BOILINGPOT|TOASTER)_BOLT", 2, 2},
        {"IMAGE_PATIENCE_BAR(_BASE)?", 6, 6},
        {"IMAGE_PATIENCE_BAR_NOTCHES", 5, 5},
        {"IMAGE_FBP_PROP", 3, 3},
        {"IMAGE_FBP_HEAD", 6, 6},
        {"IMAGE_POWERUP_MONEY", 15, 1000},
        {"IMAGE_DIALOG_SPARKLE", 6, 1000},
        {"IMAGE_SCROLLBAR_(UP|DOWN)ARROW", 2, 2},
        {"IMAGE_FRITTOBOT(BLAST)?_ROTATE", 2, 1000},
        {"IMAGE_MAP_PIP.*", 3, 3},
        {"IMAGE_MAP_SEPARATOR", 32, 32},
        {"IMAGE_MAP_CITY_LIGHTS", 2, 2},
        {"IMAGE_MAP_BALLOON_.*", 3, 3},
        {"IMAGE_MAP_LANTERN_.*", 2, 1000},
        {"IMAGE_MAP_WAVE2", 10, 1000},
    };
    for (const auto& c : cases) {
        // regex_match must cover the whole name, so IMAGE_PLATFORM_.* does not catch
        // IMAGE_PLATFORMLIGHT_ names, which have their own bounds.
        const std::regex pattern(c.mPattern);
        int matched = 0;
        for (const auto& entry : sManager->mImageMap) {
            if (!std::regex_match(entry.first, pattern))
                continue;
            ++matched;
            const Picture picture = Load(entry.first);
            // Machine strips are vertical: the game sets their rows and counts cels by rows.
            EXPECT_EQ(picture.mCols, 1) << entry.first;
            EXPECT_GE(picture.Cels(), c.mMinCels) << entry.first;
            EXPECT_LE(picture.Cels(), c.mMaxCels) << entry.first;
        }
        // Each pattern must match at least one entry, so a renamed image fails the test instead of
        // being skipped silently.
        EXPECT_GT(matched, 0) << c.mPattern;
    }
    // Sparkles are the one strip laid out in columns.
    const Picture sparkle = Load("IMAGE_SPARKLE");
    // One row and several columns, the opposite of the strips checked above.
    EXPECT_EQ(sparkle.mRows, 1);
    EXPECT_GT(sparkle.mCols, 1);
}

TEST_F(ContentSetTest, CustomerStripsHoldEveryPoseTheirAnimationsUse) {
    ASSERT_TRUE(sParsed);
    // Minimum rows per customer kind (portrait ids 311-332), then the dog at 333.
    const int minRows[] = {11, 6, 10, 12, 10, 8, 8, 5, 11, 8, 7, 10, 10, 9, 7, 21, 16, 16, 16, 16, 15, 16, 15};
    // Twenty-three consecutive ids starting at IMAGE_CUSTOMER_ALIEN_ID, one for each minRows
    // value; GetStringIdById turns each id into its manifest name.
    for (int k = 0; k < 23; ++k) {
        const Picture picture = Load(GetStringIdById(IMAGE_CUSTOMER_ALIEN_ID + k));
        EXPECT_GE(picture.mRows, minRows[k]) << GetStringIdById(IMAGE_CUSTOMER_ALIEN_ID + k);
        EXPECT_EQ(picture.mCols, 1);
    }
}

TEST_F(ContentSetTest, ControlsAndBoxesHaveTheShapesTheirDrawingAssumes) {
    ASSERT_TRUE(sParsed);
    for (const char* name : {"IMAGE_DIALOG_BUTTON", "IMAGE_DIALOG_BUTTON_SMALL", "IMAGE_DIALOG_BUTTON_TINY",
                             "IMAGE_DIALOG_BUTTON_LEFT", "IMAGE_DIALOG_BUTTON_RIGHT", "IMAGE_ITEM_BUTTON"}) {
        const Picture picture = Load(name);
        // These buttons are three cels stacked in rows, and their height must divide by three for
        // those cels to be equal.
        EXPECT_EQ(picture.mRows, 3) << name;
        EXPECT_EQ(picture.mHeight % 3, 0) << name;
    }
    for (const char* name : {"IMAGE_CHECKBOX", "IMAGE_RADIOBUTTON", "IMAGE_JUKEBUTTON"}) {
        const Picture picture = Load(name);
        // An even height, so the picture halves into two equal parts.
        EXPECT_EQ(picture.mHeight % 2, 0) << name;
    }
    for (const char* name : {"IMAGE_DIALOG_BACK", "IMAGE_DIALOG_INNER_WINDOW", "IMAGE_LS_BOX", "IMAGE_LS_CHARBOX_SMALL",
                             "IMAGE_STORY_SPEECHBUBBLE", "IMAGE_LOADING_LOADINGBAR_FILL", "IMAGE_SCROLLBAR_BAR",
                             "IMAGE_SCROLLBAR_THUMB"}) {
        const Picture picture = Load(name);
        // At least three pixels each way for these boxes and bars.
        EXPECT_GE(picture.mWidth, 3) << name;
        EXPECT_GE(picture.mHeight, 3) << name;
    }
    for (const char* name : {"IMAGE_CHECKERBOX1", "IMAGE_CHECKERBOX1_OVER"}) {
        const Picture picture = Load(name);
        // Lower bounds built as sums: 37 + 34 + 1 = 72 wide and 64 + 66 + 1 = 131 high.
        EXPECT_GE(picture.mWidth, 37 + 34 + 1) << name;
        EXPECT_GE(picture.mHeight, 64 + 66 + 1) << name;
    }
    EXPECT_GE(Load("IMAGE_PATIENCE_BAR").mWidth, 74);
}

TEST_F(ContentSetTest, BackgroundsFillTheWindow) {
    ASSERT_TRUE(sParsed);
    const Picture menu = Load("IMAGE_MM_BACKGROUND");
    // The main menu background alone must be exactly the 800 x 600 window.
    EXPECT_EQ(menu.mWidth, 800);
    EXPECT_EQ(menu.mHeight, 600);
    const struct {
        const char* mTop;
        const char* mBottom;
        bool mExact;
    } stacks[] = {
        {"IMAGE_MAP_BACKGROUND_TOP", "IMAGE_MAP_BACKGROUND_BOTTOM", true},
        {"IMAGE_LS_BACKGROUND1A", "IMAGE_LS_BACKGROUND1B", true},
        {"IMAGE_LS_BACKGROUND2A", "IMAGE_LS_BACKGROUND2B", true},
        {"IMAGE_LS_BACKGROUND3A", "IMAGE_LS_BACKGROUND3B", true},
        // The closed buns must cover the window; they may overlap.
        {"IMAGE_SW_GIANTBUN_TOP", "IMAGE_SW_GIANTBUN_BOTTOM", false},
    };
    // Each pair is a top and a bottom picture, stacked to fill the window's width and height.
    for (const auto& s : stacks) {
        const Picture top = Load(s.mTop);
        const Picture bottom = Load(s.mBottom);
        EXPECT_EQ(top.mWidth, 800) << s.mTop;
        EXPECT_EQ(bottom.mWidth, 800) << s.mBottom;
        // Exact pairs must total 600 pixels high; the bun pair only needs at least 600.
        if (s.mExact)
            EXPECT_EQ(top.mHeight + bottom.mHeight, 600) << s.mTop;
        else
            EXPECT_GE(top.mHeight + bottom.mHeight, 600) << s.mTop;
    }
}

TEST_F(ContentSetTest, FoodIsOpaqueAtItsCentreAndTheBlankImageIsBlank) {
    ASSERT_TRUE(sParsed);
    // Pictures never drawn as a thing on their own, so nothing is grabbed by their middle: a
    // dish's form of a topping, laid over the base it sits on (which is grabbed instead), and
    // the pictures that are no item at all.
    const std::set<std::string> layers = {
        // On a baked potato or a soup.
        "IMAGE_FOOD_GreenOnions_Potato", "IMAGE_FOOD_GreenOnions_Soup",
        // On a pizza.
        "IMAGE_FOOD_PizzaOlivesC", "IMAGE_FOOD_PizzaOlivesUC",
        // On a salad's bowl and lettuce.
        "IMAGE_FOOD_SaladBaconBits", "IMAGE_FOOD_SaladCroutons", "IMAGE_FOOD_SaladGreenPeppers",
        "IMAGE_FOOD_SaladMushrooms", "IMAGE_FOOD_SaladOlives",
        // In the snack tray.
        "IMAGE_FOOD_SnackOnionRings",
        // On a sundae.
        "IMAGE_FOOD_Sprinkles_SM", "IMAGE_FOOD_Sprinkles_LG", "IMAGE_FOOD_Sprinkles_Fudge_SM",
        "IMAGE_FOOD_Sprinkles_Fudge_LG",
        // On toast or a waffle.
        "IMAGE_FOOD_Sugar_Waffle",
        // The snack tray's front rim and the steam over hot drinks.
        "IMAGE_FOOD_SnackTrayFront", "IMAGE_FOOD_STEAM",
    };
    // Every excluded name must still exist, so the exclusion list cannot go stale unnoticed.
    for (const std::string& name : layers)
        EXPECT_EQ(sManager->mImageMap.count(name), 1u) << name;
    for (const auto& entry : sManager->mImageMap) {
        // compare(0, 11, ...) tests the 11-character IMAGE_FOOD_ prefix; names outside it, and the
        // layers listed above, are skipped.
        if (entry.first.compare(0, 11, "IMAGE_FOOD_") != 0 || layers.count(entry.first) != 0)
            continue;
        const Picture picture = Load(entry.first);
        ASSERT_NE(picture.mImage, nullptr);
        // The centre pixel sits at row height / 2 and column width / 2: for a 5 x 4 picture that
        // is index 2 x 5 + 2 = 12.
        const uint32_t centre = picture.mImage->GetBits()[(picture.mHeight / 2) * picture.mWidth + picture.mWidth / 2];
        // Items are picked and outlined where their alpha exceeds 32, and a player clicks the
        // middle of a thing.
        EXPECT_GT(centre >> 24, 32u) << entry.first;
    }
    const Picture blank = Load("IMAGE_BLANKIMAGE");
    ASSERT_NE(blank.mImage, nullptr);
    // Every pixel of the blank image must have alpha 0, whatever its colour bits hold.
    for (int i = 0; i < blank.mWidth * blank.mHeight; ++i)
        EXPECT_EQ(blank.mImage->GetBits()[i] >> 24, 0u);
}

TEST_F(ContentSetTest, MapDialogIsClearOutsideItsOval) {
    ASSERT_TRUE(sParsed);
    const Picture oval = Load("IMAGE_MAP_DIALOG");
    ASSERT_NE(oval.mImage, nullptr);
    // Alpha is the top byte of a row-major word.
    auto alpha = [&](int x, int y) { return oval.mImage->GetBits()[y * oval.mWidth + x] >> 24; };
    // Clicks pass through the dialog where the alpha is 192 or less.
    EXPECT_GT(alpha(oval.mWidth / 2, oval.mHeight / 2), 192u);
    // All four corner pixels must be at most 192, while the centre above must be over it.
    for (const auto& corner : {std::pair<int, int>{0, 0}, {oval.mWidth - 1, 0}, {0, oval.mHeight - 1},
                               {oval.mWidth - 1, oval.mHeight - 1}})
        EXPECT_LE(alpha(corner.first, corner.second), 192u);
}

// Reads a font descriptor the way the font loader walks it, keeping what these checks need:
// every layer's image size, glyph rectangles and advances.
class DescriptorCheck : public DescParser {
public:
    // folder ends in a slash, so the descriptor's image file names are appended to it directly.
    explicit DescriptorCheck(const std::string& folder) : mFolder(folder) {}
    // The ListDataElement values stored by DEFINE are owned here and deleted with the check.
    ~DescriptorCheck() override {
        for (auto& define : mDefineMap)
            delete define.second;
    }

    // The command name is the first word, compared in upper case; commands other than the ones
    // below are accepted and ignored, as are layer commands with fewer than two words.
    bool HandleCommand(const ListDataElement& params) override {
        const auto& words = params.mElementVector;
        std::string command;
        DataToString(words[0], &command);
        command = StringToUpper(command);
        if (command == "DEFINE") {
            std::string name;
            DataToString(words[1], &name);
            ListDataElement* value = new ListDataElement();
            if (!DataToList(words[2], value)) {
                delete value;
                return Error("bad define");
            }
            // Define names are stored in upper case, which makes them case-insensitive.
            mDefineMap[StringToUpper(name)] = value;
            return true;
        }
        if (command == "CREATELAYER") {
            std::string name;
            DataToString(words[1], &name);
            // operator[] creates the layer empty; a later layer command that names a layer never
            // created also creates it, in the same way.
            mLayers[StringToUpper(name)];
            return true;
        }
        if (words.size() < 2)
            return true;
        std::string layerName;
        DataToString(words[1], &layerName);
        Layer& layer = mLayers[StringToUpper(layerName)];
        // Only the image size is kept; the image must be set before its image map, because
        // mImageWidth and mImageHeight start at 0 and every rectangle would then fail the bounds
        // check.
        if (command == "LAYERSETIMAGE") {
            std::string file;
            DataToString(words[2], &file);
            std::unique_ptr<ImageLib::Image> image(ImageLib::GetImage(mFolder + Unquote(file), false));
            if (image == nullptr)
                return Error("Failed to Load Image");
            layer.mImageWidth = image->GetWidth();
            layer.mImageHeight = image->GetHeight();
        } else if (command == "LAYERSETIMAGEMAP") {
            StringVector chars;
            ListDataElement rects;
            // The character list and the rectangle list must have the same length.
            if (!DataToStringVector(words[2], &chars) || !DataToList(words[3], &rects) ||
                chars.size() != rects.mElementVector.size())
                return Error("List Size Mismatch");
            for (size_t i = 0; i < chars.size(); ++i) {
                IntVector rect;
                // Each key must be a single character and each rectangle four integers: x, y,
                // width, height.
                if (chars[i].size() != 1 || !DataToIntVector(rects.mElementVector[i], &rect) || rect.size() != 4)
                    return Error("Invalid Paramater Type");
                // The rectangle must lie inside the layer's image: x = 10 with width 6 needs an
                // image at least 16 wide.
                if (rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > layer.mImageWidth ||
                    rect[1] + rect[3] > layer.mImageHeight)
                    return Error("Image rectangle out of bounds");
                // Stored as unsigned char, so Latin-1 characters above 127 are keyed 128-255 and
                // not negative.
                layer.mMapped.insert(static_cast<unsigned char>(chars[i][0]));
            }
        } else if (command == "LAYERSETCHARWIDTHS") {
            StringVector chars;
            IntVector widths;
            if (!DataToStringVector(words[2], &chars) || !DataToIntVector(words[3], &widths) ||
                chars.size() != widths.size())
                return Error("List Size Mismatch");
            // Keyed the same way as the mapped characters; a later width for the same character
            // overwrites an earlier one.
            for (size_t i = 0; i < chars.size(); ++i)
                layer.mWidths[static_cast<unsigned char>(chars[i][0])] = widths[i];
        }
        return true;
    }

    struct Layer {
        int mImageWidth = 0;
        int mImageHeight = 0;
        std::set<int> mMapped;
        std::map<int, int> mWidths;
    };

    std::string mFolder;
    std::map<std::string, Layer> mLayers;
};

TEST_F(ContentSetTest, FontsCoverPrintableLatin1InEveryLayer) {
    ASSERT_TRUE(sParsed);
    std::set<std::string> layered;
    for (const auto& entry : sManager->mFontMap) {
        const auto* res = static_cast<const ResourceManager::FontRes*>(entry.second);
        // A system font draws nothing on this platform.
        EXPECT_FALSE(res->mIsSysFont) << entry.first;
        // A !ref: path names another font entry; such entries are checked for load order only and
        // their descriptor is not read.
        if (res->mPath.compare(0, 5, "!ref:") == 0) {
            const std::string target = res->mPath.substr(5);
            const auto found = sManager->mFontMap.find(target);
            ASSERT_NE(found, sManager->mFontMap.end()) << entry.first;
            // The target loads first: earlier in the same group.
            EXPECT_EQ(found->second->mResGroup, res->mResGroup) << entry.first;
            EXPECT_LT(GetIdByStringId(target.c_str()), GetIdByStringId(entry.first.c_str())) << entry.first;
            continue;
        }
        const std::string path = kContentDir + res->mPath;
        // The descriptor's folder, including its trailing slash, is where its images are looked
        // up.
        DescriptorCheck check(path.substr(0, path.rfind('/') + 1));
        ASSERT_TRUE(check.LoadDescriptor(path)) << res->mPath << ": " << check.mError;
        // Every descriptor needs a MAIN layer, since the width comparison below indexes it.
        ASSERT_EQ(check.mLayers.count("MAIN"), 1u) << res->mPath;
        for (const auto& layer : check.mLayers) {
            // Covers 32-126, then jumps from 127 to 160 and runs to 255: the printable Latin-1
            // ranges.
            for (int c = 32; c < 256; ++c) {
                if (c == 127)
                    c = 160;
                EXPECT_EQ(layer.second.mMapped.count(c), 1u) << res->mPath << " " << layer.first << " " << c;
                const auto width = layer.second.mWidths.find(c);
                // ASSERT, because the width is dereferenced on the next line.
                ASSERT_NE(width, layer.second.mWidths.end()) << res->mPath << " " << c;
                EXPECT_GT(width->second, 0) << res->mPath << " " << layer.first << " " << c;
            }
            // A character advances by the widest layer: all must agree.
            EXPECT_EQ(layer.second.mWidths, check.mLayers["MAIN"].mWidths) << res->mPath;
        }
        // Fonts that have both OUTLINE and SHADOW layers are recorded, so the named fonts below
        // can be required to have them.
        if (check.mLayers.count("OUTLINE") != 0 && check.mLayers.count("SHADOW") != 0)
            layered.insert(entry.first);
    }
    for (const char* name : {"FONT_MEDIUM_OUTLINE", "FONT_MAINMENU_BUTTON"})
        EXPECT_EQ(layered.count(name), 1u) << name;
}

TEST_F(ContentSetTest, SoundsAreWavesNamedWithoutExtension) {
    ASSERT_TRUE(sParsed);
    for (const auto& entry : sManager->mSoundMap) {
        const std::string& path = entry.second->mPath;
        // The loader appends ".wav", then ".ogg".
        EXPECT_EQ(path.find('.'), std::string::npos) << path;
        const std::string data = ReadFile(kContentDir + path + ".wav");
        // Longer than the 44-byte canonical header, so every offset read below lies inside the
        // data.
        ASSERT_GT(data.size(), 44u) << path;
        EXPECT_EQ(data.compare(0, 4, "RIFF"), 0) << path;
        // Bytes 8-15 hold WAVE and the fmt chunk id, which fixes the fmt fields at the offsets
        // that follow.
        EXPECT_EQ(data.compare(8, 8, "WAVEfmt "), 0) << path;
        // Byte 20 is the low byte of the format tag.
        EXPECT_EQ(static_cast<unsigned char>(data[20]), 1u) << path;  // PCM
        // Byte 34 is the low byte of the bits-per-sample field.
        EXPECT_EQ(static_cast<unsigned char>(data[34]), 16u) << path; // bits per sample
    }
}

TEST_F(ContentSetTest, MusicAndPropertiesArePresent) {
    for (const char* song : {"loading", "music1", "music2", "music3", "music4", "music5", "music6"}) {
        const std::string data = ReadFile(kContentDir + "music/" + song + ".ogg");
        ASSERT_GT(data.size(), 64u) << song;
        // OggS is the page capture pattern at the start; vorbis anywhere in the file marks a
        // Vorbis stream.
        EXPECT_EQ(data.compare(0, 4, "OggS"), 0) << song;
        EXPECT_NE(data.find("vorbis"), std::string::npos) << song;
    }
    // Songs past six would take the names of other texts.
    EXPECT_TRUE(ReadFile(kContentDir + "music/music7.ogg").empty());
    const std::string params = ReadFile(kContentDir + "properties/params.xml");
    // Each flag must appear literally as a Boolean element set to false, with exactly this quoting
    // and spacing.
    for (const char* key : {"FullScreen", "Localize", "LoadingMusic", "Cheat"})
        EXPECT_NE(params.find(std::string("<Boolean id=\"") + key + "\">false</Boolean>"), std::string::npos) << key;
}

// A loaded font as the screens use it: every printable Latin-1 character moves the pen,
// and a short text leaves pixels on the picture.
void ExpectLegibleFont(const std::string& name, Font* loaded) {
    // Only an ImageFont passes; a null font or any other Font type fails here.
    auto* font = dynamic_cast<ImageFont*>(loaded);
    ASSERT_NE(font, nullptr) << name;
    // Same printable Latin-1 ranges as the descriptor check.
    for (int c = 32; c < 256; ++c) {
        if (c == 127)
            c = 160;
        EXPECT_GT(font->CharWidth(static_cast<char>(c)), 0) << name << " " << c;
    }
    ASSERT_GT(font->GetHeight(), 0) << name;
    MemoryImage picture(static_cast<ToloAppBase*>(nullptr));
    // The canvas is the text's size plus 4 pixels of margin on each side, matching the pen placed
    // at x 4 and the baseline at 4 + ascent.
    picture.Create(font->StringWidth("Ag") + 8, font->GetHeight() + 8);
    const int pixels = picture.mWidth * picture.mHeight;
    // Filled with opaque black through the raw bits, with BitsChanged called after the direct
    // writes.
    std::fill(picture.GetBits(), picture.GetBits() + pixels, 0xFF000000u);
    picture.BitsChanged();
    {
        // Graphics lives in its own scope, so it is destroyed before the pixels are counted.
        Graphics g(&picture);
        font->DrawString(&g, 4, 4 + font->GetAscent(), "Ag", Color::White,
                         TRect<int>(0, 0, picture.mWidth, picture.mHeight));
    }
    // Any pixel that is no longer opaque black counts as drawn.
    EXPECT_GT(std::count_if(picture.GetBits(), picture.GetBits() + pixels, [](uint32_t p) { return p != 0xFF000000u; }),
              0)
        << name;
}

// The whole folder through the real loader and the program's own extractions: every group
// loads whole, fonts included, and fills its globals.
TEST_F(ContentSetTest, EveryGroupLoadsWholeAndExtracts) {
    ASSERT_TRUE(sParsed);
    const std::string savedWorkingDir = gToloWorkingDir;
    gToloWorkingDir = kContentDir;
    // The platform factory is set before the application is built, so ToloAppBase makes the
    // scripted test platform; it is cleared again at the end.
    ToloAppBase::SetPlatformFactory(&Tolo::testing::MakeResourceTestPlatform);
    auto app = std::make_unique<ToloAppBase>();
    // Sounds go to a recording sound manager that reads from the content folder.
    app->mSoundManager = new Tolo::testing::RecordingSoundManager(kContentDir);
    ResourceManager* manager = app->mResourceManager;
    // Parses into the application's own manager, separate from the suite's shared one.
    ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();

    std::set<std::string> groups;
    for (const ResourceManager::ResMap* map : {&manager->mImageMap, &manager->mSoundMap, &manager->mFontMap}) {
        for (const auto& entry : *map)
            groups.insert(entry.second->mResGroup);
    }
    // Twelve groups, the same twelve that the manifest test counts.
    EXPECT_EQ(groups.size(), 12u);
    for (const std::string& group : groups) {
        // Each group is loaded, confirmed as loaded and then extracted into its globals, in that
        // order.
        EXPECT_TRUE(manager->LoadResources(group)) << group << ": " << manager->GetErrorText();
        EXPECT_TRUE(manager->IsGroupLoaded(group)) << group;
        EXPECT_TRUE(ExtractResourcesByName(manager, group.c_str())) << group << ": " << manager->GetErrorText();
    }
    // No font descriptor complained.
    EXPECT_TRUE(static_cast<ScriptedPlatform*>(app->mPlatform)->mMessageBoxes.empty());
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        if (gResourceKinds[id] == RESOURCE_KIND_FONT)
            ExpectLegibleFont(gResourceNames[id], manager->GetFont(gResourceNames[id]));
    }
    // The screens colour these layers by name, on the fonts and on their duplicates.
    for (const char* name :
         {"FONT_MEDIUM_OUTLINE", "FONT_MEDIUM_OUTLINE2", "FONT_MAINMENU_BUTTON", "FONT_MAINMENU_BUTTON_SMALL"}) {
        auto* font = dynamic_cast<ImageFont*>(manager->GetFont(name));
        ASSERT_NE(font, nullptr) << name;
        // Prepare is called before mActiveLayerList is read.
        font->Prepare();
        std::set<std::string> layers;
        for (const ActiveFontLayer& active : font->mActiveLayerList)
            layers.insert(StringToUpper(active.mBaseFontLayer->mLayerName));
        // Each of these fonts, the duplicates included, must carry exactly these three layers.
        EXPECT_EQ(layers, (std::set<std::string>{"MAIN", "OUTLINE", "SHADOW"})) << name;
    }
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        if (gResourceKinds[id] == RESOURCE_KIND_IMAGE) {
            EXPECT_NE(manager->GetImage(gResourceNames[id]).GetImage(), nullptr) << gResourceNames[id];
        } else if (gResourceKinds[id] == RESOURCE_KIND_SOUND) {
            // A loaded sound's id must not be negative.
            EXPECT_GE(manager->GetSound(gResourceNames[id]), 0) << gResourceNames[id];
        } else {
            EXPECT_NE(manager->GetFont(gResourceNames[id]), nullptr) << gResourceNames[id];
        }
    }

    // The table's images are registered with the application: they go before it.
    manager->DeleteResources("");
    // Shared images are cleaned after the resources are deleted and before the application is
    // destroyed.
    app->CleanSharedImages();
    app.reset();
    // Puts back the factory and the working folder, so tests that run later see the original
    // state.
    ToloAppBase::SetPlatformFactory(nullptr);
    gToloWorkingDir = savedWorkingDir;
}

} // namespace
