// Handing out, replacing and freeing loaded objects by id, and the debug listing.
#include "ResourceTestSupport.h"

#include "graphics/MemoryImage.h"
#include "ui/fonts/SysFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tolo;
using Tolo::testing::ResourceFixture;

namespace {

// Writes two pictures and a sound, then parses two groups whose ids differ only in case. "Menu"
// holds the file-backed A, S and F and three "!program" entries, and "menu" holds B.
class ResourceAccessTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // A is 2x1, so a width of 2 later shows that the file's picture was read, not a 3x3
        // replacement.
        WriteSolidPng("a.png", 2, 1, 0xFF336699);
        WriteSolidPng("b.png", 1, 1, 0xFF000000);
        WriteWav("s.wav");
        ASSERT_TRUE(Parse("<Resources id=\"Menu\">"
                          "<Image path=\"a.png\" id=\"A\"/>"
                          "<Image path=\"!program\" id=\"P\"/>"
                          "<Sound path=\"s\" id=\"S\"/>"
                          "<Sound path=\"!program\" id=\"PS\"/>"
                          "<Font path=\"!sys:Sans\" size=\"10\" id=\"F\"/>"
                          "<Font path=\"!program\" id=\"PF\"/>"
                          "</Resources>"
                          "<Resources id=\"menu\"><Image path=\"b.png\" id=\"B\"/></Resources>"));
    }
};

// Returns the thrown message, or "(no throw)" so that a missing throw shows up as a text mismatch.
// Exceptions of any other type pass through uncaught.
std::string ThrowText(const std::function<void()>& call) {
    try {
        call();
    } catch (const ResourceManagerException& e) {
        // Caught as any exception, it tells the same.
        EXPECT_STREQ(static_cast<const std::exception&>(e).what(), e.mMessage.c_str());
        return e.mMessage;
    }
    return "(no throw)";
}

} // namespace

// The throwing getters only look at what is already loaded, so even A, which has a file, throws
// here. Each failure is also kept as the manager's error text.
TEST_F(ResourceAccessTest, ThrowingAccessNeverLoads) {
    struct Case {
        const char* mName;
        std::function<void(ResourceManager*)> mCall;
        const char* mText;
    };
    const Case cases[] = {
        {"image", [](ResourceManager* m) { m->GetImageThrow("A"); }, "Image resource not found: A"},
        {"unknown image", [](ResourceManager* m) { m->GetImageThrow("X"); }, "Image resource not found: X"},
        {"program image", [](ResourceManager* m) { m->GetImageThrow("P"); }, "Image resource not found: P"},
        {"sound", [](ResourceManager* m) { m->GetSoundThrow("S"); }, "Sound resource not found: S"},
        {"program sound", [](ResourceManager* m) { m->GetSoundThrow("PS"); }, "Sound resource not found: PS"},
        {"font", [](ResourceManager* m) { m->GetFontThrow("F"); }, "Font resource not found: F"},
        {"program font", [](ResourceManager* m) { m->GetFontThrow("PF"); }, "Font resource not found: PF"},
    };
    for (const Case& c : cases) {
        mManager->StartLoadResources("none"); // clears the failure
        EXPECT_EQ(ThrowText([&] { c.mCall(mManager); }), c.mText) << c.mName;
        EXPECT_EQ(mManager->GetErrorText(), c.mText) << c.mName;
    }

    // With the permission, program entries give empty values (null image, -1 sound, null font) and
    // leave no error recorded.
    mManager->SetAllowMissingProgramImages(true);
    mManager->StartLoadResources("none");
    EXPECT_EQ(mManager->GetImageThrow("P").GetImage(), nullptr);
    EXPECT_EQ(mManager->GetSoundThrow("PS"), -1);
    EXPECT_EQ(mManager->GetFontThrow("PF"), nullptr);
    EXPECT_FALSE(mManager->HadError());
    // The permission covers only the program's entries.
    EXPECT_THROW(mManager->GetImageThrow("A"), ResourceManagerException);
}

