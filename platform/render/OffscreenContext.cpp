/*
 * Creates one EGL context for desktop OpenGL 3.3 core on the first request and hands out the same
 * one afterwards. MakeCurrent runs Create a single time; Create opens a display, picks a
 * configuration, makes the context and, where the display is not surfaceless, a small pbuffer to
 * bind it to. The outcome stays in one function-local state, so a failure is remembered with its
 * reason and is not tried again.
 */
#include "platform/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/SoftwareRasteriser.h"

namespace Platform {

namespace {
struct State {
    bool tried = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    std::string error;
};
State& S() {
    static State s;
    return s;
}

// Matches whole words of a space-separated list. A bare strstr would also accept a name that is
// only the start of a longer one, as EGL_EXT_platform is of EGL_EXT_platform_base. The list may be
// null, which counts as not having the extension.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// eglGetError reports the latest EGL call and resets the error, so this has to run before any
// further EGL call, clean-up included.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

// Tries Mesa's surfaceless platform first and falls back to the default display if any step of
// that fails. The flag tells Create whether it must supply a pbuffer.
EGLDisplay OpenDisplay(bool& surfaceless) {
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                surfaceless = true;
                return d;
            }
        }
    }
    surfaceless = false;
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

bool Create(State& s) {
    SoftwareRasteriser::CapThreads();
    bool surfaceless = false;
    s.display = OpenDisplay(surfaceless);
    if (s.display == EGL_NO_DISPLAY) {
        s.error = EglError("No EGL display (Mesa's libegl-mesa0 and libgl1-mesa-dri are needed)");
        return false;
    }
    // EGL starts out bound to OpenGL ES, and eglCreateContext makes a context for whichever API is
    // bound at that moment, so this must come before it.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        s.error = EglError("EGL offers no desktop OpenGL");
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with a count of zero, so both are checked. Only the surfaceless
    // path may go on without a configuration, because the pbuffer below needs one.
    const bool haveConfig = eglChooseConfig(s.display, configAttribs, &config, 1, &count) && count > 0;
    if (!haveConfig && !surfaceless) {
        s.error = EglError("No EGL configuration for OpenGL with a pbuffer");
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    s.context = eglCreateContext(s.display, haveConfig ? config : nullptr, EGL_NO_CONTEXT, contextAttribs);
    if (s.context == EGL_NO_CONTEXT) {
        s.error = EglError("No OpenGL 3.3 core context from EGL");
        return false;
    }
    // On the surfaceless path the surface stays EGL_NO_SURFACE, and eglMakeCurrent receives that
    // for both drawing and reading.
    if (!surfaceless) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        s.surface = eglCreatePbufferSurface(s.display, config, pbufferAttribs);
        if (s.surface == EGL_NO_SURFACE) {
            s.error = EglError("No EGL pbuffer surface");
            return false;
        }
    }
    if (!eglMakeCurrent(s.display, s.surface, s.surface, s.context)) {
        s.error = EglError("The EGL context could not be made current");
        return false;
    }
    // glGetString needs a current context, so this cannot move above eglMakeCurrent.
    Debug::Log(std::string("[GL] Off-screen context: ") +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               (surfaceless ? " (surfaceless)" : " (pbuffer)"));
    return true;
}
}  // namespace

bool OffscreenContext::MakeCurrent() {
    State& s = S();
    if (!s.tried) {
        // Set before the attempt, so that a failed Create is not repeated: later calls go straight
        // to the context test below and return false.
        s.tried = true;
        if (!Create(s)) {
            Debug::LogError("[GL] " + s.error);
            // Create can fail after the context exists, at the pbuffer or when making it current.
            // Dropping the context here leaves its handle as the single sign of success for the
            // test below.
            if (s.context != EGL_NO_CONTEXT) eglDestroyContext(s.display, s.context);
            s.context = EGL_NO_CONTEXT;
        }
    }
    if (s.context == EGL_NO_CONTEXT) return false;
    // The current context is a per-thread setting, so binding is repeated only when the calling
    // thread has another context or none.
    if (eglGetCurrentContext() == s.context) return true;
    return eglMakeCurrent(s.display, s.surface, s.surface, s.context) == EGL_TRUE;
}

const std::string& OffscreenContext::error() {
    return S().error;
}

}  // namespace Platform
