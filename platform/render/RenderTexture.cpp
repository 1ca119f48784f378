/*
 * Keeps two process-wide collections: render textures shared by name, and the enabled components
 * that direct a camera into one. Reading a component's fields finds or creates its texture and
 * sets the size; the image itself arrives later through SetPicture. After a size change WantsDraw
 * sees that the old picture no longer fits and asks for a frame even in on-request mode.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <map>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace Platform {

namespace {

std::map<std::string, std::shared_ptr<RenderTexture>>& Registry() {
    static std::map<std::string, std::shared_ptr<RenderTexture>> textures;
    return textures;
}

std::vector<CameraTargetTexture*>& ActiveList() {
    static std::vector<CameraTargetTexture*> active;
    return active;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::Named(const std::string& name) {
    auto& slot = Registry()[name];
    if (!slot) slot = std::make_shared<RenderTexture>();
    return slot;
}

void RenderTexture::ResetForTests() {
    // Components holding a texture keep it alive, but a later Named call with the same name makes
    // a different object.
    Registry().clear();
}

void RenderTexture::Resize(int width, int height) {
    _width = std::clamp(width, 1, Image::kMaxSide);
    _height = std::clamp(height, 1, Image::kMaxSide);
}

void RenderTexture::SetPicture(std::shared_ptr<const Image> picture) {
    _picture = std::move(picture);
    ++_frames;
}

REGISTER_COMPONENT(CameraTargetTexture);

void CameraTargetTexture::VisitFields(FieldVisitor& v) {
    v.Field("texture", _name).Field("width", _width).Field("height", _height);
    v.Field("drawOnRequest", _drawOnRequest);
    if (v.IsReading() && !_name.empty()) {
        _texture = RenderTexture::Named(_name);
        // Components that share a name share this size too, so the last one read decides it.
        _texture->Resize(_width, _height);
    }
}

void CameraTargetTexture::SetTexture(std::shared_ptr<RenderTexture> texture) {
    _texture = std::move(texture);
}

bool CameraTargetTexture::WantsDraw() const {
    if (!_drawOnRequest || _drawRequested || !_texture) return true;
    // A texture never drawn, or resized since its last frame, has nothing right to show.
    const auto& p = _texture->picture();
    return !p || p->Width() != _texture->width() || p->Height() != _texture->height();
}

Camera* CameraTargetTexture::camera() const {
    return GetComponent<Camera>();
}

void CameraTargetTexture::OnEnable() {
    auto& list = ActiveList();
    // The list holds plain pointers without duplicates; OnDisable takes them out again.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void CameraTargetTexture::OnDisable() {
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<CameraTargetTexture*>& CameraTargetTexture::Active() {
    return ActiveList();
}

}  // namespace Platform
