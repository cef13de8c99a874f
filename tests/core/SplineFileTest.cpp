/*
 * Tests how spline and point-path files are written and read. SplineFileTest installs a map-backed
 * FileOperations before each test and removes it after, so saves land in the map and loads read
 * from it, with each read's demo flag recorded. Expected files are built by joining hand-encoded
 * little-endian counts and floats. PlainSplineFileTest installs nothing, so the plain
 * implementation works on real files in a fresh temporary folder that is deleted after each test.
 */
#include "core/Buffer.h"
#include "core/FileOperations.h"
#include "core/PointPath.h"
#include "core/Spline2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace Tolo;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian encodings worked out by hand from IEEE 754 single precision.
const Bytes kCount2 = {0x02, 0x00, 0x00, 0x00};
const Bytes kFloat1 = {0x00, 0x00, 0x80, 0x3F};
const Bytes kFloat2 = {0x00, 0x00, 0x00, 0x40};
const Bytes kFloat3 = {0x00, 0x00, 0x40, 0x40};
const Bytes kFloat4 = {0x00, 0x00, 0x80, 0x40};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Files in memory, so the tests see exactly what goes through the installed operations.
class MemoryFileOperations : public FileOperations {
public:
    // The demo flag is recorded before the lookup, so a read of a missing file still counts as an
    // attempt; the size argument is ignored.
    bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool dontWriteToDemo, size_t) override {
        mReadFlags.push_back(dontWriteToDemo);
        const auto it = mFiles.find(path);
        if (it == mFiles.end())
            return false;
        buffer->Clear();
        buffer->SetData(it->second);
        return true;
    }
    // With mFailWrites set, every write fails and the map is left as it was; a successful write
    // replaces the whole entry for that path.
    bool WriteBytesToFile(const std::string& path, const void* data, size_t length) override {
        if (mFailWrites)
            return false;
        const auto* bytes = static_cast<const unsigned char*>(data);
        mFiles[path] = Bytes(bytes, bytes + length);
        return true;
    }

    std::map<std::string, Bytes> mFiles;
    std::vector<bool> mReadFlags;
    bool mFailWrites = false;
};

class SplineFileTest : public ::testing::Test {
protected:
    // Installing nullptr in TearDown puts the plain implementation back, so no later test reaches
    // this fixture's destroyed mFiles.
    void SetUp() override { FileOperations::Install(&mFiles); }
    void TearDown() override { FileOperations::Install(nullptr); }

    MemoryFileOperations mFiles;
};

Spline2 TwoPointSpline() {
    Spline2 spline;
    spline.AddPoint(1.0f, 2.0f);
    spline.AddPoint(3.0f, 4.0f);
    return spline;
}

// Expected layout: count 2, x values 1 and 3, count 2, y values 2 and 4.
TEST_F(SplineFileTest, SaveWritesXValuesThenYValuesWithoutHeader) {
    Spline2 spline = TwoPointSpline();
    ASSERT_TRUE(spline.SavePoints("levels/belt.dat"));
    EXPECT_EQ(mFiles.mFiles["levels/belt.dat"], Concat({kCount2, kFloat1, kFloat3, kCount2, kFloat2, kFloat4}));
}

TEST_F(SplineFileTest, LoadReadsWhatSaveWroteOutsideDemosAndLeavesCoefficientsUncomputed) {
    Spline2 saved = TwoPointSpline();
    ASSERT_TRUE(saved.SavePoints("p"));

    Spline2 loaded;
    // The extra point shows that a load replaces the points rather than adding to them.
    loaded.AddPoint(9.0f, 9.0f);
    ASSERT_TRUE(loaded.LoadPoints("p"));
    ASSERT_EQ(loaded.GetNumPoints(), 2);
    EXPECT_EQ(loaded.GetPoint(0).x, 1.0f);
    EXPECT_EQ(loaded.GetPoint(0).y, 2.0f);
    EXPECT_EQ(loaded.GetPoint(1).x, 3.0f);
    EXPECT_EQ(loaded.GetPoint(1).y, 4.0f);
    EXPECT_EQ(loaded.GetNumCurves(), 0);
    EXPECT_EQ(mFiles.mReadFlags, std::vector<bool>{true}) << "path files stay out of demo recordings";
}

