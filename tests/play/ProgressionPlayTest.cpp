// Prestige, the skill tree and skins played by taps on their popups: a world reset from its card
// pays the next row and starts the world again, idle cash earned by another world is collected from
// that world's card; skill levels bought with clover show in the level as speed, carry and cash
// reach; a skin bought with gems is worn and the player looks different on screen, while the
// preview turns and is drawn once per step of its turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/LevelServices.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/characters/UtilityModule.h"
#include "game/progression/UIPrestigeInfoPopup.h"
#include "game/progression/UIPrestigeLevelUpPopup.h"
#include "game/progression/UISkillTreePopup.h"
#include "game/progression/skins/SkinGridItem.h"
#include "game/progression/skins/UISkinGridController.h"
#include "game/progression/skins/UISkinModelController.h"
#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "game/states/GamePlayState.h"
#include "game/states/GameStateManager.h"
#include "game/ui/UIIcon.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/play/BootSupport.h"

namespace {

using Game::Progression::UIPrestigeInfoPopup;
using Game::Progression::UIPrestigeLevelUpPopup;
using Game::Progression::UISkillTreePopup;

class ProgressionPlay : public PlayTest::BootFixture {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
    bool Playing(int world) {
        auto gm = Gm();
        return start && start->CurrentStateName() == "GamePlayState" && gm && gm->Model->Hotel == world;
    }
    void BootInto(int world) {
        Platform::Screen::SetResolution(540, 960, false);
        start = Boot();
        ASSERT_TRUE(RunUntil([&] { return Playing(world); }));
        RunFrames(120);
        OkMessageBoxes(60);
    }
    template <class T>
    T* Visible(const std::string& name) const {
        return dynamic_cast<T*>(Dask::UI::UIManager::GetVisiblePopup(name));
    }
    // A tap on a button: it acts only while it is interactable, as under a finger.
    void Tap(Platform::UI::Button* button) {
        ASSERT_NE(button, nullptr);
        if (button->interactable() && button->gameObject()->activeInHierarchy()) button->onClick.Invoke();
        RunFrames(3);
    }
    Platform::UI::Button* Named(Dask::UI::UIPopup* popup, const std::string& name) {
        if (!popup) return nullptr;
        for (auto* b : popup->gameObject()->GetComponentsInChildren<Platform::UI::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b;
        return nullptr;
    }
    // Opens the world map and taps a world's slot: its prestige card comes up.
    UIPrestigeInfoPopup* OpenCard(int world) {
        EXPECT_TRUE(Dask::UI::UIManager::ShowPopup("WorldMapPopup"));
        RunFrames(40);
        auto* map = Visible<Game::Progression::UIWorldMapPopup>("WorldMapPopup");
        if (!map) return nullptr;
        for (auto& h : map->Slots())
            if (auto* slot = h.Get(); slot && slot->SlotHotelSceneIndex() == world)
                Tap(slot->gameObject()->GetComponent<Platform::UI::Button>());
        RunUntil([&] { return Visible<UIPrestigeInfoPopup>("PrestigeInfo") != nullptr; }, 120);
        RunFrames(30);
        return Visible<UIPrestigeInfoPopup>("PrestigeInfo");
    }
    // The reward popup that a collect or a reset shows, closed by its button.
    void CloseRewards() {
        ASSERT_TRUE(RunUntil([&] { return Dask::UI::UIManager::GetVisiblePopup("Rewards") != nullptr; }, 300))
            << "the reward popup shows";
        RunFrames(60);
        auto* rewards = Dask::UI::UIManager::GetVisiblePopup("Rewards");
        for (auto* b : rewards->gameObject()->GetComponentsInChildren<Platform::UI::Button>())
            if (b->gameObject()->activeInHierarchy() && b->interactable()) {
                Tap(b);
                break;
            }
        ASSERT_TRUE(
            RunUntil([&] { return Dask::UI::UIManager::GetVisiblePopup("Rewards") == nullptr; }, 300));
    }
    template <class M>
    M* Module() {
        auto* play = dynamic_cast<Game::States::GamePlayState*>(
            start->Context()->Get<Game::States::GameStateManager>().Current());
        if (!play) return nullptr;
        for (auto& m : play->LevelModules())
            if (auto* found = dynamic_cast<M*>(m.get())) return found;
        return nullptr;
    }

    // The coin pictures a popup shows now.
    static std::set<std::string> CoinPictures(Dask::UI::UIPopup* popup) {
        std::set<std::string> paths;
        if (!popup) return paths;
        for (auto* img : popup->gameObject()->GetComponentsInChildren<Platform::UI::Image>())
            if (img->gameObject()->activeInHierarchy() &&
                img->spritePath().find("Icon_UI_Coin_Top") != std::string::npos)
                paths.insert(img->spritePath());
        return paths;
    }

    Game::GameStartBehaviour* start = nullptr;
};

TEST_F(ProgressionPlay, AResetFromTheCardPaysTheNextRowAndIdleCashOfAnotherWorldIsCollected) {
    // World 1 past its level count with its elevator bought; world 2 played before.
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":4321,\"Gem\":10,\"Clover\":2,\"Hotel\":1}");
    Platform::PlayerPrefs::SetInt("HotelLvl1", 6);
    Platform::PlayerPrefs::SetInt("HotelProgress1", 40);
    Platform::PlayerPrefs::SetInt("IsPurchasedHotel1Elevator2", 1);
    Platform::PlayerPrefs::SetString("LoadedWorldList", "[1,2]");
    BootInto(1);
    auto gm = Gm();
    // Idle cash: world 2 earns every five seconds while world 1 is played; world 1 earns nothing.
    RunFrames(60 * 12);
    const int idle2 = gm->Model->GetIdleCash(2);
    EXPECT_GE(idle2, 4) << "two steps of ceil(900 / 720)";
    EXPECT_EQ(gm->Model->GetIdleCash(1), 0);

