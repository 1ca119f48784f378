/*
 * Frames are drawn on the process's off-screen GL context by a renderer and framebuffer that the
 * first successful Ready() creates. Render() sizes the framebuffer, binds it and draws; Draw()
 * does the same at the picture's size, then copies the pixels back. One failure in Ready() is
 * final for the object, so later calls give up early.
 */
#include "platform/render/SceneRenderer.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/GlFramebuffer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"

namespace Platform {

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    // GPU objects belong to the off-screen context: it must be current while they go.
    if ((_gl || _target) && OffscreenContext::MakeCurrent()) {
        _target.reset();
        _gl.reset();
    }
}

bool SceneRenderer::Ready() {
    // A failure sticks, so the start-up error is logged once per object rather than on every
    // frame.
    if (_failed || !OffscreenContext::MakeCurrent()) {
        _failed = true;
        return false;
    }
    if (!_gl) {
        std::string error;
        _gl = GlRenderer::Create(error);
        if (!_gl) {
            Debug::LogError("[GL] The off-screen renderer could not start: " + error);
            _failed = true;
            return false;
        }
        _target = std::make_unique<GlFramebuffer>();
    }
    return true;
}

void SceneRenderer::SetShadows(bool on) {
    _shadows = on;
}

FrameStats SceneRenderer::Render(int width, int height) {
    // Ready() must come first: it makes the context current and creates _target.
    if (!Ready() || !_target->Resize(width, height, _samples)) return {};
    _gl->SetShadows(_shadows);
    _target->Bind();
    return _gl->Draw(width, height);
}

FrameStats SceneRenderer::Draw(Image& target) {
    if (target.Empty()) return {};
    const FrameStats stats = Render(target.Width(), target.Height());
    if (_failed) {
        target.Fill(kNoCameraColor);
        return stats;
    }
    _target->ReadInto(target);
    return stats;
}

void SceneRenderer::Finish() {
    if (Ready()) glFinish();
}

bool SceneRenderer::Available() {
    // The probe runs once per process; later calls reuse its answer.
    static const bool available = [] {
        SceneRenderer probe;
        return probe.Ready();
    }();
    return available;
}

}  // namespace Platform
