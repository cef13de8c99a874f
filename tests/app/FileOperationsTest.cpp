/*
 * Checks the application's file operations in three modes: acting on the disk, recording each
 * result into the demo stream as a command, and answering from that stream during playback without
 * touching files. The demo fixture gives each test a temporary folder, and StartPlayback rewinds a
 * copied recording so the same calls can be replayed in order. Reads passed true as their third
 * argument bypass the demo whether recording or playing, erases are not recorded, and once the
 * user has closed during playback the operations answer fixed results without reading the stream.
 * The application also installs its own operations as the global FileOperations that Spline2 uses.
 */
#include "DemoTestSupport.h"

#include "core/FileOperations.h"
#include "core/Spline2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Tolo {
namespace test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file yields an empty vector because the stream starts
// out failed.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes the bytes as given, truncating any existing file.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using FileOperationsTest = DemoFixture;

TEST_F(FileOperationsTest, OutsideDemosTheOperationsActOnTheDisk) {
    const Bytes first = {1, 2, 3};
    const Bytes second = {9, 8};
    const std::string path = Path("profiles/player.dat");
    // The profiles subfolder doesn't exist yet, so success also shows that the write created it.
    ASSERT_TRUE(mApp->WriteBytesToFile(path, first.data(), first.size())) << "the folder is made";
    EXPECT_EQ(ReadFile(path), first);
    Buffer buffer;
    buffer.SetData(second);
    ASSERT_TRUE(mApp->WriteBufferToFile(path, &buffer));
    EXPECT_EQ(ReadFile(path), second) << "the file is replaced, not written over in place";

    Buffer read;
    read.WriteString("stale contents");
    ASSERT_TRUE(mApp->ReadBufferFromFile(path, &read));
    EXPECT_EQ(read.mData, second);
    // A successful read replaces the stale contents and rewinds the read position to 0.
    EXPECT_EQ(read.mReadBitPos, 0);
    EXPECT_FALSE(mApp->ReadBufferFromFile(Path("missing"), &read));

    EXPECT_TRUE(mApp->FileExists(path));
    EXPECT_FALSE(mApp->FileExists(Path("missing")));
    EXPECT_TRUE(mApp->EraseFile(path));
    EXPECT_FALSE(fs::exists(path));
    // Erasing a file that is already gone returns false.
    EXPECT_FALSE(mApp->EraseFile(path));
}

TEST_F(FileOperationsTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const Bytes data = {5};
    // A folder in the way of the file, and a file in the way of the folder.
    fs::create_directories(Path("taken/inner"));
    // A write onto an existing folder fails and leaves the folder and its contents in place. A
    // write below a plain file fails and leaves the file's bytes unchanged.
    EXPECT_FALSE(mApp->WriteBytesToFile(Path("taken"), data.data(), data.size()));
    EXPECT_TRUE(fs::is_directory(Path("taken/inner")));
    WriteFile(Path("plain"), {7, 7});
    EXPECT_FALSE(mApp->WriteBytesToFile(Path("plain/child.dat"), data.data(), data.size()));
    EXPECT_EQ(ReadFile(Path("plain")), (Bytes{7, 7}));
}

