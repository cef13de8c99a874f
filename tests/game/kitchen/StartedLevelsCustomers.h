// The customers every story and expert level makes as the game starts it, for a player who
// has picked an item before every level, a few times over (the trees pick at random): the
// checks over what customers order walk them with this, on a GeneratedArtWorld.
#pragma once

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "graphics/MemoryImage.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace Tolo {
namespace test {

// Calls visit(customer, level) for each customer of each level started, the level named
// "story-index". The customer is the board's own: what the visit changes on him is seen by
// nothing after it but the next visit of the same customer.
template <typename Visit>
void ForEveryStartedCustomer(MyApp* app, int seeds, Visit visit) {
    LevelParser complexItems;
    complexItems.mRecordConfig = true;
    ASSERT_TRUE(complexItems.Parse("levels/ComplexItems.xml")) << complexItems.GetError();
    gItemChooser.Init(nullptr, &complexItems);
    ASSERT_TRUE(app->mLevelParser->ParseLevels("levels/Game.xml")) << app->mLevelParser->GetError();
    ASSERT_TRUE(app->mExpertLevelParser->ParseLevels("levels/GameExp.xml")) << app->mExpertLevelParser->GetError();
    DialogSkin::mDefSkin = new DialogSkin();
    auto* profile = new FrittoProfile();
    app->mProfileMgr->mCurProfile = profile;
    for (int story : {0, 1}) {
        profile->mCurStory = story;
        Board board(app);
        // No display is opened here: the cached picture is a plain software image.
        delete board.mBackgroundImage;
        auto* background = new MemoryImage();
        background->Create(800, 600);
        board.mBackgroundImage = background;
        for (int seed = 1; seed <= seeds; seed++) {
            SRand(static_cast<unsigned>(seed));
            profile->mStoryItemChoices.clear();
            gItemChooser.MakeRandomChoices(profile, FrittoProfile::kNumStoryLevels - 1);
            for (int index = 0; index < FrittoProfile::kNumStoryLevels; index++) {
                profile->mPlayLevel = index;
                board.Reset();
                const std::string level = std::to_string(story) + "-" + std::to_string(index);
                if (!board.mRunning) {
                    ADD_FAILURE() << "level " << level << " did not start";
                    continue;
                }
                for (Customer* customer : board.mCustomerQueue)
                    visit(*customer, level);
            }
        }
    }
    app->mProfileMgr->mCurProfile = nullptr;
    DialogSkin::mDefSkin = nullptr;
}

} // namespace test
} // namespace Tolo
