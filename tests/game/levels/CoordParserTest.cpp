/*
 * Checks CoordParser's reading of item files: each test writes XML text into a temporary folder of
 * its own, parses it and inspects the per-type ItemInfo records, their named sub-positions and the
 * station display-type map. The cases cover the cleared defaults, how every attribute reaches its
 * field, hot spots made relative to the origin, copies with and without sub-items, repeated
 * elements, substitutions, errors that carry file and line, and the clearing of records between
 * readings. The global parser pointer is set only inside the display-type test and put back to
 * null there.
 */
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Each test writes its item files into a folder of its own.
class CoordParserFiles : public testing::Test {
protected:
    // Runs once before any test of the suite, ahead of every parser made in SetUp.
    static void SetUpTestSuite() { CommonInit(); }

    // The folder name carries the test's name and mkdtemp swaps the trailing XXXXXX for a unique
    // suffix while creating the folder, so tests never share files; a failure stops the test
    // before mDir is set.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string pattern = testing::TempDir() + "coords_" + info->name() + "_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern + "/";
        mParser = std::make_unique<CoordParser>();
    }

    // mDir stays empty when SetUp failed, and then nothing is removed.
    void TearDown() override {
        if (!mDir.empty())
            std::filesystem::remove_all(mDir);
    }

    // Written in binary mode so the bytes land as given; a failed open is recorded but the path is
    // still returned, so the parse fails with its own error.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = mDir + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }

    // Parses the text as the item file; the records are those of the parser.
    bool Parse(const std::string& text) { return mParser->Parse(Write("Coords.xml", text)); }

    // Records are indexed by item type and live in the parser, so they change with each Parse.
    const ItemInfo& Record(ItemType type) const { return mParser->mItemInfo[type]; }

    // Sub-position names in the order the reader appended them.
    std::vector<std::string> SubNames(ItemType type) const {
        std::vector<std::string> names;
        for (const ItemSubInfo& sub : Record(type).mSubInfos)
            names.push_back(sub.mName);
        return names;
    }

    std::string mDir;
    std::unique_ptr<CoordParser> mParser;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(CoordParserFiles, UndescribedTypesKeepTheClearedValues) {
    // Only Bacon is described; every other type must keep the cleared values checked below.
    ASSERT_TRUE(Parse("<Item type=\"Bacon\" ox=\"3\" price=\"9\" />\n")) << mParser->GetError();
    // ItemType_None and a second, unrelated type are checked along with Cheese, so the defaults
    // hold beyond a single entry.
    for (ItemType type : {Cheese, ItemType_None, Butter_Sugar}) {
        const ItemInfo& info = Record(type);
        SCOPED_TRACE(type);
        EXPECT_EQ(info.mOriginX, 0);
        EXPECT_EQ(info.mOriginY, 0);
        EXPECT_EQ(info.mHotX, 0);
        EXPECT_EQ(info.mHotY, 0);
        EXPECT_EQ(info.mPrice, 0);
        EXPECT_EQ(info.mBrightness, 64);
        EXPECT_FLOAT_EQ(info.mAngerDecMult, 1.0f);
        EXPECT_TRUE(info.mConveyor);
        EXPECT_TRUE(info.mAllowPowerup);
        EXPECT_TRUE(info.mAllowRightClick);
        EXPECT_FALSE(info.mIcon);
        EXPECT_EQ(info.mCondimentX, 0);
        EXPECT_EQ(info.mCondimentY, -3);
        EXPECT_EQ(info.mCondimentIconX, 0);
        EXPECT_EQ(info.mCondimentIconY, -20);
        EXPECT_EQ(info.mAbsX, -1000);
        EXPECT_EQ(info.mAbsY, -1000);
        EXPECT_EQ(info.mAdjustX, 0);
        EXPECT_EQ(info.mLayer, 0);
        EXPECT_TRUE(info.mName.empty());
        EXPECT_TRUE(info.mSubInfos.empty());
    }
    EXPECT_EQ(Record(Bacon).mPrice, 9);
}

