// The cooking machines drawn with the generated art over their fill, each a row of moments
// compared with a golden picture a person has looked at: the oven's door and lamps, the
// toaster's slots and knobs, the pot's fall, boil and rise, and a dispenser refilling.
#include "../GoldenPicture.h"
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"
#include "TestDataDir.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/BoilingPot.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/Oven.h"
#include "game/kitchen/Toaster.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/StationBuilders.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Compares the picture with tests/data/game/kitchen/<name>.png. With TOLO_UPDATE_GOLDEN set
// the picture is rewritten instead, once a person has looked at it (TOLO_SCENE_DIR set to a
// folder also writes it there).
void MatchesGolden(MemoryImage& sheet, const std::string& name) {
    // The whole sheet is compared with the golden file, and the name also labels the comparison.
    ExpectMatchesGolden(sheet, TRect<int>(0, 0, sheet.mWidth, sheet.mHeight),
                        std::string(TOLO_TEST_DATA_DIR) + "/game/kitchen/" + name + ".png", name);
}

// Moments side by side: each drawn on its own board-sized canvas, then the box cut out.
class Sheet {
public:
    // The image is as wide as `frames` boxes in a row. Each Add draws on a fresh board-sized
    // canvas and copies the box region into column mFrames, so frames appear left to right in the
    // order they were added.
    Sheet(const TRect<int>& box, int frames) : mBox(box) { mImage.Create(box.mWidth * frames, box.mHeight); }
    void Add(const std::function<void(Graphics*)>& draw) {
        Canvas canvas;
        draw(canvas.g());
        for (int y = 0; y < mBox.mHeight; ++y)
            for (int x = 0; x < mBox.mWidth; ++x)
                mImage.GetBits()[y * mImage.mWidth + mFrames * mBox.mWidth + x] = canvas.At(mBox.mX + x, mBox.mY + y);
        mFrames++;
    }
    MemoryImage mImage;

private:
    TRect<int> mBox;
    int mFrames = 0;
};

class CookingSceneTest : public GeneratedArtWorld {
protected:
    void SetUp() override {
        GeneratedArtWorld::SetUp();
        // An ASSERT failing in the base SetUp returns only from that function, so this check stops
        // the setup before the art pointers are used.
        if (HasFatalFailure())
            return;
        ASSERT_NE(IMAGE_OVEN, nullptr);
        ASSERT_NE(IMAGE_TOASTER, nullptr);
        // The default dialog skin is set before the board is built. TearDown destroys the board
        // before clearing the skin and resets gLevelTime for later tests.
        DialogSkin::mDefSkin = new DialogSkin();
        mBoard = std::make_unique<Board>(mApp.get());
    }

    void TearDown() override {
        mBoard.reset();
        DialogSkin::mDefSkin = nullptr;
        gLevelTime = 0;
        GeneratedArtWorld::TearDown();
    }

    // A machine as the builders make it, with its anchor at the point.
    template <class T>
    T* Machine(MachineType type, int x, int y) {
        // Each machine is kept alive in mKeep for the test. The dynamic_cast returns null when the
        // built machine is not a T, and callers assert on that.
        SmartPtr<Station> station = CreateMachine(type);
        mKeep.push_back(station);
        station->ElementSetAnchorPoint(static_cast<float>(x), static_cast<float>(y));
        return dynamic_cast<T*>(station.get());
    }

    std::unique_ptr<Board> mBoard;
    std::vector<SmartPtr<Station>> mKeep;
};

} // namespace

TEST_F(CookingSceneTest, TheOvenDoorClosesOverTheChickenAndTheLampsCountThirds) {
    Oven* oven = Machine<Oven>(MachineOven, 200, 250);
    ASSERT_NE(oven, nullptr);
    const SmartPtr<Item> chicken(new Item(ChickenRaw));
    chicken->SetPos(static_cast<float>(oven->mX), static_cast<float>(oven->mY));
    // The chicken is dropped at the oven's own point. The fill time is set to 250 afterwards so
    // that the moments 0, 3, 125, 247 and 250 fall at known fractions of the bake.
    ASSERT_TRUE(oven->DropItem(chicken.get(), false, nullptr));
    oven->mFillTime = 250;
    Sheet sheet(TRect<int>(oven->mOldPosDeltaX - 60, oven->mOldPosDeltaY - 10, 240, 240), 6);
    for (int p : {0, 3, 125, 247, 250}) {
        oven->mFillCount = p;
        sheet.Add([oven](Graphics* g) { oven->ElementDraw(g); });
    }
    // The sixth frame repeats the last moment with the highlight on.
    oven->mHilite = true;
    sheet.Add([oven](Graphics* g) { oven->ElementDraw(g); });
    MatchesGolden(sheet.mImage, "cooking-oven");
}

