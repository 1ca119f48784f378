#pragma once
// A playback source on an object: one clip with its own volume, priority, mute flag and loop, in
// front of the audio device. A looping source plays on the device's music track (one at a time);
// any other plays its clip as an effect, and one-shots on one source overlap. The source counts
// as playing while its music is current and not paused, or until its last effect has run its
// length (the device's length of the clip; 0 when it cannot tell).
#include <memory>
#include <string>

#include "platform/audio/IAudioDevice.h"
#include "platform/engine/Behaviour.h"

namespace Platform {

enum class AudioRolloffMode : int { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
public:
    std::string clip;  // the sound's name under content/Audio; empty: nothing to play
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    int priority = 128;
    float spatialBlend = 0;  // 0 flat, 1 fully placed in the world
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;

    // The device this source plays through; a source with none (or whose device has gone) is silent.
    void SetOutput(std::weak_ptr<IAudioDevice> device) { _output = std::move(device); }
    IAudioDevice* Output() const { return _output.lock().get(); }

    float volume() const { return _volume; }
    // Clamped to 0..1; the music track follows at once when it is this source's.
    void SetVolume(float v);

    // A looping source may rise from silence over the seconds given (the device does the fade).
    void Play(double fadeInSeconds = 0.0);
    // The clip once at volume × volumeScale, over whatever else this source plays.
    void PlayOneShot(float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return _paused; }

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;

private:
    bool OwnsMusic() const;
    std::weak_ptr<IAudioDevice> _output;
    float _volume = 1;
    double _effectEndsAt = -1;  // clock time the last effect ends
    bool _paused = false;
};

}  // namespace Platform
