#pragma once
// Turns the outline on for a list of materials when the scene starts.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/Material.h"

namespace Game::Level {

class RemoteConfigShader : public Platform::MonoBehaviour {
public:
    // The materials that take the outline: every renderer drawing with one shows it.
    std::vector<Platform::Handle<Platform::Material>> mats;

    void Start() override;
    void VisitFields(Platform::FieldVisitor& v) override;
};

}  // namespace Game::Level
