// The small HUDs of the HUD layer through the HUD manager: closing the level-up note pays its fixed
// cash into the wallet of the world in play, the not-enough-cash note closes by either button,
// the settings HUD closes itself, and the splash view's flag follows the view. And the look of a
// rewarded-ad button once the skip-ads entitlement is owned.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/SmallHudMediators.h"
#include "game/hud/UISkipRewardedAdsBtn.h"
#include "game/shop/ShopIAPController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using namespace Game::UI;

// Runs the small HUDs through the real HUD manager with hand-made views and buttons, and also
// checks the splash flag and the rewarded-ad button. SetUp builds each view hidden, lists them in
// Views and injects the manager, which then finds them through that interface. Showing a mediator
// turns its view on; a click on a view's button goes back through the mediator, which closes the
// view and, for the level-up note, pays the model. The splash flag and the remote config flag are
// static and outlast the objects of a test.
struct Views : Game::UI::Hud::IHudViews {
    std::vector<Game::UI::Hud::IHud*> huds;
    const std::vector<Game::UI::Hud::IHud*>& AllHuds() const override { return huds; }
};

// The component is added while the object is still on, and the object is switched off afterwards.
// Each view therefore starts hidden, and finding it active later means that something showed it.
template <class T>
T* HudView(const char* name) {
    auto* go = Platform::GameObject::Create(name);
    auto* view = go->AddComponent<T>();
    go->SetActive(false);
    return view;
}

// The button becomes a child of the view; false keeps its local placement instead of its place in
// the world.
Platform::UI::Button* ButtonUnder(Platform::Component* view, const char* name) {
    auto* go = Platform::GameObject::Create(name);
    go->transform()->SetParent(view->transform(), false);
    return go->AddComponent<Platform::UI::Button>();
}

class SmallHudLayerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        // The two wallets start at different amounts, 100 and 40, so a payment into the wrong one
        // shows up. World 2 is in play, so Cash2 is the one to change.
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Cash2\":40,\"Hotel\":2}");
        gm = std::make_unique<Game::GameManager>(config);
        levelUp = HudView<LevelUpHudView>("LevelUpHud");
        levelUp->CloseButton = ButtonUnder(levelUp, "Close");
        levelUp->LevelText = Platform::GameObject::Create("Lvl")->AddComponent<Platform::UI::Text>();
        noCash = HudView<NotEnoughCashHudView>("NotEnoughCashHud");
        noCash->CloseButton = ButtonUnder(noCash, "Close");
        noCash->GetCashButton = ButtonUnder(noCash, "GetCash");
        settings = HudView<SettingsHudView>("SettingsHud");
        settings->CloseButton = ButtonUnder(settings, "Close");
        // The list has to be filled before the HUD manager is injected below, so that the manager
        // never meets an empty one.
        views.huds = {levelUp, noCash, settings};
        ctx.Install(gm.get(), &injector);
        // Installed under the interface type, because the manager asks for the interface and not
        // for this fixture's own struct.
        ctx.InstallByType<Game::UI::Hud::IHudViews>(&views);
        ctx.InstallByType<Game::Managers::HudManager>(&hud);
        injector.Inject(&hud);
    }
    void TearDown() override {
        // Runs the work still queued for the main thread while the game manager exists, so nothing
        // queued meets a destroyed one later.
        Platform::MainThread::Drain();
        gm.reset();
        Platform::PlayerPrefs::SetStore(nullptr);
        EngineFixture::TearDown();
    }
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Injection::Context ctx;
    // Declared after ctx because it is built from it; members are made in the order in which they
    // are declared.
    Injection::Injector injector{ctx};
    Views views;
    Game::Managers::HudManager hud;
    LevelUpHudView* levelUp = nullptr;
    NotEnoughCashHudView* noCash = nullptr;
    SettingsHudView* settings = nullptr;
};

