/*
 * Runs the story-captions command: it walks every story and panel through the story dialog on
 * screen and renders each caption into two PNG files, one of what lies behind it and one of its
 * words. Every caption is listed in captions.json with its story, panel, panel image, text, tint
 * and whether it was drawn. The dialog's own story and panel are restored afterwards. The first
 * failed write stops the walk, and the JSON is then not written.
 */
#include "StoryCaptionsCommand.h"

#include "HarnessApp.h"
#include "PictureFiles.h"

#include "game/app/StoryParser.h"
#include "game/screens/StoryDialog.h"
#include "game/screens/StoryScreen.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <filesystem>
#include <fstream>

namespace Tolo {
namespace Harness {

namespace {

// The dialog drawn by draw into a clear picture of its size, written to path.
template <class Draw>
bool DrawTo(StoryDialog& dialog, const std::string& path, Draw draw) {
    MemoryImage picture;
    picture.Create(dialog.mWidth, dialog.mHeight);
    picture.SetImageMode(true, true);
    bool drawn = false;
    {
        // The Graphics lives in its own scope, so it is destroyed before the picture is written.
        Graphics g(&picture);
        drawn = draw(&g);
    }
    // A draw that returns false writes no file and gives false.
    return drawn && WritePng(picture, path);
}

} // namespace

bool CheckStoryCaptions(const ScriptArgs& args, std::string* error) {
    // Exactly one token is required: the folder.
    if (args.Count() == 1)
        return true;
    *error = "story-captions takes the folder to write into";
    return false;
}

Outcome RunStoryCaptions(HarnessApp& app, const ScriptArgs& args) {
    StoryScreen* screen = app.mStoryScreen;
    StoryDialog* dialog = screen != nullptr ? screen->GetDialog() : nullptr;
    if (dialog == nullptr || app.mStoryParser == nullptr)
        return Fail("story-captions needs the story screen shown");
    const std::filesystem::path folder = app.ResolvePath(args.mTokens[0]);
    std::error_code failure;
    // The error_code form does not throw, and a folder that already exists is not a failure.
    std::filesystem::create_directories(folder, failure);
    if (failure)
        return Fail("cannot make the folder " + folder.string());

    // Saved so that the panel shown before the walk is restored at the end, whether the walk
    // succeeds or not.
    const int shownStory = dialog->mStoryNum;
    const int shownPanel = dialog->mPanelNum;
    const StoryParser& parser = *app.mStoryParser;
    Json list = Json::MakeArray();
    std::string failed;
    // The break below leaves only the caption loop; the failed.empty() tests end the two outer
    // loops.
    for (int story = 0; story < static_cast<int>(parser.mStories.size()) && failed.empty(); ++story) {
        for (int panel = 0; panel < parser.GetNumPanels(story) && failed.empty(); ++panel) {
            // The captions are read from the dialog's mStoryInfo after this call, so each panel's
            // list comes from the dialog rather than from the parser.
            dialog->SetStoryNum(story, panel);
            const StoryParser::Panel* elements = parser.GetStoryPanel(story, panel);
            // The panel's first element's image, or empty when the panel has no elements.
            const std::string image = elements != nullptr && !elements->empty() ? (*elements)[0]->mImage : "";
            for (size_t index = 0; index < dialog->mStoryInfo.size(); ++index) {
                // Story 2, panel 0, caption 1 gives "s2-p0-c1", and so "s2-p0-c1-behind.png" and
                // "s2-p0-c1-words.png".
                const std::string stem =
                    "s" + std::to_string(story) + "-p" + std::to_string(panel) + "-c" + std::to_string(index);
                const std::string behind = stem + "-behind.png";
                const std::string words = stem + "-words.png";
                const StoryDialog::StoryInfo& info = dialog->mStoryInfo[index];
                Json entry = Json::MakeObject();
                entry.Set("story", story);
                entry.Set("panel", panel);
                entry.Set("caption", static_cast<int>(index));
                entry.Set("image", image);
                entry.Set("text", info.mText);
                entry.Set("tint", info.mTint);
                // A panel that draws no captions (the closing scene) still lists each one, as
                // not drawn: the story file gives it words no player sees.
                bool drawn = false;
                // drawn records the draw's own result, separate from whether the file could be
                // written.
                const bool behindWritten = DrawTo(*dialog, (folder / behind).string(), [&](Graphics* g) {
                    drawn = dialog->DrawBehindCaption(g, index);
                    return drawn;
                });
                entry.Set("drawn", drawn);
                if (drawn) {
                    // Only a drawn caption can fail here; an undrawn one writes no files and gets
                    // no "behind" or "words" keys.
                    if (!behindWritten) {
                        failed = "could not write " + (folder / behind).string();
                        break;
                    }
                    if (!DrawTo(*dialog, (folder / words).string(),
                                [&](Graphics* g) { return dialog->DrawCaptionWords(g, index); })) {
                        failed = "could not write " + (folder / words).string();
                        break;
                    }
                    entry.Set("behind", behind);
                    entry.Set("words", words);
                }
                list.Push(std::move(entry));
            }
        }
    }
    dialog->SetStoryNum(shownStory, shownPanel);
    if (!failed.empty())
        return Fail(failed);
    const std::string path = (folder / "captions.json").string();
    // Testing the stream after close also catches a failure while flushing.
    std::ofstream out(path, std::ios::binary);
    out << list.ToText();
    out.close();
    if (!out)
        return Fail("could not write " + path);
    return Outcome();
}

} // namespace Harness
} // namespace Tolo
