// Counts a player reads at a glance: a dish that holds an ingredient more than once shows every
// copy as its own (set apart, or stacked with a visible edge where a stack is meant), and an
// order line of two or three stacked copies shows the edge of each copy over the one behind.
// Both are drawn with the game's own dishes and order drawing over the generated art.
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"
#include "StartedLevelsCustomers.h"
#include "game/items/ComplexItem.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// A pixel counts as drawn from this opacity on; a copy's pixel counts as showing where hiding
// the copy changes the picture by more than this in a channel (the soft rims of the pictures
// and the blitter's rounding stay below it).
constexpr std::uint32_t kSeenAlpha = 96;
constexpr int kChangeSeen = 24;
// A copy set apart shows at least this share of itself: one laid half its own size beside
// another shows half (a box) to three fifths (a disc) of itself; at a third of its size, a
// third to a half.
constexpr double kApartShare = 0.45;
// A copy in a stack shows an edge this many rows deep over at least half its width.
constexpr int kStackEdgeRows = 3;
// In an order, the front copy's rim over the copy behind reads where the two differ by this
// much in lightness (0-255) along at least this share of the rim.
constexpr int kRimContrast = 40;
constexpr double kRimShare = 0.5;

// Each level is started this many times, with other picks and other draws.
constexpr int kSeeds = 4;

constexpr int kCanvasSize = 200;
constexpr int kDishX = 100;
constexpr int kDishY = 110;

int Lightness(std::uint32_t pixel) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
    return (299 * r + 587 * g + 114 * b) / 1000;
}

bool Changed(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > kChangeSeen || -d > kChangeSeen)
            return true;
    }
    return false;
}

bool Seen(std::uint32_t pixel) { return (pixel >> 24) >= kSeenAlpha; }

// One dish that can hold a type more than once: the class, what else lies on it, the type
// repeated, up to how many copies, and whether its copies are meant as a stack.
struct CountCase {
    ItemType mDish;
    std::vector<ItemType> mWith;
    ItemType mRepeated;
    int mMost;
    bool mStack;
};

std::string Name(ItemType type) {
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? name : std::to_string(static_cast<int>(type));
}

class CountsAtAGlanceTest : public GeneratedArtWorld {
protected:
    // An item and what lies on it, by type names.
    static std::string Describe(Item* item) {
        std::string text = Name(item->mType);
        if (item->IsComplex()) {
            text += "(";
            for (const SmartPtr<Item>& child : static_cast<ComplexItem*>(item)->mItems)
                text += " " + Name(child->mType);
            text += " )";
        }
        return text;
    }

    // The customer's bubble with the line alone, laid out for the copies asked for and drawn
    // with the copies drawn: the front copy stays where it was laid, the others go behind it.
    static std::vector<std::uint32_t> DrawLine(Customer& customer, const Customer::ItemInfo& line, int laidOut,
                                               int copies) {
        customer.mItems.assign(1, line);
        customer.mItems[0].mNumNeeded = laidOut;
        customer.mItems[0].mNumDelivered = 0;
        customer.mItems[0].mShown = true;
        customer.mX = kCanvasSize / 2;
        customer.mY = kCanvasSize / 2 - 20;
        customer.mWalkTimer = 0;
        customer.mAge = 300;
        customer.ArrangeItems();
        customer.mItems[0].mNumNeeded = copies;
        // With no copy drawn, none counts as delivered either: no check mark.
        if (copies == 0)
            customer.mItems[0].mNumDelivered = -1;
        Canvas canvas(kCanvasSize, kCanvasSize);
        customer.DrawOrder(canvas.g());
        const std::uint32_t* bits = canvas.mImage.GetBits();
        return std::vector<std::uint32_t>(bits, bits + kCanvasSize * kCanvasSize);
    }

