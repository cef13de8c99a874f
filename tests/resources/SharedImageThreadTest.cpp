// The shared-image table under threads: two loaders ask for entries (some the same)
// while the main thread cleans the table. Run under ThreadSanitizer by the test command.
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/SDLImage.h"
#include "resources/SharedImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

using namespace Tolo;

namespace {

// Native images with no display: the outside world's surfaces are not needed here.
class ImagePlatform : public ScriptedPlatform {
public:
    using ScriptedPlatform::ScriptedPlatform;
    NativeImage* CreateNativeImage() override { return new SDLImage(nullptr); }
};

Platform* MakeImagePlatform(ToloAppBase* app) { return new ImagePlatform(app); }

class SharedImageTableTest : public testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeImagePlatform);
        mApp = std::make_unique<ToloAppBase>();
        ImageLib::EnableAllDecoders();
        mFile = testing::TempDir() + "shared-" + std::to_string(getpid()) + ".png";
        ImageLib::Image bitmap;
        ASSERT_TRUE(bitmap.Allocate(3, 2));
        for (int i = 0; i < 6; ++i)
            bitmap.mBits[i] = 0xFF102030u + static_cast<std::uint32_t>(i);
        ASSERT_TRUE(ImageLib::WritePNGImage(mFile, &bitmap));
    }
    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        std::remove(mFile.c_str());
    }

    std::unique_ptr<ToloAppBase> mApp;
    std::string mFile;
};

TEST_F(SharedImageTableTest, LetterCaseAndBlankImages) {
    bool isNew = false;
    SharedImageRef first = mApp->GetSharedImage(mFile, "v", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(first.GetSharedImage(), nullptr);
    EXPECT_EQ(first->mWidth, 3);
    EXPECT_EQ(first->GetBits()[5], 0xFF102035u);

    std::string upper = mFile;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SharedImageRef second = mApp->GetSharedImage(upper, "V", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(second.GetSharedImage(), first.GetSharedImage());

    // A name starting with '!' never touches the disk: a blank image for the caller to fill.
    SharedImageRef blank = mApp->GetSharedImage("!scratch", "", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(blank.GetSharedImage(), nullptr);
    EXPECT_EQ(blank->mWidth, 0);

    SharedImageRef missing = mApp->GetSharedImage(mFile + ".absent", "", nullptr);
    EXPECT_EQ(missing.GetSharedImage(), nullptr);

    EXPECT_EQ(mApp->mSharedImageMap.size(), 3u);
    blank.Release();
    missing.Release();
    mApp->CleanSharedImages();
    EXPECT_EQ(mApp->mSharedImageMap.size(), 1u); // only the entry still referenced stays
    EXPECT_FALSE(mApp->mCleanSharedImages);
}

TEST_F(SharedImageTableTest, TwoLoadersAndACleaningMainThread) {
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    auto loader = [&](int id) {
        for (int round = 0; round < 200; ++round) {
            const std::string name = round % 3 == 0 ? mFile : "!blank" + std::to_string(round % 7);
            SharedImageRef ref = mApp->GetSharedImage(name, std::to_string(id % 2), nullptr);
            if (ref.GetSharedImage() != nullptr)
                ++seen;
        }
    };
    std::thread first(loader, 0);
    std::thread second(loader, 2); // the same variants as the first: shared entries
    std::thread cleaner([&] {
        while (!stop)
            mApp->CleanSharedImages();
    });
    first.join();
    second.join();
    stop = true;
    cleaner.join();
    mApp->CleanSharedImages();
    EXPECT_GT(seen.load(), 0);
    EXPECT_TRUE(mApp->mSharedImageMap.empty());
}

} // namespace
