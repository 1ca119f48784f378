#pragma once
// An off-screen colour, depth and stencil target of the current GL context: what a frame is drawn
// into (headless, and in the window before it is shown letterboxed), and read back from for
// screenshots. With more than one sample per pixel it is multisampled (smooth edges), and a plain
// target of the same size takes the resolved picture before it is read or shown.
#include <cstdint>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/Image.h"

namespace Platform {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Makes (or keeps) storage of this size and sample count (clamped to what the driver offers);
    // false when the driver refuses it (logged).
    bool Resize(int width, int height, int samples = 1);
    void Bind() const;
    GLuint id() const { return _fbo; }
    int samples() const { return _samples; }
    // Resolves a multisampled frame; the framebuffer holding the finished picture, to read or blit.
    GLuint Resolved();
    int width() const { return _width; }
    int height() const { return _height; }
    // The pixels, rows top-down; target is resized only when its size differs.
    void ReadInto(Image& target);

private:
    void Release();
    GLuint _fbo = 0, _color = 0, _depth = 0;
    GLuint _resolveFbo = 0, _resolveColor = 0;  // multisampled only
    int _width = 0, _height = 0, _samples = 1;
    std::vector<uint8_t> _rows;
};

}  // namespace Platform
