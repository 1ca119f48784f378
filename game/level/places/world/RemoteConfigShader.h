#pragma once
// Turns the outline on for a list of materials when the scene starts.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/MeshRenderer.h"

namespace Game::Level {

class RemoteConfigShader : public Platform::MonoBehaviour {
public:
    // The renderers whose material takes the outline.
    std::vector<Platform::Handle<Platform::MeshRenderer>> mats;

    void Start() override;
    void VisitFields(Platform::FieldVisitor& v) override;
};

}  // namespace Game::Level
