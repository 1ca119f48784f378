#pragma once
// A picture standing in the world on its object's x-y plane, centred, seen from both sides.
// The picture comes from content/ by resource path ("Icons/Gem"), or a generated icon when the
// file is missing. Its world size is its pixel size over pixelsPerUnit. Drawn see-through, by
// sorting order, then far to near.
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/render/Image.h"

namespace Platform {

class SpriteRenderer : public Behaviour {
public:
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string resourcePath);
    // A picture made in code (it replaces the resource path's).
    void SetSpriteImage(std::shared_ptr<const Image> image);
    // The picture drawn: loaded on first use.
    std::shared_ptr<const Image> image() const;
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool f) { _flipX = f; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool f) { _flipY = f; }
    // Local size in world units (0 x 0 without a picture).
    Vector2 size() const;

    static std::vector<SpriteRenderer*> Visible();
    // The same into a list the caller keeps from frame to frame.
    static void Visible(std::vector<SpriteRenderer*>& out);

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _sprite;
    Color _color = Color::white();
    float _pixelsPerUnit = 100.0f;
    int _sortingOrder = 0;
    bool _flipX = false;
    bool _flipY = false;
    mutable std::shared_ptr<const Image> _image;
    mutable bool _loaded = false;
};

}  // namespace Platform
