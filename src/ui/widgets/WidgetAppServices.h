// The application services the widget tree calls: the application object itself, cursors,
// the render path, one nested main-loop step, dialog removal and the default dialog listener.
// What the application object already offers is answered from it; the rest waits for the
// application's own implementation, installed at start-up (tests install a scripted one).
// Until then those calls do nothing, so the tree also runs without an application object.
#pragma once

namespace Tolo {

class ToloAppBase;
class DialogListener;

class WidgetAppServices {
public:
    virtual ~WidgetAppServices() = default;

    // The one application object (gToloAppBase), null when there is none.
    virtual ToloAppBase* GetApp();
    // The application as the default listener of dialogs.
    virtual DialogListener* GetDialogListener(ToloAppBase*) { return nullptr; }
    // The application's window-focus flag.
    virtual bool HasFocus(ToloAppBase* app);
    // 0 arrow, 1 finger, 2 dragging, 3 text.
    virtual void SetCursor(ToloAppBase*, int) {}
    virtual bool Is3DAccelerated(ToloAppBase*) { return false; }
    virtual void PlaySample(ToloAppBase*, int) {}
    // One step of the main loop; false once the application has shut down.
    virtual bool UpdateAppStep(ToloAppBase*) { return false; }
    virtual bool KillDialog(ToloAppBase*, int) { return false; }

    static WidgetAppServices& Get();
    // Null puts the do-nothing implementation back. The caller keeps ownership.
    static void Install(WidgetAppServices* services);
};

} // namespace Tolo
