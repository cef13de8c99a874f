#include "graphics/gl/GLApi.h"

#include <GL/glu.h>
#include <SDL.h>

namespace Tolo {

namespace {

GLApi gSystemGLApi;
GLApi* gCurrentGLApi = &gSystemGLApi;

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

void GLApi::SwapBuffers() { SDL_GL_SwapBuffers(); }

GLApi& GL() { return *gCurrentGLApi; }

GLApi* SetGLApi(GLApi* api) {
    GLApi* previous = gCurrentGLApi == &gSystemGLApi ? nullptr : gCurrentGLApi;
    gCurrentGLApi = api != nullptr ? api : &gSystemGLApi;
    return previous;
}

} // namespace Tolo
