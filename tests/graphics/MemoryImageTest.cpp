/*
 * Tests MemoryImage's own pixel store: the empty state, Create, copying by SetBits, the alpha
 * flags that CommitBits sets after BitsChanged, cache invalidation, the round trip through
 * Palletize, and copy construction from plain, purged and palettised images. Fill sets words with
 * a commit, and Words reads them back through GetBits. GetBits turns a palettised or purged image
 * back into plain words, so reading the pixels can change the image's form.
 */
#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

namespace {

// An image holding the given words, width by height, with the alpha flags committed.
void Fill(MemoryImage& img, int w, int h, const std::vector<std::uint32_t>& words) {
    // A failed ASSERT inside this helper returns only from Fill; the calling test keeps running.
    ASSERT_EQ(words.size(), static_cast<size_t>(w * h));
    img.SetBits(words.data(), w, h, true);
}

std::vector<std::uint32_t> Words(MemoryImage& img) {
    const std::uint32_t* bits = img.GetBits();
    return std::vector<std::uint32_t>(bits, bits + img.mWidth * img.mHeight);
}

} // namespace

TEST(MemoryImageTest, NewImageIsEmptyAndCommitDoesNothing) {
    MemoryImage img;
    EXPECT_EQ(img.mWidth, 0);
    EXPECT_EQ(img.mHeight, 0);
    EXPECT_EQ(img.mBits, nullptr);
    EXPECT_EQ(img.mApp, nullptr);
    img.CommitBits();
    EXPECT_FALSE(img.mHasTrans);
    EXPECT_FALSE(img.mHasAlpha);
}

// Create leaves mBits null until GetBits allocates it. The word at index 6, just past the 3 x 2
// pixels, holds a fixed value. Once committed, the cleared words count as transparent but carry no
// partial alpha.
TEST(MemoryImageTest, CreateGivesClearedWordsAndGuard) {
    MemoryImage img;
    img.Create(3, 2);
    EXPECT_EQ(img.mBits, nullptr);
    EXPECT_TRUE(img.mHasTrans);
    EXPECT_TRUE(img.mHasAlpha);
    const std::uint32_t* bits = img.GetBits();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bits[i], 0u);
    EXPECT_EQ(bits[6], 0x4BEEFADEu);
    EXPECT_TRUE(img.mHasAlpha) << "GetBits does not commit";
    img.CommitBits();
    EXPECT_TRUE(img.mHasTrans);
    EXPECT_FALSE(img.mHasAlpha);
}

// Any alpha-0 word sets mHasTrans. Any alpha strictly between 0 and 255 sets mHasAlpha, so 0x01
// and 0xFE both count.
TEST(MemoryImageTest, CommitBitsClassifiesAlpha) {
    struct Case {
        std::vector<std::uint32_t> words;
        bool trans, alpha;
    };
    const Case cases[] = {
        {{0xFF000000, 0xFFFFFFFF}, false, false},
        {{0xFF000000, 0x00FFFFFF}, true, false},
        {{0x01000000, 0xFFFFFFFF}, false, true},
        {{0xFE000000, 0x00000000}, true, true},
    };
    for (const Case& c : cases) {
        MemoryImage img;
        Fill(img, 2, 1, c.words);
        EXPECT_EQ(img.mHasTrans, c.trans) << std::hex << c.words[0] << " " << c.words[1];
        EXPECT_EQ(img.mHasAlpha, c.alpha) << std::hex << c.words[0] << " " << c.words[1];
    }
}

// CommitBits scans only after BitsChanged, so the write at 503 goes unseen. SetImageMode(false,
// false) keeps both flags false even after a change.
TEST(MemoryImageTest, CommitScansOnlyAfterAChangeAndNotInForcedMode) {
    MemoryImage img;
    Fill(img, 1, 1, {0xFF000000});
    img.GetBits()[0] = 0x80000000; // written without BitsChanged
    img.CommitBits();
    EXPECT_FALSE(img.mHasAlpha);
    img.BitsChanged();
    img.CommitBits();
    EXPECT_TRUE(img.mHasAlpha);

    img.SetImageMode(false, false);
    img.BitsChanged();
    img.CommitBits();
    EXPECT_FALSE(img.mHasAlpha);
    EXPECT_FALSE(img.mHasTrans);
}

