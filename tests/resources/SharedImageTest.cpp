/*
 * Tests the reference handle to images of the application's shared-image table, and the table
 * itself. A SharedImageRef either counts a reference on a SharedImage entry or holds an unshared
 * image that it may own. Dropping the last reference only raises the application's clean-up flag,
 * and an entry at count zero can still be handed out again until the clean-up runs. The table keys
 * entries by path and variant whatever their letter case, gives '!' names a blank image without
 * reading any file, and keeps an entry for a missing file with no image.
 */
#include "resources/SharedImage.h"

#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "graphics/SDLImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

using namespace Tolo;

namespace {

Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// An image that reports its own deletion.
class WatchedImage : public SDLImage {
public:
    // With no display surface, the image only writes to the flag when deleted, so the flag must
    // outlive it.
    explicit WatchedImage(bool* deleted) : SDLImage(nullptr), mDeleted(deleted) {}
    ~WatchedImage() override { *mDeleted = true; }
    bool* mDeleted;
};

// The application object is there for the clean-up flag the last reference raises.
class SharedImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application is built through this factory, which TearDown clears only after the
        // application is gone.
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<ToloAppBase>();
    }
    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<ToloAppBase> mApp;
};

} // namespace

TEST_F(SharedImageTest, LastReferenceOnlyMarksTheTableForCleanUp) {
    bool deleted = false;
    SharedImage entry;
    // The entry is a local outside the table, so the test releases its reference and deletes the
    // image itself.
    entry.mImage = new WatchedImage(&deleted);
    {
        SharedImageRef first(&entry);
        SharedImageRef second = first;
        EXPECT_EQ(entry.mRefCount, 2);
        EXPECT_EQ(static_cast<Image*>(second), entry.mImage);
        EXPECT_FALSE(mApp->mCleanSharedImages);
    }
    EXPECT_EQ(entry.mRefCount, 0);
    EXPECT_TRUE(mApp->mCleanSharedImages);
    // At count zero the image stays alive; only the clean-up deletes it.
    EXPECT_FALSE(deleted);

    // Asked for again before the clean-up: the same image comes back.
    SharedImageRef revived;
    // Assigning an entry to an empty reference counts it again, from 0 to 1.
    revived = &entry;
    EXPECT_EQ(entry.mRefCount, 1);
    EXPECT_EQ(revived.GetSharedImage(), entry.mImage);
    revived.Release();
    delete entry.mImage;
}

TEST_F(SharedImageTest, OnlyTheOwnerDeletesAnUnsharedImage) {
    bool deleted = false;
    auto owner = std::make_unique<SharedImageRef>();
    *owner = new WatchedImage(&deleted);
    owner->mOwnsUnshared = true;
    Image* image = *owner;
    {
        // A copy points at the same image but does not take ownership, so destroying it leaves the
        // image alone.
        SharedImageRef copy(*owner);
        EXPECT_EQ(static_cast<Image*>(copy), image);
        EXPECT_FALSE(copy.mOwnsUnshared);
    }
    EXPECT_FALSE(deleted);
    owner.reset();
    EXPECT_TRUE(deleted);
}

TEST_F(SharedImageTest, AssignmentCarriesTheEntryButNotTheUnsharedImage) {
    bool deleted = false;
    SharedImage entry;
    SharedImageRef source(&entry);
    source.mUnsharedImage = new WatchedImage(&deleted);
    source.mOwnsUnshared = true;

    SharedImageRef target;
    // The target gets the entry and a second count but not the unshared image, so only the source
    // can delete that image.
    target = source;
    EXPECT_EQ(target.mSharedImage, &entry);
    EXPECT_EQ(target.mUnsharedImage, nullptr);
    EXPECT_EQ(entry.mRefCount, 2);

    // An owning reference to an unshared image alone gives the target nothing at all.
    bool alsoDeleted = false;
    SharedImageRef unsharedOwner;
    unsharedOwner = new WatchedImage(&alsoDeleted);
    unsharedOwner.mOwnsUnshared = true;
    SharedImageRef empty;
    empty = unsharedOwner;
    EXPECT_EQ(static_cast<Image*>(empty), nullptr);
    EXPECT_EQ(empty.mSharedImage, nullptr);
}

TEST_F(SharedImageTest, SharedConversionIgnoresTheUnsharedImage) {
    bool deleted = false;
    SharedImageRef ref;
    ref = new WatchedImage(&deleted);
    ref.mOwnsUnshared = true;
    // GetSharedImage answers only with the entry's image, here none, while converting to Image*
    // falls back to the unshared one.
    EXPECT_EQ(ref.GetSharedImage(), nullptr);
    EXPECT_NE(static_cast<Image*>(ref), nullptr);
    EXPECT_EQ(ref.operator->(), static_cast<MemoryImage*>(ref));
}

