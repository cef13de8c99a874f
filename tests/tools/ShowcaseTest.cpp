// The display showcase run as a program: it opens its window, runs a set number of
// updates, writes its screenshot and ends with status 0; a screen it cannot use ends
// it with status 1 and the display's failure text.
#include "EdgeForgivingComparison.h"
#include "TestDataDir.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tolo;

namespace {

// The depth the window tests run at (32 unless the 16-bit run says otherwise).
std::string ScreenBits() {
    const char* depth = std::getenv("TOLO_EXPECT_BITS_PER_PIXEL");
    return depth != nullptr && std::string(depth) == "16" ? "16" : "24";
}

// Empty when the two pictures match exactly, else where and how they first differ.
std::string FirstDifference(const ImageLib::Image& expected, const ImageLib::Image& actual) {
    if (expected.mWidth != actual.mWidth || expected.mHeight != actual.mHeight)
        return "size " + std::to_string(actual.mWidth) + "x" + std::to_string(actual.mHeight) + ", expected " +
               std::to_string(expected.mWidth) + "x" + std::to_string(expected.mHeight);
    int count = 0;
    std::string first;
    for (int i = 0; i < expected.mWidth * expected.mHeight; ++i) {
        if (expected.mBits[i] == actual.mBits[i])
            continue;
        if (count++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel %d,%d is %08X, expected %08X", i % expected.mWidth,
                          i / expected.mWidth, actual.mBits[i], expected.mBits[i]);
            first = text;
        }
    }
    return count == 0 ? std::string() : first + " (" + std::to_string(count) + " pixels differ)";
}

struct ShowcaseRun {
    int status;
    std::string errors;
};

class ShowcaseTest : public testing::Test {
protected:
    void SetUp() override {
        mDir = testing::TempDir() + "showcase-" + std::to_string(getpid()) + "/";
        mkdir(mDir.c_str(), 0700);
    }
    void TearDown() override { std::system(("rm -rf '" + mDir + "'").c_str()); }

