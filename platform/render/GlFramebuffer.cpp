/*
 * Builds an off-screen target out of renderbuffers and copies its pixels to memory. Resize makes
 * the storage, plus a single-sample twin when multisampling; Resolved blits into that twin, and
 * ReadInto goes through Resolved before reading. The GL context that owns the objects has to be
 * current for these calls, the destructor included.
 */
#include "platform/render/GlFramebuffer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace Platform {

GlFramebuffer::~GlFramebuffer() {
    Release();
}

void GlFramebuffer::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
    if (_resolveColor) glDeleteRenderbuffers(1, &_resolveColor);
    // Zeroed names make a second Release do nothing and make Resize's reuse test fail.
    _fbo = _color = _depth = _resolveFbo = _resolveColor = 0;
    _width = _height = 0;
    _samples = 1;
}

bool GlFramebuffer::Resize(int width, int height, int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    // Compared after clamping: asking for 8 samples where the driver has 4 matches the stored 4
    // and keeps the storage. This path binds nothing, so a caller about to draw still needs Bind.
    if (_fbo && width == _width && height == _height && samples == _samples) return true;
    Release();
    if (width <= 0 || height <= 0) return false;
    const auto storage = [&](GLuint buffer, GLenum format, int count) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (count > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    // A refused target is released whole, leaving no GL objects behind, so a later Resize starts
    // over.
    const auto complete = [&](const char* what) {
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status == GL_FRAMEBUFFER_COMPLETE) return true;
        Debug::LogError("[GL] A " + std::to_string(width) + "x" + std::to_string(height) + " " + what +
                        " is incomplete (status " + std::to_string(status) + ")");
        Release();
        return false;
    };
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    storage(_color, GL_RGBA8, samples);
    // Colour and depth need the same sample count, or the framebuffer is incomplete.
    storage(_depth, GL_DEPTH24_STENCIL8, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (!complete("frame target")) return false;
    if (samples > 1) {
        glGenFramebuffers(1, &_resolveFbo);
        glGenRenderbuffers(1, &_resolveColor);
        storage(_resolveColor, GL_RGBA8, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
        if (!complete("resolve target")) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    }
    _width = width;
    _height = height;
    _samples = samples;
    return true;
}

GLuint GlFramebuffer::Resolved() {
    if (!_resolveFbo) return _fbo;
    // The draw binding is put back afterwards, but the read binding is left changed. The scissor
    // test, which would clip the blit, is switched off and stays off.
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    return _resolveFbo;
}

void GlFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

void GlFramebuffer::ReadInto(Image& target) {
    if (!_fbo) return;
    if (target.Width() != _width || target.Height() != _height) target = Image(_width, _height);
    const size_t pitch = static_cast<size_t>(_width) * 4;
    // The buffer is a member so that repeated readbacks of one size reuse its memory.
    _rows.resize(pitch * _height);
    // The argument is evaluated first, so this binding replaces the one Resolved leaves;
    // glReadPixels cannot read a multisampled framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Resolved());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _rows.data());
    // GL's rows run bottom-up, the picture's top-down.
    for (int y = 0; y < _height; ++y)
        std::memcpy(target.Data() + pitch * y, _rows.data() + pitch * (_height - 1 - y), pitch);
}

}  // namespace Platform
