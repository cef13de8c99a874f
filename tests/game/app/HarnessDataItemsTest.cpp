// The harness's "data" commands on items, dishes and machines, run as the program it is:
// type names, the pieces one dish can use of another, the item runs, dishes combined and
// built over the generated item file, the machines' builders and a maker's pictures.
#include "HarnessTestSupport.h"

#include <algorithm>

namespace {

using namespace Tolo::test;

TEST_F(HarnessTest, DataTypeAndSimplestAnswerEachName) {
    struct Case {
        std::vector<std::string> mArgs;
        const char* mKey;
        const char* mValues;
    };
    const Case cases[] = {
        // Letter case ignored; 58 under its third name; a name with the unnamed prefix; names
        // no type has.
        {{"type", "BOTTOMBUN", "PlateSide", "_Sampler", "Fries", ""}, "type", "[0,58,245,153,153]"},
        // The picture is named after the type's first name; 245 and the failed look-ups show
        // the blank image.
        {{"type", "BOTTOMBUN", "PlateSide", "Gravy", "_Sampler", "Fries"},
         "image",
         "[\"IMAGE_FOOD_BottomBun\",\"IMAGE_FOOD_PlateEntreeSmall\",\"IMAGE_FOOD_Gravy_MashedPotatos\","
         "\"IMAGE_BLANKIMAGE\",\"IMAGE_BLANKIMAGE\"]"},
        {{"type"}, "type", "[]"},
        // A float's shake base, a fudge mug walked as hot chocolate, a bowl whose milk came
        // first, a side of mashed potatoes.
        {{"simplest", "SmallVanillaColaFloat", "HotChocolate", "OatmealMilkBowl", "PotatoMashed"},
         "simplest",
         "[19,37,57,67]"},
        {{"simplest", "SmallVanillaColaFloat", "HotChocolate", "OatmealMilkBowl", "PotatoMashed"},
         "type",
         "[98,132,130,143]"},
        // An unknown name walks from none to none.
        {{"simplest", "Nothing"}, "simplest", "[153]"},
    };
    for (const Case& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " " + std::to_string(test.mArgs.size() - 1) + " names, " + test.mKey);
        const RunResult result = Run(args);
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        EXPECT_EQ("", result.mErr);
        EXPECT_EQ(test.mValues, ValuesOf(Compact(result.mOut), test.mKey)) << result.mOut;
    }
}

TEST_F(HarnessTest, DataCanUseTestsOneDishsPiecesAgainstAnother) {
    const struct {
        std::vector<std::string> mArgs;
        const char* mJson;
    } cases[] = {
        {{"Sandwich", "BottomBun:1,BeefPatty:2", "Sandwich", "BottomBun:1,BeefPatty:1"},
         "{\"result\":true,\"left\":{\"BeefPatty\":1},\"checkTotal\":1,\"unused\":\"BeefPatty\",\"missing\":null}"},
        {{"Snack", "", "Sandwich", "BottomBun:1", "--force"},
         "{\"result\":false,\"left\":{},\"checkTotal\":0,\"unused\":null,\"missing\":\"BottomBun\"}"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"--resources", mDir.string(), "data", "canuse"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        const RunResult result = Run(args);
        EXPECT_EQ(0, result.mStatus) << result.mErr;
        EXPECT_EQ(test.mJson, Compact(result.mOut));
    }
}

TEST_F(HarnessTest, DataItemRunsFlashCountDownFillTheTrayAndTurnTheRobot) {
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mOut; // compact JSON, or a part of the error output
    } cases[] = {
        // Red for 20 ticks, off for 20, on, off, on for 19 and off for good.
        {{"flash"}, 0, "[[true,20],[false,20],[true,20],[false,20],[true,19],[false,1]]"},
        // A shorter time never shortens a running power-up.
        {{"powerup", "--add", "0:500", "--add", "0:200", "--ticks", "100"},
         0,
         "{\"timers\":[400,0,0,0,0,0],\"running\":1}"},
        {{"powerup", "--add", "3:5", "--add", "5:0", "--ticks", "5"}, 0, "{\"timers\":[0,0,0,0,0,0],\"running\":0}"},
        {{"tray", "--items", "6", "--inc", "5"}, 0, "{\"items\":8,\"sparkle\":0,\"lastAdded\":0}"},
        {{"tray", "--fly", "3", "--ticks", "20"}, 0, "{\"items\":3,\"sparkle\":139,\"lastAdded\":3}"},
        {{"tray", "--fly", "3", "--ticks", "19"}, 0, "{\"items\":0,\"sparkle\":0,\"lastAdded\":0}"},
        // The generated strip has 36 directions.
        {{"robot-cel", "--angle", "0", "--angle", "1", "--angle", "-2"}, 0, "[6,11,30]"},
        {{"powerup", "--add", "6:10"}, 2, "'6:10'"},
        {{"tray", "--items", "9"}, 2, "--items takes a number from 0 to 8"},
        {{"robot-cel", "--angle", "north"}, 2, "'north'"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " with " + std::to_string(test.mArgs.size() - 1) + " arguments");
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0)
            EXPECT_EQ(test.mOut, Compact(result.mOut));
        else
            EXPECT_NE(std::string::npos, result.mErr.find(test.mOut)) << result.mErr;
    }
}

