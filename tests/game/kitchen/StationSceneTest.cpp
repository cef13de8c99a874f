// The tip meter with its rising robot and the trash can's bulge drawn with the generated art,
// compared with golden pictures a person has looked at.
#include "../GoldenPicture.h"
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"
#include "TestDataDir.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/MTRand.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/TipMeter.h"
#include "game/kitchen/TrashCan.h"
#include "game/levels/ItemChooser.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Compares the screen with tests/data/game/kitchen/<name>.png. With TOLO_UPDATE_GOLDEN set
// the picture is rewritten instead, once a person has looked at it (TOLO_SCENE_DIR set to a
// folder also writes it there).
void MatchesGolden(MemoryImage& screen, const std::string& name) {
    ExpectMatchesGolden(screen, TRect<int>(0, 0, screen.mWidth, screen.mHeight),
                        std::string(TOLO_TEST_DATA_DIR) + "/game/kitchen/" + name + ".png", name);
}

class StationScene : public GeneratedArtBoard {
protected:
    void SetUp() override {
        GeneratedArtBoard::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(IMAGE_FRITTOBOT_METER, nullptr);
    }

    // The meter side by side at the robot's rise: dormant, then each frame of the rise.
    void DrawRise(bool is20, Canvas& screen) {
        const int riseTicks[] = {0, 1, 4, 7, 10, 14, 17};
        int panel = 0;
        for (int rise : riseTicks) {
            SmartPtr<TipMeter> meter(new TipMeter(mBoard.get()));
            meter->SetIs20(is20);
            meter->Activate(true);
            meter->mRiseTicks = rise;
            Graphics* g = screen.g();
            g->PushState();
            g->Translate(110 * panel, 0);
            meter->Draw(g);
            g->PopState();
            panel++;
        }
    }
};

} // namespace

TEST_F(StationScene, TheRobotRisesOutOfTheMeter) {
    Canvas screen;
    DrawRise(false, screen);
    MatchesGolden(screen.mImage, "tipmeter-rise");
}

TEST_F(StationScene, TheRobotRisesAboveTheButton) {
    Canvas screen;
    DrawRise(true, screen);
    MatchesGolden(screen.mImage, "tipmeter-rise-20");
}

TEST_F(StationScene, TheTrashCanBulges) {
    for (int c : {1, 24, 47}) {
        SmartPtr<TrashCan> can(new TrashCan(mBoard.get()));
        can->mOldPosX = 410;
        can->mOldPosY = 69;
        can->SetPos(410, 69);
        can->mBulgeTicks = c;
        Canvas screen;
        can->DrawStaticBackground(screen.g());
        can->Draw(screen.g());
        MatchesGolden(screen.mImage, "trash-bulge-" + std::to_string(c));
    }
}
