/*
 * Builds a shipped level, a game manager, an injection context and finally the feature's
 * component, so that the component finds the rest in place. A derived fixture calls this SetUp
 * first and then works through `manager`. The teardown releases the game manager and context
 * before the clock and the config tables.
 */
#pragma once
// A level of the shipped content with one daily feature's manager placed beside it, on a UTC clock
// the test moves by setting `seconds`: what the daily-quest and attendance tests share.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/states/GamePlayState.h"
#include "kit/core/injection/Context.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/kit/utils/ScriptedClock.h"

namespace DailyFeatureTest {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
// 2026-03-02 00:00 UTC.
constexpr int64_t kMonday = 1772409600;

template <class Manager>
class DailyFeatureFixture : public GameScreenTest::ShippedLevelFixture {
protected:
    explicit DailyFeatureFixture(int64_t start) : seconds(start) {}
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        Orl::Config::ConfigManager::Init();
        // The saved player is written before the game manager is built, and starts with no gems or
        // clover, so rewards can be checked as plain totals.
        Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":1})");
        // The closure reads `seconds` at each call and holds `this`, so the override must be reset
        // before the fixture is destroyed.
        Dask::Utils::DateUtils::Clock.Override(TestDoubles::ClockAt([this] { return seconds * 1000; }));
        gm = std::make_shared<Game::GameManager>(config);
        context = std::make_unique<Injection::Context>();
        context->Install(gm.get(), &timer, &config);
        Game::States::GamePlayState::gameManager = gm;
        manager = Platform::GameObject::Create("DailyFeature")->AddComponent<Manager>();
    }
    void TearDown() override {
        Game::States::GamePlayState::gameManager.reset();
        context.reset();
        gm.reset();
        Dask::Utils::DateUtils::Clock.Reset();
        Orl::Config::ConfigManager::Clear();
        ShippedLevelFixture::TearDown();
    }

    int64_t seconds;
    Manager* manager = nullptr;
};

}  // namespace DailyFeatureTest