    // With TOLO_SCENE_DIR set, the drawing is written there on a grey ground, to be looked at.
    static void WriteForALook(const std::vector<std::uint32_t>& drawn, const std::string& name) {
        const char* dir = std::getenv("TOLO_SCENE_DIR");
        if (dir == nullptr)
            return;
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(kCanvasSize, kCanvasSize));
        for (size_t i = 0; i < drawn.size(); i++) {
            const std::uint32_t a = drawn[i] >> 24;
            std::uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t c = (drawn[i] >> shift) & 0xFF;
                out |= ((c * a + 0x80 * (255 - a)) / 255) << shift;
            }
            picture.mBits[i] = out;
        }
        std::string file = name;
        for (char& c : file)
            if (c == ' ' || c == '(' || c == ')')
                c = '_';
        EXPECT_TRUE(ImageLib::WritePNGImage(std::string(dir) + "/" + file + ".png", &picture));
    }

    // What reads alike between one copy and two, and two and three, "" when nothing does:
    // where the copy added behind shows beside the copies before it, the edge between them
    // must differ in lightness along most of its length.
    static std::string RimsUnread(Customer& customer, const Customer::ItemInfo& line, const std::string& what) {
        std::ostringstream faults;
        for (int copies = 2; copies <= 3; copies++) {
            // The bubble as laid out, without the line, to tell the order's pixels from its own.
            const std::vector<std::uint32_t> bubble = DrawLine(customer, line, copies, 0);
            const std::vector<std::uint32_t> fewer = DrawLine(customer, line, copies, copies - 1);
            const std::vector<std::uint32_t> more = DrawLine(customer, line, copies, copies);
            WriteForALook(more, what + "-" + std::to_string(copies));
            auto ordered = [&bubble](const std::vector<std::uint32_t>& drawn, size_t at) {
                return Changed(drawn[at], bubble[at]);
            };
            int edge = 0, reads = 0;
            for (int y = 1; y < kCanvasSize - 1; y++)
                for (int x = 1; x < kCanvasSize - 1; x++) {
                    const size_t at = static_cast<size_t>(y * kCanvasSize + x);
                    if (!ordered(fewer, at))
                        continue;
                    // The copies behind lie up and to the left.
                    for (const size_t beside : {at - 1, at - static_cast<size_t>(kCanvasSize)}) {
                        if (ordered(fewer, beside) || !ordered(more, beside))
                            continue;
                        edge++;
                        const int d = Lightness(more[at]) - Lightness(more[beside]);
                        reads += d >= kRimContrast || -d >= kRimContrast ? 1 : 0;
                    }
                }
            if (edge == 0 || reads < kRimShare * edge)
                faults << copies - 1 << " and " << copies << " copies: the rim reads on " << reads << " of " << edge
                       << " edge pixels (needs " << static_cast<int>(kRimShare * 100) << "%); ";
        }
        return faults.str().empty() ? "" : what + ": " + faults.str();
    }

    void TearDown() override {
        Item::mGenLevel = -1;
        Item::mDoingGenLevel = false;
        gDoNewMachineBlink = false;
        DeleteDinerImages();
        GeneratedArtWorld::TearDown();
    }

    static SmartPtr<ComplexItem> MakeDish(const CountCase& row, int copies) {
        SmartPtr<ComplexItem> dish;
        for (const SmartPtr<ComplexItem>& prototype : gItemCombiner.mPrototypes)
            if (prototype->mType == row.mDish)
                dish = SmartPtr<ComplexItem>(prototype->Construct());
        if (dish == nullptr)
            return dish;
        dish->BeginAddMultiple();
        for (ItemType type : row.mWith)
            dish->AddIngredient(type, false);
        for (int i = 0; i < copies; i++)
            dish->AddIngredient(row.mRepeated, false);
        dish->EndAddMultiple(false);
        dish->SetPos(static_cast<float>(kDishX), static_cast<float>(kDishY));
        return dish;
    }

    static std::vector<std::uint32_t> Draw(Item* item) {
        Canvas canvas(kCanvasSize, kCanvasSize);
        item->Draw(canvas.g());
        const std::uint32_t* bits = canvas.mImage.GetBits();
        return std::vector<std::uint32_t>(bits, bits + kCanvasSize * kCanvasSize);
    }

    // What is wrong with the copies of the dish as drawn, "" when each shows as its own.
    static std::string CopiesUnread(const CountCase& row, int copies) {
        SmartPtr<ComplexItem> dish = MakeDish(row, copies);
        if (dish == nullptr)
            return "no dish of class " + Name(row.mDish);
        std::vector<Item*> found;
        for (const SmartPtr<Item>& child : dish->mItems)
            if (child->mType == row.mRepeated)
                found.push_back(child.get());
        std::ostringstream out;
        out << Name(row.mDish) << " (";
        for (ItemType type : row.mWith)
            out << Name(type) << " ";
        out << "+) " << copies << " x " << Name(row.mRepeated) << ": ";
        if (static_cast<int>(found.size()) != copies)
            return out.str() + "the dish took " + std::to_string(found.size()) + " of them";
        const std::vector<std::uint32_t> whole = Draw(dish.get());
        std::ostringstream faults;
        std::vector<TRect<int>> boxes;
        for (size_t k = 0; k < found.size(); k++) {
            Item* copy = found[k];
            const float x = copy->mX;
            // The copy alone, at its place on the dish: every other child moved away.
            std::vector<float> kept;
            for (const SmartPtr<Item>& child : dish->mItems) {
                kept.push_back(child->mX);
                if (child.get() != copy)
                    child->mX += 10000.0f;
            }
            const std::vector<std::uint32_t> alone = Draw(dish.get());
            for (size_t i = 0; i < dish->mItems.size(); i++)
                dish->mItems[i]->mX = kept[i];
            // The dish without the copy.
            copy->mX += 10000.0f;
            const std::vector<std::uint32_t> without = Draw(dish.get());
            copy->mX = x;

            int own = 0, shows = 0;
            std::vector<int> shownInColumn(kCanvasSize, 0);
            int ownLeft = kCanvasSize, ownRight = -1, ownTop = kCanvasSize, ownBottom = -1;
            for (int y = 0; y < kCanvasSize; y++)
                for (int px = 0; px < kCanvasSize; px++) {
                    const size_t at = static_cast<size_t>(y * kCanvasSize + px);
                    if (!Seen(alone[at]))
                        continue;
                    own++;
                    ownLeft = std::min(ownLeft, px);
                    ownRight = std::max(ownRight, px);
                    ownTop = std::min(ownTop, y);
                    ownBottom = std::max(ownBottom, y);
                    if (!Changed(whole[at], without[at]))
                        continue;
                    shows++;
                    shownInColumn[static_cast<size_t>(px)]++;
                }
            if (own == 0) {
                faults << "copy " << k + 1 << " draws nothing; ";
                continue;
            }
            const TRect<int> box(ownLeft, ownTop, ownRight - ownLeft + 1, ownBottom - ownTop + 1);
            // How far it lies from the copy before, said when it shows too little.
            std::ostringstream apart;
            if (k > 0)
                apart << " at (" << std::abs(box.mX - boxes.back().mX) << ", " << std::abs(box.mY - boxes.back().mY)
                      << ") from copy " << k << " on " << box.mWidth << " x " << box.mHeight;
            boxes.push_back(box);
            if (row.mStack) {
                // Its edge: the columns where at least kStackEdgeRows rows of it show.
                int columns = 0;
                for (int px = 0; px < kCanvasSize; px++)
                    columns += shownInColumn[static_cast<size_t>(px)] >= kStackEdgeRows ? 1 : 0;
                const int width = ownRight - ownLeft + 1;
                if (columns * 2 < width)
                    faults << "copy " << k + 1 << " shows an edge " << kStackEdgeRows << " rows deep on " << columns
                           << " of its " << width << " columns (needs half); ";
            } else {
                const double share = static_cast<double>(shows) / own;
                if (share < kApartShare)
                    faults << "copy " << k + 1 << apart.str() << " shows " << static_cast<int>(share * 100 + 0.5)
                           << "% of itself (needs " << static_cast<int>(kApartShare * 100) << "%); ";
            }
        }
        return faults.str().empty() ? "" : out.str() + faults.str();
    }
};