TEST_F(SharedImageTest, AReleasedReferenceNoLongerOwns) {
    bool firstDeleted = false;
    bool secondDeleted = false;
    SharedImageRef ref;
    ref = new WatchedImage(&firstDeleted);
    ref.mOwnsUnshared = true;
    // The holder takes a borrowed image next: releasing must not delete it.
    WatchedImage borrowed(&secondDeleted);
    // Taking a new plain image deletes the one owned before, and the new one arrives unowned, so
    // Release leaves the stack image alone.
    ref = &borrowed;
    EXPECT_TRUE(firstDeleted);
    ref.Release();
    EXPECT_FALSE(secondDeleted);
}

TEST_F(SharedImageTest, SelfAssignmentKeepsTheCount) {
    SharedImage entry;
    SharedImageRef ref(&entry);
    SharedImageRef& alias = ref;
    ref = alias;
    EXPECT_EQ(entry.mRefCount, 1);
    mApp->mCleanSharedImages = false;
    // Reassigning the entry already held never drops the count to zero, so the clean-up flag stays
    // down.
    ref = &entry;
    EXPECT_EQ(entry.mRefCount, 1);
    EXPECT_FALSE(mApp->mCleanSharedImages);
}

namespace {

// The application's table, over a 3 x 2 image written by the test.
class SharedImageTableTest : public SharedImageTest {
protected:
    void SetUp() override {
        SharedImageTest::SetUp();
        // Without the decoders enabled, the table could not read the PNG back.
        ImageLib::EnableAllDecoders();
        mPath = ::testing::TempDir() + "shared_" + std::to_string(getpid()) + ".png";
        ImageLib::Image image;
        ASSERT_TRUE(image.Allocate(3, 2));
        ASSERT_TRUE(ImageLib::WritePNGImage(mPath, &image));
    }
    void TearDown() override {
        std::remove(mPath.c_str());
        SharedImageTest::TearDown();
    }
    std::string mPath;
};

} // namespace

TEST_F(SharedImageTableTest, OneEntryPerFileAndVariantWhateverTheirCase) {
    bool isNew = false;
    SharedImageRef first = mApp->GetSharedImage(mPath, "", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(first.GetImage(), nullptr);
    EXPECT_EQ(first->mWidth, 3);
    EXPECT_EQ(first.mSharedImage->mRefCount, 1);

    std::string otherCase = mPath;
    // Only the extension changes to upper case, yet the same entry comes back.
    otherCase.replace(otherCase.size() - 3, 3, "PNG");
    SharedImageRef again = mApp->GetSharedImage(otherCase, "", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(again.mSharedImage, first.mSharedImage);
    EXPECT_EQ(first.mSharedImage->mRefCount, 2);

    SharedImageRef variant = mApp->GetSharedImage(mPath, "small", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(variant.mSharedImage, first.mSharedImage);

    // A missing file still makes a new entry, holding no image.
    SharedImageRef missing = mApp->GetSharedImage(mPath + ".absent.png", "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(static_cast<Image*>(missing), nullptr);

    SharedImageRef blank = mApp->GetSharedImage("!scratch", "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(static_cast<Image*>(blank), nullptr);
}

TEST_F(SharedImageTableTest, AReleasedImageLivesUntilTheCleanUpAndCanBeRevived) {
    bool isNew = false;
    SharedImageRef ref = mApp->GetSharedImage(mPath, "", &isNew);
    MemoryImage* image = ref;
    // This reference keeps its entry alive through the clean-up, which is why one entry remains
    // afterwards.
    SharedImageRef kept = mApp->GetSharedImage("!kept", "", &isNew);
    ref.Release();
    EXPECT_TRUE(mApp->mCleanSharedImages);

    // With the file gone, getting the image back can only come from the table.
    std::remove(mPath.c_str());
    SharedImageRef revived = mApp->GetSharedImage(mPath, "", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(static_cast<MemoryImage*>(revived), image) << "the same image, without reading the file";

    revived.Release();
    // UpdateFrames runs the clean-up that the raised flag asks for and lowers the flag.
    mApp->UpdateFrames();
    EXPECT_FALSE(mApp->mCleanSharedImages);
    EXPECT_EQ(mApp->mSharedImageMap.size(), 1u) << "only the referenced entry stays";
    // The entry was removed, so the file is read again and, being gone, yields no image.
    SharedImageRef afterCleanUp = mApp->GetSharedImage(mPath, "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(static_cast<Image*>(afterCleanUp), nullptr) << "read again, and the file is gone";
}
