#pragma once
// A shared surface look that renderers can take: its colour and named float properties. Templates
// keep their materials as components on a holder object, so several renderers can point at one.
#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"

namespace Platform {

class Material : public MonoBehaviour {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    void VisitFields(FieldVisitor& v) override;

private:
    Color _color = Color::white();
};

}  // namespace Platform