// Every dish and type the dish classes let a player put on more than once, at each count,
// with another group beside it where the class allows one.
TEST_F(CountsAtAGlanceTest, EveryCopyOnADishShowsAsItsOwn) {
    const std::vector<CountCase> cases = {
        {Breakfast, {PlateEntree}, EggFried, 3, false},
        {Breakfast, {PlateEntree}, SausagePatty, 3, false},
        {Breakfast, {PlateEntree}, SausageLink, 3, false},
        {Breakfast, {PlateEntree}, Hashbrown, 3, false},
        {Breakfast, {PlateEntree, Hashbrown, Hashbrown, Hashbrown}, EggFried, 3, false},
        {Breakfast, {PlateEntree, EggFried, EggFried, EggFried}, SausagePatty, 3, false},
        {Breakfast, {PlateEntree, EggFried, EggFried, EggFried}, SausageLink, 3, false},
        {Breakfast, {PlateEntree, SausagePatty, SausagePatty, SausagePatty}, Hashbrown, 3, false},
        {Breakfast, {PlateEntree, Bacon}, EggFried, 3, false},
        {Breakfast, {PlateEntree, EggFried, EggFried}, Pancake, 3, true},
        {Breakfast, {PlateEntree}, Pancake, 3, true},
        {Breakfast, {PlateEntree}, Waffle, 2, true},
        {BreakfastSide, {PlateEntree}, Toast, 2, false},
        {BreakfastSide, {PlateEntree, Butter}, Toast, 2, false},
        {BreakfastSide, {PlateEntree, Jam}, Toast, 2, false},
        {Sandwich, {BottomBun, TopBun}, BeefPatty, 3, true},
        {Snack, {SnackTray}, ChickenNugget, 6, false},
        {Snack, {SnackTray}, ChickenWing, 3, false},
        {Snack, {SnackTray, SnackToy}, ChickenNugget, 3, false},
        {Dinner, {PlateEntree}, ChickenGrilled, 2, false},
        {Dinner, {PlateEntree}, SteakGrilled, 2, false},
        {Dinner, {PlateEntree}, ChickenStrip, 3, false},
        {Dinner, {PlateEntree, CornCob}, ChickenStrip, 3, false},
        {Dinner, {PlateEntree, PotatoMashed}, ChickenStrip, 3, false},
        {ClownPlate, {PlateEntree}, Kaiserroll, 4, false},
    };
    std::ostringstream report;
    int faults = 0;
    for (const CountCase& row : cases)
        for (int copies = 1; copies <= row.mMost; copies++) {
            const std::string fault = CopiesUnread(row, copies);
            if (!fault.empty()) {
                report << fault << "\n";
                faults++;
            }
        }
    EXPECT_EQ(faults, 0) << "counts that read alike:\n" << report.str();
}

