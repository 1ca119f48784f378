/*
 * Checks two kinds of component singleton: one that must be placed in the scene and one that is
 * looked up or created on demand. Both keep their instance per type across tests, so the fixture
 * clears it before each one. Warnings are part of the contract and are collected through a log
 * sink. Destruction takes effect in an application step, so tests step before looking at the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/utils/ManualSingletonMono.h"
#include "kit/utils/SingletonMono.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class PlacedManager : public Dask::Utils::ManualSingletonMono<PlacedManager> {};
class FoundManager : public Dask::Utils::SingletonMono<FoundManager> {};

class WarningCapture {
public:
    WarningCapture() {
        // The sink holds a pointer to this object, so the destructor has to remove it before the
        // warnings list goes away.
        _id = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view m) {
            if (level == Platform::LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    ~WarningCapture() { Platform::Debug::RemoveSink(_id); }
    std::vector<std::string> warnings;

private:
    int _id;
};

class SingletonMonoTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Without this, an instance registered by an earlier test could still be in place when the
        // next one starts.
        PlacedManager::ResetForTests();
        FoundManager::ResetForTests();
    }
};

}  // namespace

TEST_F(SingletonMonoTest, MissingPlacedManagerWarnsOnEachAccessButValidityCheckIsSilent) {
    WarningCapture log;
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
    EXPECT_FALSE(PlacedManager::IsInstanceValid());
    // Two accesses make two warnings; a third would mean that IsInstanceValid logs as well.
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[0].find("Cannot find Object with type "), std::string::npos);
    EXPECT_NE(log.warnings[0].find("PlacedManager"), std::string::npos);
}

TEST_F(SingletonMonoTest, DuplicateIsDestroyedAndTheFirstStaysRegistered) {
    auto* first = Platform::GameObject::Create("a")->AddComponent<PlacedManager>();
    // Capturing starts after the first component, so the one warning belongs to the duplicate.
    WarningCapture log;
    auto* secondObject = Platform::GameObject::Create("b");
    secondObject->AddComponent<PlacedManager>();
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Already has intsance of "), std::string::npos);
    Platform::Application::Step();
    EXPECT_EQ(PlacedManager::Instance(), first);
    EXPECT_EQ(secondObject->GetComponent<PlacedManager>(), nullptr) << "the component goes, not its object";

    // Destroying the registered component's object must also clear the registration.
    Platform::Object::Destroy(first->gameObject());
    Platform::Application::Step();
    EXPECT_FALSE(PlacedManager::IsInstanceValid());
}

TEST_F(SingletonMonoTest, AfterQuitInstanceIsNoneWithoutWarningWhileValidityReportsTheObject) {
    Platform::GameObject::Create("a")->AddComponent<PlacedManager>();
    Platform::Application::SendQuit();
    WarningCapture log;
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
    // The object still exists after quit, so a true result here does not promise that Instance
    // returns a pointer.
    EXPECT_TRUE(PlacedManager::IsInstanceValid());
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(SingletonMonoTest, FoundManagerIsCreatedOnceWhenNoneIsInTheScene) {
    FoundManager* a = FoundManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "[@FoundManager]");
    EXPECT_EQ(FoundManager::Instance(), a);
    // Clear also drops the marker from the name that was given on creation.
    a->Clear();
    EXPECT_EQ(a->gameObject()->name(), "FoundManager");
}

TEST_F(SingletonMonoTest, FoundManagerPrefersAnExistingSceneObject) {
    // The lookup must adopt this component instead of creating a second object.
    auto* placed = Platform::GameObject::Create("here")->AddComponent<FoundManager>();
    EXPECT_EQ(FoundManager::Instance(), placed);
}
