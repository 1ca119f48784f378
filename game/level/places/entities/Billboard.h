#pragma once
// Turns a world-space canvas to face the screen. Like the place HUDs, it works on one frame in
// five, with a random phase per object, so a world's billboards spread their work. A billboard with
// a canvas also switches it off far from the player while the camera follows him.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Canvas.h"

namespace Game::Level {

class Billboard : public Platform::MonoBehaviour {
public:
    void Awake() override;
    // Shown again (a guest's bubble for its next request): faces at once, then on its phase.
    void OnEnable() override;
    void LateUpdate() override;
    // Faces the main camera now.
    void Face();
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::UI::Canvas> _canvas;
    int _randomIdx = 0;
    bool _faced = false;
};

}  // namespace Game::Level
