// The harness's effects scene, run as the program it is: the banner plane's flight in the
// dump and its pictures at a few ages against golden pictures a person has looked at.
#include "HarnessProcess.h"
#include "../GoldenPicture.h"
#include "TestDataDir.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Tolo::test::ReadWholeFile;

class FxSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("fxscene_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness with args in the test's folder; its exit status. Its error output is kept
    // in mErr.
    int Run(const std::string& script, std::vector<std::string> args) {
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        args.insert(args.begin(), {"--script", "script.txt"});
        const Tolo::test::HarnessResult run = Tolo::test::RunHarness(mDir, args);
        mErr = run.mErr;
        return run.mStatus;
    }

    // The shot against tests/data/golden/<name>.png; with TOLO_UPDATE_GOLDEN set the shot
    // replaces it, to be looked at before it is committed.
    void MatchesGolden(const fs::path& shot, const std::string& name) {
        const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/golden/" + name + ".png";
        if (Tolo::test::UpdatingGoldens()) {
            fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
            return;
        }
        std::unique_ptr<Tolo::ImageLib::Image> expected(Tolo::ImageLib::GetPNGImage(golden));
        std::unique_ptr<Tolo::ImageLib::Image> actual(Tolo::ImageLib::GetPNGImage(shot.string()));
        ASSERT_NE(expected, nullptr) << golden;
        ASSERT_NE(actual, nullptr) << shot;
        if (!Tolo::test::SameSizeAsGolden(*expected, actual->mWidth, actual->mHeight, golden))
            return;
        int differing = 0;
        for (int i = 0; i < actual->mWidth * actual->mHeight; ++i)
            differing += actual->mBits[i] != expected->mBits[i];
        Tolo::test::ExpectSameAsGolden(differing, golden);
    }

    fs::path mDir;
    std::string mErr;
};

TEST_F(FxSceneTest, ThePlaneCrossesWithItsBannerAsThePicturesShow) {
    const int status =
        Run("at 1 plane Hint text\nat 301 expect fx.plane.updates 300\n",
            {"--fx", "--dump", "p.json", "--shot", "30:a.png", "--shot", "150:b.png", "--shot", "300:c.png"});
    ASSERT_EQ(status, 0) << mErr;
    std::string dump = ReadWholeFile(mDir / "p.json");
    dump.erase(std::remove_if(dump.begin(), dump.end(), [](char c) { return c == ' ' || c == '\n'; }), dump.end());
    // 300 updates of 2 pixels from x 850; the head (at x + 26) looks up; one engine start,
    // in the plane's first update.
    EXPECT_NE(dump.find("\"plane\":{\"x\":250,\"headCel\":5,\"updates\":300}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"sounds\":[{\"name\":\"SOUND_AIRPLANE\",\"update\":2}]"), std::string::npos) << dump;
    MatchesGolden(mDir / "a.png", "fx-plane-30");
    MatchesGolden(mDir / "b.png", "fx-plane-150");
    MatchesGolden(mDir / "c.png", "fx-plane-300");
}

TEST_F(FxSceneTest, MoneyTrailsAndTextsShowInTheDump) {
    // 141 pixels to the money display: 28 sparkles, then the badge; the 12-pixel trail has
    // two, the second 5 frames late; the text rises half a pixel a frame.
    const int status = Run("at 1 money 120 170 25\nat 1 trail 0 0 0 12 10\nat 1 text 400 300 30 +$25\n"
                           "at 2 expect fx.particles[0].type 1\nat 2 expect fx.particles[28].type 2\n"
                           "at 2 expect fx.particles[29].age 1\nat 2 expect fx.particles[30].age -4\n"
                           "at 2 expect fx.texts[0].y 299.5\nat 31 expect fx.texts []\n",
                           {"--fx"});
    EXPECT_EQ(status, 0) << mErr;
}

TEST_F(FxSceneTest, TheEffectsCommandsNeedTheScene) {
    EXPECT_EQ(Run("at 1 plane Hint\n", {}), 1);
    EXPECT_NE(mErr.find("needs --fx"), std::string::npos) << mErr;
    EXPECT_EQ(Run("at 1 money 1 2\n", {"--fx"}), 2);
    EXPECT_NE(mErr.find("X Y AMOUNT"), std::string::npos) << mErr;
}

} // namespace
