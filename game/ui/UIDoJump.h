#pragma once
// One flying reward icon: it pops out around where it appears, then flies to the target while
// shrinking and fading, and goes back to its pool on arrival.
#include <functional>
#include <optional>

#include "game/core/data/OrlItem.h"
#include "game/ui/UIIcon.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

struct JumpSetting {
    float PopOutDuration = 0.6f;
    float PopOutSize = 1;
    float PopOutRadius = 0.3f;  // at a camera field of view of 70
    float FlyInDuration = 0.8f;
    Platform::Tweening::Ease PopOutEase = Platform::Tweening::Ease::OutQuart;
    float FlyInSize = 0.7f;
    Platform::Tweening::Ease FlyInEase = Platform::Tweening::Ease::InOutQuart;
};

struct PathSetting {
    Orl::OrlItem Info;
    Platform::Handle<Platform::UI::RectTransform> From;
    Platform::Handle<Platform::UI::RectTransform> To;
    Platform::Handle<Platform::Camera> Cam;  // callers fill it; the flight takes the level camera's view
    int Count = 0;
};

class UIDoJump : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Play(const PathSetting& path, std::optional<JumpSetting> jump = std::nullopt);

    std::function<void()> OnComplete;
    // What the last flight drew: pop-out and flight seconds, pop-out radius.
    float LastPopOutTime() const { return _popOutDuration; }
    float LastFlyInTime() const { return _flyInDuration; }
    float LastRadius() const { return _popOutRadius; }

private:
    Platform::Handle<Platform::UI::RectTransform> _rTrans;
    // The game's item picture (the kit's widget of that name knows no item types).
    Platform::Handle<UIIcon> _uiIcon;
    // The flight's own settings: each Play copies the caller's (or the defaults) in here, with
    // its times and radius drawn at random, so a flight reads one consistent set.
    float _popOutDuration = 1;
    float _flyInDuration = 1;
    float _popOutSize = 1;
    float _flyInSize = 1;
    float _popOutRadius = 1;
    Platform::Tweening::Ease _popOutEase = Platform::Tweening::Ease::OutQuart;
    Platform::Tweening::Ease _flyInEase = Platform::Tweening::Ease::InOutQuart;
    bool _inactiveAfterPlay = true;
};

}  // namespace Game::UI
