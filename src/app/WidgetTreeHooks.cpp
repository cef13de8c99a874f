/*
 * Forwards the application shell's widget calls to the function pointers in gWidgetTreeHooks, the
 * one table the widget layer fills in. Each wrapper checks that its hook is set and, for manager
 * calls, that the manager is non-null. Otherwise a void call does nothing and a value-returning
 * call gives a fixed fallback: false, 0 or null. The two CallHook templates do this check for most
 * wrappers; the first three and DeleteWidget check inline. The table is read on each call, so a
 * hook installed later takes effect on the next call.
 */
#include "app/WidgetTreeHooks.h"

#include <utility>

namespace Tolo {

// Every pointer starts null, so until the widget layer assigns them each wrapper gives its
// fallback.
WidgetTreeHooks gWidgetTreeHooks;

namespace {

// Calls the hook when both it and the manager exist; otherwise gives the fallback.
template <typename Result, typename... Params, typename... Args>
Result CallHook(Result (*hook)(WidgetManager*, Params...), WidgetManager* manager, Result fallback,
                Args&&... args) {
    // Result is deduced from both the hook and the fallback, so they must agree. Params come from
    // the hook and Args from the caller, so reference parameters bind to the caller's variables.
    if (manager == nullptr || hook == nullptr)
        return fallback;
    return hook(manager, std::forward<Args>(args)...);
}

// Chosen for hooks returning void, which have no fallback; the first template cannot take a void
// Result.
template <typename... Params, typename... Args>
void CallHook(void (*hook)(WidgetManager*, Params...), WidgetManager* manager, Args&&... args) {
    if (manager != nullptr && hook != nullptr)
        hook(manager, std::forward<Args>(args)...);
}

} // namespace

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
    // Only the hook is checked, as there is no manager; the result is null when the hook is not
    // installed.
    if (gWidgetTreeHooks.mCreateFont == nullptr)
        return nullptr;
    return gWidgetTreeHooks.mCreateFont(face, pointSize, bold, italics, underline);
}

bool WidgetManagerUpdateFrame(WidgetManager* m) { return CallHook(gWidgetTreeHooks.mUpdateFrame, m, false); }
bool WidgetManagerIsDirty(WidgetManager* m) { return CallHook(gWidgetTreeHooks.mIsDirty, m, false); }
bool WidgetManagerDrawScreen(WidgetManager* m) { return CallHook(gWidgetTreeHooks.mDrawScreen, m, false); }
void WidgetManagerGotFocus(WidgetManager* m) { CallHook(gWidgetTreeHooks.mGotFocus, m); }
void WidgetManagerLostFocus(WidgetManager* m) { CallHook(gWidgetTreeHooks.mLostFocus, m); }
void WidgetManagerDoMouseUps(WidgetManager* m) { CallHook(gWidgetTreeHooks.mDoMouseUps, m); }
// x and y are forwarded as references, so the hook can rewrite the caller's coordinates; with no
// hook they stay as given.
void WidgetManagerRemapMouse(WidgetManager* m, int& x, int& y) { CallHook(gWidgetTreeHooks.mRemapMouse, m, x, y); }
void WidgetManagerMouseMove(WidgetManager* m, int x, int y) { CallHook(gWidgetTreeHooks.mMouseMove, m, x, y); }

void WidgetManagerMouseDown(WidgetManager* m, int x, int y, int clickCount) {
    CallHook(gWidgetTreeHooks.mMouseDown, m, x, y, clickCount);
}

void WidgetManagerMouseUp(WidgetManager* m, int x, int y, int clickCount) {
    CallHook(gWidgetTreeHooks.mMouseUp, m, x, y, clickCount);
}

void WidgetManagerMouseExit(WidgetManager* m, int x, int y) { CallHook(gWidgetTreeHooks.mMouseExit, m, x, y); }
void WidgetManagerMouseWheel(WidgetManager* m, int delta) { CallHook(gWidgetTreeHooks.mMouseWheel, m, delta); }
void WidgetManagerKeyDown(WidgetManager* m, int key) { CallHook(gWidgetTreeHooks.mKeyDown, m, key); }
void WidgetManagerKeyUp(WidgetManager* m, int key) { CallHook(gWidgetTreeHooks.mKeyUp, m, key); }
void WidgetManagerKeyChar(WidgetManager* m, char c) { CallHook(gWidgetTreeHooks.mKeyChar, m, c); }
void WidgetManagerSysColorChangedAll(WidgetManager* m) { CallHook(gWidgetTreeHooks.mSysColorChangedAll, m); }
// The key follows the fallback, so an uninstalled hook reports every key as up.
bool WidgetManagerIsKeyDown(WidgetManager* m, int key) { return CallHook(gWidgetTreeHooks.mIsKeyDown, m, false, key); }
void WidgetManagerClearKeysDown(WidgetManager* m) { CallHook(gWidgetTreeHooks.mClearKeysDown, m); }
// The fallback 0 reads as no buttons held.
int WidgetManagerGetHeldButtons(WidgetManager* m) { return CallHook(gWidgetTreeHooks.mGetHeldButtons, m, 0); }

void WidgetManagerGetLastMousePos(WidgetManager* m, int& x, int& y) {
    CallHook(gWidgetTreeHooks.mGetLastMousePos, m, x, y);
}

void WidgetManagerClearScreenImage(WidgetManager* m) { CallHook(gWidgetTreeHooks.mClearScreenImage, m); }
void WidgetManagerSetScreenImage(WidgetManager* m, MemoryImage* image) {
    CallHook(gWidgetTreeHooks.mSetScreenImage, m, image);
}

// A null widget, or a missing hook, leaves the widget alone.
void DeleteWidget(Widget* widget) {
    if (widget != nullptr && gWidgetTreeHooks.mDeleteWidget != nullptr)
        gWidgetTreeHooks.mDeleteWidget(widget);
}

} // namespace Tolo
