// Runs the level-list reader over arbitrary bytes and walks every look-up over the stages
// and levels it built, including stages and indices outside them.
#include "GameFileFuzzSupport.h"
#include "game/levels/LevelParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Tolo::fuzz::ScratchFile file("Game.xml");
    Tolo::LevelParser parser;
    if (!parser.ParseLevels(file.Write(data, size))) {
        (void)parser.GetError();
        return 0;
    }
    const int levels = static_cast<int>(parser.GetLevels().size());
    for (int index = -1; index <= levels; ++index) {
        (void)parser.GetLevelByIndex(index);
        int stage = 0;
        int level = 0;
        (void)parser.GetStageForLevelNum(index);
        (void)parser.GetStageAndLevelFromLevelNum(index, stage, level);
    }
    for (int stage = -1; stage <= 20; ++stage) {
        (void)parser.GetLevelNumForStage(stage);
        (void)parser.GetNumLevelsInStage(stage);
        (void)parser.GetLastLevelNumInStage(stage);
    }
    Tolo::LevelParser expert;
    parser.CopyLocationAttribTo(&expert);
    return 0;
}
