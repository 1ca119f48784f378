/*
 * Resolves an image's sprite on first use and works out which part of its rectangle is drawn.
 * Path, sprite and loaded flag change together: a new path drops the sprite and clears the flag,
 * and the next sprite() call loads it. Drawing, native sizing and the preferred sizes go through
 * sprite(), so any of them may trigger that load.
 */
#include "platform/ui/Image.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

const std::shared_ptr<const Sprite>& Image::sprite() const {
    if (!_spriteLoaded) {
        // Set before the load, so a path that yields no sprite is tried once and not on every
        // call.
        _spriteLoaded = true;
        _sprite = Sprite::Load(_spritePath.path);
    }
    return _sprite;
}

void Image::SetSprite(std::shared_ptr<const Sprite> s) {
    _sprite = std::move(s);
    _spritePath.path = _sprite ? _sprite->path() : std::string();
    _spriteLoaded = true;
}

void Image::SetSpritePath(const std::string& resourcePath) {
    _spritePath.path = resourcePath;
    _sprite.reset();
    // An empty path has nothing to load, so it counts as loaded and sprite() returns null.
    _spriteLoaded = resourcePath.empty();
}

void Image::SetFillAmount(float v) {
    _fillAmount = Mathf::Clamp01(v);
}

void Image::SetNativeSize() {
    const auto& s = sprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // Both anchors meet at one point, so the size delta is the whole size and not an addition to a
    // stretched span.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(s->size());
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const auto& s = sprite();
    if (preserveAspect && s && s->size().x > 0 && s->size().y > 0 &&
        (type == ImageType::Simple || type == ImageType::Filled)) {
        float spriteRatio = s->size().x / s->size().y;
        float rectRatio = r.height > 0 ? r.width / r.height : 0;
        Vector2 piv = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
        // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1: the height becomes 50,
        // and a pivot y of 0.5 moves y by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * piv.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * piv.x;
            r.width = w;
        }
    }
    if (type == ImageType::Filled) {
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * _fillAmount;
            // The fill cuts what the aspect step left. Width 80 at amount 0.25 gives 20, and
            // origin 1 moves x by 60 to keep the right end.
            if (fillOrigin == 1) r.x += r.width - w;
            r.width = w;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * _fillAmount;
            if (fillOrigin == 1) r.y += r.height - h;
            r.height = h;
        }
    }
    return r;
}

float Image::preferredWidth() const {
    const auto& s = sprite();
    return s ? s->size().x : 0.0f;
}
float Image::preferredHeight() const {
    const auto& s = sprite();
    return s ? s->size().y : 0.0f;
}

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    Platform::AssetRef path = _spritePath;
    v.Field("sprite", path);
    // An unchanged path is left alone, which keeps a sprite that is already loaded.
    if (v.IsReading() && !(path == _spritePath)) SetSpritePath(path.path);
    v.Enum("type", type,
           {{"Simple", ImageType::Simple},
            {"Sliced", ImageType::Sliced},
            {"Tiled", ImageType::Tiled},
            {"Filled", ImageType::Filled}});
    v.Enum("fillMethod", fillMethod,
           {{"Horizontal", FillMethod::Horizontal},
            {"Vertical", FillMethod::Vertical},
            {"Radial90", FillMethod::Radial90},
            {"Radial180", FillMethod::Radial180},
            {"Radial360", FillMethod::Radial360}});
    v.Field("fillAmount", _fillAmount).Field("fillOrigin", fillOrigin).Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
    // Reading writes the field directly, past the clamp in SetFillAmount.
    if (v.IsReading()) _fillAmount = Mathf::Clamp01(_fillAmount);
}

REGISTER_COMPONENT(Image);

}  // namespace Platform::UI