    auto* card = OpenCard(1);
    ASSERT_NE(card, nullptr) << "the map's slot opens the world's prestige card";
    ASSERT_TRUE(card->ResetButton()->interactable());
    Tap(card->ResetButton());
    ASSERT_TRUE(RunUntil([&] { return Visible<UIPrestigeLevelUpPopup>("PrestigeLevelUp") != nullptr; }, 120));
    RunFrames(30);
    Tap(Visible<UIPrestigeLevelUpPopup>("PrestigeLevelUp")->ResetButton());
    CloseRewards();
    ASSERT_TRUE(RunUntil([&] { return Playing(1) && Gm() != gm; }, 3000)) << "the world is loaded again";
    RunFrames(120);
    OkMessageBoxes(30);
    gm = Gm();
    EXPECT_EQ(gm->Model->GetPrestigeResetTimes(1), 1);
    EXPECT_EQ(gm->Model->LoadLvlBySceneIndex(1), 1);
    EXPECT_EQ(gm->Model->MoorvaleCashBySceneIndex(1), 3000) << "the wallet emptied, then the row's coin paid";
    EXPECT_EQ(gm->Model->Clover, 2 + 10);
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased("Hotel1Elevator2") == false)
        << "the world's places are cleared";

    // World 2's card collects its idle cash for three gems into world 2's wallet.
    const int wallet2 = gm->Model->MoorvaleCashBySceneIndex(2);
    card = OpenCard(2);
    ASSERT_NE(card, nullptr);
    const int waiting = gm->Model->GetIdleCash(2);
    ASSERT_GT(waiting, 0);
    ASSERT_TRUE(card->GemButton()->interactable());
    Tap(card->GemButton());
    EXPECT_EQ(gm->Model->Gem, 7);
    EXPECT_EQ(gm->Model->MoorvaleCashBySceneIndex(2), wallet2 + waiting);
    EXPECT_EQ(gm->Model->GetIdleCash(2), 0);
    EXPECT_FALSE(card->GemButton()->interactable()) << "nothing left to collect";
    // World 2's cash is shown with world 2's coin while world 1 is played, on the card and on
    // the reward it pays; afterwards coin icons follow the current world again.
    EXPECT_EQ(CoinPictures(card), std::set<std::string>{"Sprites/IconUI/Icon_UI_Coin_Top2"});
    ASSERT_TRUE(RunUntil([&] { return Dask::UI::UIManager::GetVisiblePopup("Rewards") != nullptr; }, 300));
    RunFrames(30);
    EXPECT_EQ(CoinPictures(Dask::UI::UIManager::GetVisiblePopup("Rewards")),
              std::set<std::string>{"Sprites/IconUI/Icon_UI_Coin_Top2"});
    CloseRewards();
    EXPECT_EQ(gm->Model->Hotel, 1) << "collecting does not travel";
    EXPECT_EQ(Game::UI::UIIcon::CoinWorld(), 1);
}

