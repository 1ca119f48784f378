#include "game/level/characters/Joystick.h"

#include "game/core/config/FirebaseManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Game::Level {

REGISTER_COMPONENT(Joystick);

ControlType Joystick::JoystickType() {
    return _controlType;
}

void Joystick::SetJoystickType(ControlType type) {
    _controlType = type;
    Platform::PlayerPrefs::SetInt(JOYSTICK_SETTING_KEY, static_cast<int>(type));
}

void Joystick::InitJoystickType() {
    const int fallback = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
        Brisko::Analytics::RemoteConfigKey::control, static_cast<int>(ControlType::Mix));
    // A remote value outside the three schemes is junk: both controls work. The settings' own
    // reading already skips a junk stored value.
    const auto remote = fallback < 1 || fallback > 3 ? ControlType::Mix : static_cast<ControlType>(fallback);
    SetJoystickType(Game::UI::ControlSettings::Current(remote));
}

std::optional<Platform::Vector2> Joystick::KeyDirection() {
    using Platform::Input;
    using Platform::KeyCode;
    Platform::Vector2 d;
    if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) d.y += 1;
    if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) d.y -= 1;
    if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) d.x += 1;
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) d.x -= 1;
    if (d.x == 0 && d.y == 0) return std::nullopt;
    return d.normalized();
}

bool Joystick::IsOverScreenUI(Platform::Vector2 position) {
    // The places' HUDs hang in the world and take no presses; only the screen's own UI does, and
    // the few buttons that hang in the world too (an area's gem and ad buttons).
    for (const auto& hit : Platform::UI::EventSystem::current().RaycastAll(position)) {
        const Platform::UI::Canvas* root = hit.canvas ? hit.canvas->rootCanvas() : nullptr;
        if (root && root->renderMode != Platform::UI::RenderMode::WorldSpace) return true;
        if (auto* go = hit.gameObject.Get())
            if (auto* button = go->GetComponentInParent<Platform::UI::Button>();
                button && button->IsInteractable())
                return true;
    }
    return false;
}

Platform::Async::Task<void> Joystick::InitJoystickTypeWhenReady() {
    using Brisko::Analytics::FirebaseManager;
    Platform::Handle<Joystick> self(this);
    // A saved choice wins whatever the remote value is, and must not wait on a network that may
    // never answer.
    if (!Platform::PlayerPrefs::HasKey(JOYSTICK_SETTING_KEY)) {
        while (!FirebaseManager::IsRemoteConfigAvailable.load(std::memory_order_acquire)) {
            co_await Platform::Async::Delay(1000);
            if (!self) co_return;
        }
    }
    InitJoystickType();
}

void Joystick::Start() {
    SpritesVisibility(false);
    HideNavigationPointer();
    InitJoystickTypeWhenReady().Forget();
    if (!_listening) {
        Game::UI::ControlSettings::Changed().AddListener({this, &Joystick::OnControlTypeChanged});
        _listening = true;
    }
}

void Joystick::OnDestroy() {
    if (_listening)
        Game::UI::ControlSettings::Changed().RemoveListener({this, &Joystick::OnControlTypeChanged});
    _listening = false;
}

void Joystick::OnControlTypeChanged(Game::UI::ControlType type) {
    _controlType = type;
    // A drag or a pending tap of the old scheme ends with it, so no state keeps walking on
    // input the new scheme does not give.
    if (_controlType == ControlType::TapMove && IsTouched) {
        OnPointerUp(std::nullopt);
        _keysDriving = false;
    }
    if (_controlType == ControlType::JoyStick && IsRayCasted) {
        IsRayCasted = IsNewRayCasted = false;
        HideNavigationPointer();
    }
}

void Joystick::SpritesVisibility(bool value) {
    if (auto* b = _background.Get()) b->SetActive(value && _showJoystick);
    if (auto* h = _handle.Get()) h->SetActive(value && _showJoystick);
}

void Joystick::ShowNavigationPointer(Platform::Vector3 position) {
    if (auto* p = _pointer.Get()) {
        p->SetActive(true);
        p->transform()->SetPosition(position + Platform::Vector3{0, 0.2f, 0});
    }
}

void Joystick::HideNavigationPointer() {
    if (auto* p = _pointer.Get()) p->SetActive(false);
}

void Joystick::OnPointerDown(Platform::Vector2 position) {
    _pressed = true;
    OnDrag(position);
}

void Joystick::OnDrag(Platform::Vector2 position) {
    _holdDuration += Platform::Time::deltaTime();
    if (_controlType == ControlType::TapMove) return;
    if (Platform::Input::touchCount() > 0) _oneTouch = Platform::Input::GetTouch(0);
    _touchPosition = position;
    if (!IsTouched) {
        IsTouched = true;
        IsRayCasted = false;
        IsNewRayCasted = false;
        SpritesVisibility(true);
        _basePosition = position;
    }
    Move(position);
}

void Joystick::Move(Platform::Vector2 position) {
    Platform::Vector2 offset = position - _basePosition;
    if (offset.sqrMagnitude() > _maxRadius * _maxRadius) offset = offset.normalized() * _maxRadius;
    if (auto* h = _handle.Get())
        h->transform()->SetPosition({_basePosition.x + offset.x, _basePosition.y + offset.y, 0});
    Horizontal = offset.x / _maxRadius;
    Vertical = offset.y / _maxRadius;
}

void Joystick::OnPointerUp(std::optional<Platform::Vector2> position) {
    if (position && _holdDuration <= 0.1f && _controlType != ControlType::JoyStick) {
        if (auto hit = Platform::Physics::RaycastFromScreen(*position, nullptr, _rayCastLayer)) {
            RayCastHit = *hit;
            IsRayCasted = true;
            IsNewRayCasted = true;
            ShowNavigationPointer(hit->point);
        }
    }
    IsTouched = false;
    _holdDuration = 0;
    _pressed = false;
    SpritesVisibility(false);
}

void Joystick::Update() {
    // The first finger (or the mouse) steers; later fingers are ignored.
    const auto& touches = Platform::Input::touches();
    if (!touches.empty()) {
        const Platform::Touch& t = touches.front();
        switch (t.phase) {
            case Platform::TouchPhase::Began:
                // A press that starts on a button of the screen is the screen's.
                if (!IsOverScreenUI(t.position)) OnPointerDown(t.position);
                break;
            case Platform::TouchPhase::Moved:
                if (_pressed) OnDrag(t.position);
                break;
            case Platform::TouchPhase::Stationary:
                break;
            case Platform::TouchPhase::Ended:
                if (_pressed) OnPointerUp(t.position);
                break;
            case Platform::TouchPhase::Canceled:
                if (_pressed) OnPointerUp(std::nullopt);
                break;
        }
    }
    // Keys drive the same stick the finger does, so the walking state needs no second path.
    if (!_pressed) {
        if (auto d = KeyDirection(); d && _controlType != ControlType::TapMove) {
            IsTouched = true;
            IsRayCasted = IsNewRayCasted = false;
            Horizontal = d->x;
            Vertical = d->y;
            _keysDriving = true;
        } else if (_keysDriving) {
            _keysDriving = false;
            IsTouched = false;
        }
    }
}

void Joystick::OnDisable() {
    OnPointerUp(std::nullopt);
    _keysDriving = false;
}

void Joystick::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_showJoystick", _showJoystick)
        .Field("_background", _background)
        .Field("_handle", _handle)
        .Field("_pointer", _pointer)
        .Field("_rayCastLayer", _rayCastLayer);
}

}  // namespace Game::Level
