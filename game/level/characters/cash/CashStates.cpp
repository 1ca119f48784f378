/*
 * Moves cash notes along their flights, one state per kind of motion. Initialize records the start
 * and subscribes to the timer's TICK, each tick places the note from the elapsed time, and the end
 * either idles the note or raises REMOVE_CASH. The flights to a pile and the payment hop share the
 * base class's subscription and replace its tick. A flight drops its tick listener before it
 * reports its end, because the receiver may send the note elsewhere at once.
 */
#include "game/level/characters/cash/CashStates.h"

#include <algorithm>
#include <cmath>

#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "platform/engine/Random.h"

namespace Game::Level {

using Platform::Vector3;

namespace {
// A note this close to its target counts as arrived.
constexpr float kArriveDistance = 0.05f;
constexpr float kPi = 3.14159265f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
// Slow at both ends and fast in the middle: 0.25 gives 4 * 0.015625 = 0.0625, and 0.75 gives 1 -
// 0.125 / 2 = 0.9375.
float EaseInOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}
}  // namespace

// Tries the player's view first, then the position known to the buffs. With neither it returns the
// origin, so distances are then measured from there.
Vector3 PlayerAimPosition(const GameManager* gameManager) {
    if (!gameManager) return {};
    if (auto* player = gameManager->Player.get())
        if (auto* view = player->View()) return view->AimPosition();
    if (auto* buffs = gameManager->Player.Buffs()) return buffs->GetPlayerPosition() + Vector3{0, 1, 0};
    return {};
}

// ---- fly to floor ----

void CashFlyToFloorState::Initialize() {
    auto* t = _cash->Transform();
    if (!t) return;
    _startPosition = t->position();
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(Platform::Quaternion::identity());
    _timer->TICK() += {this, &CashFlyToFloorState::OnTICK};
    _subscribed = true;
}

void CashFlyToFloorState::Dispose() {
    if (_subscribed) _timer->TICK() -= {this, &CashFlyToFloorState::OnTICK};
    _subscribed = false;
}

void CashFlyToFloorState::OnTICK() {
    auto* t = _cash->Transform();
    if (!t) {
        Dispose();
        return;
    }
    _timeElapsed += static_cast<float>(_timer->DeltaTime());
    const float t01 = Clamp01(_timeElapsed / 1.0f);
    Vector3 p = Lerp(_startPosition, _endPosition, EaseInOutCubic(t01));
    // Adds an arc on top of the eased path: nothing at both ends and one unit at half time.
    p.y += std::sin(kPi * t01);
    t->SetPosition(p);
    t->SetEulerAngles({360 * t01, 360 * t01, 0});
    if (t01 < 1) return;
    Dispose();
    // The callback and the controller are copied to locals because Idle replaces this state. The
    // callback runs last, so it finds the note idle and may start a new motion.
    auto done = std::move(ON_COMPLETE);
    CashController* cash = _cash;
    cash->Idle();  // destroys nothing yet: retired states live to the end of the frame
    if (done) done();
}

// ---- fly to a position ----

void CashFlyToPositionState::Initialize() {
    auto* t = _cash->Transform();
    if (!t) return;
    _startPosition = t->position();
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(Platform::Quaternion::identity());
    // Measured once at the start; a player who walks closer or away later does not change how the
    // pile flight goes.
    _distanceToPlayer = Vector3::Distance(t->position(), PlayerAimPosition(_gameManager));
    // OnTICK is virtual, so this one subscription reaches the derived class's version, and
    // RemoveTick must name the same base method to undo it.
    _timer->TICK() += {this, &CashFlyToPositionState::OnTICK};
    _subscribed = true;
}

void CashFlyToPositionState::RemoveTick() {
    if (_subscribed) _timer->TICK() -= {this, &CashFlyToPositionState::OnTICK};
    _subscribed = false;
}

