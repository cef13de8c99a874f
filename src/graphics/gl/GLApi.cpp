/*
 * Forwards each renderer call to the system's OpenGL. The exceptions are Ortho2D, which goes to
 * GLU, and the buffer swap and entry-point lookup, which go to SDL. The framebuffer-object and
 * blit calls are not linked in; their functions are looked up at run time and kept in one table
 * for the whole file. LoadFramebufferBlit fills that table for the current context, and each
 * framebuffer forwarder checks its own pointer, so calls made without a successful load do
 * nothing. GL() hands out whichever object SetGLApi last installed.
 */
#include "graphics/gl/GLApi.h"

#include <GL/glu.h>
#include <SDL.h>

namespace Tolo {

namespace {

// This is the default object, with static lifetime. Every return to the system's calls points back
// here.
GLApi gSystemGLApi;
GLApi* gCurrentGLApi = &gSystemGLApi;

using GenFramebuffersFn = void (*)(GLsizei, GLuint*);
using DeleteFramebuffersFn = void (*)(GLsizei, const GLuint*);
using BindFramebufferFn = void (*)(GLenum, GLuint);
using FramebufferTexture2DFn = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using CheckFramebufferStatusFn = GLenum (*)(GLenum);
using BlitFramebufferFn = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

// The extension's entry points, as the last LoadFramebufferBlit found them.
struct FramebufferEntryPoints {
    GenFramebuffersFn gen = nullptr;
    DeleteFramebuffersFn del = nullptr;
    BindFramebufferFn bind = nullptr;
    FramebufferTexture2DFn attach = nullptr;
    CheckFramebufferStatusFn check = nullptr;
    BlitFramebufferFn blit = nullptr;
};
// The table is shared by every GLApi object. A reload made through any of them replaces it for
// all.
FramebufferEntryPoints gFramebuffer;

template <class Fn>
Fn EntryPoint(const char* name) {
    // SDL returns a plain address, and null when the context does not offer the name. Here it is
    // cast to the caller's function type.
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

} // namespace

GLApi::~GLApi() = default;

void GLApi::Enable(GLenum cap) { glEnable(cap); }

void GLApi::Disable(GLenum cap) { glDisable(cap); }

void GLApi::BindTexture(GLenum target, GLuint name) { glBindTexture(target, name); }

void GLApi::GenTextures(GLsizei count, GLuint* names) { glGenTextures(count, names); }

void GLApi::DeleteTextures(GLsizei count, const GLuint* names) { glDeleteTextures(count, names); }

void GLApi::TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const void* pixels) {
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

void GLApi::TexParameteri(GLenum target, GLenum name, GLint value) { glTexParameteri(target, name, value); }

void GLApi::TexEnvi(GLenum target, GLenum name, GLint value) { glTexEnvi(target, name, value); }

void GLApi::BlendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }

void GLApi::Begin(GLenum mode) { glBegin(mode); }

void GLApi::End() { glEnd(); }

void GLApi::Color4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) { glColor4ub(red, green, blue, alpha); }

void GLApi::TexCoord2f(GLfloat u, GLfloat v) { glTexCoord2f(u, v); }

void GLApi::Vertex2f(GLfloat x, GLfloat y) { glVertex2f(x, y); }

const GLubyte* GLApi::GetString(GLenum name) { return glGetString(name); }

void GLApi::GetIntegerv(GLenum name, GLint* value) { glGetIntegerv(name, value); }

void GLApi::MatrixMode(GLenum mode) { glMatrixMode(mode); }

void GLApi::LoadIdentity() { glLoadIdentity(); }

// This is the only call taken from GLU, which is why glu.h is included.
void GLApi::Ortho2D(double left, double right, double bottom, double top) { gluOrtho2D(left, right, bottom, top); }

void GLApi::ShadeModel(GLenum mode) { glShadeModel(mode); }

void GLApi::ClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    glClearColor(red, green, blue, alpha);
}

void GLApi::PixelStorei(GLenum name, GLint value) { glPixelStorei(name, value); }

void GLApi::ReadBuffer(GLenum mode) { glReadBuffer(mode); }

void GLApi::ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    glReadPixels(x, y, width, height, format, type, pixels);
}

// SDL swaps the window its context belongs to, since OpenGL itself has no swap call.
void GLApi::SwapBuffers() { SDL_GL_SwapBuffers(); }

GLenum GLApi::GetError() { return glGetError(); }

// Loading is all or nothing. If glBlitFramebufferEXT is missing but the other five are found, the
// table is still cleared and false is returned, so Gen, Bind and the rest then do nothing as well.
bool GLApi::LoadFramebufferBlit() {
    FramebufferEntryPoints found;
    found.gen = EntryPoint<GenFramebuffersFn>("glGenFramebuffersEXT");
    found.del = EntryPoint<DeleteFramebuffersFn>("glDeleteFramebuffersEXT");
    found.bind = EntryPoint<BindFramebufferFn>("glBindFramebufferEXT");
    found.attach = EntryPoint<FramebufferTexture2DFn>("glFramebufferTexture2DEXT");
    found.check = EntryPoint<CheckFramebufferStatusFn>("glCheckFramebufferStatusEXT");
    found.blit = EntryPoint<BlitFramebufferFn>("glBlitFramebufferEXT");
    const bool complete = found.gen != nullptr && found.del != nullptr && found.bind != nullptr &&
                          found.attach != nullptr && found.check != nullptr && found.blit != nullptr;
    // Even on failure this overwrites what an earlier context left behind, so no stale entry
    // points survive.
    gFramebuffer = complete ? found : FramebufferEntryPoints();
    return complete;
}

void GLApi::GenFramebuffers(GLsizei count, GLuint* names) {
    if (gFramebuffer.gen != nullptr)
        gFramebuffer.gen(count, names);
}

void GLApi::DeleteFramebuffers(GLsizei count, const GLuint* names) {
    if (gFramebuffer.del != nullptr)
        gFramebuffer.del(count, names);
}

void GLApi::BindFramebuffer(GLenum target, GLuint name) {
    if (gFramebuffer.bind != nullptr)
        gFramebuffer.bind(target, name);
}

void GLApi::FramebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                                 GLint level) {
    if (gFramebuffer.attach != nullptr)
        gFramebuffer.attach(target, attachment, textureTarget, texture, level);
}

GLenum GLApi::CheckFramebufferStatus(GLenum target) {
    // Returning 0 means no status: it never equals GL_FRAMEBUFFER_COMPLETE_EXT, so a check against
    // completeness fails.
    return gFramebuffer.check != nullptr ? gFramebuffer.check(target) : 0;
}

void GLApi::BlitFramebuffer(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,
                            GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter) {
    if (gFramebuffer.blit != nullptr)
        gFramebuffer.blit(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
}

// This is never null, because SetGLApi maps null back to the system object.
GLApi& GL() { return *gCurrentGLApi; }

GLApi* SetGLApi(GLApi* api) {
    // A test can restore the earlier state by passing the result back. Installing A returns null,
    // then installing B returns A, and SetGLApi(A) brings back A. SetGLApi(nullptr) returns to the
    // system's calls.
    GLApi* previous = gCurrentGLApi == &gSystemGLApi ? nullptr : gCurrentGLApi;
    gCurrentGLApi = api != nullptr ? api : &gSystemGLApi;
    return previous;
}

} // namespace Tolo
