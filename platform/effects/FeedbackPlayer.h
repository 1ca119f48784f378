#pragma once
// A short list of feedback effects played together on one call: a scale punch or a position shake
// of a transform, a haptic pulse, a sound by name, a particle burst, each after its own delay.
// Content lists them in "_effects":
//   {"kind": "ScalePunch", "target": {"ref": 12}, "amount": [0.2, 0.2, 0.2], "duration": 0.4}
//   {"kind": "Sound", "sound": "sfx_unlock", "delay": 0.1}
// The motions run as tweens on unscaled time (a paused game still shows its feedback), and stop
// with the player: a destroyed or disabled player leaves nothing running and nothing pending.
// Every effect started is recorded, so tests and headless runs can see what was played.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"

namespace Platform {

class IAudioDevice;
class ParticleSystem;
class Transform;

enum class FeedbackKind : int { ScalePunch = 0, PositionShake = 1, Haptic = 2, Sound = 3, Particles = 4 };

template <>
struct EnumNames<FeedbackKind> {
    static std::vector<std::pair<std::string, FeedbackKind>> Get();
};

struct FeedbackEffect {
    FeedbackKind kind = FeedbackKind::ScalePunch;
    // Seconds after Play before the effect starts.
    float delay = 0;
    // Seconds the motion or the pulse lasts.
    float duration = 0.3f;
    // The transform punched or shaken; the player's own when none is given.
    Handle<Transform> target;
    // How far the punch swings (scale) or the shake reaches (local position), per axis.
    Vector3 amount{0.2f, 0.2f, 0.2f};
    int vibrato = 10;
    std::string sound;
    float volume = 1;
    // Haptic strength, 0..1.
    float intensity = 0.5f;
    // The emitter of a burst; count particles at once, or the emitter's own play when 0.
    Handle<ParticleSystem> particles;
    int count = 20;

    void VisitFields(FieldVisitor& v);
};

// What one started effect was: its kind, the name of what it acted on (the transform's or the
// emitter's object, the sound's name) and the seconds after Play it started.
struct FeedbackPlayed {
    FeedbackKind kind;
    std::string what;
    float at = 0;
};

class FeedbackPlayer : public Behaviour {
public:
    // Starts every effect from the beginning; a run still going is stopped first.
    void Play();
    // Ends the run now: motions stop and their transforms go back to where they were, effects not
    // yet started never start.
    void Stop();
    // A motion still runs or an effect still waits for its delay.
    bool IsPlaying() const;
    // The longest delay plus duration of the list: when a run ends.
    float TotalDuration() const;

    const std::vector<FeedbackEffect>& Effects() const { return _effects; }
    void SetEffects(std::vector<FeedbackEffect> effects) { _effects = std::move(effects); }
    const std::vector<FeedbackPlayed>& Played() const { return _played; }
    int Plays() const { return _plays; }

    // Where sounds go; without one they are only recorded.
    static void SetSoundOutput(std::weak_ptr<IAudioDevice> output);

    void VisitFields(FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Restore {
        Handle<Transform> transform;
        Vector3 value;
        bool scale = true;
        Tweening::TweenPtr tween;
    };
    void StartEffect(std::size_t index);

    std::vector<FeedbackEffect> _effects;
    std::vector<Tweening::TweenPtr> _running;
    std::vector<Restore> _restores;
    std::vector<FeedbackPlayed> _played;
    double _startedAt = 0;
    int _plays = 0;
};

}  // namespace Platform