TEST_F(CoordParserFiles, EveryAttributeReachesItsField) {
    // Attribute names and the type name are matched without case (TYPE, PRICE, bacon), numbers
    // accept hex (0x10 is 16), and booleans accept forms such as off, YES, 0 and false.
    ASSERT_TRUE(Parse("<Item TYPE=\"bacon\" id=\"own\" absx=\"1\" absy=\"2\" adjustx=\"3\" adjusty=\"4\" layer=\"5\""
                      " height=\"6\" ox=\"0x10\" oy=\"8\" pux=\"9\" puy=\"10\" maskdx=\"11\" maskdy=\"12\""
                      " dupextraheight=\"13\" condimentx=\"14\" condimenty=\"15\" condimenticonx=\"16\" idx=\"17\""
                      " idy=\"18\" condimenticony=\"19\" brightness=\"20\" PRICE=\"21\" hotx=\"30\" hoty=\"40\""
                      " angerdecmult=\"0.5\" conveyor=\"off\" icon=\"YES\" allowpowerup=\"0\" allowrightclick=\"false\""
                      "></Item>"))
        << mParser->GetError();
    const ItemInfo& info = Record(Bacon);
    EXPECT_EQ(info.mName, "own");
    EXPECT_EQ(info.mAbsX, 1);
    EXPECT_EQ(info.mAbsY, 2);
    EXPECT_EQ(info.mAdjustX, 3);
    EXPECT_EQ(info.mAdjustY, 4);
    EXPECT_EQ(info.mLayer, 5);
    EXPECT_EQ(info.mHeight, 6);
    EXPECT_EQ(info.mOriginX, 16);
    EXPECT_EQ(info.mOriginY, 8);
    EXPECT_EQ(info.mPowerupX, 9);
    EXPECT_EQ(info.mPowerupY, 10);
    EXPECT_EQ(info.mMaskDX, 11);
    EXPECT_EQ(info.mMaskDY, 12);
    EXPECT_EQ(info.mDupExtraHeight, 13);
    EXPECT_EQ(info.mCondimentX, 14);
    EXPECT_EQ(info.mCondimentY, 15);
    EXPECT_EQ(info.mCondimentIconX, 16);
    EXPECT_EQ(info.mStackDX, 17);
    EXPECT_EQ(info.mStackDY, 18);
    EXPECT_EQ(info.mCondimentIconY, 19);
    EXPECT_EQ(info.mBrightness, 20);
    EXPECT_EQ(info.mPrice, 21);
    // The hot spot is stored relative to the origin: 30 - 16 = 14 and 40 - 8 = 32.
    EXPECT_EQ(info.mHotX, 30 - 16);
    EXPECT_EQ(info.mHotY, 40 - 8);
    EXPECT_FLOAT_EQ(info.mAngerDecMult, 0.5f);
    EXPECT_FALSE(info.mConveyor);
    EXPECT_TRUE(info.mIcon);
    EXPECT_FALSE(info.mAllowPowerup);
    EXPECT_FALSE(info.mAllowRightClick);
}

TEST_F(CoordParserFiles, AMissingHotSpotTakesTheOrigin) {
    ASSERT_TRUE(Parse("<Item type=\"Bacon\" ox=\"10\" oy=\"20\" hotx=\"15\" />\n"
                      "<Item type=\"Cheese\" ox=\"7\" oy=\"8\" />\n"
                      // The copy is taken before the hot spot becomes relative.
                      "<Item type=\"Lettuce\" copy=\"Bacon\" ox=\"0\" />\n"))
        << mParser->GetError();
    // Bacon: 15 - 10 = 5; its missing hoty takes the origin's 20, giving 20 - 20 = 0.
    EXPECT_EQ(Record(Bacon).mHotX, 5);
    EXPECT_EQ(Record(Bacon).mHotY, 0);
    EXPECT_EQ(Record(Cheese).mHotX, 0);
    EXPECT_EQ(Record(Cheese).mHotY, 0);
    // Lettuce copies Bacon's hot spot before it is made relative and sets its own ox to 0, so 15 -
    // 0 = 15.
    EXPECT_EQ(Record(Lettuce).mHotX, 15);
    EXPECT_EQ(Record(Lettuce).mHotY, 0);
}

