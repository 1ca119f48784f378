#pragma once
// A level's UI test on a saved store: a fresh in-memory store holding the given saved model, the ad
// manager placed as the start-up scene places it, and alerts caught in a list instead of shown.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/services/AdsManager.h"
#include "kit/core/seams/Seam.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/services/ScriptedAdAdapter.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/ui/UITestSupport.h"

namespace LevelTest {

class SavedStoreAdsFixture : public UITest::UIFixture {
protected:
    explicit SavedStoreAdsFixture(std::string savedModel) : _savedModel(std::move(savedModel)) {}
    void SetUp() override {
        UIFixture::SetUp();
        store = std::make_shared<Platform::MemoryKeyValueStore>();
        Platform::PlayerPrefs::SetStore(store);
        Platform::PlayerPrefs::SetString("model", _savedModel);
        Game::Services::AdsManager::ResetForTests();
        ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
        adAdapter.Into(ads);
        TestDoubles::RecordAlerts(alerts);
    }
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        Game::Services::AdsManager::ResetForTests();
        UIFixture::TearDown();
        Platform::PlayerPrefs::SetStore(nullptr);
    }

    std::shared_ptr<Platform::MemoryKeyValueStore> store;
    Game::Services::AdsManager* ads = nullptr;
    TestDoubles::ScriptedAdAdapter adAdapter;
    std::vector<std::string> alerts;

private:
    std::string _savedModel;
};

}  // namespace LevelTest
