// A machine shows when it is done: each filling machine, the oven and the toaster, built as
// the kitchens build them and drawn with the generated art a tick before their item is done
// and once it is, look different enough to tell at a glance.
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"
#include "core/MTRand.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/Oven.h"
#include "game/kitchen/Toaster.h"
#include "game/levels/StationBuilders.h"
#include "graphics/codecs/ImageLib.h"
#include "ui/dialogs/DialogSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// A pixel tells the two moments apart where a channel differs by this much; the two tell
// apart at a glance where this many pixels do, about a 17 x 17 patch: three lamps at a
// machine's foot turning from amber to green (some 200 pixels) are missed across the kitchen.
constexpr int kChannelSeen = 48;
constexpr int kPixelsSeen = 300;

// Within the box: where the item waits and the machine shows its state, away from what
// moves while it works (falling pieces, streams), which a player does not watch for the end.
int PixelsApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, const TRect<int>& box) {
    int n = 0;
    for (int y = std::max(0, box.mY); y < std::min(600, box.mY + box.mHeight); y++)
        for (int x = std::max(0, box.mX); x < std::min(800, box.mX + box.mWidth); x++) {
            const size_t i = static_cast<size_t>(y * 800 + x);
            for (int shift = 0; shift < 24; shift += 8) {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
                if (d > kChannelSeen || -d > kChannelSeen) {
                    n++;
                    break;
                }
            }
        }
    return n;
}

// One machine and what goes into it.
struct Case {
    const char* mName;
    MachineType mMachine;
    ItemType mContainer;
};

class MachineStateTest : public GeneratedArtBoard {
protected:
    void TearDown() override {
        mKeep.clear();
        GeneratedArtBoard::TearDown();
    }

    // The board-sized picture of the drawing, written to TOLO_SCENE_DIR when it is set.
    static std::vector<std::uint32_t> Draw(const std::function<void(Graphics*)>& draw, const std::string& look) {
        Canvas canvas;
        draw(canvas.g());
        const std::uint32_t* bits = canvas.mImage.GetBits();
        std::vector<std::uint32_t> out(bits, bits + canvas.mImage.mWidth * canvas.mImage.mHeight);
        const char* dir = std::getenv("TOLO_SCENE_DIR");
        if (dir != nullptr && !look.empty()) {
            ImageLib::Image picture;
            if (picture.Allocate(canvas.mImage.mWidth, canvas.mImage.mHeight)) {
                for (size_t i = 0; i < out.size(); i++)
                    picture.mBits[i] = out[i] | 0xFF000000u;
                ImageLib::WritePNGImage(std::string(dir) + "/machine-" + look + ".png", &picture);
            }
        }
        return out;
    }

    std::vector<SmartPtr<Station>> mKeep;
};

