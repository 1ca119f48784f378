#include "platform/render/GlFramebuffer.h"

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
    _fbo = _color = _depth = 0;
    _width = _height = 0;
}

bool GlFramebuffer::Resize(int width, int height) {
    if (_fbo && width == _width && height == _height) return true;
    Release();
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("[GL] A " + std::to_string(width) + "x" + std::to_string(height) +
                        " frame target is incomplete (status " + std::to_string(status) + ")");
        Release();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

void GlFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

void GlFramebuffer::ReadInto(Image& target) {
    if (!_fbo) return;
    if (target.Width() != _width || target.Height() != _height) target = Image(_width, _height);
    const size_t pitch = static_cast<size_t>(_width) * 4;
    _rows.resize(pitch * _height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _rows.data());
    // GL's rows run bottom-up, the picture's top-down.
    for (int y = 0; y < _height; ++y)
        std::memcpy(target.Data() + pitch * y, _rows.data() + pitch * (_height - 1 - y), pitch);
}

}  // namespace Platform
