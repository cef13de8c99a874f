// The record of what the content was drawn with, and what a differing golden says with it.

#include "../GoldenPicture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Tolo {
namespace test {
namespace {

namespace fs = std::filesystem;

const char kNote[] = "content drawn with other font or Pillow versions (pillow): look at the new pictures, then "
                     "store them with TOLO_UPDATE_GOLDEN=1";

// What a command prints, its last line's end left out.
std::string Output(const std::string& command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (pipe == nullptr)
        return text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        text += buffer;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST(ContentVersionsTest, TheGeneratorRecordsThePillowAndFontsItDrewWith) {
    const std::map<std::string, std::string> record = ReadContentRecord(ContentRecords().mDrawn);
    ASSERT_FALSE(record.empty()) << ContentRecords().mDrawn;
    const auto pillow = record.find("pillow");
    ASSERT_NE(pillow, record.end());
    EXPECT_EQ(pillow->second, Output("'" TOLO_PYTHON3 "' -c 'import PIL; print(PIL.__version__)'"));
    const auto emoji = record.find("font NotoColorEmoji.ttf");
    ASSERT_NE(emoji, record.end());
    const std::string sum = Output("sha256sum /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    EXPECT_EQ(emoji->second, "sha256:" + sum.substr(0, sum.find(' ')));
    EXPECT_NE(record.find("font DejaVuSans-Bold.ttf"), record.end());
}

class GoldenFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = fs::temp_directory_path() / ("tolo-content-versions-" + std::to_string(::getpid()));
        fs::create_directories(mFolder);
        mRecords.mStored = (mFolder / "stored.txt").string();
        mRecords.mDrawn = (mFolder / "drawn.txt").string();
    }
    void TearDown() override { fs::remove_all(mFolder); }

    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path mFolder;
    ContentRecords mRecords;
};

// A golden that differs while Pillow's version moved gets the one line, not the pixels.
TEST_F(GoldenFailureTest, ADifferingPictureDrawnWithOtherPackagesSaysSoInOneLine) {
    Write(mRecords.mStored, "pillow 9.4.0\nfont DejaVuSans.ttf sha256:aa\n");
    Write(mRecords.mDrawn, "pillow 10.1.0\nfont DejaVuSans.ttf sha256:aa\n");
    const ContentRecords& records = mRecords;
    EXPECT_NONFATAL_FAILURE(ExpectSameAsGolden(120, "/goldens/map.png", records), std::string("map.png: ") + kNote);
}

// Without a change of packages, or when one record is missing, the pixels are what is told;
// a picture that matches says nothing whatever the records.
TEST_F(GoldenFailureTest, OtherwiseTheDifferenceIsToldOrNothing) {
    struct Case {
        const char* stored;
        const char* drawn;
        int differing;
        const char* told; // nullptr: no failure
    };
    const Case cases[] = {
        {"pillow 9.4.0\n", "pillow 9.4.0\n", 120, "map.png: 120 pixels differ (against /goldens/map.png)"},
        {nullptr, "pillow 10.1.0\n", 120, "map.png: 120 pixels differ"},
        {"pillow 9.4.0\n", nullptr, 120, "map.png: 120 pixels differ"},
        {"pillow 9.4.0\n", "pillow 10.1.0\n", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + (c.drawn ? c.drawn : "(none)"));
        fs::remove(mRecords.mStored);
        fs::remove(mRecords.mDrawn);
        if (c.stored != nullptr)
            Write(mRecords.mStored, c.stored);
        if (c.drawn != nullptr)
            Write(mRecords.mDrawn, c.drawn);
        const ContentRecords& records = mRecords;
        const int differing = c.differing;
        if (c.told != nullptr)
            EXPECT_NONFATAL_FAILURE(ExpectSameAsGolden(differing, "/goldens/map.png", records), c.told);
        else
            ExpectSameAsGolden(differing, "/goldens/map.png", records);
    }
}

// Writing the goldens stores the record they were drawn with beside them.
TEST_F(GoldenFailureTest, UpdatingTheGoldensStoresTheRecordOfTheContent) {
    Write(mRecords.mStored, "pillow 9.4.0\n");
    Write(mRecords.mDrawn, "pillow 10.1.0\nfont DejaVuSans.ttf sha256:aa\n");
    ASSERT_EQ(::setenv("TOLO_UPDATE_GOLDEN", "1", 1), 0);
    const bool updating = UpdatingGoldens(mRecords);
    ::unsetenv("TOLO_UPDATE_GOLDEN");
    EXPECT_TRUE(updating);
    EXPECT_EQ(ReadContentRecord(mRecords.mStored), ReadContentRecord(mRecords.mDrawn));
    EXPECT_EQ(ContentVersionsNote(mRecords), "");
}

// A font whose file changed and an entry only one record has are both named.
TEST_F(GoldenFailureTest, TheNoteNamesEveryEntryThatChanged) {
    Write(mRecords.mStored, "pillow 9.4.0\nfont NotoColorEmoji.ttf sha256:aa\nraqm 0.7.0\n");
    Write(mRecords.mDrawn, "pillow 9.4.0\nfont NotoColorEmoji.ttf sha256:bb\nfreetype2 2.13.2\n");
    EXPECT_EQ(ContentVersionsNote(mRecords),
              "content drawn with other font or Pillow versions (font NotoColorEmoji.ttf, freetype2, raqm): look "
              "at the new pictures, then store them with TOLO_UPDATE_GOLDEN=1");
}

} // namespace
} // namespace test
} // namespace Tolo
