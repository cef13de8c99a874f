/*
 * Fills the global widget-tree hook table with adapters that forward to WidgetManager. A few hooks
 * read or write manager fields directly: the key table, the held buttons, the last mouse position
 * and the screen image. Each call assigns the same functions, so calling again leaves the table
 * unchanged. The input and focus adapters discard the bool results of the manager methods.
 */
#include "ui/widgets/WidgetManagerAppHooks.h"

#include "app/WidgetTreeHooks.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {

bool IsKeyDownHook(WidgetManager* manager, int key) {
    // A key outside the table reports as not held, instead of being read out of bounds.
    return key >= 0 && key < WidgetManager::kNumKeyCodes && manager->mKeyState[key];
}

void ClearKeysDownHook(WidgetManager* manager) {
    // Clears the table without sending KeyUp to the focused widget, unlike the manager's
    // LostFocus.
    for (bool& held : manager->mKeyState)
        held = false;
}

void GetLastMousePosHook(WidgetManager* manager, int& x, int& y) {
    x = manager->mLastMouseX;
    y = manager->mLastMouseY;
}

} // namespace

void InstallWidgetManagerAppHooks() {
    WidgetTreeHooks& h = gWidgetTreeHooks;
    h.mUpdateFrame = [](WidgetManager* m) { return m->UpdateFrame(); };
    h.mIsDirty = [](WidgetManager* m) { return m->IsDirty(); };
    h.mDrawScreen = [](WidgetManager* m) { return m->DrawScreen(); };
    h.mGotFocus = [](WidgetManager* m) { m->GotFocus(); };
    h.mLostFocus = [](WidgetManager* m) { m->LostFocus(); };
    h.mDoMouseUps = [](WidgetManager* m) { m->DoMouseUps(); };
    h.mRemapMouse = [](WidgetManager* m, int& x, int& y) { m->RemapMouse(x, y); };
    h.mMouseMove = [](WidgetManager* m, int x, int y) { m->MouseMove(x, y); };
    h.mMouseDown = [](WidgetManager* m, int x, int y, int clickCount) { m->MouseDown(x, y, clickCount); };
    h.mMouseUp = [](WidgetManager* m, int x, int y, int clickCount) { m->MouseUp(x, y, clickCount); };
    h.mMouseExit = [](WidgetManager* m, int x, int y) { m->MouseExit(x, y); };
    h.mMouseWheel = [](WidgetManager* m, int delta) { m->MouseWheel(delta); };
    h.mKeyDown = [](WidgetManager* m, int key) { m->KeyDown(static_cast<KeyCode>(key)); };
    h.mKeyUp = [](WidgetManager* m, int key) { m->KeyUp(static_cast<KeyCode>(key)); };
    h.mKeyChar = [](WidgetManager* m, char c) { m->KeyChar(c); };
    h.mSysColorChangedAll = [](WidgetManager* m) { m->SysColorChangedAll(); };
    h.mIsKeyDown = &IsKeyDownHook;
    h.mClearKeysDown = &ClearKeysDownHook;
    // These are the buttons delivered to the capture widget, not the raw mButtonState.
    h.mGetHeldButtons = [](WidgetManager* m) { return m->mHeldButtons; };
    h.mGetLastMousePos = &GetLastMousePosHook;
    // Only the pointer is dropped. The image is not deleted here.
    h.mClearScreenImage = [](WidgetManager* m) { m->mScreenImage = nullptr; };
    // DrawScreen draws onto whatever image is set here.
    h.mSetScreenImage = [](WidgetManager* m, MemoryImage* image) { m->mScreenImage = image; };
    h.mDeleteWidget = [](Widget* widget) { delete widget; };
}

} // namespace Tolo