TEST_F(ProgressionPlay, SkillLevelsBoughtWithCloverShowAsSpeedCarryAndCashReachInTheLevel) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":500,\"Clover\":1000,\"Hotel\":1}");
    Platform::PlayerPrefs::SetInt("HotelLvl1", 3);
    Platform::PlayerPrefs::SetInt("HotelProgress1", 200);
    BootInto(1);
    auto gm = Gm();
    auto* utility = Module<Game::Level::UtilityModule>();
    ASSERT_NE(utility, nullptr);
    const int carry = utility->PlayerCapacity();
    // The cash module's reach is its pile radius times this factor, read at each collection.
    const auto& buffs = Game::LevelServices::SkillBuffs;
    EXPECT_EQ(buffs->CashCollectRadiusFactor(), 1.0f);
    const float normal = gm->Player->NormalSpeed();
    EXPECT_EQ(gm->Player->Model.WalkSpeed, normal);

    auto* button = Platform::GameObject::Find("SkillTreeBtn");
    ASSERT_NE(button, nullptr);
    Tap(button->GetComponent<Platform::UI::Button>());
    ASSERT_TRUE(RunUntil([&] { return Visible<UISkillTreePopup>("SkillTree") != nullptr; }, 120));
    RunFrames(30);
    auto* tree = Visible<UISkillTreePopup>("SkillTree");
    // Level 26 holds the fourth quarter of both speed and cash reach and the fourth extra item.
    int spent = 0;
    for (int level = 2; level <= 26; ++level) {
        spent += Orl::Config::ConfigManager::ConfigSkillTree.GetByLevel(level)->RequirementPoint;
        Tap(Named(tree, "BtnUnlock"));
        ASSERT_EQ(gm->Model->LoadSkillTreeLvl(), level);
    }
    EXPECT_EQ(gm->Model->Clover, 1000 - spent);
    Tap(Named(tree, "BtnClose"));
    RunFrames(120);
    EXPECT_EQ(utility->PlayerCapacity(), carry + 4);
    EXPECT_EQ(buffs->CashCollectRadiusFactor(), 2.0f);
    EXPECT_FLOAT_EQ(gm->Player->Model.WalkSpeed, normal * 2) << "the next second's speed check brings it in";

    // Short of clover the next level is refused and nothing is spent.
    gm->Model->Clover = 0;
    Tap(button->GetComponent<Platform::UI::Button>());
    RunFrames(40);
    tree = Visible<UISkillTreePopup>("SkillTree");
    ASSERT_NE(tree, nullptr);
    Tap(Named(tree, "BtnUnlock"));
    EXPECT_EQ(gm->Model->LoadSkillTreeLvl(), 26);
    EXPECT_EQ(gm->Model->Clover, 0);
}

// Pixels of a picture whose colour leans to one channel: what a lit torso of that colour shows,
// whatever the light does to its brightness.
enum class Lean { Blue, Green };
int LeaningPixels(const Platform::Image& picture, Lean lean) {
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const auto c = picture.At(x, y);
            const bool blue = c.b > c.r + 60 && c.b > c.g + 40;
            const bool green = c.g > c.r + 50 && c.g > c.b + 50;
            if (lean == Lean::Blue ? blue : green) ++n;
        }
    return n;
}

