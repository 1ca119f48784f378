#pragma once
// A content folder of the test's own, set as the game's content directory for the test: below a
// temporary root named after the test (so that parallel runs never share one), with the resource
// manager's caches dropped on both ends and the previous content directory put back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kit/resources/BriskoResourceManager.h"
#include "platform/engine/Paths.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace ResourcesTest {

class ContentDirFixture : public EngineTest::EngineFixture {
protected:
    explicit ContentDirFixture(std::string prefix) : _prefix(std::move(prefix)) {}
    void SetUp() override {
        EngineFixture::SetUp();
        _previous = Platform::Paths::ContentDir();
        root = std::filesystem::temp_directory_path() /
               (_prefix + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        content = root / "content";
        std::filesystem::create_directories(content);
        Platform::Paths::SetContentDir(content);
        Brisko::ResourceManager::BriskoResourceManager::ResetForTests();
    }
    void TearDown() override {
        Brisko::ResourceManager::BriskoResourceManager::ResetForTests();
        Platform::Paths::SetContentDir(_previous);
        std::filesystem::remove_all(root);
        EngineFixture::TearDown();
    }

    std::filesystem::path root, content;

private:
    std::string _prefix;
    std::filesystem::path _previous;
};

}  // namespace ResourcesTest
