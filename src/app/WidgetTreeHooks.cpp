#include "app/WidgetTreeHooks.h"

namespace Tolo {

WidgetTreeHooks gWidgetTreeHooks;

void WidgetManagerMarkAllDirty(WidgetManager* manager) {
    if (manager != nullptr && gWidgetTreeHooks.mMarkAllDirty != nullptr)
        gWidgetTreeHooks.mMarkAllDirty(manager);
}

void WidgetManagerSetHasFocus(WidgetManager* manager, bool hasFocus) {
    if (manager != nullptr && gWidgetTreeHooks.mSetHasFocus != nullptr)
        gWidgetTreeHooks.mSetHasFocus(manager, hasFocus);
}

Font* WidgetTreeCreateFont(const std::string& face, int pointSize, bool bold, bool italics,
                           bool underline) {
    if (gWidgetTreeHooks.mCreateFont == nullptr)
        return nullptr;
    return gWidgetTreeHooks.mCreateFont(face, pointSize, bold, italics, underline);
}

} // namespace Tolo
