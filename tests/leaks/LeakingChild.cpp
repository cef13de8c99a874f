// A small program for the leak check's own test: run with one case's name, it leaves memory
// behind in that case's way (or none), so that the test can see which leaks the leak checker,
// with the project's suppressions, still reports, and which it lets pass. The X connection
// case leaves its connections open, their memory allocated inside the X library; the clean
// case goes the way the renderer probe goes (its visual, a context read from, the driver kept
// loaded to the end), then opens an SDL OpenGL window as the game does.
#include "graphics/gl/GLDriverPin.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Where the plain leak's pointer passes: volatile, so the compiler keeps the allocation.
char* volatile gLost = nullptr;

// Each case in a function of its own, never inlined: the lost pointer then lives in no
// register or stack slot of main when the leak checker looks.
__attribute__((noinline)) int LeakPlainNew() {
    gLost = new char[77];
    gLost = nullptr;
    return 0;
}

// Overwrites the stack below the caller's frame, where a returned function may have left the
// pointer it lost: the leak checker takes any word that looks like one as a reference.
__attribute__((noinline)) void ClearStackBelow() {
    volatile char area[64 * 1024];
    for (std::size_t i = 0; i < sizeof area; ++i)
        area[i] = 0;
}

// Connections to the X server never closed: their memory is allocated inside the X library.
// Several, so that one a stray word still seems to point at does not hide the rest.
__attribute__((noinline)) int LeakXConnections() {
    for (int i = 0; i < 3; ++i) {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fprintf(stderr, "no X display\n");
            return 2;
        }
        XSync(display, False);
    }
    return 0;
}

// The probe's visual (true colour, double-buffered), or null (said on the error output);
// the caller frees it.
XVisualInfo* ChooseVisual(Display* display) {
    int wanted[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), wanted);
    if (visual == nullptr)
        std::fprintf(stderr, "no OpenGL visual\n");
    return visual;
}

// The probe's way with everything freed: a context made current on an unmapped window of the
// visual and the renderer read from it, which has the driver make whatever it keeps for itself.
int FreeEverything() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    bool read = false;
    if (XVisualInfo* visual = ChooseVisual(display)) {
        const Window root = RootWindow(display, visual->screen);
        XSetWindowAttributes attributes = {};
        attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
        const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput,
                                            visual->visual, CWColormap | CWBorderPixel, &attributes);
        const GLXContext context = glXCreateContext(display, visual, nullptr, True);
        if (context != nullptr && glXMakeCurrent(display, window, context)) {
            read = glGetString(GL_RENDERER) != nullptr;
            glXMakeCurrent(display, None, nullptr);
        }
        if (context != nullptr)
            glXDestroyContext(display, context);
        XDestroyWindow(display, window);
        XFreeColormap(display, attributes.colormap);
        XFree(visual);
        XSync(display, False);
    }
    Tolo::KeepOpenGLDriverLoaded();
    XCloseDisplay(display);
    if (!read) {
        std::fprintf(stderr, "no OpenGL renderer read\n");
        return 2;
    }
    // Then an OpenGL window as the game opens its own, through SDL, and closed again.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no SDL video: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const bool opened = SDL_SetVideoMode(800, 600, 0, SDL_OPENGL) != nullptr;
    if (!opened)
        std::fprintf(stderr, "no OpenGL window: %s\n", SDL_GetError());
    Tolo::KeepOpenGLDriverLoaded();
    SDL_Quit();
    return opened ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    const char* which = argc == 2 ? argv[1] : "";
    if (std::strcmp(which, "plain-new") == 0)
        return LeakPlainNew();
    if (std::strcmp(which, "x-connection") == 0) {
        const int status = LeakXConnections();
        ClearStackBelow();
        return status;
    }
    if (std::strcmp(which, "nothing") == 0)
        return FreeEverything();
    std::fprintf(stderr, "usage: %s plain-new|x-connection|nothing\n", argv[0]);
    return 2;
}
