// A group loaded one entry per call on the loading thread while the main thread holds and
// draws the images loaded before the thread started (also run under ThreadSanitizer).
#include "ResourceTestSupport.h"

#include "app/platform/Platform.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/Font.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

using namespace Tolo;
using Tolo::testing::ResourceFixture;

namespace {

constexpr int kThreadImages = 24;

struct LoadingRun {
    ResourceManager* mManager = nullptr;
    std::atomic<int> mCompleted{0};
    std::atomic<bool> mDone{false};
    bool mHadError = true;
};

unsigned LoadGroup(void* arg) {
    auto* run = static_cast<LoadingRun*>(arg);
    run->mManager->StartLoadResources("LoadingThread");
    while (run->mManager->LoadNextResource())
        ++run->mCompleted;
    run->mHadError = run->mManager->HadError();
    run->mDone = true;
    return 0;
}

class ResourceLoadingThreadTest : public ResourceFixture {};

} // namespace

TEST_F(ResourceLoadingThreadTest, MainThreadDrawsInitImagesWhileTheThreadLoads) {
    WriteSolidPng("init/logo.png", 4, 4, 0xFFFF0000);
    // Glyph sheets holding 'A' and 'B' side by side: one the main thread draws from, one
    // only the loading thread uses.
    const std::string descriptor = "CreateLayer Main;\n"
                                   "LayerSetImage Main '%s';\n"
                                   "LayerSetImageMap Main ('A' 'B') ((0 0 4 4) (4 0 4 4));\n"
                                   "LayerSetCharWidths Main ('A' 'B') (4 4);\n"
                                   "LayerSetAscent Main 4;\n";
    WriteSolidPng("fonts/ab.png", 8, 4, 0xFFFFFFFF);
    WriteText("fonts/ab.txt", StrFormat(descriptor.c_str(), "ab.png"));
    WriteSolidPng("fonts/thread.png", 8, 4, 0xFFFFFFFF);
    WriteText("fonts/thread.txt", StrFormat(descriptor.c_str(), "thread.png"));
    WriteText("fonts/ab_widths.txt", "2 4\nA 4\nB 4\n");
    // Fonts built beside the main thread's text: a descriptor sharing its sheet, a copy of the
    // font being drawn, a scaled copy of a font of the thread's own, and a legacy strip (read
    // as an image of its own). Scaling draws from the sheet, so it stays off the main
    // thread's sheet.
    std::string groups = "<Resources id=\"Init\"><Image path=\"init/logo.png\" id=\"LOGO\" nopal=\"\"/>"
                         "<Font path=\"fonts/ab.txt\" id=\"INIT_FONT\"/></Resources>"
                         "<Resources id=\"LoadingThread\">"
                         "<Font path=\"fonts/ab.txt\" id=\"TAGGED\" tags=\"big\"/>"
                         "<Font path=\"!ref:INIT_FONT\" id=\"INIT_COPY\" tags=\"big\"/>"
                         "<Font path=\"fonts/thread.txt\" id=\"THREAD_FONT\"/>"
                         "<Font path=\"!ref:THREAD_FONT\" id=\"THREAD_DOUBLE\" scale=\"2\"/>"
                         "<Font path=\"fonts/ab_widths.txt\" image=\"fonts/ab.png\" id=\"STRIP\"/>";
    for (int i = 0; i < kThreadImages; ++i) {
        const std::string name = StrFormat("thread/pic%d.png", i);
        WriteSolidPng(name, 8, 8, 0xFF000000 | static_cast<unsigned>(i));
        // Half of them share their file with the one before, under another variant.
        groups += StrFormat("<Image path=\"%s\" alphacolor=\"%x\"/>", name.c_str(), i);
        groups += StrFormat("<Image path=\"%s\" id=\"v%d\" variant=\"b\"/>", name.c_str(), i);
    }
    WriteWav("thread/s.wav");
    groups += "<Sound path=\"thread/s\"/></Resources>";
    ASSERT_TRUE(Parse(groups)) << mManager->GetErrorText();
    ASSERT_TRUE(mManager->LoadResources("Init")) << mManager->GetErrorText();
    const SharedImageRef logo = mManager->GetImageThrow("LOGO");
    Font* initFont = mManager->GetFontThrow("INIT_FONT");
    const int total = mManager->GetNumResources("LoadingThread");

    LoadingRun run;
    run.mManager = mManager;
    HTHREAD_* thread = mApp->mPlatform->BeginThread(&LoadGroup, &run);
    ASSERT_NE(thread, nullptr);

    MemoryImage screen(mApp.get());
    screen.Create(16, 16);
    int draws = 0;
    int lastSeen = 0;
    while (!run.mDone || draws == 0) {
        Graphics g(&screen);
        g.DrawImage(logo, draws % 12, 0);
        initFont->DrawString(&g, 0, 12, "AB", Color::White, TRect<int>(0, 0, 16, 16));
        const int seen = run.mCompleted;
        EXPECT_GE(seen, lastSeen);
        lastSeen = seen;
        ++draws;
    }
    mApp->mPlatform->WaitForThread(thread);

    EXPECT_FALSE(run.mHadError) << mManager->GetErrorText();
    EXPECT_EQ(run.mCompleted, total);
    EXPECT_EQ(mManager->GetImageThrow("v3")->mWidth, 8);
    EXPECT_EQ(mManager->GetFontThrow("THREAD_DOUBLE")->CharWidth('A'), 8);
    EXPECT_EQ(mManager->GetFontThrow("STRIP")->CharWidth('B'), 4);
    // The opaque red logo was drawn over the screen's first pixel (the blitter's own rounding
    // is not under test here).
    const std::uint32_t first = screen.GetBits()[0];
    EXPECT_GE((first >> 16) & 0xFF, 0xF0u);
    EXPECT_EQ(first & 0xFFFF, 0u);
}

