// The guide arrow from its shipped template, over a player: it points at the onboarding quest's
// first target (the reception for a check-in goal, a dirty room for the cleaning goal), shrinks away
// near it and pops back further off, turns smoothly to a new target, keeps its heading when the
// target is straight above, and hides once the chain is done.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/ArrowCtr.h"
#include "game/hud/PlayerGuideArrow.h"
#include "game/hud/PlayerGuideArrowManager.h"
#include "game/hud/ShadowCtr.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/reception/ReceptionView.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomView.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/states/GamePlayState.h"
#include "kit/core/injection/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/hud/GameScreenSupport.h"

namespace {

using Game::UI::PlayerGuideArrow;
using Platform::Vector3;

class GuideArrowTest : public GameScreenTest::ShippedLevelFixture {
protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        Platform::Application::SetHeadlessFrameStep(0.01);
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
        // A chain of two goals: check a guest in, then clean a room.
        Platform::PlayerPrefs::SetString(
            "OnboardingQuestList1",
            R"([{"QuestRecord":{"QuestId":0,"Description":"txtCheckin","Requirement":5,"Coin":1,"Gem":0,"Token":0,"Hotel":1},"IsClaimed":false,"QuestProgress":0},)"
            R"({"QuestRecord":{"QuestId":1,"Description":"txtCleanRoom","Requirement":5,"Coin":1,"Gem":0,"Token":0,"Hotel":1},"IsClaimed":false,"QuestProgress":0}])");
        gm = std::make_shared<Game::GameManager>(config);
        Game::States::GamePlayState::gameManager = gm;
        context = std::make_unique<Injection::Context>();
        context->Install(gm.get(), &timer, &config);
        context->InstallByType<Injection::Context>(context.get());
        onboarding = Platform::GameObject::Create("Onboarding")
                         ->AddComponent<Game::Progression::OnboardingQuestController>();
        auto* desk = Platform::GameObject::Create("Reception");
        desk->transform()->SetPosition({10, 0, 0});
        reception = std::make_unique<Game::Level::ReceptionController>(
            desk->AddComponent<Game::Level::ReceptionView>(), Game::Config::ReceptionConfig{}, *context);
        target = desk->transform();
        auto* roomObject = Platform::GameObject::Create("DirtyRoom");
        roomObject->transform()->SetPosition({0, 0, 10});
        room = std::make_unique<Game::Level::RoomController>(
            roomObject->AddComponent<Game::Level::RoomView>(), Game::Config::RoomConfig{}, 1, *context);
        gm->Rooms = {room.get()};
        onboarding->Initialize();
    }
    // The chain moves to the goal at index (a progress report tells the arrow at once).
    void GoalAt(int index) {
        onboarding->SetOnboardingQuestIndex(index);
        onboarding->OnPlayerDoQuest(Game::Progression::OnBoardingQuestType::onboardingCheckin, 0);
    }
    void TearDown() override {
        if (manager) manager->Dispose();
        manager.reset();
        if (gm) gm->Player = nullptr;
        player.reset();
        room.reset();
        reception.reset();
        Game::States::GamePlayState::gameManager.reset();
        context.reset();
        gm.reset();
        ShippedLevelFixture::TearDown();
    }
    void WithPlayer() {
        auto* go = Platform::GameObject::Create("Player");
        auto* view = go->AddComponent<Game::Level::PlayerView>();
        player = std::make_unique<Game::Level::PlayerController>(view, *context);
        gm->Player = player.get();
    }
    void StartManager() {
        manager = std::make_unique<Game::UI::PlayerGuideArrowManager>(
            gm.get(), &timer, Platform::TemplateRef("Prefab/GuideArrow"));
        manager->Initialize();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / 0.01 + 0.5); ++i) {
            now += 0.01;
            timer.Update();
            Platform::Application::Step();
        }
    }
    float VisualScale() { return manager->Arrow()->Visual()->localScale().x; }
    float Heading() { return manager->Arrow()->transform()->eulerAngles().y; }

    std::unique_ptr<Game::Level::PlayerController> player;
    std::unique_ptr<Game::Level::ReceptionController> reception;
    std::unique_ptr<Game::Level::RoomController> room;
    std::unique_ptr<Game::UI::PlayerGuideArrowManager> manager;
    Game::Progression::OnboardingQuestController* onboarding = nullptr;
    Platform::Transform* target = nullptr;
};

