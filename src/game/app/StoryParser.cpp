/*
 * Builds mStories from the story file by descending through the parser's element stream. DoParse
 * accepts only Story sections at the top, ParseStory only Panel sections inside them, and
 * ParsePanel reads the panel's own leading text and then its Text and Bubble children. At every
 * level, whitespace-only text is skipped and include or conditional macro elements are carried
 * out. Anything else throws with a message naming what was expected, and the stories already read
 * stay in place. GetNumPanels and GetStoryPanel read the result with range checks.
 */
#include "game/app/StoryParser.h"

#include "core/ZorvException.h"

namespace Tolo {

namespace {

// Only the starting capacity; more stories still fit.
constexpr size_t kStoryCapacity = 20;

bool IsBlankText(const XMLElementEx& element) {
    return element.mType == XMLElement::TYPE_ELEMENT && !element.HasNonWhitespace();
}

} // namespace

StoryParser::StoryParser() { mStories.reserve(kStoryCapacity); }

void StoryParser::Clear() {
    mStories.clear();
    mStories.reserve(kStoryCapacity);
}

int StoryParser::GetNumPanels(int story) const {
    if (story < 0 || story >= static_cast<int>(mStories.size()))
        return 0;
    return static_cast<int>(mStories[story].size());
}

const StoryParser::Panel* StoryParser::GetStoryPanel(int story, int panel) const {
    // GetNumPanels gives 0 for a bad story index, so this one test rejects both indices.
    if (panel < 0 || panel >= GetNumPanels(story))
        return nullptr;
    return &mStories[story][panel];
}

bool StoryParser::DoMacroElement() {
    // Only a start tag can begin an include or a conditional section.
    if (mElement.mType != XMLElement::TYPE_START)
        return false;
    if (mElement.mValue == "IncludeFile") {
        DoInclude();
        return true;
    }
    if (mElement.mValue == "IfDef") {
        DoIfDef();
        return true;
    }
    return false;
}

bool StoryParser::DoParse() {
    Clear();
    // The file's texts are UTF-8 whatever it starts with, and spacing in them is deliberate.
    mCurrentParser->SetEncodingType(XMLParser::ENCODING_UTF8);
    mCurrentParser->SetKeepSpaceRuns(true);
    while (NextElement(true)) {
        if (IsBlankText(mElement) || DoMacroElement())
            continue;
        if (mElement.mType != XMLElement::TYPE_START || mElement.mValue != "Story")
            throw ZorvException("Expecting story section.");
        mStories.emplace_back();
        ParseStory(mStories.back());
    }
    return true;
}

void StoryParser::ParseStory(Story& story) {
    for (;;) {
        if (!NextElement(true))
            throw ZorvException("Expecting panel section.");
        if (IsBlankText(mElement) || DoMacroElement())
            continue;
        if (mElement.mType == XMLElement::TYPE_END && mElement.mValue == "Story")
            return;
        if (mElement.mType != XMLElement::TYPE_START || mElement.mValue != "Panel")
            throw ZorvException("Expecting panel section.");
        ParsePanel(story);
    }
}

void StoryParser::ParsePanel(Story& story) {
    SmartPtr<StoryElement> panelElement = new StoryElement(mElement);
    // A panel without an image shows the picture of the previous panel's first entry. Every
    // finished panel has at least one entry, so front() is always present there.
    if (panelElement->mImage.empty() && !story.empty() && !story.back().empty())
        panelElement->mImage = story.back().front()->mImage;
    story.emplace_back();
    Panel& panel = story.back();

    bool first = true;
    for (;;) {
        if (!NextElement(true))
            throw ZorvException("Expecting text or bubble section.");
        // Only the element directly after the Panel tag can be the panel's own text. When it is
        // not blank, the panel element becomes the panel's first entry.
        if (first && mElement.mType == XMLElement::TYPE_ELEMENT) {
            first = false;
            if (mElement.HasNonWhitespace()) {
                panelElement->mText = mElement.mValue;
                panel.push_back(panelElement);
            }
            continue;
        }
        first = false;
        if (IsBlankText(mElement) || DoMacroElement())
            continue;
        if (mElement.mType == XMLElement::TYPE_END && mElement.mValue == "Panel")
            break;
        if (mElement.mType != XMLElement::TYPE_START || (mElement.mValue != "Text" && mElement.mValue != "Bubble"))
            throw ZorvException("Expecting text or bubble section.");
        SmartPtr<StoryElement> child = new StoryElement(mElement);
        // The tag decides what it is, whatever its "type" says.
        child->mIsText = mElement.mValue == "Text";
        // The child's content is read as a text element, followed by its closing tag.
        NextElementReq(XMLElement::TYPE_ELEMENT, true);
        child->mText = mElement.mValue;
        EndElement(true);
        panel.push_back(child);
    }
    // A panel with neither text nor children still gets its panel element, so its image can be
    // inherited by the next panel.
    if (panel.empty())
        panel.push_back(panelElement);
}

} // namespace Tolo
