#pragma once
// A shared surface look that renderers can take: its colour and named float properties. Templates
// keep their materials as components on a holder object, so several renderers can point at one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"

namespace Platform {

class Material : public MonoBehaviour {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Named float properties (outline switches and the like), read by every renderer drawing with
    // the material; 0 when unset.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    void VisitFields(FieldVisitor& v) override;

private:
    Color _color = Color::white();
    std::vector<std::pair<std::string, float>> _floats;
};

}  // namespace Platform
