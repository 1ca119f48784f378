#pragma once
// A level without a scene: a fresh store, the registry, the clock (stepped by hand), and the
// context the places' controllers are built from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/storage/KeyValueStore.h"

namespace LevelTest {

struct LogCapture {
    int id;
    std::vector<std::string> lines;
    LogCapture() {
        id = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view m) {
            if (level >= Platform::LogLevel::Warning) lines.emplace_back(m);
        });
    }
    ~LogCapture() { Platform::Debug::RemoveSink(id); }
    bool Has(std::string_view part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Start(100);
    }
    void TearDown() override {
        context.reset();
        gm.reset();
        Platform::MainThread::Drain();
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    // A new level on the current store, with the given wallet when nothing is saved yet.
    void Start(int cash) {
        context.reset();
        gm.reset();
        config.DefaultCash = cash;
        config.BuyUpdateRadius = 1;
        if (!Platform::PlayerPrefs::HasKey("model"))
            Platform::PlayerPrefs::SetString("model", "{\"Cash\":" + std::to_string(cash) + ",\"Hotel\":1}");
        gm = std::make_unique<Game::GameManager>(config);
        context = std::make_unique<Injection::Context>();
        context->Install(gm.get(), &timer, &config);
        context->InstallByType<Injection::Context>(context.get());
    }
    // One frame of dt seconds on the level clock.
    void Frame(double dt = 1.0 / 60) {
        now += dt;
        timer.Update();
        timer.LateUpdate();
        Platform::MainThread::Drain();
    }

    double now = 0;
    Game::Core::Timer timer{[this] { return now; }};
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    std::unique_ptr<Injection::Context> context;
};

}  // namespace LevelTest
