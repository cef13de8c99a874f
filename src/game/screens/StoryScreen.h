// The full-window screen that hosts a story chapter's comic, with a link that skips the
// rest of the chapter.
#pragma once

#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class HyperlinkWidget;
class MyApp;
class StoryDialog;

class StoryScreen : public Widget, public ButtonListener {
public:
    static constexpr int kSkipId = 0;

    StoryScreen(MyApp* app, int story, bool replay);
    ~StoryScreen() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void ButtonDepress(int id) override;
    void Draw(Graphics* g) override;
    void ReparseModVal();
    // The comic; null before the screen was added and after it was removed.
    StoryDialog* GetDialog();

    MyApp* mApp;
    int mStoryNum;
    bool mReplay;
    HyperlinkWidget* mSkipLink = nullptr;
    HyperlinkWidget* mHiddenLink = nullptr;
};

} // namespace Tolo
