#include "resources/ResourceCatalogue.h"

#include "graphics/MemoryImage.h"
#include "resources/ResourceManager.h"
#include "ui/fonts/SysFont.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using namespace Tolo;

namespace {

struct GroupRange {
    const char* mName;
    int mFirst;
    int mLast;
    // Pictures added after the first 917 ids take ids of their own at the end of the table.
    int mAddedFirst = -1;
    int mAddedLast = -1;

    bool Holds(int id) const { return (id >= mFirst && id <= mLast) || (id >= mAddedFirst && id <= mAddedLast); }
};

// The groups and their id ranges as the catalogue lays them out.
const GroupRange kGroups[] = {
    {"Init", 0, 12},      {"LoadingScreen", 13, 16}, {"LoadingThread", 17, 751, 917, 920}, {"Help", 752, 761},
    {"Mode", 762, 772},   {"Fame", 773, 794},        {"Story", 795, 801},                  {"StoryEnd", 802, 812},
    {"Trophy", 813, 840}, {"Map", 841, 905},         {"LSBack", 906, 911},                 {"Localization", 912, 916},
};

// A manager whose entries are filled by hand, standing in for one that loaded its groups:
// every image entry holds its own 1x1 image, every sound a distinct slot, every font its own.
class LoadedManager {
public:
    LoadedManager() : mManager(nullptr) {}

    // Defines the entries of ids first..last in their group, loaded unless told otherwise.
    void Define(int first, int last, int unloadedId = -1) {
        for (int id = first; id <= last; ++id) {
            const std::string name = gResourceNames[id];
            const bool loaded = id != unloadedId;
            switch (gResourceKinds[id]) {
            case RESOURCE_KIND_IMAGE: {
                auto* res = new ResourceManager::ImageRes();
                if (loaded) {
                    auto* image = new MemoryImage();
                    image->Create(1, 1);
                    res->mImage = image;
                    res->mImage.mOwnsUnshared = true;
                }
                Add(res, name, mManager.mImageMap);
                break;
            }
            case RESOURCE_KIND_SOUND: {
                auto* res = new ResourceManager::SoundRes();
                res->mSoundId = loaded ? 1000 + id : -1;
                Add(res, name, mManager.mSoundMap);
                break;
            }
            case RESOURCE_KIND_FONT: {
                auto* res = new ResourceManager::FontRes();
                if (loaded)
                    res->mFont = new SysFont("Sans", 10);
                Add(res, name, mManager.mFontMap);
                break;
            }
            }
        }
    }

    ResourceManager mManager;

private:
    void Add(ResourceManager::BaseRes* res, const std::string& name, ResourceManager::ResMap& map) {
        res->mId = name;
        map[name] = res;
    }
};

void ClearGlobals() {
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        if (gResourceKinds[id] == RESOURCE_KIND_SOUND)
            *GetSoundRefById(id) = 0;
        else if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
            *GetImageRefById(id) = nullptr;
        else
            *GetFontRefById(id) = nullptr;
    }
}

bool GlobalIsSet(int id) {
    switch (gResourceKinds[id]) {
    case RESOURCE_KIND_IMAGE:
        return GetImageById(id) != nullptr;
    case RESOURCE_KIND_SOUND:
        return GetSoundById(id) != 0;
    case RESOURCE_KIND_FONT:
        return GetFontById(id) != nullptr;
    }
    return false;
}

TEST(ResourceCatalogueTest, KindsFollowTheNamePrefixesAndAddUp) {
    int counts[3] = {};
    const char* const prefixes[3] = {"IMAGE_", "SOUND_", "FONT_"};
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        const int kind = gResourceKinds[id];
        ++counts[kind];
        EXPECT_EQ(0, std::strncmp(gResourceNames[id], prefixes[kind], std::strlen(prefixes[kind])))
            << id << " " << gResourceNames[id];
    }
    // The 917 ids of the game's list and four pictures added after it.
    EXPECT_EQ(RESOURCE_ID_MAX, 921);
    EXPECT_EQ(counts[RESOURCE_KIND_IMAGE], 823);
    EXPECT_EQ(counts[RESOURCE_KIND_SOUND], 82);
    EXPECT_EQ(counts[RESOURCE_KIND_FONT], 16);
}