TEST_F(HarnessTest, DataDishesCombineAndBuildOverTheGeneratedItemFile) {
    const fs::path picture = mDir / "out" / "dish.png";
    fs::create_directories(picture.parent_path());
    const struct {
        std::vector<std::string> mArgs;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        // The sandwich counts both and comes before the salad, which needs its bowl.
        {{"combine", "Lettuce", "Tomato"}, 0, "{\"result\":true,\"item\":{\"type\":\"Sandwich\","},
        // A test never writes the result.
        {{"combine", "--test", "SmallFries", "Ketchup"}, 0, "{\"result\":true,\"item\":null}"},
        {{"combine", "Treat", "Shirt"}, 0, "{\"result\":false,\"item\":null}"},
        // Three eggs are too many on a plate with a pancake.
        {{"dish", "Breakfast", "PlateEntree", "Pancake", "EggFried", "EggFried", "EggFried"}, 0, "{\"valid\":false,"},
        {{"dish", "Snack", "SnackTray", "ChickenNugget", "ChickenNugget", "ChickenNugget", "Carrot", "Carrot"},
         0,
         "{\"valid\":true,"},
        // The gravy goes on each piece it covers, each with its own form and the layer above it.
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "\"children\":[{\"type\":\"PotatoMashed\",\"display\":\"PotatoMashed\",\"layer\":10,"},
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "{\"type\":\"Gravy\",\"display\":\"Gravy_MashedPotatos\",\"layer\":11,"},
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "{\"type\":\"ChickenGrilled\",\"display\":\"ChickenGrilled\",\"layer\":20,"},
        {{"dish", "Dinner", "ChickenGrilled", "PotatoMashed", "Gravy"},
         0,
         "{\"type\":\"Gravy\",\"display\":\"Gravy_Chicken\",\"layer\":21,"},
        {{"inserts"}, 0, "\"Snack\":[\"Sandwich\",\"Salad\",253],"},
        {{"inserts"}, 0, "\"Dinner\":[\"Salad\",\"Dessert\",\"Breakfast\"],"},
        {{"inserts"}, 0, "{\"Sandwich\":[],"},
        // The sandwich has no place for a fried egg.
        {{"make", "sandwich", "e"}, 0, "\"children\":[{\"type\":\"BottomBun\","},
        {{"make", "sandwich", "e"}, 0, "{\"type\":\"TopBun\",\"display\":\"TopBun\",\"layer\":"},
        {{"make", "ingredients", "Bowl", "Lettuce", "153", "Tomato"}, 0, "{\"item\":{\"type\":\"Salad\","},
        {{"make", "snack", "n", "--png", "out/dish.png"}, 0, "{\"item\":{\"type\":\"Snack\","},
        {{"combine", "Lettuce"}, 2, "an item and a target"},
        {{"combine", "Lettuce", "Lettuces"}, 2, "'Lettuces' is no item type"},
        {{"dish", "Lettuce"}, 2, "'Lettuce' is no dish class"},
        {{"make", "burger"}, 2, "'burger'"},
        {{"make", "ingredients"}, 2, "one to five types"},
        {{"inserts", "Snack"}, 2, "'Snack'"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"data"};
        args.insert(args.end(), test.mArgs.begin(), test.mArgs.end());
        SCOPED_TRACE(test.mArgs[0] + " with " + std::to_string(test.mArgs.size() - 1) + " arguments");
        fs::remove(picture);
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0) {
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 2000);
            const bool drawn = std::find(test.mArgs.begin(), test.mArgs.end(), "--png") != test.mArgs.end();
            EXPECT_EQ(drawn, fs::exists(picture));
            if (drawn) {
                EXPECT_EQ("\x89PNG", ReadWholeFile(picture).substr(0, 4));
            }
        } else {
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
        }
    }
}

