// Laying out a world: every entry with a template is made in list order at its place; an entry
// whose template is missing is logged and skipped, and the load says it was incomplete.
#include <gtest/gtest.h>

#include "game/level/places/MoorvalePlacesManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::Level::MoorvalePlace;
using Game::Level::MoorvalePlacesManager;

namespace {

class LayoutLoading : public EngineTest::EngineFixture {};

TEST_F(LayoutLoading, AMissingTemplateIsSkippedAndReportedTheRestStands) {
    auto* root = Platform::GameObject::Create("Level");
    auto* manager = root->AddComponent<MoorvalePlacesManager>();
    std::vector<MoorvalePlace> places(3);
    places[0].Name = "Room";
    places[0].Id = 0;
    places[0].Position = {-5.5f, 0, 4};
    places[1].Name = "NoSuchPlace";
    places[1].Id = 7;
    places[2].Name = "Room";
    places[2].Id = 1;
    places[2].Position = {-2.5f, 0, 4};
    places[2].Rotation = {0, 90, 0};
    EngineTest::LogCapture log;
    EXPECT_FALSE(manager->CreatePlaces(1, places));
    EXPECT_TRUE(log.Contains("Prefab/Moorvale1/NoSuchPlace7"));
    ASSERT_EQ(manager->MissingTemplates(), std::vector<std::string>{"Prefab/Moorvale1/NoSuchPlace7"});
    ASSERT_EQ(manager->Created().size(), 2u);
    auto* first = manager->Created()[0].Get();
    auto* second = manager->Created()[1].Get();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform()->parent(), root->transform());
    EXPECT_EQ(first->name().rfind("Room0", 0), 0u);
    EXPECT_EQ(second->transform()->position(), (Platform::Vector3{-2.5f, 0, 4}));
    EXPECT_NEAR(second->transform()->eulerAngles().y, 90, 0.01f);
}

TEST_F(LayoutLoading, TheEventSceneryReplacesTheNormalOneOnlyOnceItHasLoaded) {
    auto* root = Platform::GameObject::Create("Level");
    auto* manager = root->AddComponent<MoorvalePlacesManager>();
    ASSERT_TRUE(manager->LoadStaticEnvironment(1));
    Platform::GameObject* normal = manager->StaticEnvironment();
    ASSERT_NE(normal, nullptr);
    EngineTest::LogCapture log;
    manager->ReplaceStaticEnvironmentWithEvent(true, "NoSuchMascot");
    EXPECT_EQ(manager->StaticEnvironment(), normal)
        << "a variant that did not load leaves the scenery standing";
    manager->ReplaceStaticEnvironmentWithEvent(false);
    EXPECT_EQ(manager->StaticEnvironment(), normal);
}

TEST(LayoutParse, CaseInsensitiveKeysAndMissingPartsReadAsZero) {
    std::string error;
    auto places = MoorvalePlacesManager::ParseLayout(
        R"([{"name":"Room","ID":3,"position":{"x":1,"Z":2}},{"Name":"Area","Id":1,"Scale":{"X":2}}])", error);
    ASSERT_TRUE(places) << error;
    ASSERT_EQ(places->size(), 2u);
    EXPECT_EQ((*places)[0].Id, 3);
    EXPECT_EQ((*places)[0].Position, (Platform::Vector3{1, 0, 2}));
    EXPECT_EQ((*places)[1].Scale, (Platform::Vector3{2, 0, 0}));
    for (const char* bad : {"{}", "[1]", R"([{"Id":1}])", R"([{"Name":"A","Id":"x"}])", "[{"}) {
        EXPECT_FALSE(MoorvalePlacesManager::ParseLayout(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