TEST(ResourceCatalogueTest, NamesSitAtTheirIdsWithTheirGlobals) {
    // Mixed case and misspellings are the real names.
    const struct {
        int mId;
        const char* mName;
        void* mGlobal;
    } cases[] = {
        {0, "FONT_TITLE_NOOUTLINE", &FONT_TITLE_NOOUTLINE},
        {3, "IMAGE_CURSOR_HAND", &IMAGE_CURSOR_HAND},
        {11, "SOUND_BUTTON_CLICK", &SOUND_BUTTON_CLICK},
        {16, "SOUND_KARVO_BOING", &SOUND_KARVO_BOING},
        {63, "SOUND_FRITTOBOT_FLY_CD1", &SOUND_FRITTOBOT_FLY_CD1},
        {191, "IMAGE_HOTFUDGE_PLAFORM_SHADOW", &IMAGE_HOTFUDGE_PLAFORM_SHADOW},
        {311, "IMAGE_CUSTOMER_ALIEN", &IMAGE_CUSTOMER_ALIEN},
        {450, "IMAGE_FOOD_BottomBun", &IMAGE_FOOD_BottomBun},
        {668, "IMAGE_FOOD_Gravy_MashedPotatos", &IMAGE_FOOD_Gravy_MashedPotatos},
        {751, "IMAGE_FLOATMID_COLA_SM", &IMAGE_FLOATMID_COLA_SM},
        {841, "IMAGE_MAP_BACKGROUND_TOP", &IMAGE_MAP_BACKGROUND_TOP},
        {912, "FONT_LABEL_SMALL", &FONT_LABEL_SMALL},
        {916, "IMAGE_RIBBON_STAR", &IMAGE_RIBBON_STAR},
        // Ids that no code of ours draws keep their listed names; the pumps' own bases and the
        // gravy pump's body take new ids after the list.
        {209, "IMAGE_PLATFORMLIGHT_CURLYFRIES", &IMAGE_PLATFORMLIGHT_CURLYFRIES},
        {210, "IMAGE_PLATFORMLIGHT_FRIES", &IMAGE_PLATFORMLIGHT_FRIES},
        {281, "IMAGE_SPLOOGE_SYRUP", &IMAGE_SPLOOGE_SYRUP},
        {282, "IMAGE_SPLOOGE_WHIP", &IMAGE_SPLOOGE_WHIP},
        {917, "IMAGE_PLATFORM_SYRUP", &IMAGE_PLATFORM_SYRUP},
        {918, "IMAGE_PLATFORM_WHIPCREAM", &IMAGE_PLATFORM_WHIPCREAM},
        {919, "IMAGE_GRAVY_MACHINE", &IMAGE_GRAVY_MACHINE},
        {920, "IMAGE_PLATFORM_GRAVY", &IMAGE_PLATFORM_GRAVY},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GetStringIdById(c.mId), c.mName);
        EXPECT_EQ(GetIdByStringId(c.mName), c.mId) << c.mName;
        EXPECT_EQ(gResources[c.mId], c.mGlobal) << c.mName;
    }
    EXPECT_EQ(IMAGE_FOOD_BottomBun_ID, 450);
    EXPECT_EQ(SOUND_FRITTOBOT_FLY_CD4_ID - SOUND_FRITTOBOT_FLY_CD1_ID, 3);
}

TEST(ResourceCatalogueTest, EveryNameLooksUpItsOwnId) {
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
        ASSERT_EQ(GetIdByStringId(GetStringIdById(id)), id) << GetStringIdById(id);
}

