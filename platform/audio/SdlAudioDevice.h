#pragma once
// The audio device on SDL2_mixer. The device opens on first use, not at construction, so a run
// that never plays a sound never touches the sound card. When no device can be opened (no sound
// hardware, a server without audio) it logs once and carries on silently, still keeping volumes,
// mutes and the current music's name so the game sees a consistent state.
#include <filesystem>
#include <memory>

#include "platform/audio/IAudioDevice.h"

namespace Platform {

class SdlAudioDevice final : public IAudioDevice {
public:
    explicit SdlAudioDevice(std::filesystem::path soundFolder = {});
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device if not yet tried; false when no sound can be heard this run.
    bool IsAvailable();

    bool HasSound(std::string_view name) override;
    void PlayMusic(std::string_view name, bool loop = true, double fadeInSeconds = 0.0) override;
    void FadeOutMusic(double seconds) override;
    void StopMusic() override;
    std::string CurrentMusic() const override;
    bool IsMusicPlaying() const override;
    bool PlaySfx(std::string_view name, float volume = 1.0f) override;
    void StopSfx(std::string_view name) override;
    void SetMasterVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    void SetSfxVolume(float volume) override;
    float MasterVolume() const override;
    float MusicVolume() const override;
    float SfxVolume() const override;
    void SetMusicMuted(bool muted) override;
    void SetSfxMuted(bool muted) override;
    bool IsMusicMuted() const override;
    bool IsSfxMuted() const override;
    void Pause() override;
    void Resume() override;
    bool IsPaused() const override;
    void PauseMusic(bool paused) override;
    bool IsMusicPaused() const override;
    double SoundSeconds(std::string_view name) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