// Every order line of two or more the story and expert levels give (as the game starts them
// for a player who picked before every level), drawn as its customer's bubble draws it with
// one, two and three copies: each copy added behind shows the rim of the one before it.
TEST_F(CountsAtAGlanceTest, EveryOrderLineOfCopiesShowsEachCopysRim) {
    std::map<std::string, std::string> faults;
    std::map<std::string, int> lines;
    ForEveryStartedCustomer(mApp.get(), kSeeds, [&](Customer& customer, const std::string& level) {
        // Copies: the drawing below lays the customer's own lines anew.
        for (const std::vector<Customer::ItemInfo>& order : {customer.mItems, customer.mSecondItems})
            for (const Customer::ItemInfo& line : order) {
                if (line.mNumNeeded < 2 || line.mItem == nullptr || line.mIsDogLine)
                    continue;
                const std::string what = Describe(line.mItem.get());
                if (lines[what]++ > 0)
                    continue;
                const std::vector<Customer::ItemInfo> kept = customer.mItems;
                const std::string fault = RimsUnread(customer, line, what);
                customer.mItems = kept;
                if (!fault.empty())
                    faults.emplace(fault, level);
            }
    });
    EXPECT_FALSE(lines.empty());
    std::ostringstream report;
    for (const auto& [what, where] : faults)
        report << "level " << where << ": " << what << "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << lines.size()
                                << " order lines of copies read alike at two counts:\n"
                                << report.str();
}

} // namespace