TEST_F(CoordParserFiles, CopiesRepeatsAndTopLevelSubItems) {
    ASSERT_TRUE(Parse("<Item type=\"PlateEntree\" price=\"4\" brightness=\"50\">\n"
                      "  <SubItem id=\"Breakfast1\" absx=\"10\" layer=\"2\" />\n"
                      "  <SubItem id=\"Breakfast2\" absx=\"20\" />\n"
                      "</Item>\n"
                      "<Item type=\"PlateEntreeBig\" copy=\"PlateSide\"><SubItem id=\"Own\" /></Item>\n"
                      "<Item type=\"PlateEntreeConveyor\" copy=\"PlateEntreeSmall\" subcopy=\"true\">"
                      "<SubItem id=\"Own\" /></Item>\n"
                      "<Item type=\"PlateEntree\" price=\"6\"><SubItem id=\"Breakfast3\" /></Item>\n"
                      "<SubItem type=\"PlateEntree\" id=\"Breakfast4\" height=\"9\" />\n"
                      "<Item type=\"Cheese\" copy=\"\" price=\"1\" />\n"))
        << mParser->GetError();
    // Without subcopy the copied record brings no sub-positions, only the element's own SubItem.
    EXPECT_EQ(SubNames(PlateEntreeBig), Names({"Own"}));
    EXPECT_EQ(Record(PlateEntreeBig).mPrice, 4);
    EXPECT_EQ(Record(PlateEntreeBig).mBrightness, 50);
    // With subcopy the copied sub-positions come first, keeping their fields such as layer 2, and
    // the element's own follow.
    EXPECT_EQ(SubNames(PlateEntreeConveyor), Names({"Breakfast1", "Breakfast2", "Own"}));
    EXPECT_EQ(Record(PlateEntreeConveyor).mSubInfos[0].mLayer, 2);
    // The second element changes only what it carries and appends its positions.
    EXPECT_EQ(Record(PlateEntree).mPrice, 6);
    EXPECT_EQ(Record(PlateEntree).mBrightness, 50);
    EXPECT_EQ(SubNames(PlateEntree), Names({"Breakfast1", "Breakfast2", "Breakfast3", "Breakfast4"}));
    // A top-level SubItem is appended to the named type's list; its absx is not given, so it keeps
    // the cleared -1000.
    EXPECT_EQ(Record(PlateEntree).mSubInfos[3].mHeight, 9);
    EXPECT_EQ(Record(PlateEntree).mSubInfos[3].mAbsX, -1000);
    // An empty copy value is accepted and copies nothing, leaving the element's own price.
    EXPECT_EQ(Record(Cheese).mPrice, 1);
}

TEST_F(CoordParserFiles, SubPositionsByName) {
    ASSERT_TRUE(Parse("<Item type=\"Cereal\"><SubItem id=\"Cereal\" absx=\"5\" /><SubItem id=\"cereal\" absx=\"6\" />"
                      "</Item>"))
        << mParser->GetError();
    const ItemInfo& info = Record(Cereal);
    // Lookup by name ignores case and the first match wins, so "cereal" finds the entry with absx
    // 5.
    ASSERT_NE(info.GetSubInfo("cereal"), nullptr);
    EXPECT_EQ(info.GetSubInfo("cereal")->mAbsX, 5);
    // An unknown name falls back to the record itself, while the required form with true gives
    // null instead.
    EXPECT_EQ(info.GetSubInfo("Nothing"), &info);
    EXPECT_EQ(info.GetSubInfoRequired("Nothing", true), nullptr);
    EXPECT_EQ(info.GetSubInfoRequired("CEREAL", true), &info.mSubInfos[0]);
}

