/*
 * Installs the shell's three widget-layer hooks and then the manager hooks, using plain
 * assignments, so repeated calls leave the same table.
 */
#include "ui/widgets/WidgetTreeHooksInstall.h"

#include "app/WidgetTreeHooks.h"
#include "ui/fonts/SysFont.h"
#include "ui/widgets/WidgetManager.h"
#include "ui/widgets/WidgetManagerAppHooks.h"

namespace Tolo {

namespace {

void MarkAllDirtyHook(WidgetManager* manager) { manager->MarkAllDirty(); }

// Only the flag is set. No GotFocus, LostFocus or key releases are sent.
void SetHasFocusHook(WidgetManager* manager, bool hasFocus) { manager->mHasFocus = hasFocus; }

// A system font, or the bitmap font rendered from it when the platform can make one.
Font* CreateFontHook(const std::string& face, int pointSize, bool bold, bool italics, bool underline) {
    SysFont* sysFont = new SysFont(face, pointSize, bold, italics, underline);
    // The image font is preferred. Once it exists, the system font is deleted and the caller
    // receives whichever font is returned.
    Font* imageFont = sysFont->CreateImageFont();
    if (imageFont == nullptr)
        return sysFont;
    delete sysFont;
    return imageFont;
}

} // namespace

void InstallWidgetTreeHooks() {
    gWidgetTreeHooks.mMarkAllDirty = &MarkAllDirtyHook;
    gWidgetTreeHooks.mSetHasFocus = &SetHasFocusHook;
    gWidgetTreeHooks.mCreateFont = &CreateFontHook;
    InstallWidgetManagerAppHooks();
}

} // namespace Tolo
