/*
 * Enabled sprites add themselves to a shared list, from which Visible() picks those active at that
 * moment. The picture is loaded when image() or size() first needs it, and _loaded records that
 * this was done, even if nothing came of it. Changing the path clears both, so the next use loads
 * again.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteLoader.h"

namespace Platform {

namespace {
std::vector<SpriteRenderer*>& Sprites() {
    static std::vector<SpriteRenderer*> s;
    return s;
}
}  // namespace

void SpriteRenderer::SetSprite(std::string resourcePath) {
    _sprite = std::move(resourcePath);
    _image.reset();
    _loaded = false;
}

void SpriteRenderer::SetSpriteImage(std::shared_ptr<const Image> image) {
    _image = std::move(image);
    // Stops image() from replacing the given picture, even a null one, with the one at _sprite.
    _loaded = true;
}

std::shared_ptr<const Image> SpriteRenderer::image() const {
    if (!_loaded) {
        _loaded = true;
        if (!_sprite.empty()) _image = SpriteLoader::LoadOrIcon(_sprite);
    }
    return _image;
}

Vector2 SpriteRenderer::size() const {
    auto img = image();
    if (!img || img->Empty()) return {};
    // Guards the division: too small a value counts as 100, making a 128-pixel picture 1.28 units
    // wide.
    const float ppu = _pixelsPerUnit > 1e-3f ? _pixelsPerUnit : 100.0f;
    return {img->Width() / ppu, img->Height() / ppu};
}

std::vector<SpriteRenderer*> SpriteRenderer::Visible() {
    std::vector<SpriteRenderer*> out;
    Visible(out);
    return out;
}
void SpriteRenderer::Visible(std::vector<SpriteRenderer*>& out) {
    out.clear();
    for (SpriteRenderer* s : Sprites())
        if (s->isActiveAndEnabled()) out.push_back(s);
}
void SpriteRenderer::OnEnable() {
    // A second entry would list the sprite twice in Visible().
    if (std::find(Sprites().begin(), Sprites().end(), this) == Sprites().end()) Sprites().push_back(this);
}
void SpriteRenderer::OnDisable() {
    std::erase(Sprites(), this);
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    std::string before = _sprite;
    v.Field("_sprite", _sprite)
        .Field("_color", _color)
        .Field("_pixelsPerUnit", _pixelsPerUnit)
        .Field("_sortingOrder", _sortingOrder)
        .Field("_flipX", _flipX)
        .Field("_flipY", _flipY);
    // Reading fields bypasses SetSprite(), so a changed path has to drop the old picture here.
    if (v.IsReading() && _sprite != before) {
        _image.reset();
        _loaded = false;
    }
}

REGISTER_COMPONENT(SpriteRenderer);

}  // namespace Platform
