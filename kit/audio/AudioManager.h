#pragma once
// The game's audio manager: plays music and effects by their names in the sound table through the
// audio device the app chose (a silent one when none was set), keeps the player's music and effects switches,
// and records what it was asked to play.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/audio/IAudioDevice.h"

namespace Game::Audio {

class AudioManager : public Dask::Utils::ManualSingletonMono<AudioManager> {
public:
    static constexpr const char* MUTE_MUSIC_KEY = "Dask_MuteMusic";
    static constexpr const char* MUTE_SFX_KEY = "Dask_MuteSFX";

    // The device every manager plays through; none (nullptr) goes back to a silent device.
    static void SetDevice(std::shared_ptr<Platform::IAudioDevice> device);
    static Platform::IAudioDevice& Device();

    void Awake() override;

    // Starts the named music looping, rising from silence over the seconds given. Music of that
    // name that already plays is left as it is.
    void FadeIn(const std::string& audioName, float duration);
    // Plays the named effect once; nothing while effects are switched off or for an empty name.
    void PlaySFX(const std::string& audioName);
    void StopSFX(const std::string& audioName);

    // Music: one track at a time on the device. A muted track still plays, silently.
    void PlayMusic(const std::string& audioName);
    void StopMusic(const std::string& audioName);
    // A paused track keeps its place and comes back where it stopped.
    void PauseMusic(const std::string& audioName);
    void UnPauseMusic(const std::string& audioName);
    bool IsMusicPlaying(const std::string& audioName) const;
    void FadeOut(const std::string& audioName, float duration);
    // The music at a third of its volume for duration seconds (one lowered track at a time).
    // Muting wins: a muted track stays silent through a fade or a lowering.
    void LowerVolume(const std::string& audioName, float duration);
    bool IsLowered() const { return _isLowered; }
    enum class AudioType : int { SFX = 0, BGM = 1 };
    bool IsMuteAudio(AudioType type) const;
    const std::vector<std::string>& ListIsPlayingMusic() const { return _lstIsPlayingMusic; }
    void Update() override;

    // Switch and store the player's settings (saved at once).
    void MuteMusic(bool isMute);
    void MuteSfx(bool isMute);
    bool IsMuteMusic() const { return _isMuteMusic; }
    bool IsMuteSfx() const { return _isMuteSfx; }

    // Everything asked of the manager, in order: "fade:<name>:<seconds>" and "sfx:<name>".
    const std::vector<std::string>& Played() const { return _played; }

private:
    bool _isMuteMusic = false;
    bool _isMuteSfx = false;
    bool _isLowered = false;
    double _timeToReset = 0;
    std::string _tmpName;
    std::vector<std::string> _lstIsPlayingMusic;
    // Every sound plays by its entry in the sound table; none for a name the table lacks.
    std::optional<std::string> ClipOf(const std::string& audioName);
    std::set<std::string> _unknownSounds;
    // Whether the device's current music is the named sound's clip.
    static bool IsCurrentMusic(const std::string& audioName);
    std::vector<std::string> _played;
};

}  // namespace Game::Audio