TEST_F(CoordParserFiles, DisplayTypesByStation) {
    // The station list splits on commas and spaces and skips empty entries; station ids keep their
    // case.
    ASSERT_TRUE(Parse("<DisplayType type=\"Bread\" display=\"BreadSide\">toaster, counter,,grill</DisplayType>\n"
                      "<DisplayType type=\"Bread\" display=\"Toast\">toaster Toaster</DisplayType>\n"))
        << mParser->GetError();
    const struct {
        const char* station;
        ItemType type;
        ItemType shown;
    } cases[] = {
        {"toaster", Bread, BreadSide},                                                         // the first entry stays
        {"counter", Bread, BreadSide}, {"grill", Bread, BreadSide}, {"Toaster", Bread, Toast}, // ids keep their case
        {"TOASTER", Bread, Bread},     {"toaster", Toast, Toast},   {"", Bread, Bread},
    };
    for (const auto& c : cases) {
        // An unlisted station or type gives the type itself.
        EXPECT_EQ(mParser->GetDisplayType(c.station, c.type), c.shown) << c.station << " " << c.type;
        // The free function answers through the application's parser, once there is one.
        gCoordParser = nullptr;
        // With no global parser the free function leaves the type unchanged.
        EXPECT_EQ(GetDisplayTypeForMachine(c.station, c.type), c.type);
        gCoordParser = mParser.get();
        EXPECT_EQ(GetDisplayTypeForMachine(c.station, c.type), c.shown);
        // Reset so the global never points at this test's parser after it is destroyed.
        gCoordParser = nullptr;
    }
    // Four entries: toaster, counter and grill from the first element and Toaster from the second;
    // the second toaster entry does not replace the first.
    EXPECT_EQ(mParser->mDisplayTypeMap.size(), 4u);
}

TEST_F(CoordParserFiles, RecipesAreCheckedAndDropped) {
    // The recipe text after the SubItem is checked against known types and then dropped, leaving
    // only the sub-position and the price.
    ASSERT_TRUE(Parse("<Item type=\"Sandwich\" price=\"2\"><SubItem id=\"a\" />BottomBun, BeefPatty,TopBun</Item>\n"
                      "<Item type=\"Salad\">\n  Lettuce\n  Tomato\n</Item>\n"))
        << mParser->GetError();
    EXPECT_EQ(SubNames(Sandwich), Names({"a"}));
    EXPECT_EQ(Record(Sandwich).mPrice, 2);
}

TEST_F(CoordParserFiles, SubstitutionsWork) {
    // The DefSub body is escaped XML; DoSub reads it as though it were written in place.
    ASSERT_TRUE(Parse("<DefSub id=\"pos\">&lt;SubItem id=\"Toast\" absx=\"3\" /&gt;</DefSub>\n"
                      "<Item type=\"Toast\"><DoSub id=\"pos\" /></Item>\n"))
        << mParser->GetError();
    EXPECT_EQ(SubNames(Toast), Names({"Toast"}));
}

