#pragma once
// The sound output the game's audio manager drives. One music track at a time (looping or not,
// with fades handled by the device) and any number of overlapping one-shot effects. Sounds are
// addressed by name and resolve to content/Audio/<name>.wav or .ogg. Main thread only.
#include <string>
#include <string_view>

namespace Platform {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // True when a sound file exists for the name (a missing one is logged once per name).
    virtual bool HasSound(std::string_view name) = 0;

    // Starts the named music, replacing any music that plays. A fade of 0 starts at full level.
    virtual void PlayMusic(std::string_view name, bool loop = true, double fadeInSeconds = 0.0) = 0;
    // Lowers the current music to silence over the time given, then stops it (0 stops at once).
    virtual void FadeOutMusic(double seconds) = 0;
    virtual void StopMusic() = 0;
    // Name of the music started and not yet stopped or faded out; empty when none.
    virtual std::string CurrentMusic() const = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Plays the named effect once at the given volume (0..1, scaled by the sfx and master volumes).
    // Returns false when the effect was not started: muted, paused, unknown name.
    virtual bool PlaySfx(std::string_view name, float volume = 1.0f) = 0;
    // Stops every playing instance of the named effect.
    virtual void StopSfx(std::string_view name) = 0;

    // Volumes are clamped to 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSfxVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    virtual float MusicVolume() const = 0;
    virtual float SfxVolume() const = 0;

    // Muted music keeps playing silently, so unmuting picks it up where it is. Muting effects
    // silences those playing and refuses new ones.
    virtual void SetMusicMuted(bool muted) = 0;
    virtual void SetSfxMuted(bool muted) = 0;
    virtual bool IsMusicMuted() const = 0;
    virtual bool IsSfxMuted() const = 0;

    // Pauses everything (the application lost focus); effects asked for while paused are dropped.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPaused() const = 0;
    // Holds the music where it is (effects go on); false resumes it from there.
    virtual void PauseMusic(bool paused) { (void)paused; }
    virtual bool IsMusicPaused() const { return false; }
    // How long the named effect runs, in seconds; 0 when the device cannot tell.
    virtual double SoundSeconds(std::string_view name) {
        (void)name;
        return 0.0;
    }
};

}  // namespace Platform
