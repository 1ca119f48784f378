// World 1 played from a fresh save to world 2 by the committed script alone (touches, the back
// key and the automatic-play switch), replayed as the executable replays it; then the way back
// through the map, after which world 1 is as it was left: its level, what was bought and upgraded,
// and its wallet.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "game/level/places/elevator/ElevatorController.h"
#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "kit/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "tests/play/AppRunSupport.h"

namespace {

class ToWorld2Play : public PlayTest::AppRunFixture {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
    bool Playing(int world) const {
        auto gm = Gm();
        return start && start->CurrentStateName() == "GamePlayState" && gm && gm->Model->Hotel == world;
    }
    static Game::Progression::UIWorldMapPopup* Map() {
        return dynamic_cast<Game::Progression::UIWorldMapPopup*>(
            Dask::UI::UIManager::GetVisiblePopup("WorldMapPopup"));
    }
    // Every place of the level that is bought, with its level.
    std::map<std::string, int> Bought() const {
        std::map<std::string, int> out;
        for (auto* e : Gm()->Entities)
            if (e && e->Model.IsPurchased) out[e->Model.ID] = e->Model.Lvl;
        return out;
    }
    bool Frames(int n, const std::function<bool()>& until) {
        for (int i = 0; i < n; ++i) {
            if (until()) return true;
            Platform::Application::Step();
        }
        return until();
    }

    Game::GameStartBehaviour* start = nullptr;
};

TEST_F(ToWorld2Play, TheScriptReachesWorld2AndWorld1IsKeptOnTheWayBack) {
    const std::filesystem::path path = MOORVALE_SOURCE_DIR "/content/Replays/ToWorld2.txt";
    // Until the recorder has written the script (ToWorld2ScriptRecorder.cpp) there is nothing to replay.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not recorded yet";
    std::string error;
    auto script = Platform::UI::PointerScript::Load(path, error);
    ASSERT_TRUE(script) << error;
    ASSERT_FALSE(script->events().empty());
    const double length = script->events().back().time;
    start = StartApp(1);
    ASSERT_NE(start, nullptr);
    Platform::UI::PointerScript::Play(std::move(*script));

    // World 1 as the player leaves it: taken when the elevator's map first opens there.
    std::map<std::string, int> leftBought;
    int leftLevel = 0;
    bool mapInWorld1 = false;
    const auto watch = [&] {
        if (!mapInWorld1 && Playing(1) && Map()) {
            mapInWorld1 = true;
            leftBought = Bought();
            leftLevel = Gm()->Model->LoadLvl();
        }
        return Playing(2);
    };
    ASSERT_TRUE(Frames(static_cast<int>((length + 30) * 60), watch)) << "world 2 reached by the script";
    ASSERT_TRUE(mapInWorld1) << "the map opened in world 1's elevator";
    EXPECT_EQ(leftLevel, 5) << "world 1 played to its top level";
    EXPECT_TRUE(leftBought.count("Hotel1Elevator2"));
    EXPECT_GE(leftBought.size(), 20u) << "most of world 1 bought";
    Frames(120, [] { return false; });
    auto gm = Gm();
    EXPECT_EQ(gm->Model->LoadLvl(), 1) << "world 2 starts at its own level";
    ASSERT_NE(gm->Elevator, nullptr);
    EXPECT_EQ(gm->Elevator->Model.ID, "Hotel2Elevator3");
    const int leftCash = gm->Model->MoorvaleCashBySceneIndex(1);
    Platform::UI::PointerScript::Stop();

    // Back through the map (the HUD's button opens it), world 1's slot tapped as a finger would.
    ASSERT_TRUE(Dask::UI::UIManager::ShowPopup("WorldMapPopup"));
    ASSERT_TRUE(Frames(300, [] { return Map() != nullptr; }));
    Frames(30, [] { return false; });
    bool tapped = false;
    for (auto& h : Map()->Slots())
        if (auto* slot = h.Get(); slot && slot->SlotHotelSceneIndex() == 1) {
            slot->gameObject()->GetComponent<Platform::UI::Button>()->onClick.Invoke();
            tapped = true;
        }
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(Frames(3000, [&] { return Playing(1); })) << "and back to world 1";
    Frames(60, [] { return false; });
    gm = Gm();
    EXPECT_EQ(gm->Model->LoadLvl(), leftLevel);
    EXPECT_EQ(Bought(), leftBought) << "every place bought and upgraded in world 1 is still so";
    EXPECT_EQ(gm->Model->MoorvaleCashBySceneIndex(1), leftCash) << "world 1's wallet is as it was left";
}

}  // namespace