// Every filling machine that cooks or fills something a player waits for, the oven and the
// toaster: the moment before done against done.
TEST_F(MachineStateTest, EveryMachineLooksDoneWhenItsItemIsDone) {
    const Case fillers[] = {
        {"fries", MachineFries, SmallSideCont},       {"onionrings", MachineOnionRings, SmallSideCont},
        {"curlyfries", MachineCurlyFries, SmallSideCont}, {"flakes", MachineFlakes, Bowl},
        {"fruityos", MachineFruityOs, Bowl},            {"oatmeal", MachineOatmeal, Bowl},
        {"chickensoup", MachineChickenSoup, Bowl},      {"potatosoup", MachinePotatoSoup, Bowl},
        {"tomatosoup", MachineTomatoSoup, Bowl},        {"cola", MachineCola, SmallDrinkCont},
        {"orange", MachineOrange, SmallDrinkCont},      {"lemonlime", MachineLemonLime, SmallDrinkCont},
        {"coffee", MachineCoffee, CoffeeMug},      {"oj", MachineOJ, Glass},
        {"milk", MachineMilk, Glass},
    };
    std::ostringstream report;
    for (const Case& row : fillers) {
        SmartPtr<Station> holder = CreateMachine(row.mMachine);
        mKeep.push_back(holder);
        auto* machine = dynamic_cast<FillingStation*>(holder.get());
        ASSERT_NE(machine, nullptr) << row.mName;
        // Where a kitchen stands it, on the counter.
        holder->ElementSetAnchorPoint(300.0f, 380.0f);
        machine->InitLevel(mBoard.get());
        const SmartPtr<Item> container(new Item(row.mContainer));
        container->SetPos(static_cast<float>(machine->mX), static_cast<float>(machine->mY));
        if (!machine->DropItem(container.get(), false, nullptr)) {
            report << row.mName << ": takes no " << row.mContainer << "; ";
            continue;
        }
        int guard = 0;
        while (machine->IsFilling() && machine->mFillCount < machine->mFillTime - 1 && guard++ < 100000)
            machine->Update();
        const auto filling = Draw([machine](Graphics* g) { machine->ElementDraw(g); }, std::string(row.mName) + "-filling");
        while (machine->IsFilling() && guard++ < 100000)
            machine->Update();
        const auto done = Draw([machine](Graphics* g) { machine->ElementDraw(g); }, std::string(row.mName) + "-done");
        // The lamps, and the item over them.
        TRect<int> box = machine->mPlatformLightImage->GetBounds();
        const TRect<int> item = machine->mHeldItem->GetBoundingRect();
        const int right = std::max(box.mX + box.mWidth, item.mX + item.mWidth);
        const int bottom = std::max(box.mY + box.mHeight, item.mY + item.mHeight);
        box.mX = std::min(box.mX, item.mX);
        box.mY = std::min(box.mY, item.mY);
        box.mWidth = right - box.mX;
        box.mHeight = bottom - box.mY;
        const int apart = PixelsApart(filling, done, box);
        if (apart < kPixelsSeen)
            report << row.mName << ": done differs from filling on " << apart << " pixels (needs " << kPixelsSeen
                   << "); ";
    }

    // The oven: its door, lamps and what it holds, the tick before the steak is done and
    // when it is.
    {
        SmartPtr<Station> holder = CreateMachine(MachineOven);
        mKeep.push_back(holder);
        auto* oven = dynamic_cast<Oven*>(holder.get());
        ASSERT_NE(oven, nullptr);
        holder->ElementSetAnchorPoint(200.0f, 250.0f);
        const SmartPtr<Item> steak(new Item(SteakRaw));
        steak->SetPos(static_cast<float>(oven->mX), static_cast<float>(oven->mY));
        ASSERT_TRUE(oven->DropItem(steak.get(), false, nullptr));
        oven->mFillTime = 250;
        oven->mFillCount = 249;
        const auto cooking = Draw([oven](Graphics* g) { oven->ElementDraw(g); }, "oven-cooking");
        oven->mFillCount = 250;
        const auto done = Draw([oven](Graphics* g) { oven->ElementDraw(g); }, "oven-done");
        const int apart = PixelsApart(cooking, done, TRect<int>(0, 0, 800, 600));
        if (apart < kPixelsSeen)
            report << "oven: done differs from cooking on " << apart << " pixels (needs " << kPixelsSeen << "); ";
    }
    // The toaster: the bread down in its slot, and the toast up once it has popped.
    {
        auto* toaster = new Toaster();
        mKeep.push_back(SmartPtr<Station>(toaster));
        toaster->SetPos(200, 150);
        toaster->InitLevel(mBoard.get());
        toaster->PlaceItem(SmartPtr<Item>(new Item(Bread)).get(), 0);
        // Toasting: the slice down in its slot before it starts to pop (its last 20 ticks).
        for (int tick = 0; tick < 5000 && toaster->mToastCount[0] < toaster->mToastTime[0] - 21; tick++)
            toaster->Update();
        const std::vector<std::uint32_t> before =
            Draw([toaster](Graphics* g) { toaster->ElementDraw(g); }, "toaster-toasting");
        for (int tick = 0; tick < 5000 && !toaster->IsDone(0); tick++)
            toaster->Update();
        ASSERT_TRUE(toaster->IsDone(0));
        for (int tick = 0; tick < 300; tick++)
            toaster->Update();
        const std::vector<std::uint32_t> after = Draw([toaster](Graphics* g) { toaster->ElementDraw(g); }, "toaster-done");
        const int apart = PixelsApart(before, after, TRect<int>(0, 0, 800, 600));
        if (apart < kPixelsSeen)
            report << "toaster: done differs from toasting on " << apart << " pixels (needs " << kPixelsSeen << "); ";
    }
    EXPECT_TRUE(report.str().empty()) << "machines whose done look is the working look:\n" << report.str();
}

} // namespace
