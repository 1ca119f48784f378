// The words over a place come from the translation table and follow the player's language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/util/OrlUtil.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/entities/EntityHudView.h"
#include "game/level/places/entities/HudCulling.h"
#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/StandInPlayer.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Orl::EntityType;

// Checks what the HUD over a place shows, in two steps. The first fixture puts a bare HUD on an
// empty object, feeds it models and compares its words and prices, also after a change of
// language. The second builds a HUD with icons, tags and a canvas from a small template inside a
// level, because those parts depend on the current world, a running event, the player and the
// camera. Both reset the translation table before and after each test, since it is shared by the
// whole program.
class EntityHudViewTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Localization::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        ASSERT_TRUE(Platform::Localization::SetLanguage("en"));
    }
    void TearDown() override {
        Platform::Localization::ResetForTests();
        EngineFixture::TearDown();
    }
    // The values are chosen to be told apart in the HUD: 120 can only be the purchase price, 260
    // only the update price, and a target of 4 appears as "Level 4" on a locked area or elevator.
    static Game::Level::EntityModel Model(EntityType type, bool locked, bool purchased) {
        Game::Level::EntityModel m("Hotel1" + std::to_string(static_cast<int>(type)), 0, type);
        m.IsLocked = locked;
        m.IsPurchased = purchased;
        m.PricePurchase = 120;
        m.PriceUpdate = 260;
        m.LvlNext = 1;
        m.TargetPurchaseValue = 4;
        m.Area = 2;
        return m;
    }
};

TEST_F(EntityHudViewTest, EachKindOfPlaceShowsItsTranslatedWordsAndPrice) {
    auto* hud = Platform::GameObject::Create("Hud")->AddComponent<Game::Level::EntityHudView>();
    struct Case {
        EntityType type;
        bool locked, purchased;
        const char* info;
        const char* price;
    } cases[] = {
        {EntityType::Room, false, false, "Room", "120"},
        {EntityType::Room, false, true, "Level 2", "260"},
        {EntityType::Area, false, false, "New area", "120"},
        {EntityType::Area, true, false, "Level 4", ""},
        {EntityType::Elevator, false, false, "New hotel", "120"},
        {EntityType::Elevator, true, false, "Level 4", ""},
        {EntityType::Parking, true, false, "Parking", "Level 2"},
        {EntityType::Reception, false, true, "Receptionist", "260"},
        {EntityType::Cleaner, false, true, "Speed", "260"},
        {EntityType::WC, false, false, "Toilet", "120"},
        {EntityType::Soda, false, false, "Soda", "120"},  // no term: the kind's own name
    };
    // A single HUD goes through all the rows, so each model must also clear what the one before it
    // left. The locked area, for example, has to blank the 120 shown by the open area.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.info) + " / " + std::to_string(static_cast<int>(c.type)));
        hud->OnModelChanged(Model(c.type, c.locked, c.purchased));
        EXPECT_EQ(hud->InfoShown(), c.info);
        EXPECT_EQ(hud->PriceShown(), c.price);
    }
}

TEST_F(EntityHudViewTest, ALanguageChangeRewritesTheHudWhileItIsEnabled) {
    auto* hud = Platform::GameObject::Create("Hud")->AddComponent<Game::Level::EntityHudView>();
    hud->OnModelChanged(Model(EntityType::Room, false, true));
    ASSERT_EQ(hud->InfoShown(), "Level 2");
    // No new model is sent here: the HUD has to remember the last one and write its words again by
    // itself.
    ASSERT_TRUE(Platform::Localization::SetLanguage("fr-FR"));
    EXPECT_EQ(hud->InfoShown(), "Niveau 2");
    ASSERT_TRUE(Platform::Localization::SetLanguage("vi"));
    EXPECT_EQ(hud->InfoShown(), "Cấp 2");

    // A hidden HUD does not listen; it catches up when shown again.
    hud->gameObject()->SetActive(false);
    ASSERT_TRUE(Platform::Localization::SetLanguage("en"));
    // The French and Vietnamese changes came through at once, but this one must not, which proves
    // that the inactive HUD has stopped listening.
    EXPECT_EQ(hud->InfoShown(), "Cấp 2");
    hud->gameObject()->SetActive(true);
    EXPECT_EQ(hud->InfoShown(), "Level 2");

    // A destroyed HUD is never called again.
    Platform::Object::DestroyImmediate(hud->gameObject());
    // If the destroyed HUD were still subscribed, this change would call into freed memory.
    EXPECT_TRUE(Platform::Localization::SetLanguage("fr-FR"));
}

}  // namespace

