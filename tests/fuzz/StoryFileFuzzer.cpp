// Runs the story-file reader over arbitrary bytes, then walks every panel the way the story
// screen does; a failed reading must leave an error text and what it kept must stay readable.
#include "GameFileFuzzSupport.h"
#include "game/app/StoryParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Tolo::fuzz::ScratchFile file("story.xml");
    Tolo::StoryParser parser;
    if (!parser.Parse(file.Write(data, size)))
        (void)parser.GetError();
    const int stories = static_cast<int>(parser.mStories.size());
    for (int story = -1; story <= stories; ++story) {
        for (int panel = -1; panel <= parser.GetNumPanels(story); ++panel) {
            const Tolo::StoryParser::Panel* elements = parser.GetStoryPanel(story, panel);
            if (elements == nullptr)
                continue;
            for (const auto& element : *elements) {
                (void)element->mElement.GetInt("px1", -10);
                (void)element->mElement.GetBool("tint", false);
                (void)element->mText.size();
                (void)element->mImage.size();
            }
        }
    }
    return 0;
}