// Each case starts from a two-point spline, so a failed load is shown to clear both the x and the
// y values. The third case parses to the end but has two x values and one y value; 0xFFFFFFFF is a
// count of -1; 0x7FFFFFFF asks for far more floats than the four bytes that follow.
TEST_F(SplineFileTest, BadFilesLeaveTheSplineEmpty) {
    const Bytes good = Concat({kCount2, kFloat1, kFloat3, kCount2, kFloat2, kFloat4});
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"cut inside the y values", Bytes(good.begin(), good.end() - 2)},
        {"no y vector", Concat({kCount2, kFloat1, kFloat3})},
        {"more x than y values", Concat({kCount2, kFloat1, kFloat3, {0x01, 0, 0, 0}, kFloat2})},
        {"negative count", Concat({{0xFF, 0xFF, 0xFF, 0xFF}})},
        {"count far beyond the data", Concat({{0xFF, 0xFF, 0xFF, 0x7F}, kFloat1})},
    };
    for (const auto& c : cases) {
        mFiles.mFiles["bad"] = c.data;
        Spline2 spline = TwoPointSpline();
        EXPECT_FALSE(spline.LoadPoints("bad")) << c.name;
        EXPECT_EQ(spline.GetNumPoints(), 0) << c.name;
        EXPECT_EQ(spline.mYSpline.GetNumPoints(), 0) << c.name;
    }

    Spline2 spline = TwoPointSpline();
    EXPECT_FALSE(spline.LoadPoints("missing"));
    EXPECT_EQ(spline.GetNumPoints(), 0);
}

// Layout: count 2, then x and y of each point in turn (1, 2, 3, 4), then a count of 1 and the
// single curve start, 1.
TEST_F(SplineFileTest, PointPathWritesPointsThenCurveStarts) {
    PointPath path;
    path.mPoints = {ToloVector2(1.0f, 2.0f), ToloVector2(3.0f, 4.0f)};
    path.mCurveStarts = {1};
    ASSERT_TRUE(path.SavePoints("path"));
    EXPECT_EQ(mFiles.mFiles["path"],
              Concat({kCount2, kFloat1, kFloat2, kFloat3, kFloat4, {0x01, 0, 0, 0}, {0x01, 0, 0, 0}}));
}

// A failed write must make SavePoints return false for both Spline2 and PointPath.
TEST_F(SplineFileTest, AFailedWriteIsReported) {
    mFiles.mFailWrites = true;
    Spline2 spline = TwoPointSpline();
    EXPECT_FALSE(spline.SavePoints("s"));
    PointPath path;
    EXPECT_FALSE(path.SavePoints("p"));
}

// Without an installed implementation the plain one reads and writes real files.
class PlainSplineFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR is used when set and non-empty, otherwise /tmp; mkdtemp replaces the XXXXXX and
        // creates the folder.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/splinefileXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { fs::remove_all(mFolder); }

    std::string mFolder;
};

TEST_F(PlainSplineFileTest, SaveMakesTheFolderAndReplacesTheFile) {
    // The levels folder does not exist yet, so the first save has to create it; the second save of
    // three points has to replace the two-point file.
    const std::string path = mFolder + "/levels/belt.dat";
    Spline2 spline = TwoPointSpline();
    ASSERT_TRUE(spline.SavePoints(path));
    spline.AddPoint(5.0f, 6.0f);
    ASSERT_TRUE(spline.SavePoints(path));

    Spline2 loaded;
    ASSERT_TRUE(loaded.LoadPoints(path));
    EXPECT_EQ(loaded.GetNumPoints(), 3);
    EXPECT_EQ(loaded.GetPoint(2).y, 6.0f);
}

TEST_F(PlainSplineFileTest, UnwritableAndUnreadablePathsFail) {
    // A folder cannot be replaced by a file, nor read as one.
    fs::create_directory(mFolder + "/taken");
    Spline2 spline = TwoPointSpline();
    EXPECT_FALSE(spline.SavePoints(mFolder + "/taken"));
    EXPECT_FALSE(spline.LoadPoints(mFolder + "/taken"));
    // A failed load still leaves the spline empty.
    EXPECT_EQ(spline.GetNumPoints(), 0);
}

} // namespace