TEST_F(ProgressionPlay, ASkinBoughtWithGemsIsWornAndThePlayerLooksDifferent) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":500,\"Gem\":250,\"Hotel\":1}");
    Platform::PlayerPrefs::SetInt("HotelLvl1", 3);
    Platform::PlayerPrefs::SetInt("HotelProgress1", 200);
    BootInto(1);
    auto gm = Gm();
    auto* view = gm->Player->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Skin(), Game::Level::Unit::SkinName::HostDefault);
    const bool canDraw = Platform::SceneRenderer::Available();
    Platform::SceneRenderer renderer;
    Platform::Image frame(Platform::Screen::width(), Platform::Screen::height());
    auto preview = Platform::RenderTexture::Named("SkinPreview");

    Tap(Platform::GameObject::Find("SkillTreeBtn")->GetComponent<Platform::UI::Button>());
    ASSERT_TRUE(RunUntil([&] { return Visible<UISkillTreePopup>("SkillTree") != nullptr; }, 120));
    RunFrames(30);
    auto* tree = Visible<UISkillTreePopup>("SkillTree");
    Tap(Named(tree, "TabSkins"));
    RunFrames(10);
    // The tab shows the worn skin turning in the preview: the default host's blue torso.
    int blueBefore = 0, greenBefore = 0;
    if (canDraw) {
        renderer.Draw(frame);
        ASSERT_NE(preview->picture(), nullptr) << "the preview camera drew";
        blueBefore = LeaningPixels(*preview->picture(), Lean::Blue);
        greenBefore = LeaningPixels(*preview->picture(), Lean::Green);
        EXPECT_GT(blueBefore, 50);
    }
    auto* grid = tree->gameObject()->GetComponentInChildren<Game::Progression::UISkinGridController>();
    ASSERT_NE(grid, nullptr);
    Game::Progression::SkinGridItem* cell = nullptr;
    for (const auto& h : grid->Cells())
        if (auto* c = h.Get(); c && c->Record() && c->Record()->Id == 2) cell = c;
    ASSERT_NE(cell, nullptr);
    Tap(cell->GetComponent<Platform::UI::Button>());
    EXPECT_TRUE(cell->Selected());
    Platform::UI::Button* action = nullptr;
    for (auto* b : cell->gameObject()->GetComponentsInChildren<Platform::UI::Button>())
        if (b->gameObject()->name() == "Action") action = b;
    Tap(action);
    EXPECT_EQ(gm->Model->Gem, 50) << "200 gems paid";
    EXPECT_EQ(gm->Model->LoadCurrentSkins(Orl::Config::SkinTypes::Host), 2);
    EXPECT_TRUE(grid->IsSkinUnlocked(2));
    EXPECT_EQ(view->Skin(), Game::Level::Unit::SkinName::HostGreen) << "the player in the level wears it";
    if (canDraw) {
        RunFrames(10);
        renderer.Draw(frame);
        EXPECT_GT(LeaningPixels(*preview->picture(), Lean::Green), greenBefore + 50)
            << "the preview shows the green skin";
        EXPECT_LT(LeaningPixels(*preview->picture(), Lean::Blue), blueBefore / 2);

        // The model keeps turning, and the preview is drawn once per step of the turn (15 times a
        // second), not in every frame the screen is drawn.
        auto* model = Game::Progression::UISkinModelController::Instance();
        const float angle = model->ShownAngle();
        const int drawn = preview->frames();
        for (int i = 0; i < 60; ++i) {
            RunFrames(1);
            renderer.Draw(frame);
        }
        EXPECT_NE(model->ShownAngle(), angle);
        EXPECT_GE(preview->frames() - drawn, 5);
        EXPECT_LE(preview->frames() - drawn, 30);
    }
    Tap(Named(tree, "BtnClose"));
    RunFrames(60);
}

}  // namespace
