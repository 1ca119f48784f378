#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace Platform {

// The scene's one directional light; without one, the light comes from above, front-left.
class Light : public Behaviour {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    // The direction the light travels (its transform's forward).
    Vector3 direction() const;

    static Light* Main();  // the first enabled light, none when there is none
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::white();
    float _intensity = 1.0f;
};

}  // namespace Platform