TEST(MemoryImageTest, SetBitsCopiesAndIgnoresItsOwnBuffer) {
    MemoryImage img;
    std::vector<std::uint32_t> words = {1, 2, 3, 4};
    img.SetBits(words.data(), 2, 2, false);
    words[0] = 99;
    EXPECT_EQ(Words(img), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(img.mBits[4], 0x4BEEFADEu);
    EXPECT_TRUE(img.mBitsChanged) << "not committed";

    const int count = img.mBitsChangedCount;
    // Passing the image's own buffer changes nothing: the change count stays and the image stays
    // uncommitted.
    img.SetBits(img.mBits, 2, 2, true);
    EXPECT_EQ(img.mBitsChangedCount, count);
    EXPECT_TRUE(img.mBitsChanged);

    // A new shape reallocates, puts the fixed word after pixel 4 and commits.
    img.SetBits(words.data(), 4, 1, true);
    EXPECT_EQ(img.mWidth, 4);
    EXPECT_EQ(img.mHeight, 1);
    EXPECT_EQ(img.mBits[4], 0x4BEEFADEu);
    EXPECT_FALSE(img.mBitsChanged);
}

TEST(MemoryImageTest, BitsChangedDropsEveryCache) {
    MemoryImage img;
    Fill(img, 2, 1, {0xFF000000, 0x80FFFFFF});
    img.GetNativeAlphaData(nullptr);
    img.GetRLAlphaData();
    img.GetRLAdditiveData(nullptr);
    const int count = img.mBitsChangedCount;
    // Raises the change count and frees all three caches while keeping the words.
    img.BitsChanged();
    EXPECT_EQ(img.mBitsChangedCount, count + 1);
    EXPECT_EQ(img.mNativeAlphaData, nullptr);
    EXPECT_EQ(img.mRLAlphaData, nullptr);
    EXPECT_EQ(img.mRLAdditiveData, nullptr);
    EXPECT_NE(img.mBits, nullptr);
}

TEST(MemoryImageTest, ClearZeroesEveryWord) {
    MemoryImage img;
    Fill(img, 2, 1, {0xFF123456, 0x80FFFFFF});
    // Zeroes the alpha bytes too, so the next commit finds transparency.
    img.Clear();
    EXPECT_EQ(Words(img), (std::vector<std::uint32_t>{0, 0}));
    img.CommitBits();
    EXPECT_TRUE(img.mHasTrans);
}

TEST(MemoryImageTest, PalletizeKeepsThePictureAndItsRunCaches) {
    MemoryImage img;
    const std::vector<std::uint32_t> words = {0xFF00FF00, 0x80FF0000, 0xFF00FF00, 0x00000000};
    Fill(img, 2, 2, words);
    img.GetNativeAlphaData(nullptr);
    unsigned char* runs = img.GetRLAlphaData();
    // The words and native form go, but the alpha run buffer is kept at the same address. Palette
    // entries follow first appearance, and each pixel gets the index of its entry.
    ASSERT_TRUE(img.Palletize());
    EXPECT_EQ(img.mBits, nullptr);
    EXPECT_EQ(img.mNativeAlphaData, nullptr);
    EXPECT_EQ(img.mRLAlphaData, runs);
    EXPECT_TRUE(img.mWantPalette);
    ASSERT_NE(img.mColorTable, nullptr);
    EXPECT_EQ(img.mColorTable[0], 0xFF00FF00u);
    EXPECT_EQ(img.mColorTable[1], 0x80FF0000u);
    EXPECT_EQ(img.mColorTable[2], 0x00000000u);
    const unsigned char expectedIndices[] = {0, 1, 0, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(img.mColorIndices[i], expectedIndices[i]);

    const std::uint32_t* table = img.mColorTable;
    // A second call returns true and keeps the same table.
    EXPECT_TRUE(img.Palletize());
    EXPECT_EQ(img.mColorTable, table) << "already palettised";

    // Reading the pixels turns the image back; the wish to be palettised stays.
    EXPECT_EQ(Words(img), words);
    EXPECT_EQ(img.mColorTable, nullptr);
    EXPECT_EQ(img.mColorIndices, nullptr);
    EXPECT_TRUE(img.mWantPalette);
}

TEST(MemoryImageTest, PalletizeFailsAbove256Colours) {
    MemoryImage img;
    std::vector<std::uint32_t> words;
    for (std::uint32_t i = 0; i < 257; ++i)
        words.push_back(0xFF000000 | i);
    Fill(img, 257, 1, words);
    img.mWantPalette = true;
    // With 257 distinct colours there are too many entries. Palletize fails, clears mWantPalette
    // and leaves the words as they were.
    EXPECT_FALSE(img.Palletize());
    EXPECT_FALSE(img.mWantPalette);
    EXPECT_EQ(img.mColorTable, nullptr);
    EXPECT_EQ(img.mColorIndices, nullptr);
    EXPECT_EQ(Words(img), words);
}

TEST(MemoryImageTest, CreateOnAPalettisedImageDropsThePalette) {
    MemoryImage img;
    Fill(img, 2, 1, {0xFF000000, 0xFFFFFFFF});
    ASSERT_TRUE(img.Palletize());
    // Create drops the palette and gives 16 cleared words.
    img.Create(4, 4);
    EXPECT_EQ(img.mColorTable, nullptr);
    EXPECT_EQ(Words(img), std::vector<std::uint32_t>(16, 0));
}

TEST(MemoryImageTest, CopyIsDeepAndLeavesTheSourceInItsForm) {
    MemoryImage src;
    Fill(src, 2, 1, {0xFF102030, 0x00000000});
    src.mMinAlpha16 = 7;
    src.mTextureFlags = 4;
    src.GetRLAlphaData();
    // The copy gets its own words with the fixed trailing word, its own run buffer and the copied
    // fields. Its first run byte is 1 because an opaque pixel is followed by a transparent one.
    MemoryImage copy(src);
    EXPECT_NE(copy.mBits, src.mBits);
    EXPECT_EQ(copy.mBits[2], 0x4BEEFADEu);
    EXPECT_EQ(Words(copy), Words(src));
    EXPECT_EQ(copy.mMinAlpha16, 7);
    EXPECT_EQ(copy.mTextureFlags, 4u);
    EXPECT_TRUE(copy.mHasTrans);
    ASSERT_NE(copy.mRLAlphaData, nullptr);
    EXPECT_NE(copy.mRLAlphaData, src.mRLAlphaData);
    EXPECT_EQ(copy.mRLAlphaData[0], 1);
    copy.GetBits()[0] = 0;
    EXPECT_EQ(src.mBits[0], 0xFF102030u);

    // Purged to the native form: the copy gets pixel words, the source stays purged.
    src.PurgeBits();
    ASSERT_EQ(src.mBits, nullptr);
    // The copy rebuilds words from the native form, while the source stays purged and keeps its
    // own native buffer.
    MemoryImage fromPurged(src);
    EXPECT_EQ(src.mBits, nullptr);
    ASSERT_NE(fromPurged.mBits, nullptr);
    EXPECT_EQ(fromPurged.mBits[0], 0xFF102030u);
    EXPECT_NE(fromPurged.mNativeAlphaData, src.mNativeAlphaData);

    // Palettised without pixel words: so is the copy.
    MemoryImage pal;
    Fill(pal, 2, 1, {0xFF000000, 0xFFFFFFFF});
    ASSERT_TRUE(pal.Palletize());
    MemoryImage palCopy(pal);
    EXPECT_EQ(palCopy.mBits, nullptr);
    ASSERT_NE(palCopy.mColorTable, nullptr);
    EXPECT_NE(palCopy.mColorTable, pal.mColorTable);
    EXPECT_EQ(Words(palCopy), (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF}));
}
