// The OpenGL calls the renderer makes, behind one replaceable object: the program uses the
// system's OpenGL; tests put a recorder in its place to see which calls a draw makes.
#pragma once

#include <GL/gl.h>

namespace Tolo {

class GLApi {
public:
    virtual ~GLApi();

    virtual void Enable(GLenum cap);
    virtual void Disable(GLenum cap);
    virtual void BindTexture(GLenum target, GLuint name);
    virtual void GenTextures(GLsizei count, GLuint* names);
    virtual void DeleteTextures(GLsizei count, const GLuint* names);
    virtual void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, const void* pixels);
    virtual void TexParameteri(GLenum target, GLenum name, GLint value);
    virtual void TexEnvi(GLenum target, GLenum name, GLint value);
    virtual void BlendFunc(GLenum source, GLenum destination);
    virtual void Begin(GLenum mode);
    virtual void End();
    virtual void Color4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha);
    virtual void TexCoord2f(GLfloat u, GLfloat v);
    virtual void Vertex2f(GLfloat x, GLfloat y);
    // Null when no context is current.
    virtual const GLubyte* GetString(GLenum name);
    virtual void GetIntegerv(GLenum name, GLint* value);
    virtual void MatrixMode(GLenum mode);
    virtual void LoadIdentity();
    virtual void Ortho2D(double left, double right, double bottom, double top);
    virtual void ShadeModel(GLenum mode);
    virtual void ClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    virtual void PixelStorei(GLenum name, GLint value);
    virtual void ReadBuffer(GLenum mode);
    virtual void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
    virtual void SwapBuffers();
    // The oldest error flag raised since the last call, and clears it (GL_NO_ERROR: none).
    virtual GLenum GetError();

    // Framebuffer objects and their blit (GL_EXT_framebuffer_object and _blit), reached through
    // the context's entry points: false when any of them is missing, and then the calls below
    // do nothing (CheckFramebufferStatus returns 0).
    virtual bool LoadFramebufferBlit();
    virtual void GenFramebuffers(GLsizei count, GLuint* names);
    virtual void DeleteFramebuffers(GLsizei count, const GLuint* names);
    virtual void BindFramebuffer(GLenum target, GLuint name);
    virtual void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                                      GLint level);
    virtual GLenum CheckFramebufferStatus(GLenum target);
    virtual void BlitFramebuffer(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,
                                 GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter);
};

// The calls in use: the system's OpenGL unless a test installed its own.
GLApi& GL();
// Installs api (not owned) and returns the one it replaces (null for the system's);
// null brings back the system's.
GLApi* SetGLApi(GLApi* api);

} // namespace Tolo
