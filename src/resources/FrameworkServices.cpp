/*
 * Implements the two service seams with framework objects: FrameworkLayerServices answers the
 * shell's AppLayerServices calls by forwarding to the image library, widget manager, dialogs,
 * native display and resource manager, and AppWidgetServices answers the widget layer by calling
 * back into the application. Both live as file-scope objects for the whole run, so the pointers
 * handed to Install stay valid until UninstallFrameworkServices swaps them out. Most forwarders
 * treat a null argument as a no-op or return 0, false or an empty string.
 */
#include "resources/FrameworkServices.h"

#include "app/AppLayerServices.h"
#include "app/ToloAppBase.h"
#include "app/WidgetTreeHooks.h"
#include "graphics/Image.h"
#include "graphics/ImageLib.h"
#include "graphics/NativeDisplay.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/Dialog.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/WidgetAppServices.h"
#include "ui/widgets/WidgetManager.h"
#include "ui/widgets/WidgetTreeHooksInstall.h"

namespace Tolo {

namespace {

class FrameworkLayerServices : public AppLayerServices {
public:
    // JPEG2000 support is set up before the decoders are enabled; CloseImageLib closes only the
    // JPEG2000 part.
    void InitImageLib() override {
        ImageLib::InitJPEG2000();
        ImageLib::EnableAllDecoders();
    }
    void CloseImageLib() override { ImageLib::CloseJPEG2000(); }

    // The shell hands ownership back here, and deleting through the base pointer destroys the
    // concrete object.
    void DeleteImage(Image* image) override { delete image; }
    void DeleteFont(Font* font) override { delete font; }

    // The caller owns the new manager until it passes it to DeleteWidgetManager.
    WidgetManager* CreateWidgetManager(ToloAppBase* app) override { return new WidgetManager(app); }
    void DeleteWidgetManager(WidgetManager* manager) override { delete manager; }
    // A null manager is ignored, so a resize before the manager exists does nothing.
    void Resize(WidgetManager* manager, const TRect<int>& mouseDestRect, const TRect<int>& mouseSourceRect) override {
        if (manager != nullptr)
            manager->Resize(mouseDestRect, mouseSourceRect);
    }

    void AddWidget(WidgetManager* manager, Widget* widget) override {
        if (manager != nullptr && widget != nullptr)
            manager->AddWidget(widget);
    }
    void RemoveWidget(WidgetManager* manager, Widget* widget) override {
        if (manager != nullptr && widget != nullptr)
            manager->RemoveWidget(widget);
    }
    void AddBaseModal(WidgetManager* manager, Widget* widget) override {
        if (manager != nullptr && widget != nullptr)
            manager->AddBaseModal(widget);
    }
    void RemoveBaseModal(WidgetManager* manager, Widget* widget) override {
        if (manager != nullptr && widget != nullptr)
            manager->RemoveBaseModal(widget);
    }
    // A null widget reads as width 0.
    int GetWidth(Widget* widget) override { return widget != nullptr ? widget->mWidth : 0; }
    void ResizeWidget(Widget* widget, int x, int y, int width, int height) override {
        if (widget != nullptr)
            widget->Resize(x, y, width, height);
    }

    // The application argument is ignored, and the dialog is built with two null leading
    // arguments; the caller owns the result.
    Dialog* NewDialog(ToloAppBase*, int id, bool modal, const std::string& title, const std::string& header,
                      const std::string& footer, int buttonMode) override {
        return new Dialog(nullptr, nullptr, id, modal, title, header, footer, buttonMode);
    }
    // Dialog is a Widget, so the shell can pass the result to AddWidget or AddBaseModal.
    Widget* AsWidget(Dialog* dialog) override { return dialog; }
    int GetDialogId(Dialog* dialog) override { return dialog->mId; }
    bool IsModal(Dialog* dialog) override { return dialog->IsModal(); }
    int GetPreferredHeight(Dialog* dialog, int width) override { return dialog->GetPreferredHeight(width); }

    bool Is3D(NativeDisplay* display) override { return display != nullptr && display->mIs3D; }
    void Set3D(NativeDisplay* display, bool on) override {
        if (display != nullptr)
            display->mIs3D = on;
    }

    ResourceManager* CreateResourceManager(ToloAppBase* app) override { return new ResourceManager(app); }
    void DeleteResourceManager(ResourceManager* manager) override { delete manager; }
    // Returns false both for a null manager and for a failed parse; GetResourceErrorText then
    // gives the text, or an empty string for a null manager.
    bool ParseResourcesFile(ResourceManager* manager, const std::string& fileName) override {
        return manager != nullptr && manager->ParseResourcesFile(fileName);
    }
    std::string GetResourceErrorText(ResourceManager* manager) override {
        return manager != nullptr ? manager->GetErrorText() : std::string();
    }
};

// Dialog buttons reach the application, which numbers them as its own buttons.
class AppDialogListener : public DialogListener {
public:
    // Presses go to the global application rather than to the app given to GetDialogListener, and
    // are dropped while that global is null.
    void DialogButtonPress(int dialogId, int buttonId) override {
        if (gToloAppBase != nullptr)
            gToloAppBase->DialogButtonPress(dialogId, buttonId);
    }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        if (gToloAppBase != nullptr)
            gToloAppBase->DialogButtonDepress(dialogId, buttonId);
    }
};

class AppWidgetServices : public WidgetAppServices {
public:
    // Every non-null application gets the same single listener.
    DialogListener* GetDialogListener(ToloAppBase* app) override { return app != nullptr ? &mListener : nullptr; }
    bool Is3DAccelerated(ToloAppBase* app) override { return app != nullptr && app->Is3DAccelerated(); }
    void PlaySample(ToloAppBase* app, int id) override {
        if (app != nullptr)
            app->PlaySample(id);
    }
    bool UpdateAppStep(ToloAppBase* app) override { return app != nullptr && app->UpdateAppStep(nullptr); }
    bool KillDialog(ToloAppBase* app, int id) override { return app != nullptr && app->KillDialog(id); }

private:
    AppDialogListener mListener;
};

// Static storage keeps these objects alive for the program's lifetime, so the installed pointers
// never dangle.
FrameworkLayerServices gLayerServices;
AppWidgetServices gWidgetServices;

} // namespace

// Calling this again just reinstalls the same objects, which is why it is idempotent.
void InstallFrameworkServices() {
    AppLayerServices::Install(&gLayerServices);
    WidgetAppServices::Install(&gWidgetServices);
    InstallWidgetTreeHooks();
}

void UninstallFrameworkServices() {
    AppLayerServices::Install(nullptr);
    WidgetAppServices::Install(nullptr);
    // The widget-tree hooks are reset by assigning a default-constructed set rather than through
    // an install call.
    gWidgetTreeHooks = WidgetTreeHooks();
}

} // namespace Tolo
