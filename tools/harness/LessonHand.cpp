#include "LessonWalk.h"

#include "HarnessApp.h"

#include "game/items/Item.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {
namespace Harness {
namespace LessonWalk {

std::vector<Point> Walker::FirstInHand(HarnessApp& app) {
    if (mTutorial == nullptr || mWords == nullptr || mWords->mMoves.empty() || app.mBoard->mDragItem)
        return {};
    // A step that starts by taking from the belt wants the hand empty: the player takes first
    // what its words send him to take. One that starts at a machine or a customer leaves him
    // free to take something meanwhile.
    const Act first = mWords->mMoves.front().mAct;
    if (first == Act::Belt || first == Act::RightBelt)
        return {};
    // A plate first: every lesson's belt brings one, and a player takes it while he waits.
    std::vector<std::vector<std::string>> wanted = {{"PlateEntree"}};
    if (mTutorial->mRawType != ItemType_None)
        wanted.push_back({"@raw"});
    if (mTutorial->mFillContainerType != ItemType_None && !mTutorial->mFillStation.empty())
        wanted.push_back({GetItemTypeName(mTutorial->mFillContainerType)});
    std::vector<Point> out;
    for (const std::vector<std::string>& what : wanted) {
        std::string missing;
        for (const Point& point : Candidates(app, Move{Act::Belt, what}, &missing))
            out.push_back(point);
    }
    return out;
}

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