void CashFlyToPositionState::Dispose() {
    RemoveTick();
    // The body goes back to kinematic, so physics stops moving a thrown note once its next state
    // takes over.
    if (auto* view = _cash->View())
        if (auto* body = view->RigidBody()) body->SetIsKinematic(true);
}

void CashFlyToPositionState::OnTICK() {
    auto* t = _cash->Transform();
    if (!t) {
        RemoveTick();
        return;
    }
    // Position is set before time advances, so the first tick leaves the note at its start. At
    // 0.275 s it is halfway.
    const float t01 = Clamp01(_timeElapsed / 0.55f);
    t->SetPosition(Lerp(_startPosition, _endPosition, t01));
    _timeElapsed += static_cast<float>(_timer->DeltaTime());
    if (Vector3::Distance(t->position(), _endPosition) <= kArriveDistance) {
        t->SetPosition(_endPosition);
        RemoveTick();
        OnEnd();
    }
}

// ---- fly to a pile ----

CashFlyToPileState::CashFlyToPileState(Platform::Transform* flyDirection)
    : CashFlyToPositionState(flyDirection ? flyDirection->position() : Vector3{}),
      _messy(true),
      _flyDirection(flyDirection) {}

void CashFlyToPileState::OnTICK() {
    auto* t = _cash->Transform();
    if (!t) {
        RemoveTick();
        return;
    }
    if (!_messy) {
        if (_distanceToPlayer < kFlyDistance) {
            CashFlyToPositionState::OnTICK();
            return;
        }
        // Out of the player's sight: no flight, the pack just lies in its place.
        RemoveTick();
        t->SetPosition(_endPosition);
        OnEnd();
        return;
    }
    auto* direction = _flyDirection.Get();
    // Too far from the player, or with the direction object gone, the throw is skipped and the
    // note is scattered up to 2 units around the spot on x and z. A spot at x = 5 gives an x
    // between 3 and 7.
    if (_distanceToPlayer >= kFlyDistance || !direction) {
        RemoveTick();
        const Vector3 d = direction ? direction->position() : _endPosition;
        t->SetPosition(
            {d.x + Platform::Random::Range(-2.0f, 2.0f), 0.1f, d.z + Platform::Random::Range(-2.0f, 2.0f)});
        OnEnd();
        return;
    }
    auto* body = _cash->View() ? _cash->View()->RigidBody() : nullptr;
    if (!body) return;
    body->SetIsKinematic(false);
    // Pushes for about 1.5 s, scaled by frame time: a 0.02 s tick adds a force of 60 along the
    // direction. Afterwards the body moves on its own, still non-kinematic, until the state is
    // disposed.
    if (_forceTimer < 1.5f) {
        const float dt = static_cast<float>(_timer->DeltaTime());
        _forceTimer += dt;
        body->AddForce(direction->forward() * 3000.0f * dt);
        body->AddTorque(direction->forward() * 1000.0f * dt);
    }
}

void CashFlyToPileState::OnEnd() {
    // A messy note stays in this state, since going idle would dispose it and make the body
    // kinematic again.
    if (!_messy) _cash->Idle();
}

// ---- payment hop ----

void CashFlyToRemoveState::Initialize() {
    // The base call comes first because it resets the scale to 1, which is then read as the
    // initial scale.
    CashFlyToPositionState::Initialize();
    const float a = Platform::Random::Range(-60.0f, 60.0f);
    _rotateAngle = {a, a, a};
    _jumpHeight = Platform::Random::Range(0.7f, 1.0f);
    if (auto* t = _cash->Transform()) _initialScale = t->localScale();
}