TEST_F(ResourceAccessTest, PlainFormsAndLoadingOnDemand) {
    // The plain getters neither throw nor load: a known but unloaded id gives the same empty value
    // as an unknown one.
    EXPECT_EQ(mManager->GetImage("A").GetImage(), nullptr);
    EXPECT_EQ(mManager->GetImage("X").GetImage(), nullptr);
    EXPECT_EQ(mManager->GetSound("X"), -1);
    EXPECT_EQ(mManager->GetFont("X"), nullptr);

    // Loading an unknown id or a program entry also gives empty values rather than failing.
    EXPECT_EQ(mManager->LoadImage("X").GetImage(), nullptr);
    EXPECT_EQ(mManager->LoadImage("P").GetImage(), nullptr);
    EXPECT_EQ(mManager->LoadSound("X"), -1);
    EXPECT_EQ(mManager->LoadSound("PS"), -1);
    EXPECT_EQ(mManager->LoadFont("X"), nullptr);
    EXPECT_EQ(mManager->LoadFont("PF"), nullptr);

    // Loads are cached: repeated loads return the same object, and the sound backend sees exactly
    // one LoadSound, for slot 0 and path "s".
    MemoryImage* a = mManager->LoadImage("A").GetImage();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(mManager->LoadImage("A").GetImage(), a);
    EXPECT_EQ(mManager->GetImageThrow("A").GetImage(), a);
    EXPECT_EQ(mManager->LoadSound("S"), 0);
    EXPECT_EQ(mManager->LoadSound("S"), 0);
    EXPECT_EQ(mSounds->mCalls, std::vector<std::string>{"LoadSound 0 s"});
    Font* font = mManager->LoadFont("F");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(mManager->LoadFont("F"), font);
    // A single load marks no group.
    EXPECT_FALSE(mManager->IsGroupLoaded("Menu"));
}

TEST_F(ResourceAccessTest, ReplacedImageIsHandedOutAndReadAgainByLoad) {
    ASSERT_NE(mManager->LoadImage("A").GetImage(), nullptr);
    auto* replacement = new MemoryImage(mApp.get());
    replacement->Create(3, 3);
    // The id must exist; replacing an unknown id returns false.
    EXPECT_TRUE(mManager->ReplaceImage("A", replacement));
    EXPECT_FALSE(mManager->ReplaceImage("X", nullptr));
    EXPECT_EQ(mManager->GetImageThrow("A").GetImage(), replacement);

    // Held only outside the table, the entry counts as not loaded: the step-by-step loader
    // and LoadImage read the file again, and the replacement goes.
    mManager->StartLoadResources("Menu");
    // A is the first entry of "Menu", so this single step re-reads it from a.png.
    EXPECT_TRUE(mManager->LoadNextResource());
    MemoryImage* reread = mManager->GetImageThrow("A").GetImage();
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->mWidth, 2);

    // The second replacement, too, is dropped by LoadImage, which reads the file again and gives
    // width 2.
    EXPECT_TRUE(mManager->ReplaceImage("A", new MemoryImage(mApp.get())));
    EXPECT_EQ(mManager->LoadImage("A").GetImage()->mWidth, 2);

    EXPECT_TRUE(mManager->DeleteImage("A"));
    EXPECT_EQ(mManager->GetImage("A").GetImage(), nullptr);
}

// The replaced slot 0 is released at replacement time and slot 7 at deletion, which gives the
// order of the two ReleaseSound calls.
TEST_F(ResourceAccessTest, ReplacedSoundAndFontBelongToTheEntry) {
    ASSERT_EQ(mManager->LoadSound("S"), 0);
    EXPECT_TRUE(mManager->ReplaceSound("S", 7));
    EXPECT_EQ(mManager->GetSoundThrow("S"), 7);
    EXPECT_TRUE(mManager->DeleteSound("S"));
    EXPECT_EQ(mManager->GetSound("S"), -1);
    EXPECT_FALSE(mManager->ReplaceSound("X", 1));
    EXPECT_EQ(mSounds->mCalls, (std::vector<std::string>{"LoadSound 0 s", "ReleaseSound 0", "ReleaseSound 7"}));

    // The manager takes ownership of the replacement font.
    auto* font = new SysFont("Serif", 8);
    EXPECT_TRUE(mManager->ReplaceFont("F", font));
    EXPECT_EQ(mManager->GetFontThrow("F"), font);
    EXPECT_TRUE(mManager->DeleteFont("F")); // deletes it (the sanitizer run would see a leak)
    EXPECT_EQ(mManager->GetFont("F"), nullptr);
    EXPECT_FALSE(mManager->DeleteFont("X"));
}