TEST_F(CookingSceneTest, TheToasterLowersTheBreadAndPopsTheToastUp) {
    auto* toaster = new Toaster();
    mKeep.push_back(SmartPtr<Station>(toaster));
    toaster->SetPos(200, 150);
    // The bread goes in slot 0 and the raw waffle in slot 1.
    toaster->InitLevel(mBoard.get());
    toaster->PlaceItem(SmartPtr<Item>(new Item(Bread)).get(), 0);
    toaster->PlaceItem(SmartPtr<Item>(new Item(WaffleRaw)).get(), 1);
    Sheet sheet(TRect<int>(200 - X_ORIG - 20, 150 - Y_ORIG - 50, 200, 200), 4);
    int c = 0;
    // c carries over between frames, so the updates add up and the frames show ticks 0, 5, 235 and
    // 250 since the drop.
    for (int at : {0, 5, 235, 250}) {
        for (; c < at; ++c)
            toaster->Update();
        sheet.Add([toaster](Graphics* g) { toaster->ElementDraw(g); });
    }
    MatchesGolden(sheet.mImage, "cooking-toaster");
}

TEST_F(CookingSceneTest, ThePotTakesTheVegetablesInBoilsAndRaisesThemCooked) {
    BoilingPot* pot = Machine<BoilingPot>(MachinePot, 150, 200);
    ASSERT_NE(pot, nullptr);
    // The boil phase starts at 0 and grows by 7 each frame, so the bubbles differ from frame to
    // frame but the same way on every run.
    pot->mBoilPhase = 0;
    const SmartPtr<Item> potato(new Item(PotatoRaw));
    // Dropped 40 right of and 60 above the pot, the same start as the fall traced in the pot's own
    // tests. The moments cover the fall, the sinking, the hidden boil and the rise.
    potato->SetPos(static_cast<float>(pot->mX + 40), static_cast<float>(pot->mY - 60));
    ASSERT_TRUE(pot->DropItem(potato.get(), false, nullptr));
    Sheet sheet(TRect<int>(pot->mOldPosDeltaX - 20, pot->mOldPosDeltaY - 80, 170, 180), 6);
    const int T = pot->mFillTime;
    for (int p : {5, 15, 100, T - 5, T}) {
        pot->mFillCount = p;
        pot->mBoilPhase += 7;
        sheet.Add([pot](Graphics* g) { pot->ElementDraw(g); });
    }
    // The sixth frame shows the pot emptied by Clear.
    pot->Clear();
    sheet.Add([pot](Graphics* g) { pot->ElementDraw(g); });
    MatchesGolden(sheet.mImage, "cooking-pot");
}

TEST_F(CookingSceneTest, ADispenserRefills) {
    auto* gen = new GenStation(Bread);
    mKeep.push_back(SmartPtr<Station>(gen));
    for (int i = 0; i < 4; ++i)
        gen->AddItemPos(30 * i, 0);
    gen->SetPos(150, 300);
    gen->InitLevel(mBoard.get());
    Sheet sheet(TRect<int>(100, 240, 200, 100), 4);
    sheet.Add([gen](Graphics* g) { gen->Draw(g); });
    gen->GrabItem(gen->mPlaces[1].mItem.get());
    gen->GrabItem(gen->mPlaces[3].mItem.get());
    gen->mHilite = true;
    // The click lands half the button's height above the machine's position, or on the position
    // itself when the button image is absent.
    const int half = IMAGE_MACHINE_BUTTON_UP != nullptr ? IMAGE_MACHINE_BUTTON_UP->GetHeight() / 2 : 0;
    ASSERT_TRUE(gen->CheckHiliteForClick(150, 300 - half));
    sheet.Add([gen](Graphics* g) { gen->Draw(g); });
    ASSERT_TRUE(gen->CheckClick(150, 300 - half));
    // After the click, 99 updates show the refill still in progress, and 100 more show the
    // finished state.
    for (int i = 0; i < 99; ++i)
        gen->Update();
    sheet.Add([gen](Graphics* g) { gen->Draw(g); });
    for (int i = 0; i < 100; ++i)
        gen->Update();
    sheet.Add([gen](Graphics* g) { gen->Draw(g); });
    MatchesGolden(sheet.mImage, "cooking-dispenser");
}
