#include "graphics/OpenGLRendererProbe.h"

#include "graphics/XErrorTrap.h"
#include "graphics/gl/GL3DInterface.h"
#include "graphics/gl/GLDriverPin.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace Tolo {

namespace {

// The renderer's name as the driver tells it without a context (GLX_MESA_query_renderer),
// or nothing from a driver that does not offer it. A context costs far more: a processor
// rasteriser starts its threads and compiles its first shaders for it.
std::optional<std::string> QueryRenderer(Display* display) {
    const int screen = DefaultScreen(display);
    if (!CheckExtension(glXQueryExtensionsString(display, screen), "GLX_MESA_query_renderer"))
        return std::nullopt;
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERSTRINGMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererStringMESA")));
    const char* name = query != nullptr ? query(display, screen, 0, GLX_RENDERER_DEVICE_ID_MESA) : nullptr;
    if (name == nullptr || *name == '\0')
        return std::nullopt;
    return std::string(name);
}

// The renderer's name through a context on an unmapped 1 x 1 window of visual; none when
// the server refused any request for it (the trap counted an error).
std::optional<std::string> ReadRenderer(Display* display, XVisualInfo* visual, const XErrorTrap& trap) {
    const int errorsBefore = trap.GetErrors();
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes = {};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput, visual->visual,
                                        CWColormap | CWBorderPixel, &attributes);
    const GLXContext context = glXCreateContext(display, visual, nullptr, True);
    XSync(display, False);
    std::optional<std::string> renderer;
    if (context != nullptr && trap.GetErrors() == errorsBefore && glXMakeCurrent(display, window, context)) {
        if (const GLubyte* name = glGetString(GL_RENDERER))
            renderer = reinterpret_cast<const char*>(name);
        glXMakeCurrent(display, None, nullptr);
    }
    if (context != nullptr)
        glXDestroyContext(display, context);
    XDestroyWindow(display, window);
    XFreeColormap(display, attributes.colormap);
    XSync(display, False);
    return renderer;
}

} // namespace

std::optional<std::string> ProbeOpenGLRenderer(bool withoutContext) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return std::nullopt;
    std::optional<std::string> renderer;
    {
        // Every request of the probe, the extension queries and the closing sync included,
        // is answered with the trap in place; the program's handler is back at once after.
        XErrorTrap trap(display);
        int errorBase = 0;
        int eventBase = 0;
        const bool hasGLX = glXQueryExtension(display, &errorBase, &eventBase);
        if (hasGLX && withoutContext) {
            renderer = QueryRenderer(display);
            XSync(display, False);
        }
        if (hasGLX && !renderer) {
            // The visual an OpenGL window of the game asks for: true colour, double-buffered.
            int wanted[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
            if (XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), wanted)) {
                renderer = ReadRenderer(display, visual, trap);
                XFree(visual);
            }
        }
#if defined(TOLO_LEAK_CHECKED_BUILD)
        // Closing the display unloads the driver the GLX requests loaded, and with it the
        // driver's own records of what it allocated: the leak checker would then report that
        // memory under no library's name. The leak-checked build keeps the driver to the end.
        KeepOpenGLDriverLoaded();
#endif
        XCloseDisplay(display);
    }
    return renderer;
}

} // namespace Tolo