TEST_F(ResourceAccessTest, GroupNamesMatchWithoutCaseInMapsButExactlyOnEntries) {
    // "Menu" and "menu" are one list; the entries keep the spelling they were read under.
    EXPECT_EQ(mManager->GetNumResources("Menu"), 3);
    EXPECT_EQ(mManager->GetNumResources("menu"), 1);
    EXPECT_EQ(mManager->GetNumResources(""), 7);

    // Loading under any case loads the shared list, so both A and B come in, and the mark is found
    // under another case too.
    ASSERT_TRUE(mManager->LoadResources("MENU")) << mManager->GetErrorText();
    EXPECT_TRUE(mManager->IsGroupLoaded("menu"));
    EXPECT_NE(mManager->GetImage("B").GetImage(), nullptr);
    EXPECT_NE(mManager->GetImage("A").GetImage(), nullptr);

    // Deletion goes by the entry's own spelling: only B, read under "menu", is freed, but the
    // shared mark is cleared for both spellings.
    mManager->DeleteResources("menu");
    EXPECT_FALSE(mManager->IsGroupLoaded("Menu"));
    EXPECT_EQ(mManager->GetImage("B").GetImage(), nullptr);
    EXPECT_NE(mManager->GetImage("A").GetImage(), nullptr);
    EXPECT_NE(mManager->GetSound("S"), -1);
}

// A group with no entries still counts as a successful load and is marked loaded.
TEST_F(ResourceAccessTest, UndefinedGroupLoadsNothingAndIsMarked) {
    EXPECT_TRUE(mManager->LoadResources("Nowhere"));
    EXPECT_TRUE(mManager->IsGroupLoaded("nowhere"));
    EXPECT_EQ(mManager->GetNumResources("Nowhere"), 0);
}

// GetRLAlphaData builds each image's run-length alpha buffer. Freeing by group touches only
// entries spelled that way, and "" frees every image's buffer.
TEST_F(ResourceAccessTest, ExtraBuffersGoOnlyForTheGroup) {
    ASSERT_TRUE(mManager->LoadResources("Menu"));
    ASSERT_TRUE(mManager->LoadResources("menu"));
    MemoryImage* a = mManager->GetImage("A").GetImage();
    MemoryImage* b = mManager->GetImage("B").GetImage();
    a->GetRLAlphaData();
    b->GetRLAlphaData();
    ASSERT_NE(a->mRLAlphaData, nullptr);
    mManager->DeleteExtraImageBuffers("menu");
    EXPECT_NE(a->mRLAlphaData, nullptr);
    EXPECT_EQ(b->mRLAlphaData, nullptr);
    mManager->DeleteExtraImageBuffers("");
    EXPECT_EQ(a->mRLAlphaData, nullptr);
}

// The dump walks the whole shared list of 7 entries in order and puts the marker just before the
// entry the loader will take next. The font shows its name without the "!sys:" prefix, lines end
// in \r\n, and the old contents of out are replaced.
TEST_F(ResourceAccessTest, DumpListsTheCurrentGroupAndTheLoaderPosition) {
    mManager->StartLoadResources("menu");
    ASSERT_TRUE(mManager->LoadNextResource()); // A; the loader stands at P
    std::string out = "old text";
    mManager->DumpCurResGroup(out);
    EXPECT_EQ(out, "About to dump 7 elements from current res group name menu\r\n"
                   "A: a.png\r\n"
                   "     res is an image\r\n"
                   "iterator has reached mCurResGroupItr\r\n"
                   "P: !program\r\n"
                   "     res is from program\r\n"
                   "S: s\r\n"
                   "     res is a sound\r\n"
                   "PS: !program\r\n"
                   "     res is from program\r\n"
                   "F: Sans\r\n"
                   "     res is a font\r\n"
                   "PF: !program\r\n"
                   "     res is from program\r\n"
                   "B: b.png\r\n"
                   "     res is an image\r\n"
                   "Done dumping resources\r\n");
}
