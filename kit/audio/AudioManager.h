#pragma once
// The game's audio manager: plays music and effects by their names in the sound table, each sound
// on its own playback source (made on first use, on the manager's object, and swept once stopped),
// through the audio device the app chose (a silent one when none was set); keeps the player's
// music and effects switches, and records what it was asked to play.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Routine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/IAudioDevice.h"

namespace Game::Audio {

struct AudioData;

class AudioManager : public Dask::Utils::ManualSingletonMono<AudioManager> {
public:
    static constexpr const char* MUTE_MUSIC_KEY = "Dask_MuteMusic";
    static constexpr const char* MUTE_SFX_KEY = "Dask_MuteSFX";
    // Stopped sources are swept this often (seconds), so a burst of effects leaves none behind.
    static constexpr float TIME_TO_CHECK_IDLE_AUDIO_SOURCE = 5.0f;

    AudioManager();
    ~AudioManager() override;

    // The device every manager plays through; none (nullptr) goes back to a silent device.
    static void SetDevice(std::shared_ptr<Platform::IAudioDevice> device);
    static Platform::IAudioDevice& Device();
    static std::shared_ptr<Platform::IAudioDevice> DevicePtr();

    void Awake() override;
    void OnDisable() override;

    // Starts the named music looping and raises it from silence to its volume, frame by frame, by
    // its full range per duration. Music of that name that already plays is left as it is; a fade
    // counts as running for duration seconds after its rise, and a second fade-in meanwhile starts
    // its music at once, without a fade.
    void FadeIn(const std::string& audioName, float duration);
    // Plays the named effect once; nothing while effects are switched off or for an empty name.
    void PlaySFX(const std::string& audioName);
    // Plays the named effect once on a source the caller owns (one placed in the world). A source
    // without a clip is set up from the sound first; isChangeSound never replaces a clip it has.
    void PlaySoundFromSource(const std::string& audioName, Platform::AudioSource* audioSource,
                             bool isChangeSound);
    void StopSFX(const std::string& audioName);

    // Music: one track at a time on the device. A muted track still plays, silently.
    void PlayMusic(const std::string& audioName);
    void StopMusic(const std::string& audioName);
    // A paused track keeps its place (and its source) and comes back where it stopped.
    void PauseMusic(const std::string& audioName);
    void UnPauseMusic(const std::string& audioName);
    bool IsMusicPlaying(const std::string& audioName) const;
    // Lowers the named music from its volume to silence over duration seconds, frame by frame, then
    // stops it (it stays listed as playing); a second fade-out while one runs stops its music at once.
    void FadeOut(const std::string& audioName, float duration);
    // The sound at a third of its volume for duration seconds (one lowered sound at a time), then
    // back to its configured volume. Muting wins: a muted track stays silent through a fade or a
    // lowering.
    void LowerVolume(const std::string& audioName, float duration);
    void ResetVol();
    bool IsLowered() const { return _isLowered; }
    enum class AudioType : int { SFX = 0, BGM = 1 };
    bool IsMuteAudio(AudioType type) const;
    const std::vector<std::string>& ListIsPlayingMusic() const { return _lstIsPlayingMusic; }
    void Update() override;

    // The first sound of that name in the manager's list, or none.
    AudioData* GetAudioData(const std::string& audioName);
    // A new source on the manager's object, set from the sound: clip, volume, play-on-creation
    // flag, priority and loop.
    Platform::AudioSource* CreateAudioSource(const AudioData& data);

    // Switch and store the player's settings (saved at once).
    void MuteMusic(bool isMute);
    void MuteSfx(bool isMute);
    bool IsMuteMusic() const { return _isMuteMusic; }
    bool IsMuteSfx() const { return _isMuteSfx; }

    // Everything asked of the manager, in order: "fade:<name>:<seconds>" and "sfx:<name>".
    const std::vector<std::string>& Played() const { return _played; }

private:
    std::vector<AudioData> _listAudioData;
    double _timeToReset = 0;
    float _timeToCheckIdleAudioSource = 0;
    bool _timerIsSet = false;
    std::string _tmpName;
    float _tmpVol = 1;
    bool _isLowered = false;
    bool _fadeOut = false;
    bool _fadeIn = false;
    std::string _fadeInUsedString;
    std::string _fadeOutUsedString;
    bool _isMuteMusic = false;
    bool _isMuteSfx = false;
    std::vector<std::string> _lstIsPlayingMusic;

    // The sound, or none with its name logged once: a sound missing from the table is a content
    // fault, not a reason to stop.
    AudioData* Find(const std::string& audioName);
    const AudioData* FindQuiet(const std::string& audioName) const;
    Platform::AudioSource* SourceOf(AudioData& data);
    Platform::Async::Routine FadeInRoutine(std::string audioName, float duration);
    Platform::Async::Routine FadeOutRoutine(std::string audioName, float duration);
    std::set<std::string> _unknownSounds;
    std::vector<std::string> _played;
};

}  // namespace Game::Audio
