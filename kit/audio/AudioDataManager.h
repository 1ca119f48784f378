#pragma once
// The sound table: every sound the game may name, with how it plays. Sounds are grouped in
// databases (an editor asset each); the manager asset "AudioDataManager" lists the databases and
// is read from the content on first use.
#include <optional>
#include <string>
#include <vector>

#include "kit/audio/AudioManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"

namespace Game::Audio {

struct AudioData {
    std::string audioName;  // compared case-sensitively
    AudioManager::AudioType type = AudioManager::AudioType::SFX;
    std::string audioClip;  // the sound file's name under content/Audio
    float volume = 1;
    int priority = 128;
    float spatialBlend = 0;
    bool isLooping = false;
    bool playOnAwake = false;
    // The sound's own playback source while it has one (runtime only, never read from content).
    Platform::Handle<Platform::AudioSource> source;
    void VisitFields(Platform::FieldVisitor& v);
};

struct AudioDatabase {
    std::vector<AudioData> database{AudioData{}};
    void VisitFields(Platform::FieldVisitor& v) { v.Field("database", database); }
};

class AudioDataManager {
public:
    static constexpr const char* AUDIO_DATA_MANAGER_FILE_NAME = "AudioDataManager";

    std::vector<AudioDatabase> database;

    // Loaded once and kept; none (with an error) while the asset cannot be read, tried again at
    // the next call.
    static const AudioDataManager* Instance();
    // Every sound of every database, databases and sounds in list order.
    std::vector<AudioData> AllSounds() const;
    // The first sound of that exact name, or none.
    std::optional<AudioData> GetAudioData(const std::string& audioName) const;

    static void ResetForTests();
    void VisitFields(Platform::FieldVisitor& v) { v.Field("database", database); }
};

}  // namespace Game::Audio
