/*
 * Parses the sound table's JSON through a field visitor into a manager that one process-wide slot
 * owns. The slot is filled only after the read has run to its end, so a failed load leaves it
 * empty. The lookups return copies, so a caller can change what it gets without touching the
 * table.
 */
#include "kit/audio/AudioDataManager.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "kit/core/Log.h"
#include "platform/engine/Resources.h"

namespace Game::Audio {

namespace {
std::unique_ptr<AudioDataManager>& Loaded() {
    static std::unique_ptr<AudioDataManager> loaded;
    return loaded;
}

// A sound names its clip by string, so the table has no object references to resolve.
class NoReferences : public Platform::FieldContext {
public:
    Platform::Object* Resolve(const Platform::Json&) override { return nullptr; }
    Platform::Json Reference(const Platform::Object*) override { return nullptr; }
};
}  // namespace

void AudioData::VisitFields(Platform::FieldVisitor& v) {
    v.Field("audioName", audioName).Field("type", type).Field("audioClip", audioClip).Field("volume", volume);
    v.Field("priority", priority).Field("spatialBlend", spatialBlend).Field("isLooping", isLooping);
    v.Field("playOnAwake", playOnAwake);
}

const AudioDataManager* AudioDataManager::Instance() {
    if (Loaded()) return Loaded().get();
    auto text = Platform::Resources::LoadText(AUDIO_DATA_MANAGER_FILE_NAME);
    // Parsing without exceptions gives a discarded value for malformed text, and missing text
    // gives null; the check below turns both away.
    auto json = text ? Platform::Json::parse(*text, nullptr, false) : Platform::Json();
    if (!text || json.is_discarded() || !json.is_object()) {
        Game::Log::Error(std::string("Cannot load audiodatamanager ") + AUDIO_DATA_MANAGER_FILE_NAME);
        return nullptr;
    }
    auto manager = std::make_unique<AudioDataManager>();
    NoReferences context;
    Platform::FieldVisitor reader(Platform::FieldVisitor::Mode::Read, json, context,
                                  AUDIO_DATA_MANAGER_FILE_NAME);
    manager->VisitFields(reader);
    reader.ReportUnknownFields();
    Loaded() = std::move(manager);
    return Loaded().get();
}

std::vector<AudioData> AudioDataManager::AllSounds() const {
    std::vector<AudioData> out;
    for (const auto& db : database) out.insert(out.end(), db.database.begin(), db.database.end());
    return out;
}

std::optional<AudioData> AudioDataManager::GetAudioData(const std::string& audioName) const {
    for (const auto& db : database)
        for (const auto& sound : db.database)
            if (sound.audioName == audioName) return sound;
    return std::nullopt;
}

// Pointers that Instance() gave out earlier dangle after this.
void AudioDataManager::ResetForTests() {
    Loaded().reset();
}

}  // namespace Game::Audio
