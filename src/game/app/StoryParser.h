// Reader of the story file: the chapters shown between levels, each a list of panels, each
// panel a list of captions and speech bubbles.
#pragma once

#include "core/SmartPtr.h"
#include "core/ZorvParser.h"
#include "game/app/StoryElement.h"

#include <vector>

namespace Tolo {

class StoryParser : public ZorvParser {
public:
    using Panel = std::vector<SmartPtr<StoryElement>>;
    using Story = std::vector<Panel>;

    StoryParser();

    // Replaces the stories with the file's; a failed parse keeps what was read before the error.
    bool DoParse() override;
    // 0 for a story that does not exist.
    int GetNumPanels(int story) const;
    // Null when either number is out of range.
    const Panel* GetStoryPanel(int story, int panel) const;
    void Clear();

    std::vector<Story> mStories;

private:
    void ParseStory(Story& story);
    void ParsePanel(Story& story);
    // Include files and conditional sections; true when the element was one.
    bool DoMacroElement();
};

} // namespace Tolo
