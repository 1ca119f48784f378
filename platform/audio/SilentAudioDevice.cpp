/*
 * Keeps a playback state that a caller can query, though no sound is ever made. Calls that change
 * playback, volume, muting or the whole-device pause go through Record, which logs them even when
 * the device refuses them. Music state rests on DeviceTime, a clock that stands still while the
 * device is paused. Nothing ticks in the background: fades and their ends are worked out from
 * stored start times whenever a query asks.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace Platform {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// The switch has no default, so compilers that check enum switches can point out a kind added
// without a name. The "?" is reached only by a value outside the listed kinds.
const char* ToString(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::PlayMusic:
            return "PlayMusic";
        case AudioCallKind::FadeOutMusic:
            return "FadeOutMusic";
        case AudioCallKind::StopMusic:
            return "StopMusic";
        case AudioCallKind::PlaySfx:
            return "PlaySfx";
        case AudioCallKind::StopSfx:
            return "StopSfx";
        case AudioCallKind::SetMasterVolume:
            return "SetMasterVolume";
        case AudioCallKind::SetMusicVolume:
            return "SetMusicVolume";
        case AudioCallKind::SetSfxVolume:
            return "SetSfxVolume";
        case AudioCallKind::SetMusicMuted:
            return "SetMusicMuted";
        case AudioCallKind::SetSfxMuted:
            return "SetSfxMuted";
        case AudioCallKind::Pause:
            return "Pause";
        case AudioCallKind::Resume:
            return "Resume";
    }
    return "?";
}

SilentAudioDevice::SilentAudioDevice(std::filesystem::path soundFolder, bool requireSoundFiles)
    : _library(std::move(soundFolder)), _requireFiles(requireSoundFiles) {}

// Subtracts finished pauses and the one still running. Paused at 10 with 3 seconds of earlier
// pauses, a reading at 14 gives 14 - 3 - 4 = 7, the same as at the moment of pausing.
double SilentAudioDevice::DeviceTime() const {
    const double now = Clock::NowSeconds();
    return now - _pausedTotal - (_paused ? now - _pausedAt : 0.0);
}

void SilentAudioDevice::Record(AudioCallKind kind, std::string_view name, double value, bool accepted,
                               bool loop) {
    _calls.push_back(AudioCall{Clock::NowSeconds(), kind, std::string(name), value, loop, accepted});
}

// The empty name is refused before the flag is looked at, so it fails even when files are not
// required.
bool SilentAudioDevice::Known(std::string_view name) {
    if (name.empty()) return false;
    if (!_requireFiles) return true;
    return _library.Resolve(name).has_value();
}

bool SilentAudioDevice::HasSound(std::string_view name) {
    return Known(name);
}

void SilentAudioDevice::PlayMusic(std::string_view name, bool loop, double fadeInSeconds) {
    const bool ok = Known(name);
    // Logged before the check, so a refused request shows up too, with the fade length as the
    // caller gave it. Only the stored fade is raised to at least 0.
    Record(AudioCallKind::PlayMusic, name, fadeInSeconds, ok, loop);
    if (!ok) return;
    _musicPaused = false;
    // Replaces the whole record, which also drops a fade-out still running on the previous music.
    _current = Music{std::string(name), loop, DeviceTime(), std::max(0.0, fadeInSeconds)};
}

void SilentAudioDevice::FadeOutMusic(double seconds) {
    const bool has = IsMusicPlaying();
    Record(AudioCallKind::FadeOutMusic, has ? _current->name : std::string(), seconds, has);
    if (!has) return;
    // Ending at once here also keeps fadeOutSeconds above zero, which MusicFadeLevel divides by.
    if (seconds <= 0.0) {
        _current.reset();
        return;
    }
    // A second fade-out keeps the level reached and fades on from there.
    const double level = MusicFadeLevel();
    _current->fadeOutStart = DeviceTime();
    _current->fadeOutSeconds = seconds;
    _current->fadeOutFrom = level;
}

void SilentAudioDevice::StopMusic() {
    Record(AudioCallKind::StopMusic, _current ? _current->name : std::string(), 0.0, _current.has_value());
    _current.reset();
}

std::string SilentAudioDevice::CurrentMusic() const {
    return IsMusicPlaying() ? _current->name : std::string();
}

bool SilentAudioDevice::IsMusicPlaying() const {
    if (!_current) return false;
    // A negative fadeOutStart means no fade-out was requested, so the music has no end.
    if (_current->fadeOutStart < 0.0) return true;
    return DeviceTime() < _current->fadeOutStart + _current->fadeOutSeconds;
}

double SilentAudioDevice::MusicFadeLevel() const {
    if (!IsMusicPlaying()) return 0.0;
    const double t = DeviceTime();
    double level = 1.0;
    if (_current->fadeIn > 0.0) level = std::clamp((t - _current->start) / _current->fadeIn, 0.0, 1.0);
    // A fade-out replaces the fade-in level instead of multiplying it, because fadeOutFrom already
    // holds whatever the fade-in had reached.
    if (_current->fadeOutStart >= 0.0) {
        const double left = 1.0 - (t - _current->fadeOutStart) / _current->fadeOutSeconds;
        level = std::clamp(_current->fadeOutFrom * left, 0.0, 1.0);
    }
    return level;
}

double SilentAudioDevice::AudibleMusicVolume() const {
    if (_musicMuted || _paused || _musicPaused) return 0.0;
    return MusicFadeLevel() * _music * _master;
}

bool SilentAudioDevice::PlaySfx(std::string_view name, float volume) {
    // Known comes last, so a muted or paused device does not look the name up at all.
    const bool ok = !_sfxMuted && !_paused && Known(name);
    Record(AudioCallKind::PlaySfx, name, volume, ok);
    return ok;
}

double SilentAudioDevice::SoundSeconds(std::string_view name) {
    // Lengths come only from SetSoundSeconds and are not tied to Known, so a name without a file
    // can still have one.
    const auto it = _soundSeconds.find(name);
    return it == _soundSeconds.end() ? 0.0 : it->second;
}

void SilentAudioDevice::StopSfx(std::string_view name) {
    Record(AudioCallKind::StopSfx, name, 0.0, true);
}

void SilentAudioDevice::SetMasterVolume(float volume) {
    // Clamped before recording, so the log holds the volume in force: a request for 1.5 is logged
    // as 1.0.
    _master = Clamp01(volume);
    Record(AudioCallKind::SetMasterVolume, {}, _master, true);
}

void SilentAudioDevice::SetMusicVolume(float volume) {
    _music = Clamp01(volume);
    Record(AudioCallKind::SetMusicVolume, {}, _music, true);
}

void SilentAudioDevice::SetSfxVolume(float volume) {
    _sfx = Clamp01(volume);
    Record(AudioCallKind::SetSfxVolume, {}, _sfx, true);
}

void SilentAudioDevice::SetMusicMuted(bool muted) {
    // Muting leaves DeviceTime running, so a fade moves on unheard and unmuting lands at its
    // current level.
    _musicMuted = muted;
    Record(AudioCallKind::SetMusicMuted, {}, muted ? 1.0 : 0.0, true);
}

void SilentAudioDevice::SetSfxMuted(bool muted) {
    _sfxMuted = muted;
    Record(AudioCallKind::SetSfxMuted, {}, muted ? 1.0 : 0.0, true);
}

void SilentAudioDevice::Pause() {
    Record(AudioCallKind::Pause, {}, 0.0, !_paused);
    // A second Pause must not move _pausedAt, or the time already spent paused would count as
    // played.
    if (_paused) return;
    _paused = true;
    _pausedAt = Clock::NowSeconds();
}

void SilentAudioDevice::Resume() {
    Record(AudioCallKind::Resume, {}, 0.0, _paused);
    if (!_paused) return;
    _paused = false;
    // Banks the finished pause, so DeviceTime goes on from where it stood instead of jumping
    // ahead.
    _pausedTotal += Clock::NowSeconds() - _pausedAt;
}

std::vector<AudioCall> SilentAudioDevice::CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const auto& c : _calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::vector<std::string> SilentAudioDevice::PlayedSfx() const {
    std::vector<std::string> out;
    for (const auto& c : _calls)
        if (c.kind == AudioCallKind::PlaySfx && c.accepted) out.push_back(c.name);
    return out;
}

}  // namespace Platform
