// Stands in for OpenGL in tests: records the calls the renderer makes (optionally passing
// them on to the real OpenGL) and groups the drawing calls into primitives.
#pragma once

#include "graphics/gl/GLApi.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Tolo {

// One recorded call, with its arguments widened to double in the order the override lists them;
// some calls leave out trailing parameters (level, mask, filter) and TexParameteri adds the bound
// texture as a fourth argument.
struct GLCall {
    std::string name;
    std::vector<double> args;
};

// Made at each Vertex2f from its position plus the texture coordinate and colour last set by
// TexCoord2f and Color4ub.
struct RecordedVertex {
    float x, y, u, v;
    std::uint32_t color; // 0xAARRGGBB of the colour current at the vertex
};

// Opened by every Begin; End does not close it, so vertices keep joining the last primitive until
// the next Begin.
struct RecordedPrimitive {
    GLenum mode;
    GLuint texture; // bound when it began
    std::vector<RecordedVertex> vertices;
};

// The texels are read as width × height 32-bit words from the pixel pointer, whatever format and
// type say, and tagged with the texture bound at the upload.
struct RecordedUpload {
    GLuint texture;
    int width, height;
    GLenum format, type;
    std::vector<std::uint32_t> texels;
};

// Constructing one installs it as the active GLApi through SetGLApi, keeping the API it replaced.
// Destroying it puts that API back. Each override records the call first and then passes it to the
// base GLApi only when forwarding is on. Recorders that overlap must be destroyed in the reverse
// of their construction order, or a replaced recorder would be reinstalled.
class RecordingGLApi : public GLApi {
public:
    // With forward the calls also reach the real OpenGL (a context must be current).
    explicit RecordingGLApi(bool forward = false) : mForward(forward) { mPrevious = SetGLApi(this); }
    // Reinstates whatever was active at construction, which may be another recorder or null.
    ~RecordingGLApi() override { SetGLApi(mPrevious); }

    // Every call in the order made; Count and Calls search it by name.
    std::vector<GLCall> mCalls;
    std::vector<RecordedPrimitive> mPrimitives;
    std::vector<RecordedUpload> mUploads;
    // Returned for GL_EXTENSIONS only when not forwarding; mNoExtensionString makes that answer
    // null instead.
    std::string mExtensions = "GL_EXT_bgra GL_EXT_texture_edge_clamp";
    bool mNoExtensionString = false;
    // The answer for GL_MAX_TEXTURE_SIZE when it is neither forced nor forwarded.
    GLint mMaxTextureSize = 1024;
    // What the context is made to report, in place of (or over, when forwarding) its own:
    // values of GetIntegerv by name, extensions left out of the list, the status of every
    // framebuffer check (0: the real one), and an error raised by each blit.
    std::map<GLenum, GLint> mForcedIntegers;
    // Consulted only while forwarding; an exact name match removes the extension.
    std::vector<std::string> mHiddenExtensions;
    GLenum mFramebufferStatus = 0;
    GLenum mErrorOnBlit = GL_NO_ERROR;