void CashFlyToRemoveState::OnTICK() {
    auto* t = _cash->Transform();
    if (!t) {
        RemoveTick();
        return;
    }
    // The start is taken on the first tick, not in Initialize, so the hop begins wherever the note
    // is by then.
    if (!_hopping) {
        _hopping = true;
        _hopStart = t->position();
        t->SetEulerAngles(_rotateAngle);
    }
    _hopElapsed += static_cast<float>(_timer->DeltaTime());
    const float t01 = Clamp01(_hopElapsed / 0.55f);
    // Grows to 1.2 over the first half of the hop and shrinks back to 0.7 over the second.
    const float scale = t01 < 0.5f ? 0.7f + 0.5f * (t01 / 0.5f) : 1.2f - 0.5f * ((t01 - 0.5f) / 0.5f);
    t->SetLocalScale(_initialScale * scale);
    Vector3 p = Lerp(_hopStart, _endPosition, t01);
    // The arc peaks at the jump height halfway through the hop, at 0.275 s.
    p.y += _jumpHeight * std::sin(kPi * t01);
    t->SetPosition(p);
    if (t01 >= 1) {
        RemoveTick();
        OnEnd();
    }
}

void CashFlyToRemoveState::OnEnd() {
    _cash->FireRemoveCash();
}

// ---- fly to the player ----

void CashFlyToPlayerState::Initialize() {
    auto* t = _cash->Transform();
    if (!t) return;
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(Platform::Quaternion::identity());
    _startPosition = t->position();
    // The first leg rises 3 units with a small sideways scatter, so notes starting together spread
    // out.
    _blowUpPosition = _startPosition +
                      Vector3{Platform::Random::Range(-0.5f, 0.5f), 3, Platform::Random::Range(-0.5f, 0.5f)};
    _spinSpeed = {Platform::Random::Range(-360.0f, 360.0f), Platform::Random::Range(-360.0f, 360.0f),
                  Platform::Random::Range(-360.0f, 360.0f)};
    _initialRotation = t->rotation();
    _initialScale = t->localScale();
    if (Vector3::Distance(PlayerAimPosition(_gameManager), t->position()) < kMaxFlyDistance) {
        _timer->TICK() += {this, &CashFlyToPlayerState::OnTICK};
        _subscribed = true;
    } else {
        // A note 15 units away or more never subscribes; it is given back at once without a
        // flight.
        _cash->FireRemoveCash();
    }
}

void CashFlyToPlayerState::Dispose() {
    if (_subscribed) _timer->TICK() -= {this, &CashFlyToPlayerState::OnTICK};
    _subscribed = false;
}

void CashFlyToPlayerState::OnTICK() {
    auto* t = _cash->Transform();
    if (!t) {
        Dispose();
        return;
    }
    const float dt = static_cast<float>(_timer->DeltaTime());
    _timeElapsed += dt;
    if (_timeElapsed < _delay) return;
    const float e = _timeElapsed - _delay;
    // Read again on each tick, so the second leg follows a moving player.
    const Vector3 aim = PlayerAimPosition(_gameManager);
    // Two legs after the delay: up for 0.4 s with a fast start, a hold until 0.45 s, then 0.4 s to
    // the player. With a delay of 0.2 s and 0.4 s elapsed, e is 0.2 and k is 0.5, so the note is
    // 0.875 of the way up at 1.25 times its scale.
    if (e <= 0.4f) {
        const float k = Clamp01(e / 0.4f);
        t->SetPosition(Lerp(_startPosition, _blowUpPosition, 1 - std::pow(1 - k, 3.0f)));
        t->SetLocalScale(_initialScale + (_initialScale * 1.5f - _initialScale) * k);
    } else if (e > 0.45f) {
        const float k = Clamp01((e - 0.45f) / 0.4f);
        t->SetPosition(Lerp(_blowUpPosition, aim, k));
        t->SetLocalScale(_initialScale + (_initialScale * 0.5f - _initialScale) * k);
    }
    if (auto* rotation = _cash->Rotation()) rotation->Rotate(_spinSpeed * dt);
    // At k = 1 the note sits on the aim point, so the flight ends about 0.85 s after the delay at
    // the latest.
    if (Vector3::Distance(t->position(), aim) <= kArriveDistance) {
        Dispose();
        _cash->FireRemoveCash();
    }
}

}  // namespace Game::Level