TEST(ResourceCatalogueTest, OutOfRangeIdsAndUnknownNames) {
    for (int id : {921, -1, INT_MIN, INT_MAX})
        EXPECT_STREQ(GetStringIdById(id), "") << id;
    for (const char* name : {"", "IMAGE_RIBBON_STARS", "image_ribbon_star", "IMAGE_FOOD_BOTTOMBUN"})
        EXPECT_EQ(GetIdByStringId(name), 921) << name;
}

// One sequence, since the value map's first state is only seen before any extraction.
TEST(ResourceCatalogueTest, ValueLookUpBeforeAndAfterExtractingInit) {
    EXPECT_EQ(GetIdByImage(nullptr), 921);
    EXPECT_EQ(GetIdBySound(0), 921);

    LoadedManager loaded;
    loaded.Define(0, 12);
    ASSERT_TRUE(ExtractInitResources(&loaded.mManager));
    ASSERT_NE(IMAGE_CURSOR_HAND, nullptr);
    EXPECT_EQ(GetIdByImage(IMAGE_CURSOR_HAND), 3);
    EXPECT_EQ(GetIdBySound(SOUND_RIGHTCLICK_COMPLETE), 12);
    EXPECT_EQ(GetIdByFont(FONT_TITLE), 1);
    // Every global past Init is still zero; the highest such id wins.
    EXPECT_EQ(GetIdByImage(nullptr), 920);
    EXPECT_EQ(GetIdBySound(1000 + 99), 921);
    ClearGlobals();
}

TEST(ResourceCatalogueTest, EachGroupNameExtractsExactlyItsRange) {
    LoadedManager loaded;
    loaded.Define(0, RESOURCE_ID_MAX - 1);
    for (const GroupRange& group : kGroups) {
        ClearGlobals();
        ASSERT_TRUE(ExtractResourcesByName(&loaded.mManager, group.mName)) << group.mName;
        for (int id = 0; id < RESOURCE_ID_MAX; ++id)
            ASSERT_EQ(GlobalIsSet(id), group.Holds(id)) << group.mName << " " << id;
        EXPECT_EQ(GetSoundById(SOUND_BUTTON_CLICK_ID), group.mFirst == 0 ? 1000 + SOUND_BUTTON_CLICK_ID : 0);
    }
    ClearGlobals();
    for (const char* name : {"map", "MAP", "", "Maps", "init"})
        EXPECT_FALSE(ExtractResourcesByName(&loaded.mManager, name)) << name;
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
        ASSERT_FALSE(GlobalIsSet(id)) << id;
}

TEST(ResourceCatalogueTest, ExtractionStopsAtTheFirstMissingEntryAndKeepsTheRest) {
    LoadedManager loaded;
    loaded.Define(0, 12, IMAGE_CURSOR_TEXT_ID);
    ClearGlobals();
    // Marks on the globals the extraction must not reach.
    int sentinel = 0;
    Image* const mark = reinterpret_cast<Image*>(&sentinel);
    IMAGE_SIMPLEBUBBLES = mark;
    SOUND_BUTTON_CLICK = 77;

    EXPECT_FALSE(ExtractInitResources(&loaded.mManager));
    EXPECT_EQ(loaded.mManager.GetErrorText(), "Image resource not found: IMAGE_CURSOR_TEXT");
    for (int id = 0; id < IMAGE_CURSOR_TEXT_ID; ++id)
        EXPECT_TRUE(GlobalIsSet(id)) << id;
    EXPECT_EQ(IMAGE_CURSOR_TEXT, nullptr);
    EXPECT_EQ(IMAGE_SIMPLEBUBBLES, mark);
    EXPECT_EQ(SOUND_BUTTON_CLICK, 77);
    ClearGlobals();
}