    // Empties the three logs but keeps the name counter, bound texture, current colour and
    // coordinate, and any pending error, so texture names keep rising across a Clear.
    void Clear() {
        mCalls.clear();
        mPrimitives.clear();
        mUploads.clear();
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const GLCall& call : mCalls)
            n += call.name == name ? 1 : 0;
        return n;
    }
    std::vector<GLCall> Calls(const std::string& name) const {
        std::vector<GLCall> out;
        for (const GLCall& call : mCalls)
            if (call.name == name)
                out.push_back(call);
        return out;
    }

    void Enable(GLenum cap) override {
        Record("Enable", {double(cap)});
        if (mForward)
            GLApi::Enable(cap);
    }
    void Disable(GLenum cap) override {
        Record("Disable", {double(cap)});
        if (mForward)
            GLApi::Disable(cap);
    }
    void BindTexture(GLenum target, GLuint name) override {
        Record("BindTexture", {double(target), double(name)});
        mBound = name;
        if (mForward)
            GLApi::BindTexture(target, name);
    }
    // Without forwarding, names come from a counter that is never reset: two calls of count 2 give
    // 1, 2 and then 3, 4. The call is recorded after the names are made, and only the first name
    // is logged.
    void GenTextures(GLsizei count, GLuint* names) override {
        if (mForward)
            GLApi::GenTextures(count, names);
        else
            for (GLsizei i = 0; i < count; ++i)
                names[i] = ++mLastName;
        Record("GenTextures", {double(count), double(names[0])});
    }
    // Only the first of the names is kept in the log.
    void DeleteTextures(GLsizei count, const GLuint* names) override {
        Record("DeleteTextures", {double(count), double(names[0])});
        if (mForward)
            GLApi::DeleteTextures(count, names);
    }
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void* pixels) override {
        Record("TexImage2D", {double(target), double(level), double(internalFormat), double(width), double(height),
                              double(border), double(format), double(type)});
        // Copied even while forwarding, before the real upload runs.
        const auto* words = static_cast<const std::uint32_t*>(pixels);
        mUploads.push_back({mBound, width, height, format, type,
                            std::vector<std::uint32_t>(words, words + static_cast<long>(width) * height)});
        if (mForward)
            GLApi::TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    }
    void TexParameteri(GLenum target, GLenum name, GLint value) override {
        // The bound texture is appended so a test can tell which texture the parameter was set on.
        Record("TexParameteri", {double(target), double(name), double(value), double(mBound)});
        if (mForward)
            GLApi::TexParameteri(target, name, value);
    }
    void TexEnvi(GLenum target, GLenum name, GLint value) override {
        Record("TexEnvi", {double(target), double(name), double(value)});
        if (mForward)
            GLApi::TexEnvi(target, name, value);
    }
    void BlendFunc(GLenum source, GLenum destination) override {
        Record("BlendFunc", {double(source), double(destination)});
        if (mForward)
            GLApi::BlendFunc(source, destination);
    }
    void Begin(GLenum mode) override {
        Record("Begin", {double(mode)});
        // The primitive keeps the texture bound at Begin; a later BindTexture does not change it.
        mPrimitives.push_back({mode, mBound, {}});
        if (mForward)
            GLApi::Begin(mode);
    }
    void End() override {
        Record("End", {});
        if (mForward)
            GLApi::End();
    }
    void Color4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) override {
        Record("Color4ub", {double(red), double(green), double(blue), double(alpha)});
        // Packed as 0xAARRGGBB: Color4ub(0x10, 0x20, 0x30, 0x80) gives 0x80102030.
        mColor = (std::uint32_t(alpha) << 24) | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
        if (mForward)
            GLApi::Color4ub(red, green, blue, alpha);
    }
    void TexCoord2f(GLfloat u, GLfloat v) override {
        Record("TexCoord2f", {u, v});
        mU = u;
        mV = v;
        if (mForward)
            GLApi::TexCoord2f(u, v);
    }
    void Vertex2f(GLfloat x, GLfloat y) override {
        Record("Vertex2f", {x, y});
        // A vertex given before any Begin is only logged; after End it still joins the last
        // primitive.
        if (!mPrimitives.empty())
            mPrimitives.back().vertices.push_back({x, y, mU, mV, mColor});
        if (mForward)
            GLApi::Vertex2f(x, y);
    }
    // Three paths follow. While forwarding, any name other than GL_EXTENSIONS, or GL_EXTENSIONS
    // with nothing hidden, gets the real string. While forwarding with extensions hidden, a
    // filtered copy is returned. Without forwarding, only GL_EXTENSIONS gets an answer.
    const GLubyte* GetString(GLenum name) override {
        Record("GetString", {double(name)});
        if (mForward && (name != GL_EXTENSIONS || mHiddenExtensions.empty()))
            return GLApi::GetString(name);
        if (mForward) {
            const auto* real = reinterpret_cast<const char*>(GLApi::GetString(name));
            std::istringstream names(real != nullptr ? real : "");
            // The filtered list is rebuilt into a member, so the returned pointer lasts until the
            // next such call. With a real string "A B C" and B hidden, the answer is "A C " with a
            // trailing space.
            mShownExtensions.clear();
            for (std::string extension; names >> extension;) {
                bool hidden = false;
                for (const std::string& h : mHiddenExtensions)
                    hidden = hidden || h == extension;
                if (!hidden)
                    mShownExtensions += extension + " ";
            }
            return reinterpret_cast<const GLubyte*>(mShownExtensions.c_str());
        }
        if (name != GL_EXTENSIONS || mNoExtensionString)
            return nullptr;
        return reinterpret_cast<const GLubyte*>(mExtensions.c_str());
    }
    // A forced value comes first, then the real one, then mMaxTextureSize. Any other name leaves
    // *value untouched.
    void GetIntegerv(GLenum name, GLint* value) override {
        Record("GetIntegerv", {double(name)});
        const auto forced = mForcedIntegers.find(name);
        if (forced != mForcedIntegers.end())
            *value = forced->second;
        else if (mForward)
            GLApi::GetIntegerv(name, value);
        else if (name == GL_MAX_TEXTURE_SIZE)
            *value = mMaxTextureSize;
    }
    void MatrixMode(GLenum mode) override {
        Record("MatrixMode", {double(mode)});
        if (mForward)
            GLApi::MatrixMode(mode);
    }
    void LoadIdentity() override {
        Record("LoadIdentity", {});
        if (mForward)
            GLApi::LoadIdentity();
    }
    void Ortho2D(double left, double right, double bottom, double top) override {
        Record("Ortho2D", {left, right, bottom, top});
        if (mForward)
            GLApi::Ortho2D(left, right, bottom, top);
    }
    void ShadeModel(GLenum mode) override {
        Record("ShadeModel", {double(mode)});
        if (mForward)
            GLApi::ShadeModel(mode);
    }
    void ClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) override {
        Record("ClearColor", {red, green, blue, alpha});
        if (mForward)
            GLApi::ClearColor(red, green, blue, alpha);
    }
    void PixelStorei(GLenum name, GLint value) override {
        Record("PixelStorei", {double(name), double(value)});
        if (mForward)
            GLApi::PixelStorei(name, value);
    }
    void ReadBuffer(GLenum mode) override {
        Record("ReadBuffer", {double(mode)});
        if (mForward)
            GLApi::ReadBuffer(mode);
    }
    void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                    void* pixels) override {
        Record("ReadPixels", {double(x), double(y), double(width), double(height), double(format), double(type)});
        if (mForward)
            GLApi::ReadPixels(x, y, width, height, format, type, pixels);
    }
    void SwapBuffers() override {
        Record("SwapBuffers", {});
        if (mForward)
            GLApi::SwapBuffers();
    }
    // An error raised by a refused blit is reported once, ahead of any real error, and then
    // cleared.
    GLenum GetError() override {
        Record("GetError", {});
        if (mPendingError != GL_NO_ERROR) {
            const GLenum error = mPendingError;
            mPendingError = GL_NO_ERROR;
            return error;
        }
        return mForward ? GLApi::GetError() : GL_NO_ERROR;
    }
    // This reaches the base loader whether or not forwarding is on, and returns its answer.
    bool LoadFramebufferBlit() override {
        Record("LoadFramebufferBlit", {});
        return GLApi::LoadFramebufferBlit();
    }
    // Without forwarding no names are written, so the logged name is whatever names[0] held on
    // entry.
    void GenFramebuffers(GLsizei count, GLuint* names) override {
        if (mForward)
            GLApi::GenFramebuffers(count, names);
        Record("GenFramebuffers", {double(count), double(names[0])});
    }
    void DeleteFramebuffers(GLsizei count, const GLuint* names) override {
        Record("DeleteFramebuffers", {double(count), double(names[0])});
        if (mForward)
            GLApi::DeleteFramebuffers(count, names);
    }
    void BindFramebuffer(GLenum target, GLuint name) override {
        Record("BindFramebuffer", {double(target), double(name)});
        if (mForward)
            GLApi::BindFramebuffer(target, name);
    }
    void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                              GLint level) override {
        Record("FramebufferTexture2D", {double(target), double(attachment), double(textureTarget), double(texture)});
        if (mForward)
            GLApi::FramebufferTexture2D(target, attachment, textureTarget, texture, level);
    }
    // A forced status of 0 passes the real status through, or 0 when not forwarding.
    GLenum CheckFramebufferStatus(GLenum target) override {
        Record("CheckFramebufferStatus", {double(target)});
        const GLenum real = mForward ? GLApi::CheckFramebufferStatus(target) : 0;
        return mFramebufferStatus != 0 ? mFramebufferStatus : real;
    }
    void BlitFramebuffer(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1,
                         GLint dstY1, GLbitfield mask, GLenum filter) override {
        // Only the eight coordinates are logged, not the mask or the filter.
        Record("BlitFramebuffer", {double(srcX0), double(srcY0), double(srcX1), double(srcY1), double(dstX0),
                                   double(dstY0), double(dstX1), double(dstY1)});
        // A refused blit copies nothing.
        if (mErrorOnBlit != GL_NO_ERROR)
            mPendingError = mErrorOnBlit;
        else if (mForward)
            GLApi::BlitFramebuffer(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
    }

private:
    void Record(const char* name, std::vector<double> args) { mCalls.push_back({name, std::move(args)}); }

    // The API this recorder displaced, restored by the destructor.
    GLApi* mPrevious = nullptr;
    bool mForward;
    std::string mShownExtensions;
    // Set by BlitFramebuffer and consumed by the next GetError.
    GLenum mPendingError = GL_NO_ERROR;
    // The last texture name handed out without forwarding; 0 until the first GenTextures.
    GLuint mLastName = 0;
    // Tracks the latest BindTexture whatever its target, and tags uploads, parameters and
    // primitives.
    GLuint mBound = 0;
    // Starts opaque white, matching the OpenGL default current colour, so vertices with no
    // Color4ub record 0xFFFFFFFF.
    std::uint32_t mColor = 0xFFFFFFFF;
    // Together with mV, the coordinate from the last TexCoord2f, which starts at 0, 0.
    float mU = 0.0f;
    float mV = 0.0f;
};

} // namespace Tolo
