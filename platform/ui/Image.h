#pragma once
// A sprite (or a plain colour) drawn in its rectangle: simple, nine-sliced, tiled or filled.
#include <memory>
#include <string>

#include "platform/engine/ResourceRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial ones count corners or
// edges from the bottom(-left) clockwise.

class Image : public Graphic, public ILayoutElement {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::shared_ptr<const Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // Loads the sprite by resource path (none for an empty or unknown path).
    void SetSpritePath(const std::string& resourcePath);
    const std::string& spritePath() const { return _spritePath.path; }
    // The sprite if it has been loaded or set; never loads it (for looks that must not cost a load).
    const Sprite* spriteIfLoaded() const { return _spriteLoaded ? _sprite.get() : nullptr; }

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float v);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    // The part of the rectangle that is drawn (the sprite's aspect kept when asked; a horizontal or
    // vertical fill cut to its amount), in local coordinates.
    Rect DrawRect() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void VisitFields(FieldVisitor& v) override;

private:
    Platform::AssetRef _spritePath;
    mutable std::shared_ptr<const Sprite> _sprite;
    mutable bool _spriteLoaded = true;
    float _fillAmount = 1.0f;
};

}  // namespace Platform::UI