// Machines as their builders make them; the wanted parts come from the builders' tables.
TEST_F(HarnessTest, DataMachineGivesRulesSoundsPicturesAndBubbles) {
    const struct {
        const char* mArg;
        int mStatus;
        const char* mPart; // of the compact output, or of the error output
    } cases[] = {
        {"cola", 0,
         "\"rules\":[\"SmallDrinkCont>SmallCola\",\"LargeDrinkCont>LargeCola\","
         "\"SmallVanillaShakePre>SmallVanillaColaFloat\",\"LargeVanillaShakePre>LargeVanillaColaFloat\"],"},
        {"7", 0, "\"sounds\":{\"fill\":\"SOUND_SODA_FILL\",\"done\":\"SOUND_SODA_FILL_DONE\",\"drop\":null,"},
        {"cola", 0,
         "{\"setting\":\"stream\",\"resource\":\"IMAGE_COLA_ANIM\",\"x\":529,\"y\":42,\"cels\":7,"
         "\"loop\":[0,6],\"flag\":false,\"speed\":30}"},
        {"cola", 0,
         "\"bubbles\":{\"area\":[511,8,32,32],\"small\":40,\"large\":20,\"rise\":0.2,\"riseVariance\":0.1,"
         "\"shade\":50,\"shadeRange\":50}"},
        {"cola", 0, "\"design\":[530,104],"},
        {"12", 0, "\"baseCheck\":[\"Cereal\"],\"rest\":[{\"type\":255,\"bases\":[]}],"},
        {"milk", 0, "\"bubbles\":null"},
        {"coffee", 0, "\"rules\":[\"CoffeeMug>Coffee\"],"},
        // A base and its ingredient, and the splat of a condiment with its late fade.
        {"hotfudge", 0, "\"Donut+HotFudge\""},
        {"ketchup", 0, "\"splat\":\"IMAGE_SPLOOGE_KETCHUP\",\"streamClipped\":false,\"fade\":-20,"},
        {"oven", 0, "\"drop\":\"SOUND_OVEN_CLOSE\","},
        {"31", 0, "{\"type\":31,\"label\":null,\"station\":null}"},
        {"nothing", 2, "'nothing'"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.mArg) + ", wanted " + test.mPart);
        const RunResult result = Run({"data", "machine", test.mArg});
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        if (test.mStatus == 0)
            EXPECT_NE(std::string::npos, Compact(result.mOut).find(test.mPart)) << result.mOut.substr(0, 3000);
        else
            EXPECT_NE(std::string::npos, result.mErr.find(test.mPart)) << result.mErr;
    }
}

TEST_F(HarnessTest, DataExportWritesAMakersPicturesIntoTheResourceFolder) {
    const fs::path resources = mDir / "r";
    fs::copy(TOLO_CONTENT_DIR, resources, fs::copy_options::recursive);
    RunResult result = Run({"--resources", resources.string(), "data", "export", "Donut"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    EXPECT_NE(std::string::npos, Compact(result.mOut)
                                     .find("\"maker\":\"Donut\",\"folder\":\"samplepics\",\"files\":["
                                           "\"Donut0001.png\",\"Donut0002.png\","))
        << result.mOut;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(resources / "samplepics"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(24u, files.size());
    EXPECT_EQ("Donut0001.png", files.front());
    EXPECT_EQ("Donut0024.png", files.back());
    EXPECT_EQ("\x89PNG", ReadWholeFile(resources / "samplepics" / "Donut0024.png").substr(0, 4));

    // A second maker lists only what it wrote.
    result = Run({"--resources", resources.string(), "data", "export", "Drink"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    const std::string drinks = Compact(result.mOut);
    EXPECT_EQ(std::string::npos, drinks.find("Donut"));
    EXPECT_NE(std::string::npos, drinks.find("\"Drink0031.png\"]")) << drinks;

    result = Run({"--resources", resources.string(), "data", "export", "Bagel"});
    EXPECT_EQ(2, result.mStatus);
    EXPECT_NE(std::string::npos, result.mErr.find("no maker 'Bagel'")) << result.mErr;
}

} // namespace
