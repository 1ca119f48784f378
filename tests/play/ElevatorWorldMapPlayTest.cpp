// World 1 to world 2 and back, played by taps: a save with a high level and cash (what a long
// session would have earned), taps that buy area 2 and the elevator on their spots, a tap that
// stands the player in the bought elevator and opens the world map, a tap on world 2's slot and on
// its prestige card's go button that travels there, and the way back, after which world 1's
// purchases and level are all still there.
#include <gtest/gtest.h>

#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/player/PlayerState.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "game/level/places/elevator/ElevatorPurchasedState.h"
#include "game/progression/UIPrestigeInfoPopup.h"
#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIMessageBox.h"
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/play/BootSupport.h"

namespace {

class ElevatorWorldMapPlay : public PlayTest::BootFixture {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
    bool Playing(int world) {
        auto gm = Gm();
        return start && start->CurrentStateName() == "GamePlayState" && gm && gm->Model->Hotel == world;
    }
    // A short tap on the screen point over a world position: the player walks there. As a player
    // would, it waits until the camera has shown the places for sale and is back on him (the stick
    // is off until then).
    void TapAt(Platform::Vector3 world) {
        auto* rig = Game::UI::TutorialCtl::Instance()->CameraController();
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(RunUntil([&] { return rig->IsTargetingPlayer() && !rig->IsAutoZoomOut(); }, 3000))
            << "the camera comes back to the player";
        RunFrames(30);
        Platform::Camera* camera = Platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const Platform::Vector3 s = camera->WorldToScreenPoint(world);
        Platform::Input::FeedFingerDown(1, {s.x, s.y});
        RunFrames(2);
        Platform::Input::FeedFingerUp(1, {s.x, s.y});
        RunFrames(2);
    }
    Platform::Vector3 PlayerAt() const { return Gm()->Player.Buffs()->GetPlayerPosition(); }
    Game::Level::AreaController* Area(int n) const { return Gm()->FindArea(n); }
    Game::Progression::UIWorldMapPopup* Map() const {
        return dynamic_cast<Game::Progression::UIWorldMapPopup*>(
            Dask::UI::UIManager::GetVisiblePopup("WorldMapPopup"));
    }
    // Taps the slot of a world on the open map (its button, as a finger would).
    void TapSlot(int world) {
        auto* map = Map();
        ASSERT_NE(map, nullptr);
        for (auto& h : map->Slots())
            if (auto* slot = h.Get(); slot && slot->SlotHotelSceneIndex() == world) {
                auto* button = slot->gameObject()->GetComponent<Platform::UI::Button>();
                ASSERT_NE(button, nullptr);
                button->onClick.Invoke();
                return;
            }
        FAIL() << "no slot for world " << world;
    }
    // The slot opens the world's prestige card; its go button travels.
    void TapSlotAndGo(int world) {
        TapSlot(world);
        ASSERT_TRUE(
            RunUntil([&] { return Dask::UI::UIManager::GetVisiblePopup("PrestigeInfo") != nullptr; }, 300))
            << "the slot opens world " << world << "'s prestige card";
        RunFrames(30);
        auto* card = dynamic_cast<Game::Progression::UIPrestigeInfoPopup*>(
            Dask::UI::UIManager::GetVisiblePopup("PrestigeInfo"));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GoButton(), nullptr);
        card->GoButton()->onClick.Invoke();
    }

    Game::GameStartBehaviour* start = nullptr;
};

TEST_F(ElevatorWorldMapPlay, TapsBuyTheElevatorTheMapTravelsToWorld2AndWorld1IsKept) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100000,\"Hotel\":1}");
    Platform::PlayerPrefs::SetInt("HotelLvl1", 8);
    // The phone's logical screen, as the executable's renderer sets it.
    Platform::Screen::SetResolution(540, 960, false);
    start = Boot();
    ASSERT_TRUE(RunUntil([&] { return Playing(1); }));
    RunFrames(120);
    // The offline notice of a first start (no backend here) waits for its OK.
    OkMessageBoxes(60);
    auto gm = Gm();
    ASSERT_NE(gm->Elevator, nullptr);

    // Area 2's spot, then the elevator's: standing on each pays it in steps.
    TapAt(Area(2)->ItemBuyUpdate()->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return Area(2)->Model.IsPurchased; }, 1500))
        << "area 2 bought by standing on it; player at " << PlayerAt().x << "," << PlayerAt().z << " spot "
        << Area(2)->ItemBuyUpdate()->GetPosition().x << "," << Area(2)->ItemBuyUpdate()->GetPosition().z
        << " level " << gm->Model->LoadLvl() << " cash " << gm->Model->MoorvaleCash() << " state "
        << typeid(*Area(2)->CurrentState()).name() << " player "
        << typeid(*gm->Player->CurrentState()).name();
    TapAt(gm->Elevator->BuyUpdateItem()->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return gm->Elevator->Model.IsPurchased; }, 1500)) << "the elevator bought";
    EXPECT_TRUE(dynamic_cast<Game::Level::ElevatorPurchasedState*>(gm->Elevator->CurrentState()));
    const int cashAfter = gm->Model->MoorvaleCashBySceneIndex(1);
    EXPECT_EQ(cashAfter, 100000 - 1000 - 5000);

    // The purchase paused the player on the spot; a tap there stands him in the elevator.
    TapAt(gm->Elevator->ShowHudItem()->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; }, 600)) << "the elevator opens the world map";
    RunFrames(30);
    TapSlotAndGo(2);
    ASSERT_TRUE(RunUntil([&] { return Playing(2); }, 3000)) << "the card's go travels to world 2";
    RunFrames(60);
    gm = Gm();
    EXPECT_EQ(gm->Model->Hotel, 2);
    EXPECT_FALSE(gm->Areas.empty()) << "world 2's places are laid out";
    ASSERT_NE(gm->Elevator, nullptr);
    EXPECT_EQ(gm->Elevator->Model.ID, "Hotel2Elevator3");
    EXPECT_EQ(gm->Model->LoadLvl(), 1) << "world 2 starts at its own level";

    // Back through the map (the HUD's button opens it too).
    ASSERT_TRUE(Dask::UI::UIManager::ShowPopup("WorldMapPopup"));
    ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; }, 300));
    RunFrames(30);
    TapSlotAndGo(1);
    ASSERT_TRUE(RunUntil([&] { return Playing(1); }, 3000)) << "and back to world 1";
    RunFrames(60);
    gm = Gm();
    EXPECT_TRUE(Area(2)->Model.IsPurchased);
    EXPECT_TRUE(gm->Elevator->Model.IsPurchased);
    EXPECT_EQ(gm->Model->LoadLvl(), 8);
    EXPECT_EQ(gm->Model->MoorvaleCashBySceneIndex(1), cashAfter) << "world 1's wallet is as it was left";
}

}  // namespace
