/*
 * Keeps a list of the enabled components and turns each new frame of a render texture into a
 * sprite for the Image on the same object. Enabling adds the component to the list and refreshes
 * it at once; RefreshAll walks the list. The last frame number shown keeps an unchanged picture
 * from being handed over again.
 */
#include "platform/ui/RenderTextureImage.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {

namespace {

std::vector<RenderTextureImage*>& ActiveList() {
    static std::vector<RenderTextureImage*> active;
    return active;
}

}  // namespace

REGISTER_COMPONENT(RenderTextureImage);

void RenderTextureImage::VisitFields(FieldVisitor& v) {
    v.Field("texture", _name);
    if (v.IsReading() && !_name.empty()) _texture = RenderTexture::Named(_name);
}

void RenderTextureImage::SetTexture(std::shared_ptr<RenderTexture> texture) {
    _texture = std::move(texture);
    // Another texture can have the same frame count, so the number is dropped and the next Refresh
    // takes the new picture.
    _shownFrame = -1;
}

void RenderTextureImage::OnEnable() {
    auto& list = ActiveList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Refresh();
}

void RenderTextureImage::OnDisable() {
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void RenderTextureImage::Refresh() {
    if (!_texture || !_texture->picture() || _texture->frames() == _shownFrame) return;
    auto* image = GetComponent<Image>();
    if (!image) return;
    // Recorded only once an Image is found; without one the frame stays due for a later Refresh.
    _shownFrame = _texture->frames();
    image->SetSprite(Sprite::Create("RenderTexture", _texture->picture()));
}

void RenderTextureImage::RefreshAll() {
    for (auto* r : ActiveList()) r->Refresh();
}

}  // namespace Platform::UI