namespace {

using Game::Level::HudCulling;

// A HUD with a coin per world, a pass tag and a canvas of its own, as a template would give it.
class EntityHudPartsTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        // Frames are stepped through the application in this fixture, so its state is cleared
        // before the level is built and again at the end.
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        Platform::Localization::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        // The lambda asks for gm on each call instead of keeping a pointer, so code that goes
        // through OrlUtil also reaches a level started later in the test.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        // References are resolved by id: _passReqText points at the Text component 14, not at its
        // object 13. The pass and event tags start inactive, so a test that finds them active
        // knows the HUD switched them on.
        auto tmpl = Platform::Template::FromJson(nlohmann::json::parse(R"({"root": {
            "name": "Hud", "id": 1,
            "components": [{"type": "Canvas", "id": 2},
                {"type": "EntityHudView", "id": 3, "fields": {
                    "_lstCoinIcon": [{"ref": 10}, {"ref": 11}], "_passReq": {"ref": 12},
                    "_passReqText": {"ref": 14}, "_purchaseIcon": {"ref": 15},
                    "_liveOpsPoints": {"ref": 16}, "_imgLiveOpsPoints": {"ref": 17}}}],
            "children": [{"name": "Coin1", "id": 10}, {"name": "Coin2", "id": 11},
                {"name": "Pass", "id": 12, "active": false},
                {"name": "PassText", "id": 13, "components": [{"type": "Text", "id": 14}]},
                {"name": "Buy", "id": 15},
                {"name": "Event", "id": 16, "active": false, "components": [{"type": "Image",
                    "id": 17, "fields": {"sprite": "Sprites/IconUI/Icon_UI_SodaCan"}}]}]}})"),
                                                 "test hud");
        ASSERT_TRUE(tmpl);
        root = Platform::Object::Instantiate(*tmpl, nullptr);
        hud = root->GetComponent<Game::Level::EntityHudView>();
        ASSERT_TRUE(hud);
    }
    void TearDown() override {
        // The HUD goes first, while the level and the translations it uses still exist. The player
        // and the seams are cleared next, because they point at this fixture, which is about to
        // end.
        Platform::Object::DestroyImmediate(root);
        gm->Player = nullptr;
        Dask::Core::Seams::ResetAll();
        Platform::Localization::ResetForTests();
        LevelFixture::TearDown();
        Platform::Application::ResetForTests();
    }
    // The name must be one of the template's children, as the result of Find is used directly.
    // Inactive children are found too, which the tag tests rely on.
    Platform::GameObject* Child(const char* name) const {
        return root->transform()->Find(name)->gameObject();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Platform::Application::Step();
    }

    Platform::GameObject* root = nullptr;
    Game::Level::EntityHudView* hud = nullptr;
    LevelTest::StandInPlayer player;
};

TEST_F(EntityHudPartsTest, TheCoinOfTheCurrentWorldThePassTagAndItsStepShow) {
    // The world is set before the model arrives, as that is when the HUD picks its coin: the
    // second icon for world 2.
    gm->Model->Hotel = 2;
    Game::Level::EntityModel m("Hotel2Room0", 0, Orl::EntityType::Room);
    hud->OnModelChanged(m);
    EXPECT_FALSE(Child("Coin1")->activeSelf());
    EXPECT_TRUE(Child("Coin2")->activeSelf());
    hud->Locked();
    EXPECT_FALSE(Child("Coin2")->activeSelf()) << "a locked place shows no price coin";
    hud->ReadyToPuchase();
    EXPECT_TRUE(Child("Coin2")->activeSelf());
    // The number is written while the tag itself is still hidden. It depends on what the place is
    // ready for, 3 for a purchase and 4 for an update, so both calls have to refresh it.
    EXPECT_EQ(Child("PassText")->GetComponent<Platform::UI::Text>()->text(), "3");
    hud->ReadyToUpdate();
    EXPECT_EQ(Child("PassText")->GetComponent<Platform::UI::Text>()->text(), "4");
    hud->OnUpdatePass(true);
    EXPECT_TRUE(Child("Pass")->activeSelf());
    hud->OnUpdatePass(false);
    EXPECT_FALSE(Child("Pass")->activeSelf());
}

