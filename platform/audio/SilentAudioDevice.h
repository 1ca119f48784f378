#pragma once
// The headless audio device: plays nothing, records every call with the clock's reading (the
// virtual clock in headless runs), and keeps the state a real device would have, so tests can
// ask what the player would hear at any moment: which music, how far a fade has gone, what is
// muted. Music without an end (no decoding here) counts as playing until stopped or faded out.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/audio/SoundLibrary.h"

namespace Platform {

enum class AudioCallKind {
    PlayMusic,
    FadeOutMusic,
    StopMusic,
    PlaySfx,
    StopSfx,
    SetMasterVolume,
    SetMusicVolume,
    SetSfxVolume,
    SetMusicMuted,
    SetSfxMuted,
    Pause,
    Resume,
};

const char* ToString(AudioCallKind kind);

struct AudioCall {
    double time = 0.0;  // Clock::NowSeconds() when the call was made
    AudioCallKind kind = AudioCallKind::PlayMusic;
    std::string name;      // sound name, when the call has one
    double value = 0.0;    // fade seconds, volume, or 1/0 for a switch
    bool loop = false;     // PlayMusic only
    bool accepted = true;  // false when the device skipped it (unknown sound, muted, paused)
};

class SilentAudioDevice final : public IAudioDevice {
public:
    // Sounds are checked against files in the folder (content/Audio by default), like the real
    // device does; pass requireSoundFiles = false to accept any non-empty name.
    explicit SilentAudioDevice(std::filesystem::path soundFolder = {}, bool requireSoundFiles = true);

    bool HasSound(std::string_view name) override;
    void PlayMusic(std::string_view name, bool loop = true, double fadeInSeconds = 0.0) override;
    void FadeOutMusic(double seconds) override;
    void StopMusic() override;
    std::string CurrentMusic() const override;
    bool IsMusicPlaying() const override;
    // Nothing is decoded here: an effect's length is what a test gives it (0 otherwise).
    double SoundSeconds(std::string_view name) override;
    void SetSoundSeconds(const std::string& name, double seconds) { _soundSeconds[name] = seconds; }
    bool PlaySfx(std::string_view name, float volume = 1.0f) override;
    void StopSfx(std::string_view name) override;
    void SetMasterVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    void SetSfxVolume(float volume) override;
    float MasterVolume() const override { return _master; }
    float MusicVolume() const override { return _music; }
    float SfxVolume() const override { return _sfx; }
    void SetMusicMuted(bool muted) override;
    void SetSfxMuted(bool muted) override;
    bool IsMusicMuted() const override { return _musicMuted; }
    bool IsSfxMuted() const override { return _sfxMuted; }
    void Pause() override;
    void Resume() override;
    bool IsPaused() const override { return _paused; }
    void PauseMusic(bool paused) override { _musicPaused = paused && _current.has_value(); }
    bool IsMusicPaused() const override { return _musicPaused; }

    const std::vector<AudioCall>& Calls() const { return _calls; }
    std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
    // Effects that actually started, in order.
    std::vector<std::string> PlayedSfx() const;
    void ClearCalls() { _calls.clear(); }

    // How far the music's fade stands now: 0..1, 1 when no fade is running; 0 without music.
    // Time spent paused does not count.
    double MusicFadeLevel() const;
    // What the player hears of the music: fade x music x master, 0 when muted, paused or none.
    double AudibleMusicVolume() const;

private:
    std::map<std::string, double, std::less<>> _soundSeconds;
    struct Music {
        std::string name;
        bool loop = true;
        double start = 0.0;   // device time the music started
        double fadeIn = 0.0;  // seconds
        double fadeOutStart = -1.0;
        double fadeOutSeconds = 0.0;
        double fadeOutFrom = 1.0;  // level when the fade-out began
    };

    double DeviceTime() const;
    void Record(AudioCallKind kind, std::string_view name, double value, bool accepted, bool loop = false);
    bool Known(std::string_view name);

    SoundLibrary _library;
    bool _requireFiles;
    std::vector<AudioCall> _calls;
    std::optional<Music> _current;
    float _master = 1.0f, _music = 1.0f, _sfx = 1.0f;
    bool _musicMuted = false, _sfxMuted = false, _paused = false, _musicPaused = false;
    double _pausedAt = 0.0, _pausedTotal = 0.0;
};

}  // namespace Platform
