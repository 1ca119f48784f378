#pragma once
// A picture a camera draws into instead of the screen, shown by the UI like any other picture. A
// texture is found by name, so a camera and the image that shows it can name the same one in
// their templates. Every frame drawn replaces its picture with a new one; a picture handed out
// earlier stays as it was.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Image.h"

namespace Platform {

class Camera;

class RenderTexture {
public:
    static constexpr int kDefaultSide = 256;

    // The texture of that name, made at the default size the first time it is asked for.
    static std::shared_ptr<RenderTexture> Named(const std::string& name);
    // Forgets every named texture (tests run many games in one process).
    static void ResetForTests();

    int width() const { return _width; }
    int height() const { return _height; }
    void Resize(int width, int height);
    // The last frame drawn into it; none before the first.
    const std::shared_ptr<const Image>& picture() const { return _picture; }
    void SetPicture(std::shared_ptr<const Image> picture);
    // How many frames were drawn into it.
    int frames() const { return _frames; }

private:
    int _width = kDefaultSide;
    int _height = kDefaultSide;
    std::shared_ptr<const Image> _picture;
    int _frames = 0;
};

// Put beside a Camera: the camera draws into the named texture and no longer onto the screen.
// By default it draws every frame; a view that changes seldom (a model turning in steps) sets it
// to draw on request, and the renderer then draws only a requested frame, or the first one.
class CameraTargetTexture : public Behaviour {
public:
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetDrawOnRequest(bool onRequest) { _drawOnRequest = onRequest; }
    bool drawOnRequest() const { return _drawOnRequest; }
    // Asks for the next frame drawn to redraw the texture; a request stays until it is met.
    void RequestDraw() { _drawRequested = true; }
    // Whether the renderer should draw into the texture in this frame.
    bool WantsDraw() const;
    // Told by the renderer once a frame is in the texture.
    void MarkDrawn() { _drawRequested = false; }

    const std::shared_ptr<RenderTexture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture);
    Camera* camera() const;
    // The enabled ones, in the order they were enabled.
    static const std::vector<CameraTargetTexture*>& Active();

private:
    std::string _name;
    int _width = RenderTexture::kDefaultSide;
    int _height = RenderTexture::kDefaultSide;
    std::shared_ptr<RenderTexture> _texture;
    bool _drawOnRequest = false;
    bool _drawRequested = false;
};

}  // namespace Platform