TEST_F(FileOperationsTest, RecordingStoresEachResultAsItsCommand) {
    WriteFile(Path("in.dat"), {0xAB, 0xCD});
    const Bytes data = {1};
    // Each case runs one operation while recording and lists the exact bits it must leave in the
    // stream. Commands 14, 15 and 16 are existence, read and write. A long header is 4 + 1 + 5 =
    // 10 bits, so a one-bit result gives 11 bits in 2 bytes. A read adds a success bit, a 32-bit
    // length of 2 and the two bytes, giving 59 bits in 8 bytes.
    const struct {
        const char* name;
        std::function<void(LoopTestApp&)> operation;
        PackedBits expected;
    } cases[] = {
        {"exists", [&](LoopTestApp& a) { EXPECT_TRUE(a.FileExists(Path("in.dat"))); },
         PackBits({LongHeader(0, 14), {{1, 1}}})},
        {"does not exist", [&](LoopTestApp& a) { EXPECT_FALSE(a.FileExists(Path("nope"))); },
         PackBits({LongHeader(0, 14), {{0, 1}}})},
        {"read",
         [&](LoopTestApp& a) {
             Buffer b;
             EXPECT_TRUE(a.ReadBufferFromFile(Path("in.dat"), &b));
         },
         PackBits({LongHeader(0, 15), {{1, 1}, {2, 32}, {0xAB, 8}, {0xCD, 8}}})},
        {"failed read",
         [&](LoopTestApp& a) {
             Buffer b;
             EXPECT_FALSE(a.ReadBufferFromFile(Path("nope"), &b));
         },
         PackBits({LongHeader(0, 15), {{0, 1}}})},
        {"read kept out of the demo",
         [&](LoopTestApp& a) {
             Buffer b;
             EXPECT_TRUE(a.ReadBufferFromFile(Path("in.dat"), &b, true));
         },
         PackBits({})},
        {"write", [&](LoopTestApp& a) { EXPECT_TRUE(a.WriteBytesToFile(Path("out.dat"), data.data(), 1)); },
         PackBits({LongHeader(0, 16), {{1, 1}}})},
        {"failed write keeps its result",
         [&](LoopTestApp& a) { EXPECT_FALSE(a.WriteBytesToFile(Path("plain/x"), data.data(), 1)); },
         PackBits({LongHeader(0, 16), {{0, 1}}})},
        {"erase is not recorded", [&](LoopTestApp& a) { a.EraseFile(Path("out.dat")); }, PackBits({})},
    };
    // This file is made after the cases are built but before any of them runs, so "plain/x" finds
    // a file where its folder should be.
    WriteFile(Path("plain"), {0});
    for (const auto& c : cases) {
        mApp->mDemoStream.Clear();
        // Starting each case with an empty stream and a zero command update makes its header the
        // stream's first command, with a gap of 0.
        mApp->mDemoCmdUpdate = 0;
        mApp->mRecordingDemoBuffer = true;
        c.operation(*mApp);
        EXPECT_EQ(mApp->mDemoStream.mData, c.expected.mBytes) << c.name;
        EXPECT_EQ(mApp->mDemoStream.GetDataLenBits(), c.expected.mBitCount) << c.name;
    }
}

TEST_F(FileOperationsTest, PlaybackAnswersFromTheRecordingWithoutTouchingFiles) {
    WriteFile(Path("save.dat"), {4, 5, 6});
    const Bytes data = {1, 1};
    mApp->mRecordingDemoBuffer = true;
    EXPECT_TRUE(mApp->FileExists(Path("save.dat")));
    Buffer recordedRead;
    EXPECT_TRUE(mApp->ReadBufferFromFile(Path("save.dat"), &recordedRead));
    EXPECT_FALSE(mApp->ReadBufferFromFile(Path("never"), &recordedRead));
    EXPECT_TRUE(mApp->WriteBytesToFile(Path("written.dat"), data.data(), data.size()));
    // The recording is copied out so that playback reads its own rewound copy.
    const Buffer recorded = mApp->mDemoStream;

    // Between the runs the files are gone.
    fs::remove(Path("save.dat"));
    fs::remove(Path("written.dat"));
    // This file exists only during playback, to show that an erase there leaves the disk alone.
    WriteFile(Path("victim.dat"), {1});

    StartPlayback(recorded);
    EXPECT_TRUE(mApp->FileExists(Path("save.dat"))) << "the recorded answer, though the file is gone";
    Buffer replayed;
    EXPECT_TRUE(mApp->ReadBufferFromFile(Path("save.dat"), &replayed));
    EXPECT_EQ(replayed.mData, (Bytes{4, 5, 6}));
    EXPECT_FALSE(mApp->ReadBufferFromFile(Path("never"), &replayed));
    EXPECT_TRUE(mApp->WriteBytesToFile(Path("written.dat"), data.data(), data.size()));
    EXPECT_FALSE(fs::exists(Path("written.dat")));
    EXPECT_TRUE(mApp->EraseFile(Path("victim.dat")));
    EXPECT_TRUE(fs::exists(Path("victim.dat"))) << "playback removes nothing";
    // Every recorded command has been consumed exactly once, and the erase took nothing from the
    // stream.
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());

    // Reads kept out of the demo read the disk even during playback.
    Buffer real;
    EXPECT_TRUE(mApp->ReadBufferFromFile(Path("victim.dat"), &real, true));
    EXPECT_EQ(real.mData, Bytes{1});
}

