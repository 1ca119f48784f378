#pragma once
// An off-screen colour, depth and stencil target of the current GL context: what a frame is drawn
// into (headless, and in the window before it is shown letterboxed), and read back from for
// screenshots.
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

    // Makes (or keeps) storage of this size; false when the driver refuses it (logged).
    bool Resize(int width, int height);
    void Bind() const;
    GLuint id() const { return _fbo; }
    int width() const { return _width; }
    int height() const { return _height; }
    // The pixels, rows top-down; target is resized only when its size differs.
    void ReadInto(Image& target);

private:
    void Release();
    GLuint _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
    std::vector<uint8_t> _rows;
};

}  // namespace Platform