TEST_F(EntityHudPartsTest, TheEventTagShowsOnlyWhileAnEventRunsAndWearsTheEventsItemSprite) {
    auto* holder = Platform::GameObject::Create("LiveOps");
    auto* liveOps = holder->AddComponent<Game::LiveOps::LiveOpsManager>();
    Game::Level::EntityModel m("Hotel1Room0", 0, Orl::EntityType::Room);
    hud->OnModelChanged(m);
    auto* tag = Child("Event");
    auto* image = tag->GetComponent<Platform::UI::Image>();
    EXPECT_FALSE(tag->activeSelf());

    // No asset set is passed, so the tag appears with the sprite it already has.
    liveOps->UpdateLiveOps(true);
    EXPECT_TRUE(tag->activeSelf());
    EXPECT_EQ(image->spritePath(), "Sprites/IconUI/Icon_UI_SodaCan")
        << "an event without an item sprite keeps the template's";

    Game::LiveOps::LiveOpsAssetSet assets;
    assets.LiveOpsItemSprite2 = "Sprites/IconUI/Icon_UI_Tea";
    // The event is already running here, so a repeated update must change the sprite and not just
    // the visibility.
    liveOps->UpdateLiveOps(true, assets);
    EXPECT_EQ(image->spritePath(), "Sprites/IconUI/Icon_UI_Tea");

    liveOps->UpdateLiveOps(false);
    EXPECT_FALSE(tag->activeSelf());
    // The holder is not part of the HUD's tree, so TearDown would not remove it with the root.
    Platform::Object::DestroyImmediate(holder);
}

TEST_F(EntityHudPartsTest, FarHudsSwitchTheirCanvasesOffWhileTheCameraFollowsThePlayer) {
    struct Case {
        Platform::Vector3 player;
        bool inBox;
    } cases[] = {{{15.9f, 0, 0}, true}, {{16, 0, 0}, false}, {{0, 40, -17.9f}, true}, {{-3, 0, 18}, false}};
    // The player must be less than 16 units away along x and less than 18 along z, to either side.
    // Reaching a limit is already outside, as 16 and 18 show, and one axis is enough to fail.
    // Height is ignored: 40 units up is still inside.
    for (auto& c : cases) EXPECT_EQ(HudCulling::InPlayerBox({0, 0, 0}, c.player), c.inBox);

    auto* canvas = root->GetComponent<Platform::UI::Canvas>();
    Frames(5);
    EXPECT_TRUE(canvas->enabled()) << "no player yet: left as it is";
    gm->Player.SetBuffs(&player);
    // At x = 30 the player is beyond the limit of 16, while (5, 0, 5) further down is inside on
    // both axes.
    player.position = {30, 0, 0};
    Frames(5);
    EXPECT_FALSE(canvas->enabled());
    player.position = {5, 0, 5};
    Frames(5);
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(EntityHudPartsTest, AReloadedLevelCullsWithItsOwnCameraNotTheLastLevels) {
    auto* canvas = root->GetComponent<Platform::UI::Canvas>();
    gm->Player.SetBuffs(&player);
    player.position = {30, 0, 0};
    // The first level's camera shows something else than the player: every canvas draws.
    auto* oldRig = Platform::GameObject::Create("OldRig");
    // This camera gets no player target, so culling is off and the canvas draws even though the
    // player is 30 units away.
    oldRig->AddComponent<Game::Level::CameraController>();
    Frames(5);
    EXPECT_TRUE(canvas->enabled());

    // Reloaded: the old rig lingers switched off, the new level's camera follows the player.
    oldRig->SetActive(false);
    // Starts the level again under the same HUD. The player has to be set once more, and the
    // canvas is still on from the first level.
    Start(100);
    gm->Player.SetBuffs(&player);
    auto* follow = Platform::GameObject::Create("PlayerTarget");
    auto* newRig = Platform::GameObject::Create("NewRig");
    newRig->AddComponent<Game::Level::CameraController>()->SetPlayerTarget(follow->transform());
    Frames(5);
    // The player has not moved since the first half, so only the change of camera can explain the
    // different result. Code that held on to the old rig would leave the canvas on.
    EXPECT_FALSE(canvas->enabled()) << "culled by the new level's camera";
    Platform::Object::DestroyImmediate(oldRig);
    Platform::Object::DestroyImmediate(newRig);
    Platform::Object::DestroyImmediate(follow);
    // Both flags are static and outlive the rigs destroyed above, so they are cleared to keep
    // later tests from starting with a paused camera.
    Game::Level::CameraController::pausePan = Game::Level::CameraController::pauseZoom = false;
}

}  // namespace