TEST_F(FileOperationsTest, AfterTheUserClosedThePlaybackAnswersWithoutReadingTheStream) {
    mApp->mRecordingDemoBuffer = true;
    EXPECT_FALSE(mApp->FileExists(Path("x")));
    const Buffer recorded = mApp->mDemoStream;
    WriteFile(Path("real.dat"), {3});

    StartPlayback(recorded);
    // From here on every operation answers without the stream: reads fail, while existence checks,
    // writes and erases report true, and the read position stays at 0.
    mApp->mUserClosed = true;
    Buffer buffer;
    EXPECT_FALSE(mApp->ReadBufferFromFile(Path("real.dat"), &buffer));
    EXPECT_TRUE(mApp->FileExists(Path("x")));
    const Bytes data = {1};
    EXPECT_TRUE(mApp->WriteBytesToFile(Path("y"), data.data(), data.size()));
    EXPECT_FALSE(fs::exists(Path("y")));
    EXPECT_TRUE(mApp->EraseFile(Path("real.dat")));
    EXPECT_EQ(mApp->mDemoStream.mReadBitPos, 0);
    EXPECT_TRUE(mApp->ReadBufferFromFile(Path("real.dat"), &buffer, true));
    EXPECT_EQ(buffer.mData, Bytes{3});
}

TEST_F(FileOperationsTest, PathFilesGoThroughTheApplicationWhileItExists) {
    // While the application exists, the global FileOperations is the application's own member, so
    // Spline2's saves and loads pass through the demo handling.
    EXPECT_EQ(&FileOperations::Get(), static_cast<FileOperations*>(&mApp->mFileOperations));
    Spline2 spline;
    spline.AddPoint(1.0f, 2.0f);
    spline.AddPoint(3.0f, 4.0f);

    mApp->mRecordingDemoBuffer = true;
    ASSERT_TRUE(spline.SavePoints(Path("levels/belt.dat")));
    // A save is recorded as a write command, the same 11 bits as any other recorded write.
    EXPECT_EQ(mApp->mDemoStream.mData, PackBits({LongHeader(0, 16), {{1, 1}}}).mBytes) << "saves are recorded";
    mApp->mDemoStream.Clear();
    Spline2 loaded;
    ASSERT_TRUE(loaded.LoadPoints(Path("levels/belt.dat")));
    EXPECT_EQ(loaded.GetNumPoints(), 2);
    EXPECT_EQ(mApp->mDemoStream.GetDataLen(), 0) << "loads stay out of the demo";

    // During playback a load still reads the disk.
    StartPlayback(Buffer());
    Spline2 played;
    ASSERT_TRUE(played.LoadPoints(Path("levels/belt.dat")));
    EXPECT_EQ(played.GetPoint(1).y, 4.0f);
}

TEST(FileOperationsLifetime, TheApplicationHandsThePlainOperationsBackWhenItGoes) {
    // The application gets its platform from this factory when it is built. The factory is cleared
    // afterwards so it doesn't stay set for later tests.
    ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new LoopTestPlatform(app); });
    FileOperations* installed = nullptr;
    {
        LoopTestApp app;
        installed = &FileOperations::Get();
        EXPECT_EQ(installed, static_cast<FileOperations*>(&app.mFileOperations));
    }
    // Once the application is destroyed the global points elsewhere, not at the destroyed
    // application's member.
    EXPECT_NE(&FileOperations::Get(), installed);
    ToloAppBase::SetPlatformFactory(nullptr);
}

} // namespace
} // namespace test
} // namespace Tolo