    // Runs the showcase with its own home folder, so its settings stay in the scratch folder.
    ShowcaseRun RunShowcase(const std::string& environment, const std::string& arguments) {
        const std::string errors = mDir + "stderr.txt";
        const std::string command = "HOME='" + mDir + "' XDG_DATA_HOME= SDL_AUDIODRIVER=dummy " +
                                    "TOLO_MESSAGEBOX_ANSWER=default " + environment + " '" + TOLO_SHOWCASE_PATH + "' " +
                                    arguments + " >/dev/null 2>'" + errors + "'";
        const int raw = std::system(command.c_str());
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        return ShowcaseRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

    std::string mDir;
};

TEST_F(ShowcaseTest, RunsItsUpdatesAndWritesTheScreenshot) {
    const std::string shot = mDir + "shot.png";
    const ShowcaseRun run = RunShowcase("", "--updates 20 --scene 0 --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::unique_ptr<ImageLib::Image> image(ImageLib::GetPNGImage(shot));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mWidth, 800);
    EXPECT_EQ(image->mHeight, 600);
    // The background's top-left corner: red 0, green 0, blue 0x60 (16 bits keep 0x60 too).
    EXPECT_EQ(image->mBits[0], 0xFF000060u);

    // Its settings ("Is3D" after the fall-back from 3D) live under its own name.
    struct stat info;
    EXPECT_EQ(stat((mDir + ".local/share/Tolo Samples/DisplayShowcase/registry.bin").c_str(), &info), 0);
}

// How far an OpenGL picture's channel may be from its golden's: blends and filtered texels
// round a little differently from one processor or software rasteriser to another, and at 16
// bits each such rounding costs a whole step of a 5-bit channel (8), two where they stack.
int OpenGLTolerance() { return ScreenBits() == "16" ? 16 : 8; }

// Whether the OpenGL pictures are drawn by the rasteriser the goldens were drawn with, Mesa's
// default (llvmpipe), and not by one chosen in its place (GALLIUM_DRIVER=softpipe).
bool GoldensRasteriser() {
    const char* driver = std::getenv("GALLIUM_DRIVER");
    return driver == nullptr || *driver == '\0' || std::string(driver) == "llvmpipe";
}

// How much of an OpenGL picture may be forgiven as edges drawn a pixel aside. The whole
// picture: about 1% in the showcase's scenes between two rasterisers, 3% to 5% when the whole
// picture is drawn a pixel aside. Each 32x32 region: Mesa's default rasteriser draws the goldens
// again to the pixel at 24 and 16 bits, and softpipe forgives at most 81 pixels of a region in
// the transformed sprites (scene 2); an eighth of a region, 128 pixels, leaves that room. The
// fan's lines drawn two pixels wide forgive 244 pixels of a region (1,609 of the picture, within
// the whole picture's 2%): that fails. Where softpipe's one-pixel lines meet in the fan (417) or
// its translucent discs (278) it draws more aside than that fault, so with another rasteriser
// than the goldens' a region may forgive a little over half its pixels.
test::EdgeForgivingBudget OpenGLBudget() {
    return GoldensRasteriser() ? test::EdgeForgivingBudget{0.02, 32, 0.125} : test::EdgeForgivingBudget{0.02, 32, 0.55};
}

// The screenshots a person looked at, one per screen depth and path. With TOLO_UPDATE_GOLDEN
// set the ones for the depth under test are rewritten instead of compared (look at them
// before committing). The software path must match exactly; OpenGL goes through the library's
// software rasterisers, which may round a blend a little differently and draw an edge a pixel
// aside (see EdgeForgivingComparison.h).
TEST_F(ShowcaseTest, EveryScenesPictureMatchesItsGolden) {
    struct Path {
        const char* option;
        const char* suffix;
        bool openGL;
    };
    for (const Path& path : {Path{"off", "", false}, Path{"on", "-3d", true}}) {
        for (const char* scene : {"0", "1", "2"}) {
            SCOPED_TRACE(std::string("scene ") + scene + " 3D " + path.option);
            const std::string shot = mDir + "shot.png";
            const ShowcaseRun run = RunShowcase("", std::string("--updates 20 --3d ") + path.option + " --scene " +
                                                        scene + " --screenshot '" + shot + "'");
            ASSERT_EQ(run.status, 0) << run.errors;
            const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/showcase/scene" + scene + "-" +
                                       ScreenBits() + "bit" + path.suffix + ".png";
            if (std::getenv("TOLO_UPDATE_GOLDEN") != nullptr) {
                ASSERT_EQ(std::system(("cp '" + shot + "' '" + golden + "'").c_str()), 0);
                continue;
            }
            std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
            std::unique_ptr<ImageLib::Image> actual(ImageLib::GetPNGImage(shot));
            ASSERT_NE(expected, nullptr) << golden;
            ASSERT_NE(actual, nullptr);
            const std::string difference =
                path.openGL ? test::EdgeForgivingDifference(*expected, *actual, OpenGLTolerance(), OpenGLBudget())
                            : FirstDifference(*expected, *actual);
            EXPECT_EQ(difference, "") << "against " << golden;
        }
    }
}

// A fault of one place in a real OpenGL picture: the fan's meeting point (a 64x64 block about
// 520,560) drawn a pixel right and down. Every pixel of it is an edge drawn aside, some 1,000 in
// all, well within the whole picture's budget; the region's budget fails it.
TEST_F(ShowcaseTest, AnOpenGLPictureWithOnePlaceAPixelAsideFailsThere) {
    if (!GoldensRasteriser())
        GTEST_SKIP() << "another rasteriser than the goldens' draws the fan's meeting point otherwise";
    const std::string shot = mDir + "shot.png";
    const ShowcaseRun run = RunShowcase("", "--updates 20 --3d on --scene 1 --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::unique_ptr<ImageLib::Image> expected(
        ImageLib::GetPNGImage(std::string(TOLO_TEST_DATA_DIR) + "/showcase/scene1-" + ScreenBits() + "bit-3d.png"));
    std::unique_ptr<ImageLib::Image> actual(ImageLib::GetPNGImage(shot));
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(actual, nullptr);
    ASSERT_EQ(test::EdgeForgivingDifference(*expected, *actual, OpenGLTolerance(), OpenGLBudget()), "");
    for (int y = 583; y >= 520; --y) // the block 488,520 to 551,583
        for (int x = 551; x >= 488; --x)
            actual->mBits[y * 800 + x] = actual->mBits[(y - 1) * 800 + x - 1];
    const test::EdgeForgivingBudget wholePictureOnly{OpenGLBudget().mPictureShare, OpenGLBudget().mRegionSize, 1.0};
    EXPECT_EQ(test::EdgeForgivingDifference(*expected, *actual, OpenGLTolerance(), wholePictureOnly), "");
    const std::string difference = test::EdgeForgivingDifference(*expected, *actual, OpenGLTolerance(), OpenGLBudget());
    // The region named lies inside the block moved.
    const size_t named = difference.find("in the region ");
    ASSERT_NE(named, std::string::npos) << difference;
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(difference.c_str() + named, "in the region %d,%d to %d,%d", &left, &top, &right, &bottom), 4)
        << difference;
    EXPECT_TRUE(left >= 488 && right <= 551 && top >= 520 && bottom <= 583) << difference;
}

TEST_F(ShowcaseTest, AltReturnTwiceKeepsEveryPicture) {
    // The same updates with and without a trip to full screen and back: the rebuilt
    // display keeps every image, so the last pictures agree to the pixel.
    const std::string still = mDir + "still.png";
    const std::string switched = mDir + "switched.png";
    const ShowcaseRun plain = RunShowcase("", "--updates 120 --scene 0 --screenshot '" + still + "'");
    ASSERT_EQ(plain.status, 0) << plain.errors;
    const std::string output = mDir + "stdout.txt";
    const std::string command =
        "HOME='" + mDir + "' SDL_AUDIODRIVER=dummy TOLO_MESSAGEBOX_ANSWER=default '" + std::string(TOLO_SHOWCASE_PATH) +
        "' --updates 120 --scene 0 --switch-screen-at 30 --screenshot '" + switched + "' >'" + output + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << text.str();
    EXPECT_NE(text.str().find("screen switches: 2"), std::string::npos) << text.str();
    std::unique_ptr<ImageLib::Image> before(ImageLib::GetPNGImage(still));
    std::unique_ptr<ImageLib::Image> after(ImageLib::GetPNGImage(switched));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(FirstDifference(*before, *after), "");
}

TEST_F(ShowcaseTest, TheXScreenShowsWhatTheProgramReadsBack) {
    // A still scene, captured from the X server while the program runs (the window sits
    // at the top-left corner: there is no window manager).
    const std::string shot = mDir + "shot.png";
    const std::string capture = mDir + "capture.png";
    const std::string command = "HOME='" + mDir + "' SDL_AUDIODRIVER=dummy TOLO_MESSAGEBOX_ANSWER=default '" +
                                std::string(TOLO_SHOWCASE_PATH) + "' --updates 1000 --scene 1 --screenshot '" + shot +
                                "' >/dev/null 2>&1 & pid=$!; "
                                // Waits for the window at its full size, then for a few frames.
                                "for i in $(seq 120); do xwininfo -name 'Display Showcase' 2>/dev/null | "
                                "grep -q 'Width: 800' && break; sleep 0.5; done; sleep 2; "
                                "import -window root -crop 800x600+0+0 '" +
                                capture + "'; wait $pid";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    std::unique_ptr<ImageLib::Image> program(ImageLib::GetPNGImage(shot));
    std::unique_ptr<ImageLib::Image> screen(ImageLib::GetPNGImage(capture));
    ASSERT_NE(program, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->mWidth, 800);
    ASSERT_EQ(screen->mHeight, 600);
    // A capture may widen 5 bits to 8 (31 to 255) where the read-back gives 248: at 16 bits
    // both are reduced to 5-6-5 first.
    const char* depth = std::getenv("TOLO_EXPECT_BITS_PER_PIXEL");
    const std::uint32_t mask = depth != nullptr && std::string(depth) == "16" ? 0xF8FCF8u : 0xFFFFFFu;
    int differences = 0;
    for (int i = 0; i < 800 * 600 && differences < 5; ++i) {
        if ((program->mBits[i] & mask) != (screen->mBits[i] & mask)) {
            ADD_FAILURE() << "pixel " << i % 800 << "," << i / 800 << std::hex << ": program " << program->mBits[i]
                          << ", screen " << screen->mBits[i];
            ++differences;
        }
    }
}

TEST_F(ShowcaseTest, SoftwareOnRequestAndBadOptions) {
    EXPECT_EQ(RunShowcase("", "--updates 5 --3d off").status, 0);
    EXPECT_EQ(RunShowcase("", "--scene 9").status, 2);
    EXPECT_EQ(RunShowcase("", "--bogus 1").status, 2);
    EXPECT_EQ(RunShowcase("", "--switch-screen-at soon").status, 2);
}

TEST_F(ShowcaseTest, AnEightBitScreenIsAFatalError) {
    // The dummy video driver offers only an 8-bit screen.
    const ShowcaseRun run = RunShowcase("SDL_VIDEODRIVER=dummy", "--updates 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("The display could not start: RESULT_INVALID_COLORDEPTH"), std::string::npos)
        << run.errors;
}

} // namespace