TEST(ResourceCatalogueTest, ExtractionOfAGroupNotLoadedFails) {
    LoadedManager loaded;
    loaded.Define(841, 905, 841);
    ClearGlobals();
    EXPECT_FALSE(ExtractMapResources(&loaded.mManager));
    EXPECT_EQ(loaded.mManager.GetErrorText(), "Image resource not found: IMAGE_MAP_BACKGROUND_TOP");
    for (int id = 841; id <= 905; ++id)
        EXPECT_FALSE(GlobalIsSet(id)) << id;
    // Nothing defined at all: the first name is missing.
    LoadedManager empty;
    EXPECT_FALSE(ExtractLocalizationResources(&empty.mManager));
    EXPECT_EQ(empty.mManager.GetErrorText(), "Font resource not found: FONT_LABEL_SMALL");
}

TEST(ResourceCatalogueTest, ReplaceAndLoadImageById) {
    LoadedManager loaded;
    loaded.Define(752, 761, IMAGE_HELP_PAGE2_ID);
    ClearGlobals();

    auto* replacement = new MemoryImage();
    replacement->Create(2, 2);
    ReplaceImageById(&loaded.mManager, IMAGE_HELP_PAGE1_ID, replacement);
    EXPECT_EQ(IMAGE_HELP_PAGE1, replacement);
    EXPECT_EQ(static_cast<Image*>(loaded.mManager.GetImageThrow("IMAGE_HELP_PAGE1")), replacement);

    // A name the manager does not hold still gets the image in its global.
    auto* orphan = new MemoryImage();
    ReplaceImageById(&loaded.mManager, IMAGE_RIBBON_STAR_ID, orphan);
    EXPECT_EQ(IMAGE_RIBBON_STAR, orphan);
    delete orphan;

    // Nothing to load for an entry that is not loaded yet, nor for an id past the end.
    IMAGE_HELP_PAGE2 = replacement;
    EXPECT_EQ(LoadImageById(&loaded.mManager, IMAGE_HELP_PAGE2_ID), nullptr);
    EXPECT_EQ(IMAGE_HELP_PAGE2, nullptr);
    EXPECT_EQ(LoadImageById(&loaded.mManager, RESOURCE_ID_MAX), nullptr);
    ClearGlobals();
}

// An image that counts its deletions, to see which replacement the entry frees.
class CountedImage : public MemoryImage {
public:
    explicit CountedImage(int* deletions) : mDeletions(deletions) { Create(2, 2); }
    ~CountedImage() override { ++*mDeletions; }

private:
    int* mDeletions;
};

TEST(ResourceCatalogueTest, ReplacingAReplacedImageFreesTheEarlierOneOnly) {
    LoadedManager loaded;
    loaded.Define(752, 761);
    ClearGlobals();
    const std::string name = "IMAGE_HELP_PAGE1";

    int firstDeletions = 0;
    int secondDeletions = 0;
    auto* first = new CountedImage(&firstDeletions);
    auto* second = new CountedImage(&secondDeletions);
    ReplaceImageById(&loaded.mManager, IMAGE_HELP_PAGE1_ID, first);
    ReplaceImageById(&loaded.mManager, IMAGE_HELP_PAGE1_ID, second);
    EXPECT_EQ(firstDeletions, 1);
    EXPECT_EQ(secondDeletions, 0);
    EXPECT_EQ(IMAGE_HELP_PAGE1, second);
    EXPECT_EQ(static_cast<Image*>(loaded.mManager.GetImageThrow(name)), second);

    // Handed the image it already holds, the entry keeps it: freeing it as "the earlier one"
    // would leave the entry and the global on a deleted image.
    ReplaceImageById(&loaded.mManager, IMAGE_HELP_PAGE1_ID, second);
    EXPECT_EQ(secondDeletions, 0);
    EXPECT_EQ(IMAGE_HELP_PAGE1, second);
    EXPECT_EQ(static_cast<Image*>(loaded.mManager.GetImageThrow(name)), second);

    // Still owned by the entry: deleting the entry's image frees it once.
    EXPECT_TRUE(loaded.mManager.DeleteImage(name));
    EXPECT_EQ(secondDeletions, 1);
    ClearGlobals();
}

} // namespace
