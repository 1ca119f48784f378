/*
 * Gives its object the main camera's rotation and, if it has a canvas, shows or hides that by
 * HudCulling's answer. OnEnable clears _faced, which makes LateUpdate act on each frame until Face
 * has found a camera; after that it acts on one frame in five.
 */
#include "game/level/places/entities/Billboard.h"

#include "game/level/places/entities/HudCulling.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Game::Level {

REGISTER_COMPONENT(Billboard);

void Billboard::Awake() {
    // The phase is compared with the frame count modulo 5: a phase of 3 works on frames 3, 8 and
    // 13.
    _randomIdx = Platform::Random::Range(0, 5);
}

void Billboard::OnEnable() {
    _faced = false;
}

void Billboard::LateUpdate() {
    // The first frame faces at once, so a new HUD never shows edge-on.
    if (_faced && Platform::Time::frameCount() % 5 != _randomIdx) return;
    Face();
    auto* canvas = _canvas.Get();
    if (!canvas) return;
    const auto answer = HudCulling::CanvasShown(transform()->position());
    // Without an answer the canvas keeps its present state.
    if (answer == HudCulling::Answer::Unknown) return;
    const bool shown = answer == HudCulling::Answer::Show;
    if (canvas->enabled() != shown) canvas->SetEnabled(shown);
}

void Billboard::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_canvas", _canvas);
}

void Billboard::Face() {
    auto* cam = Platform::Camera::main();
    if (!cam) return;
    // Copies the camera's rotation instead of aiming at its position, so the canvas stays parallel
    // to the screen even at its edges.
    transform()->SetRotation(cam->transform()->rotation());
    _faced = true;
}

}  // namespace Game::Level
