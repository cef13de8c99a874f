/*
 * Hosts a story chapter and owns its resource groups. The constructor clears the profile's
 * show-story flag, puts the skip link in the lower right corner, adds a hidden link and loads the
 * Story group. Being added to a manager creates the StoryDialog, sets it to panel 0 of this story
 * and focuses it. Being removed kills the dialog, deletes both story groups and nulls their image
 * globals. A skip press or a reparse reaches the dialog only through GetDialog, which looks it up
 * by id in the app, so both do nothing while no StoryDialog exists.
 */
#include "game/screens/StoryScreen.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/StringLookups.h"
#include "game/screens/StoryDialog.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
constexpr int kStrSkip = 1608;
constexpr int kDialogTop = 20;
const Color kBackColor(0x00, 0x00, 0x40);
constexpr const char* kStoryGroup = "Story";
constexpr const char* kStoryEndGroup = "StoryEnd";
} // namespace

StoryScreen::StoryScreen(MyApp* app, int story, bool replay) : mApp(app), mStoryNum(story), mReplay(replay) {
    // There may be no current profile; then nothing is recorded.
    if (FrittoProfile* profile = mApp->GetCurProfile())
        profile->SetShowStory(false);
    mSkipLink = new HyperlinkWidget(kSkipId, this);
    mSkipLink->mLabel = StrLookup(kStrSkip);
    mSkipLink->SetFont(FONT_MEDIUM);
    mSkipLink->mColor = Color(255, 255, 255);
    mSkipLink->mOverColor = Color(0x88, 0xff, 0x88);
    // With no medium font the link is 0 wide and 10 high. Its right edge sits at x 780 and its
    // bottom at y 585. For example, a 60-wide label in a 20-high font gives 60x30 at (720, 555).
    const int width = FONT_MEDIUM != nullptr ? FONT_MEDIUM->StringWidth(mSkipLink->mLabel) : 0;
    const int height = (FONT_MEDIUM != nullptr ? FONT_MEDIUM->GetHeight() : 0) + 10;
    mSkipLink->Resize(780 - width, 585 - height, width, height);
    AddWidget(mSkipLink);
    // Id 1 differs from kSkipId, so ButtonDepress ignores a press on this link.
    mHiddenLink = new HyperlinkWidget(1, this);
    mHiddenLink->SetVisible(false);
    AddWidget(mHiddenLink);
    ResourceManager* resources = mApp->mResourceManager;
    // Extraction runs only if the group loaded. Either failure is reported through the app's
    // resource error.
    if (!resources->LoadResources(kStoryGroup) || !ExtractStoryResources(resources))
        mApp->ShowResourceError(true);
}

StoryScreen::~StoryScreen() { RemoveAllWidgets(true); }

StoryDialog* StoryScreen::GetDialog() { return dynamic_cast<StoryDialog*>(mApp->GetDialog(StoryDialog::kDialogId)); }

void StoryScreen::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    auto* dialog = new StoryDialog(this);
    // Centred horizontally in the app's window at a fixed 20 pixels from the top, using the size
    // the new dialog already has.
    dialog->Resize((mApp->mWidth - dialog->mWidth) / 2, kDialogTop, dialog->mWidth, dialog->mHeight);
    // Panel 0 is set before the app takes the dialog.
    dialog->SetStoryNum(mStoryNum, 0);
    mApp->AddDialog(dialog);
    manager->SetFocus(dialog);
}

void StoryScreen::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // The dialog is killed before the two resource groups it draws from are deleted.
    mApp->KillDialog(StoryDialog::kDialogId);
    mApp->mResourceManager->DeleteResources(kStoryGroup);
    mApp->mResourceManager->DeleteResources(kStoryEndGroup);
    // The groups' globals would point at freed images.
    for (int id = IMAGE_STORY_SPEECHBUBBLE_ID; id <= IMAGE_STORYEND_CREDIT_ALIENS_2_ID; ++id)
        *GetImageRefById(id) = nullptr;
}

void StoryScreen::ButtonDepress(int id) {
    // Only the skip link acts; any other id, such as the hidden link's 1, is ignored.
    if (id != kSkipId)
        return;
    if (StoryDialog* dialog = GetDialog())
        dialog->Finish();
}

void StoryScreen::Draw(Graphics* g) {
    // The full screen is filled with the fixed back colour; the comic dialog draws over it.
    g->SetColor(kBackColor);
    g->FillRect(0, 0, mWidth, mHeight);
}

void StoryScreen::ReparseModVal() {
    // The panel is rebuilt by setting the dialog to the story and panel it already shows, so
    // reloaded values appear without a change of page.
    if (StoryDialog* dialog = GetDialog())
        dialog->SetStoryNum(dialog->mStoryNum, dialog->mPanelNum);
}

} // namespace Tolo
