/*
 * Runs a list of feedback effects and undoes the unfinished ones on request. Play clears the
 * previous run, then starts each effect through StartEffect, at once or from a delayed call.
 * Motions and waits are kept in _running, and motions also leave their rest value in _restores,
 * which is what lets Stop put a transform back. Haptics, sounds and particles are started and then
 * left to themselves. All players share one sound output, held weakly.
 */
#include "platform/effects/FeedbackPlayer.h"

#include <algorithm>

#include "platform/audio/IAudioDevice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/HapticsDevice.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Platform {

REGISTER_COMPONENT(FeedbackPlayer);

namespace {
std::weak_ptr<IAudioDevice>& SoundOutput() {
    // A function-local static is built on first use, so SetSoundOutput works even during the
    // start-up of other statics. Being weak, it does not keep the device alive.
    static std::weak_ptr<IAudioDevice> output;
    return output;
}
}  // namespace

std::vector<std::pair<std::string, FeedbackKind>> EnumNames<FeedbackKind>::Get() {
    return {{"ScalePunch", FeedbackKind::ScalePunch},
            {"PositionShake", FeedbackKind::PositionShake},
            {"Haptic", FeedbackKind::Haptic},
            {"Sound", FeedbackKind::Sound},
            {"Particles", FeedbackKind::Particles}};
}

void FeedbackEffect::VisitFields(FieldVisitor& v) {
    v.Field("kind", kind)
        .Field("delay", delay)
        .Field("duration", duration)
        .Field("target", target)
        .Field("amount", amount)
        .Field("vibrato", vibrato)
        .Field("sound", sound)
        .Field("volume", volume)
        .Field("intensity", intensity)
        .Field("particles", particles)
        .Field("count", count);
}

void FeedbackPlayer::SetSoundOutput(std::weak_ptr<IAudioDevice> output) {
    SoundOutput() = std::move(output);
}

void FeedbackPlayer::VisitFields(FieldVisitor& v) {
    v.Field("_effects", _effects);
}

void FeedbackPlayer::Play() {
    // Must come before anything is started: a motion still under way would otherwise have its
    // mid-swing value recorded as the new rest value.
    Stop();
    ++_plays;
    _startedAt = Time::unscaledTime();
    Handle<FeedbackPlayer> self(this);
    for (std::size_t i = 0; i < _effects.size(); ++i) {
        // An effect without a delay starts inside Play itself, so it is already recorded when Play
        // returns.
        if (_effects[i].delay <= 0) {
            StartEffect(i);
            continue;
        }
        // The wait belongs to this player: it dies with it, and a later Play or Stop drops it.
        auto wait = Tweening::TweenManager::Instance().DelayedCall(_effects[i].delay, [self, i] {
            // The handle is checked again when the wait ends, because the player may be gone by
            // then.
            if (auto* player = self.Get()) player->StartEffect(i);
        });
        wait->SetTarget(GetInstanceID(), [self] { return self.IsAlive(); });
        _running.push_back(std::move(wait));
    }
}

void FeedbackPlayer::StartEffect(std::size_t index) {
    // The list may have been replaced by a shorter one while the effect was waiting.
    if (index >= _effects.size()) return;
    const FeedbackEffect& e = _effects[index];
    const float at = static_cast<float>(Time::unscaledTime() - _startedAt);
    Transform* t = e.target.Get() ? e.target.Get() : transform();
    switch (e.kind) {
        case FeedbackKind::ScalePunch:
        case FeedbackKind::PositionShake: {
            if (!t) return;
            const bool scale = e.kind == FeedbackKind::ScalePunch;
            // Read before the tween is made, so it is the value from before this motion touched
            // the transform.
            const Vector3 rest = scale ? t->localScale() : t->localPosition();
            Tweening::TweenPtr tween =
                scale ? Tweening::DOPunchScale(t, e.amount, e.duration, e.vibrato, 1.0f)
                      : Tweening::DOShakePosition(t, e.duration, e.amount, e.vibrato, 90.0f, true);
            tween->SetUpdate(true);
            _restores.push_back({Handle<Transform>(t), rest, scale, tween});
            _running.push_back(std::move(tween));
            _played.push_back({e.kind, t->gameObject() ? t->gameObject()->name() : std::string(), at});
            return;
        }
        case FeedbackKind::Haptic: {
            HapticPulse pulse;
            pulse.intensity = std::clamp(e.intensity, 0.0f, 1.0f);
            // Seconds become whole milliseconds, rounded to the nearest: 0.0126 s gives 12.6 + 0.5
            // = 13.1, cut to 13. A negative duration counts as 0.
            pulse.durationMs = static_cast<int>(std::max(0.0f, e.duration) * 1000.0f + 0.5f);
            Haptics::Device().Play(pulse);
            _played.push_back({e.kind, std::string(), at});
            return;
        }
        case FeedbackKind::Sound: {
            // A nameless sound is neither played nor recorded; a named one is recorded even when
            // there is no device.
            if (e.sound.empty()) return;
            if (auto out = SoundOutput().lock()) out->PlaySfx(e.sound, e.volume);
            _played.push_back({e.kind, e.sound, at});
            return;
        }
        case FeedbackKind::Particles: {
            auto* ps = e.particles.Get();
            if (!ps) return;
            if (e.count > 0)
                ps->Emit(e.count);
            else
                ps->Play();
            _played.push_back({e.kind, ps->gameObject() ? ps->gameObject()->name() : std::string(), at});
            return;
        }
    }
}

bool FeedbackPlayer::IsPlaying() const {
    // Waits count as well, since they are in _running. A sound or particle burst does not, so this
    // can be false while one is still going.
    return std::any_of(_running.begin(), _running.end(),
                       [](const Tweening::TweenPtr& t) { return t && t->IsActive() && !t->IsComplete(); });
}

float FeedbackPlayer::TotalDuration() const {
    float end = 0;
    for (const auto& e : _effects) {
        // Sounds and particles count with their delay alone, as their length is not known here. A
        // punch with delay 0.1 and duration 0.4 ends at 0.5; a sound at 0.6 makes the total 0.6.
        const bool lasts = e.kind == FeedbackKind::ScalePunch || e.kind == FeedbackKind::PositionShake ||
                           e.kind == FeedbackKind::Haptic;
        end = std::max(end, std::max(0.0f, e.delay) + (lasts ? std::max(0.0f, e.duration) : 0.0f));
    }
    return end;
}

// With a first punch resting at scale 1 and a second begun at 1.1, both still running, the reverse
// walk sets 1.1 and then 1.
void FeedbackPlayer::Stop() {
    // Only a motion cut short is put back (a finished one ended where it started); newest first, so
    // of two motions on one transform the older one's rest value stands.
    for (auto r = _restores.rbegin(); r != _restores.rend(); ++r) {
        auto* t = r->transform.Get();
        if (!t || !r->tween || !r->tween->IsActive() || r->tween->IsComplete()) continue;
        if (r->scale)
            t->SetLocalScale(r->value);
        else
            t->SetLocalPosition(r->value);
    }
    // Killing comes after the loop above, which picks the motions to put back by whether their
    // tween is still active.
    for (auto& t : _running)
        if (t && t->IsActive()) t->Kill(false);
    _running.clear();
    _restores.clear();
}

void FeedbackPlayer::OnDisable() {
    Stop();
}

void FeedbackPlayer::OnDestroy() {
    // A target outside this object outlives it: it is put back at rest, not left mid-swing.
    Stop();
}

}  // namespace Platform