TEST_F(CoordParserFiles, ErrorsNameTheFileAndLine) {
    // Each message ends with " (path:line)", the line being where the reader stopped, e.g. 2 for a
    // file that starts with a newline.
    const struct {
        const char* text;
        const char* message;
        int line;
    } cases[] = {
        {"<Item type=\"Nope\"></Item>\n", "Unknown type: Nope", 1},
        // A name read from the file is printed as it is, never read as a format.
        {"\n<Item type=\"50%s%n%d\" />", "Unknown type: 50%s%n%d", 2},
        {"<Item type=\"Bacon\" copy=\"Nope\" />", "Unknown copy type: Nope", 1},
        {"<Item ox=\"1\" />", "type parameter required", 1},
        {"<Item type=\"Bacon\" price=\"lots\" />", "Integer expected (price)", 1},
        {"<Item type=\"Bacon\" angerdecmult=\"x\" />", "Float expected (angerdecmult)", 1},
        {"<Item type=\"Bacon\" conveyor=\"maybe\" />", "Boolean expected (conveyor)", 1},
        {"<Item type=\"Bacon\" subcopy=\"maybe\" copy=\"Cheese\" />", "Boolean expected (subcopy)", 1},
        {"<Item type=\"Sandwich\">\nBottomBun Nope</Item>", "Unknown item type: Nope", 2},
        {"<Item type=\"Sandwich\">BottomBun\n<SubItem id=\"a\" /></Item>", "Expecting end element", 2},
        {"<Item type=\"Sandwich\"><Thing /></Item>", "Unexpected element: Thing", 1},
        {"<Item type=\"Sandwich\"><SubItem id=\"a\">text</SubItem></Item>", "Expecting end element", 1},
        {"<Item type=\"Bacon\" />\n<Items />", "Unexpected element: Items", 2},
        {"loose text<Item type=\"Bacon\" />", "Expecting start element", 1},
        {"<SubItem type=\"Nope\" />", "Unknown type: Nope", 1},
        {"<SubItem id=\"a\" />", "type parameter required", 1},
        {"<SubItem type=\"Bacon\">Cheese</SubItem>", "Expecting end element", 1},
        {"<DisplayType type=\"Nope\" display=\"Toast\">toaster</DisplayType>", "Unknown type: Nope", 1},
        {"<DisplayType type=\"Bread\" display=\"Nope%x\">toaster</DisplayType>", "Unknown type: Nope%x", 1},
        {"<DisplayType type=\"Bread\" display=\"Toast\"></DisplayType>", "Expecting element text", 1},
        {"<DisplayType type=\"Bread\" display=\"Toast\">a<SubItem/></DisplayType>", "Expecting end element", 1},
        {"<DisplayType type=\"Bread\">a</DisplayType>", "display parameter required", 1},
    };
    for (const auto& c : cases) {
        const std::string path = Write("Coords.xml", c.text);
        EXPECT_FALSE(mParser->Parse(path)) << c.text;
        // Format characters in names from the file must come out literally in the message.
        EXPECT_EQ(mParser->GetError(), std::string(c.message) + " (" + path + ":" + std::to_string(c.line) + ")")
            << c.text;
    }
}

TEST_F(CoordParserFiles, AReadingAfterAFailedOneStartsFromClearedRecords) {
    EXPECT_FALSE(Parse("<Item type=\"Bacon\" price=\"7\"><SubItem id=\"a\" /></Item>\n"
                       "<DisplayType type=\"Bread\" display=\"Toast\">toaster</DisplayType>\n"
                       "<Item type=\"Nope\" />\n"));
    // What was read before the error stays until the next reading.
    EXPECT_EQ(Record(Bacon).mPrice, 7);
    ASSERT_TRUE(Parse("<Item type=\"Cheese\" price=\"3\" />\n")) << mParser->GetError();
    // The next successful reading starts from cleared records and an empty display map.
    EXPECT_EQ(Record(Bacon).mPrice, 0);
    EXPECT_TRUE(Record(Bacon).mSubInfos.empty());
    EXPECT_TRUE(mParser->mDisplayTypeMap.empty());
    EXPECT_EQ(Record(Cheese).mPrice, 3);
    // A reading of the same file again gives the same records, not doubled positions.
    ASSERT_TRUE(Parse("<Item type=\"Cheese\"><SubItem id=\"a\" /></Item>")) << mParser->GetError();
    // Parsing the same path a second time must replace Cheese's sub-position, not append a second
    // copy.
    ASSERT_TRUE(mParser->Parse(mDir + "Coords.xml")) << mParser->GetError();
    EXPECT_EQ(SubNames(Cheese), Names({"a"}));
}