TEST_F(SmallHudLayerTest, TheSmallHudsOpenAndCloseThroughTheHudManager) {
    auto& model = *gm->Model;
    hud.ShowAdditional<LevelUpHudMediator>();
    EXPECT_TRUE(levelUp->gameObject()->activeSelf());
    EXPECT_EQ(levelUp->LevelText->text(), std::to_string(model.LoadLvl()));
    levelUp->CloseButton->onClick.Invoke();
    EXPECT_FALSE(levelUp->gameObject()->activeSelf());
    // The note pays a fixed 500: 40 + 500 = 540, with world 1's 100 left alone.
    EXPECT_EQ(model.Cash2, 40 + 500) << "world 2's own wallet";
    EXPECT_EQ(model.Cash, 100);
    // The click is raised directly on the hidden view's button. A handler still attached after
    // closing would pay again and make it 1040.
    levelUp->CloseButton->onClick.Invoke();
    EXPECT_EQ(model.Cash2, 540) << "a hidden HUD's button pays nothing";

    // Both buttons must close the note in the same way, so each gets a round of its own with a
    // fresh show.
    for (const char* which : {"Close", "GetCash"}) {
        SCOPED_TRACE(which);
        hud.ShowAdditional<NotEnoughCashHudMediator>();
        ASSERT_TRUE(noCash->gameObject()->activeSelf());
        (std::string(which) == "Close" ? noCash->CloseButton : noCash->GetCashButton)->onClick.Invoke();
        EXPECT_FALSE(noCash->gameObject()->activeSelf());
        // The click has already hidden the view; the manager is told too, before the next round
        // shows the same mediator again.
        hud.HideAdditional<NotEnoughCashHudMediator>();
    }

    hud.ShowAdditional<SettingsHudMediator>();
    ASSERT_TRUE(settings->gameObject()->activeSelf());
    settings->CloseButton->onClick.Invoke();
    EXPECT_FALSE(settings->gameObject()->activeSelf());
}

TEST_F(SmallHudLayerTest, TheSplashFlagFollowsTheSplashView) {
    auto* splash = HudView<SplashScreenHudView>("Splash");
    auto* cover = Platform::GameObject::Create("Cover");
    splash->PreLoadCover = cover;
    // HudView had the object on for a moment while adding the component, so this also checks that
    // switching it off cleared the flag.
    EXPECT_FALSE(SplashScreenHudView::IsSplashScreenOn());
    splash->gameObject()->SetActive(true);
    EXPECT_TRUE(SplashScreenHudView::IsSplashScreenOn());
    EXPECT_FALSE(cover->activeSelf());
    splash->gameObject()->SetActive(false);
    EXPECT_FALSE(SplashScreenHudView::IsSplashScreenOn());
}

TEST_F(SmallHudLayerTest, ARewardedAdButtonTakesItsFreeLookOnceSkipAdsIsOwned) {
    Platform::Application::SetHeadlessFrameStep(0.05);
    // A static flag, so the last line of the test sets it back to false for the tests that follow.
    Brisko::Analytics::FirebaseManager::IsRemoteConfigAvailable = true;
    auto* shop = Platform::GameObject::Create("Shop")->AddComponent<Game::Shop::ShopIAPController>();
    // Only the ad icon is wired, through id 2. The label has no reference, so the button must find
    // its text among its children, which the TextFree check confirms.
    nlohmann::json doc = {
        {"root",
         {{"name", "AdButton"},
          {"transform", "RectTransform"},
          {"components", {{{"type", "UISkipRewardedAdsBtn"}, {"fields", {{"_objIconAds", {{"ref", 2}}}}}}}},
          {"children",
           {{{"name", "AdIcon"}, {"id", 2}, {"transform", "RectTransform"}},
            {{"name", "Label"}, {"transform", "RectTransform"}, {"components", {{{"type", "Text"}}}}}}}}}};
    auto templ = Platform::Template::FromJson(doc, "adbutton");
    auto* go = Platform::Object::Instantiate(*templ);
    auto* btn = go->GetComponent<UISkipRewardedAdsBtn>();
    // Four frames of 0.05 s let the button finish its layout pass, during which its object is off
    // for a time.
    EngineFixture::Frames(4);
    auto* icon = go->transform()->Find("AdIcon")->gameObject();
    EXPECT_TRUE(go->activeSelf()) << "back on after its layout pass";
    EXPECT_EQ(btn->TextFree(),
              go->transform()->Find("Label")->gameObject()->GetComponent<Platform::UI::Text>());

    // A grant raises the shop's check: the button follows the entitlement.
    shop->SetPurchasedSkippedRewarded(false);
    // Setting the entitlement and raising the check are separate steps; the button is expected to
    // follow after the raise.
    shop->RaiseCheckPremiumPackStatus();
    EXPECT_TRUE(icon->activeSelf());
    shop->SetPurchasedSkippedRewarded(true);
    shop->RaiseCheckPremiumPackStatus();
    EngineFixture::Frames(4);
    EXPECT_FALSE(icon->activeSelf());
    auto* rt = btn->TextFree()->gameObject()->GetComponent<Platform::UI::RectTransform>();
    // Anchors from (0, 0) to (1, 1) stretch the label over the whole button, taking up the room
    // the hidden icon leaves.
    EXPECT_EQ(rt->anchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (Platform::Vector2{1, 1}));
    EXPECT_EQ(btn->TextFree()->alignment, Platform::UI::TextAlignment::Center);
    // Owning skip-ads hides only the icon; the button itself stays on.
    EXPECT_TRUE(go->activeSelf());
    Brisko::Analytics::FirebaseManager::IsRemoteConfigAvailable = false;
}

}  // namespace
