// Message boxes asked for on another thread (a font failing on the loading thread): the
// main thread shows them from its loop, in the order they were asked for.
#include "app/ToloAppBase.h"

namespace Tolo {

void ToloAppBase::PopupOnMainThread(const std::string& text) {
    if (IsMainThread()) {
        Popup(text, false);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    mQueuedPopups.push_back(text);
}

void ToloAppBase::ShowQueuedPopups() {
    std::vector<std::string> texts;
    {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        texts.swap(mQueuedPopups);
    }
    for (const std::string& text : texts)
        Popup(text, false);
}

void ToloAppBase::ShowErrorsBeforeShutdown() {
    ShowQueuedPopups();
    const std::string pendingError = TakePendingErrorText();
    if (!pendingError.empty())
        Popup(pendingError, false);
}

void ToloAppBase::ShowErrorsAtRunEnd() {
    std::vector<std::string> texts;
    {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        texts.swap(mQueuedPopups);
    }
    const std::string pendingError = TakePendingErrorText();
    if (!pendingError.empty())
        texts.push_back(pendingError);
    // Shown whether or not the shut-down has begun: they say why the run ends as it does.
    for (const std::string& text : texts) {
        BeginPopup();
        ShowErrorBox(text);
        EndPopup();
    }
}

} // namespace Tolo
