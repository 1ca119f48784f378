/*
 * Keeps the live particles of each emitter, and a process-wide list of enabled emitters from which
 * Visible picks those with something to show. Update passes the frame's delta to Simulate, which
 * moves and ages the particles, drops the expired ones and then emits new ones at the set rate.
 * Two flags hold the state: after emission ends, an emitter still counts as playing until its last
 * particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Platform {

namespace {
// The list does not own its entries. OnEnable adds an emitter once and OnDisable takes it out.
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> s;
    return s;
}
}  // namespace

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same everywhere.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
    _rng = static_cast<uint32_t>(_seed) * 2654435761u + 1u;
    // Zero would stay zero through every shift and xor, so the generator must never start there.
    if (_rng == 0) _rng = 1;
    if (_playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    _emitting = true;
    _elapsed = 0;
}
void ParticleSystem::Stop() {
    _emitting = false;
}
void ParticleSystem::Clear() {
    _particles.clear();
    _emitDebt = 0;
}

// Works whatever the play state is. Once _maxParticles are alive, Spawn refuses the rest of the
// count.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= std::max(0, _maxParticles)) return;
    Particle p;
    p.position = transform()->position();
    // A direction within the cone around the object's up axis.
    const float spread = std::clamp(_spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    // The square root spreads directions about evenly across the cone, where a plain random angle
    // would crowd the axis. With a spread of 25 degrees, a draw of 0.25 gives 12.5 degrees.
    const float theta = spread * std::sqrt(Random01());
    const float phi = 2.0f * Mathf::PI * Random01();
    Vector3 local{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    p.velocity = transform()->rotation() * local * _startSpeed;
    // The lower limit keeps ColorOf from dividing by zero.
    p.lifetime = std::max(0.01f, _startLifetime);
    p.size = _startSize;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y -= _gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!isEmitting()) {
        if (_particles.empty() && _playing && !_emitting) _playing = false;
        return;
    }
    _elapsed += dt;
    // Fractions of a particle carry over to the next step: at rate 10 and dt 0.0625 the debt is
    // 0.625, then 1.25, which emits one and keeps 0.25. Emitting after the move leaves new
    // particles at the emitter with age 0.
    _emitDebt += std::max(0.0f, _emissionRate) * dt;
    const int n = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(n);
    Emit(n);
    if (!_looping && _elapsed >= _duration) _emitting = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = _startColor;
    c.a *= Mathf::Clamp01(1.0f - p.age / p.lifetime);
    return c;
}

std::vector<ParticleSystem*> ParticleSystem::Visible() {
    std::vector<ParticleSystem*> out;
    Visible(out);
    return out;
}
void ParticleSystem::Visible(std::vector<ParticleSystem*>& out) {
    out.clear();
    for (ParticleSystem* s : Systems())
        if (s->isActiveAndEnabled() && !s->_particles.empty()) out.push_back(s);
}
void ParticleSystem::OnEnable() {
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
}
void ParticleSystem::OnDisable() {
    std::erase(Systems(), this);
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    v.Field("_playOnAwake", _playOnAwake)
        .Field("_looping", _looping)
        .Field("_duration", _duration)
        .Field("_emissionRate", _emissionRate)
        .Field("_startLifetime", _startLifetime)
        .Field("_startSpeed", _startSpeed)
        .Field("_startSize", _startSize)
        .Field("_startColor", _startColor)
        .Field("_gravity", _gravity)
        .Field("_spreadAngle", _spreadAngle)
        .Field("_maxParticles", _maxParticles)
        .Field("_seed", _seed);
}

REGISTER_COMPONENT(ParticleSystem);

}  // namespace Platform