// The loading thread scales copies of a font while the main thread draws text from the
// same glyph sheet: both blit from the one sheet at once, so whatever a blit marks on its
// source must be safe to mark from two threads.
TEST_F(ResourceLoadingThreadTest, ThreadScalesCopiesOfTheFontTheMainThreadDraws) {
    WriteSolidPng("fonts/ab.png", 8, 4, 0xFFFFFFFF);
    WriteText("fonts/ab.txt", "CreateLayer Main;\n"
                              "LayerSetImage Main 'ab.png';\n"
                              "LayerSetImageMap Main ('A' 'B') ((0 0 4 4) (4 0 4 4));\n"
                              "LayerSetCharWidths Main ('A' 'B') (4 4);\n"
                              "LayerSetAscent Main 4;\n");
    std::string groups = "<Resources id=\"Init\"><Font path=\"fonts/ab.txt\" id=\"INIT_FONT\"/></Resources>"
                         "<Resources id=\"LoadingThread\">";
    const int scales[] = {2, 3, 4, 5, 6, 7, 8, 9};
    for (int scale : scales)
        groups += StrFormat("<Font path=\"!ref:INIT_FONT\" id=\"SCALED%d\" scale=\"%d\"/>", scale, scale);
    groups += "</Resources>";
    ASSERT_TRUE(Parse(groups)) << mManager->GetErrorText();
    ASSERT_TRUE(mManager->LoadResources("Init")) << mManager->GetErrorText();
    Font* initFont = mManager->GetFontThrow("INIT_FONT");
    MemoryImage screen(mApp.get());
    screen.Create(16, 16);
    {
        // The sheet takes its drawing form before the thread starts.
        Graphics g(&screen);
        initFont->DrawString(&g, 0, 12, "AB", Color::White, TRect<int>(0, 0, 16, 16));
    }

    LoadingRun run;
    run.mManager = mManager;
    HTHREAD_* thread = mApp->mPlatform->BeginThread(&LoadGroup, &run);
    ASSERT_NE(thread, nullptr);
    int draws = 0;
    while (!run.mDone || draws == 0) {
        Graphics g(&screen);
        initFont->DrawString(&g, 0, 12, "ABBA", Color::White, TRect<int>(0, 0, 16, 16));
        ++draws;
    }
    mApp->mPlatform->WaitForThread(thread);

    EXPECT_FALSE(run.mHadError) << mManager->GetErrorText();
    for (int scale : scales)
        EXPECT_EQ(mManager->GetFontThrow(StrFormat("SCALED%d", scale))->CharWidth('A'), 4 * scale) << scale;
    EXPECT_EQ(initFont->CharWidth('A'), 4);
}