TEST_F(GuideArrowTest, WithoutAPlayerNoArrowIsMade) {
    StartManager();
    EXPECT_EQ(manager->Arrow(), nullptr);
    Seconds(0.5);  // the tick finds no arrow to aim
}

TEST_F(GuideArrowTest, ItPointsAtTheQuestTargetAndHidesNearIt) {
    WithPlayer();
    StartManager();
    auto* arrow = manager->Arrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->transform()->parent(), player->View()->transform()) << "it rides on the player";
    EXPECT_FLOAT_EQ(arrow->transform()->localPosition().y, 3.1f);
    EXPECT_FALSE(arrow->IsVisible()) << "no quest target yet";
    EXPECT_FLOAT_EQ(VisualScale(), 0);

    gm->Reception = reception.get();
    GoalAt(0);
    EXPECT_EQ(arrow->Target(), target) << "a change of quest re-aims at once";
    Seconds(0.35);
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_NEAR(VisualScale(), 1, 1e-3) << "popped to its resting size";
    EXPECT_NEAR(Heading(), 90, 0.5) << "target along +x";

    // Near the target the arrow shrinks away (the template rides it above the head, so its hide
    // distance reaches that far down); stepping back out brings it back.
    player->View()->transform()->SetPosition({9, 0, 0});
    Seconds(0.25);
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_NEAR(VisualScale(), 0, 1e-3);
    player->View()->transform()->SetPosition({0, 0, 0});
    Seconds(0.35);
    EXPECT_TRUE(arrow->IsVisible());

    // A new target turns it smoothly: part way after a tenth of a second, there after 0.3 s.
    room->IsUsed = true;
    GoalAt(1);
    EXPECT_EQ(arrow->Target(), room->View()->transform()) << "the cleaning goal points at the dirty room";
    Seconds(0.1);
    const float midway = Heading();
    EXPECT_GT(midway, 1);
    EXPECT_LT(midway, 89);
    Seconds(0.3);
    EXPECT_NEAR(Heading(), 0, 0.5);

    // A target straight above leaves the heading as it was.
    room->View()->transform()->SetPosition({0, 10, 0});
    Seconds(0.5);
    EXPECT_NEAR(Heading(), 0, 0.5);

    // No target (the chain is done): hidden, and it stays so on the 0.2 s re-aim.
    onboarding->SetOnboardingQuestIndex(2);
    Seconds(0.5);
    EXPECT_FALSE(arrow->HasTarget());
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_EQ(arrow->CurrentPriority, Game::UI::ArrowTargetPriority::None);

    // Disposing takes the arrow away and stops listening.
    manager->Dispose();
    Seconds(0.05);
    EXPECT_EQ(manager->Arrow(), nullptr);
    GoalAt(0);
}

TEST_F(GuideArrowTest, ShadowAndMarkerArrowAnimateInPlace) {
    auto* go = Platform::GameObject::Create("Shadow");
    go->transform()->SetLocalScale({1, 0.01f, 1});
    auto* shadow = go->AddComponent<Game::UI::ShadowCtr>();
    Seconds(0.02);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.12f);
    shadow->Hide(0.2f);
    Seconds(0.25);
    EXPECT_NEAR(go->transform()->localScale().x, 0, 1e-4);
    shadow->Show(0.2f);
    Seconds(0.25);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(go->transform()->localScale().y, 0.01f, 1e-5);

    auto* marker = Platform::GameObject::Create("Marker");
    marker->transform()->SetLocalPosition({3, 3, 3});
    marker->AddComponent<Game::UI::ArrowCtr>();
    EXPECT_EQ(marker->transform()->localPosition(), (Vector3{0, 0, 0}));
    Seconds(0.5);
    EXPECT_NEAR(marker->transform()->localPosition().y, 2, 0.05) << "up after half a second";
    Seconds(0.5);
    EXPECT_NEAR(marker->transform()->localPosition().y, 0, 0.05) << "and back down";
    marker->SetActive(false);
    marker->SetActive(true);
    EXPECT_EQ(marker->transform()->localPosition(), (Vector3{0, 0, 0})) << "restarts when shown again";
}

}  // namespace
