// The words over a place come from the translation table and follow the player's language.
#include <gtest/gtest.h>

#include <string>

#include "game/level/places/entities/EntityHudView.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Orl::EntityType;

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
    ASSERT_TRUE(Platform::Localization::SetLanguage("fr-FR"));
    EXPECT_EQ(hud->InfoShown(), "Niveau 2");
    ASSERT_TRUE(Platform::Localization::SetLanguage("vi"));
    EXPECT_EQ(hud->InfoShown(), "Cấp 2");

    // A hidden HUD does not listen; it catches up when shown again.
    hud->gameObject()->SetActive(false);
    ASSERT_TRUE(Platform::Localization::SetLanguage("en"));
    EXPECT_EQ(hud->InfoShown(), "Cấp 2");
    hud->gameObject()->SetActive(true);
    EXPECT_EQ(hud->InfoShown(), "Level 2");

    // A destroyed HUD is never called again.
    Platform::Object::DestroyImmediate(hud->gameObject());
    EXPECT_TRUE(Platform::Localization::SetLanguage("fr-FR"));
}

}  // namespace
