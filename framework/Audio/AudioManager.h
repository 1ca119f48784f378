#pragma once
// Stand-in for the audio manager: records what it was asked to play (the device comes later).
#include "kit/utils/ManualSingletonMono.h"
#include <string>
#include <vector>

namespace Game::Audio {

class AudioManager : public Dask::Utils::ManualSingletonMono<AudioManager> {
public:
    void FadeIn(const std::string& audioName, float duration) { _played.push_back("fade:" + audioName + ":" + std::to_string(duration)); }
    void PlaySFX(const std::string& audioName) { _played.push_back("sfx:" + audioName); }
    const std::vector<std::string>& Played() const { return _played; }

private:
    std::vector<std::string> _played;
};

}  // namespace Game::Audio
