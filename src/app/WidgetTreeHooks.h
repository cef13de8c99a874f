// The widget tree lives in a layer above the application shell, so the shell reaches the
// few widget operations it needs through hooks that the widget layer installs. A hook that
// is not installed, or a null widget manager, does nothing.
#pragma once

#include <string>

namespace Tolo {

class WidgetManager;
class Widget;
class Font;
class MemoryImage;

struct WidgetTreeHooks {
    // Repaint everything on the next draw.
    void (*mMarkAllDirty)(WidgetManager* manager) = nullptr;
    // The manager's has-focus flag.
    void (*mSetHasFocus)(WidgetManager* manager, bool hasFocus) = nullptr;
    // A system font, or the bitmap font rendered from it when there is one; the caller owns it.
    Font* (*mCreateFont)(const std::string& face, int pointSize, bool bold, bool italics,
                         bool underline) = nullptr;

    // What the main loop and the event dispatch need of the manager.
    bool (*mUpdateFrame)(WidgetManager* manager) = nullptr;
    bool (*mIsDirty)(WidgetManager* manager) = nullptr;
    bool (*mDrawScreen)(WidgetManager* manager) = nullptr;
    void (*mGotFocus)(WidgetManager* manager) = nullptr;
    void (*mLostFocus)(WidgetManager* manager) = nullptr;
    void (*mDoMouseUps)(WidgetManager* manager) = nullptr;
    void (*mRemapMouse)(WidgetManager* manager, int& x, int& y) = nullptr;
    void (*mMouseMove)(WidgetManager* manager, int x, int y) = nullptr;
    void (*mMouseDown)(WidgetManager* manager, int x, int y, int clickCount) = nullptr;
    void (*mMouseUp)(WidgetManager* manager, int x, int y, int clickCount) = nullptr;
    void (*mMouseExit)(WidgetManager* manager, int x, int y) = nullptr;
    void (*mMouseWheel)(WidgetManager* manager, int delta) = nullptr;
    void (*mKeyDown)(WidgetManager* manager, int key) = nullptr;
    void (*mKeyUp)(WidgetManager* manager, int key) = nullptr;
    void (*mKeyChar)(WidgetManager* manager, char c) = nullptr;
    void (*mSysColorChangedAll)(WidgetManager* manager) = nullptr;
    // The key-down table (key codes 0..254).
    bool (*mIsKeyDown)(WidgetManager* manager, int key) = nullptr;
    void (*mClearKeysDown)(WidgetManager* manager) = nullptr;
    // Held mouse buttons: bits 1 left, 2 right, 4 middle.
    int (*mGetHeldButtons)(WidgetManager* manager) = nullptr;
    void (*mGetLastMousePos)(WidgetManager* manager, int& x, int& y) = nullptr;
    // Forget the screen image before the display is made again.
    void (*mClearScreenImage)(WidgetManager* manager) = nullptr;
    // The image the manager draws on, after each display set-up.
    void (*mSetScreenImage)(WidgetManager* manager, MemoryImage* image) = nullptr;
    // Deletes a widget through its virtual destructor.
    void (*mDeleteWidget)(Widget* widget) = nullptr;
};

extern WidgetTreeHooks gWidgetTreeHooks;

void WidgetManagerMarkAllDirty(WidgetManager* manager);
void WidgetManagerSetHasFocus(WidgetManager* manager, bool hasFocus);
// Null when no widget layer is installed.
bool WidgetManagerUpdateFrame(WidgetManager* manager);
bool WidgetManagerIsDirty(WidgetManager* manager);
bool WidgetManagerDrawScreen(WidgetManager* manager);
void WidgetManagerGotFocus(WidgetManager* manager);
void WidgetManagerLostFocus(WidgetManager* manager);
void WidgetManagerDoMouseUps(WidgetManager* manager);
void WidgetManagerRemapMouse(WidgetManager* manager, int& x, int& y);
void WidgetManagerMouseMove(WidgetManager* manager, int x, int y);
void WidgetManagerMouseDown(WidgetManager* manager, int x, int y, int clickCount);
void WidgetManagerMouseUp(WidgetManager* manager, int x, int y, int clickCount);
void WidgetManagerMouseExit(WidgetManager* manager, int x, int y);
void WidgetManagerMouseWheel(WidgetManager* manager, int delta);
void WidgetManagerKeyDown(WidgetManager* manager, int key);
void WidgetManagerKeyUp(WidgetManager* manager, int key);
void WidgetManagerKeyChar(WidgetManager* manager, char c);
void WidgetManagerSysColorChangedAll(WidgetManager* manager);
bool WidgetManagerIsKeyDown(WidgetManager* manager, int key);
void WidgetManagerClearKeysDown(WidgetManager* manager);
int WidgetManagerGetHeldButtons(WidgetManager* manager);
// Leaves x and y alone when no widget layer answers.
void WidgetManagerGetLastMousePos(WidgetManager* manager, int& x, int& y);
void WidgetManagerClearScreenImage(WidgetManager* manager);
void WidgetManagerSetScreenImage(WidgetManager* manager, MemoryImage* image);
void DeleteWidget(Widget* widget);
Font* WidgetTreeCreateFont(const std::string& face, int pointSize, bool bold, bool italics,
                           bool underline);

} // namespace Tolo
