/*
 * Tests GetDinerImage and DeleteDinerImages against real PNG files written under the fixture's
 * folder, which serves as the working directory. Each picture's width alone tells which file a
 * slot holds: 4 for diners/room.png, 5 for clouds.png, 6 for the old room.png and 7 for a file
 * outside the diners folder. TearDown empties the slots, resets both debug switches and removes
 * everything SetUp made.
 */
#include "game/items/InterfaceHelpers.h"

#include "AppFixture.h"
#include "graphics/Image.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class DinerImagesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Saved so that TearDown can restore it for the tests that follow.
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = mFolder;
        for (const char* dir : {"images", "images/diners", "images/diners/old"})
            ::mkdir((mFolder + dir).c_str(), 0755);
        Write("images/diners/room.png", 4, 3);
        Write("images/diners/clouds.png", 5, 2);
        Write("images/diners/old/room.png", 6, 1);
        Write("images/outside.png", 7, 7);
    }
    void TearDown() override {
        // Keeps loaded pictures and debug switches from reaching the next test.
        DeleteDinerImages();
        gTryOldDinerImages = false;
        gForceLoadDinerImage = false;
        gToloWorkingDir = mSavedWorkingDir;
        // Files go in reverse order of writing, then folders deepest first, since rmdir removes
        // only empty folders.
        for (auto it = mWritten.rbegin(); it != mWritten.rend(); ++it)
            std::remove(it->c_str());
        for (const char* dir : {"images/diners/old", "images/diners", "images"})
            ::rmdir((mFolder + dir).c_str());
        AppFixture::TearDown();
    }

    void Write(const std::string& name, int width, int height) {
        ImageLib::Image picture;
        // An ASSERT in a void helper returns from the helper only, but the failure still marks the
        // test.
        ASSERT_TRUE(picture.Allocate(width, height));
        for (int i = 0; i < width * height; ++i)
            picture.mBits[i] = 0xFF336699u;
        ASSERT_TRUE(ImageLib::WritePNGImage(mFolder + name, &picture));
        // Recorded so that TearDown removes exactly the files this test wrote.
        mWritten.push_back(mFolder + name);
    }

    std::string mSavedWorkingDir;
    std::vector<std::string> mWritten;
};

} // namespace

TEST_F(DinerImagesTest, LoadsKeepsReplacesAndClears) {
    GetDinerImage(gDinerImage, "room.png");
    ASSERT_NE(gDinerImage, nullptr);
    EXPECT_EQ(gDinerImage->mWidth, 4);
    Image* room = gDinerImage;

    // The same file named in another letter case is the picture already loaded.
    GetDinerImage(gDinerImage, "ROOM.PNG");
    EXPECT_EQ(gDinerImage, room);

    GetDinerImage(gDinerImage, "clouds.png");
    ASSERT_NE(gDinerImage, nullptr);
    EXPECT_EQ(gDinerImage->mWidth, 5);

    // A name with no file empties the slot rather than keeping the previous picture.
    GetDinerImage(gDinerImage, "missing.png");
    EXPECT_EQ(gDinerImage, nullptr);

    GetDinerImage(gDinerImage, "room.png");
    ASSERT_NE(gDinerImage, nullptr);
    // An empty name clears the slot as well.
    GetDinerImage(gDinerImage, "");
    EXPECT_EQ(gDinerImage, nullptr);
}

TEST_F(DinerImagesTest, NamesLeavingTheFolderAreMissingPictures) {
    for (const char* name : {"../outside.png", "old/../../outside.png", "/etc/passwd", "../../images/outside.png"}) {
        // The slot is reloaded before each name, so a nullptr proves that this name was refused
        // and is not left over from the last one.
        GetDinerImage(gCloudImage1, "room.png");
        ASSERT_NE(gCloudImage1, nullptr);
        GetDinerImage(gCloudImage1, name);
        EXPECT_EQ(gCloudImage1, nullptr) << name;
    }
}

TEST_F(DinerImagesTest, DebugSwitchesPickTheOldFolderAndForceReloading) {
    gTryOldDinerImages = true;
    GetDinerImage(gCloudImage2, "room.png");
    ASSERT_NE(gCloudImage2, nullptr);
    EXPECT_EQ(gCloudImage2->mWidth, 6);
    gTryOldDinerImages = false;

    // With the switch off, asking again for the same name loads the diners copy (width 4) in place
    // of the old one already held.
    GetDinerImage(gCloudImage2, "room.png");
    ASSERT_NE(gCloudImage2, nullptr);
    EXPECT_EQ(gCloudImage2->mWidth, 4);

    // A forced reload of the same name still yields the diners picture.
    gForceLoadDinerImage = true;
    GetDinerImage(gCloudImage2, "room.png");
    ASSERT_NE(gCloudImage2, nullptr);
    EXPECT_EQ(gCloudImage2->mWidth, 4);
}

TEST_F(DinerImagesTest, DeletingEmptiesEverySlot) {
    GetDinerImage(gDinerImage, "room.png");
    GetDinerImage(gCloudImage1, "clouds.png");
    // This slot is filled by hand because GetDinerImage never filled it, to check that deleting
    // clears it too.
    gCounterImage = new Image();
    DeleteDinerImages();
    for (Image* slot : {gDinerImage, gCounterImage, gCloudImage1, gCloudImage2})
        EXPECT_EQ(slot, nullptr);
}
