// The widget tree lives in a layer above the application shell, so the shell reaches the
// few widget operations it needs through hooks that the widget layer installs. A hook that
// is not installed, or a null widget manager, does nothing.
#pragma once

#include <string>

namespace Tolo {

class WidgetManager;
class Font;

struct WidgetTreeHooks {
    // Repaint everything on the next draw.
    void (*mMarkAllDirty)(WidgetManager* manager) = nullptr;
    // The manager's has-focus flag.
    void (*mSetHasFocus)(WidgetManager* manager, bool hasFocus) = nullptr;
    // A system font, or the bitmap font rendered from it when there is one; the caller owns it.
    Font* (*mCreateFont)(const std::string& face, int pointSize, bool bold, bool italics,
                         bool underline) = nullptr;
};

extern WidgetTreeHooks gWidgetTreeHooks;

void WidgetManagerMarkAllDirty(WidgetManager* manager);
void WidgetManagerSetHasFocus(WidgetManager* manager, bool hasFocus);
// Null when no widget layer is installed.
Font* WidgetTreeCreateFont(const std::string& face, int pointSize, bool bold, bool italics,
                           bool underline);

} // namespace Tolo
