#pragma once
// A simple particle emitter: particles leave the object's position in a cone around its up
// axis, fly at a start speed under optional gravity, and fade out over their lifetime. Drawn as
// small squares that face the camera. Its randomness is its own (seeded), so effects never
// shift the game's random sequence, and a headless run stays the same run.
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace Platform {

struct Particle {
    Vector3 position;  // world
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
};

class ParticleSystem : public Behaviour {
public:
    void Play();
    // Stops emitting; particles in flight live out their lifetime.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    Color startColor() const { return _startColor; }
    void SetStartColor(Color c) { _startColor = c; }
    void SetEmissionRate(float perSecond) { _emissionRate = perSecond; }
    void SetLooping(bool loop) { _looping = loop; }
    // The colour of a particle now (alpha fades with age).
    Color ColorOf(const Particle& p) const;

    static std::vector<ParticleSystem*> Visible();
    // The same into a list the caller keeps from frame to frame.
    static void Visible(std::vector<ParticleSystem*>& out);

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Advances the particles by dt seconds (Update does it with the frame's delta).
    void Simulate(float dt);

private:
    float Random01();
    void Spawn();

    bool _playOnAwake = true;
    bool _looping = true;
    float _duration = 5.0f;
    float _emissionRate = 10.0f;
    float _startLifetime = 1.0f;
    float _startSpeed = 2.0f;
    float _startSize = 0.2f;
    Color _startColor = Color::white();
    float _gravity = 0.0f;
    float _spreadAngle = 25.0f;
    int _maxParticles = 200;
    int _seed = 1;

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _elapsed = 0;
    float _emitDebt = 0;
    uint32_t _rng = 1;
};

}  // namespace Platform
