// The widget tree, the dialogs, the resource manager, the display and the image library live
// in layers above the application shell, so the shell reaches them through this interface
// (input and drawing reach the widget manager through WidgetTreeHooks). The layer
// that owns them installs an implementation before the application object is made (the
// program's entry does it; tests install a recording one). Until then a do-nothing
// implementation answers, so the shell also runs without those layers.
#pragma once

#include "core/TRect.h"

#include <string>

namespace Tolo {

class ToloAppBase;
class WidgetManager;
class Widget;
class Dialog;
class ResourceManager;
class NativeDisplay;
class Image;
class Font;

class AppLayerServices {
public:
    virtual ~AppLayerServices() = default;

    static AppLayerServices& Get();
    // Null puts the do-nothing implementation back. The caller keeps ownership.
    static void Install(AppLayerServices* services);

    // Image library start and end.
    virtual void InitImageLib() {}
    virtual void CloseImageLib() {}

    // Deletes an image or a font through its virtual destructor.
    virtual void DeleteImage(Image*) {}
    virtual void DeleteFont(Font*) {}

    // The widget manager. The application owns the one it is given.
    virtual WidgetManager* CreateWidgetManager(ToloAppBase*) { return nullptr; }
    virtual void DeleteWidgetManager(WidgetManager*) {}
    // Mouse destination rectangle, then source rectangle.
    virtual void Resize(WidgetManager*, const TRect<int>&, const TRect<int>&) {}

    // Widgets in the tree.
    virtual void AddWidget(WidgetManager*, Widget*) {}
    virtual void RemoveWidget(WidgetManager*, Widget*) {}
    virtual void AddBaseModal(WidgetManager*, Widget*) {}
    virtual void RemoveBaseModal(WidgetManager*, Widget*) {}
    virtual int GetWidth(Widget*) { return 0; }
    virtual void ResizeWidget(Widget*, int, int, int, int) {}

    // Dialogs. NewDialog makes the framework's own dialog, with no component or button image.
    virtual Dialog* NewDialog(ToloAppBase*, int, bool, const std::string&, const std::string&,
                              const std::string&, int) { return nullptr; }
    virtual Widget* AsWidget(Dialog*) { return nullptr; }
    virtual int GetDialogId(Dialog*) { return 0; }
    virtual bool IsModal(Dialog*) { return false; }
    virtual int GetPreferredHeight(Dialog*, int) { return 0; }

    // The display's 3D mode (false without a display) and whether 3D is recommended for it.
    virtual bool Is3D(NativeDisplay*) { return false; }
    virtual void Set3D(NativeDisplay*, bool) {}
    virtual bool Is3DRecommended(NativeDisplay*) { return false; }

    // The resource manager. The application owns the one it is given.
    virtual ResourceManager* CreateResourceManager(ToloAppBase*) { return nullptr; }
    virtual void DeleteResourceManager(ResourceManager*) {}
    virtual bool ParseResourcesFile(ResourceManager*, const std::string&) { return false; }
    virtual std::string GetResourceErrorText(ResourceManager*) { return std::string(); }
};

} // namespace Tolo
