#pragma once
// Something drawn on a canvas: a colour, whether it takes pointer hits, and the tint a selectable
// lays over it (kept apart so that a hover tint never overwrites the colour set by game code).
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector.h"

namespace Platform::UI {

class Canvas;
class RectTransform;

class Graphic : public Platform::Behaviour {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool raycastTarget = true;

    // The tint multiplied into the colour (selectable transitions).
    Color tint() const { return _tint; }
    void CrossFadeColor(Color target, float /*duration*/ = 0, bool /*ignoreTimeScale*/ = true,
                        bool useAlpha = true) {
        _tint = useAlpha ? target : Color{target.r, target.g, target.b, _tint.a};
    }
    // Colour, tint and the canvas groups' alpha together: what is drawn.
    Color EffectiveColor() const;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Hits only inside its rectangle by default; a graphic with a shape may refine this.
    virtual bool Raycast(Vector2 /*localPoint*/) const { return true; }

    void VisitFields(FieldVisitor& v) override;

protected:
    Color _color = Color::white();
    Color _tint = Color::white();
};

}  // namespace Platform::UI
