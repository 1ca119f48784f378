#pragma once
// A developer tool: pressing C saves the current frame as
// <data dir>/Screenshot/Screen<yyyy-MM-dd_HH-mm-ss>.png (local time).
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace Game::Utilities {

class ScreenshotMaker : public Platform::MonoBehaviour {
public:
    void Update() override;

    // Saves now; the written file, or an empty path when nothing was saved (logged).
    std::filesystem::path Capture();

    static std::string FileNameFor(const std::tm& localTime);
    static std::filesystem::path PathFor(const std::tm& localTime);
};

}  // namespace Game::Utilities
