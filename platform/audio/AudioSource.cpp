/*
 * Sends a looping clip to the device's single music track and other clips to its effects. The
 * device knows the track only by name, so a source treats the music as its own when that name
 * equals its clip. Effects are not followed on the device; their end is estimated from the clock
 * and the clip's length.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldVisitor.h"

namespace Platform {

REGISTER_COMPONENT(AudioSource);

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    if (auto* d = Output(); d && OwnsMusic()) d->SetMusicVolume(_volume);
}

bool AudioSource::OwnsMusic() const {
    auto* d = Output();
    return d && loop && !clip.empty() && d->CurrentMusic() == clip && d->IsMusicPlaying();
}

void AudioSource::Play(double fadeInSeconds) {
    auto* d = Output();
    if (!d || clip.empty()) return;
    _paused = false;
    if (loop) {
        d->PlayMusic(clip, true, fadeInSeconds);
        // A muted loop still starts, at zero volume, while a muted one-shot is not played.
        d->SetMusicVolume(mute ? 0.0f : _volume);
        return;
    }
    PlayOneShot(1.0f);
}

void AudioSource::PlayOneShot(float volumeScale) {
    auto* d = Output();
    if (!d || clip.empty() || mute) return;
    // The later end wins when shots overlap: a 3 s clip at time 10 gives 13, and a 1 s clip at 11
    // leaves it at 13.
    if (d->PlaySfx(clip, std::clamp(_volume * volumeScale, 0.0f, 1.0f)))
        _effectEndsAt = std::max(_effectEndsAt, Clock::NowSeconds() + d->SoundSeconds(clip));
}

void AudioSource::Stop() {
    auto* d = Output();
    _paused = false;
    _effectEndsAt = -1;
    if (!d || clip.empty()) return;
    if (OwnsMusic() || (loop && d->CurrentMusic() == clip))
        d->StopMusic();
    else
        d->StopSfx(clip);
}

void AudioSource::Pause() {
    if (auto* d = Output(); d && OwnsMusic() && !d->IsMusicPaused()) {
        d->PauseMusic(true);
        _paused = true;
    }
}

void AudioSource::UnPause() {
    // Lifts only a pause this source made; the name is compared again because other music may have
    // replaced the track since.
    if (!_paused) return;
    _paused = false;
    if (auto* d = Output(); d && loop && d->CurrentMusic() == clip) d->PauseMusic(false);
}

bool AudioSource::isPlaying() const {
    if (_paused) return false;
    if (auto* d = Output(); d && OwnsMusic() && !d->IsMusicPaused()) return true;
    return Clock::NowSeconds() < _effectEndsAt;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::VisitFields(FieldVisitor& v) {
    v.Field("clip", clip).Field("volume", _volume).Field("mute", mute).Field("loop", loop);
    v.Field("playOnAwake", playOnAwake).Field("priority", priority).Field("spatialBlend", spatialBlend);
    v.Field("rolloffMode", rolloffMode).Field("minDistance", minDistance).Field("maxDistance", maxDistance);
}

}  // namespace Platform
