#pragma once
// A fresh analytics manager for each test, and the error lines it logs while the test runs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "kit/analytics/AnalyticsManager.h"
#include "platform/engine/Log.h"

namespace AnalyticsTest {

class FreshAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        Brisko::Analytics::AnalyticsManager::ResetForTests();
        Brisko::Analytics::AnalyticsManager::FlushPendingEvents();
        _sink = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view message) {
            if (level >= Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Platform::Debug::RemoveSink(_sink);
        Brisko::Analytics::AnalyticsManager::ResetForTests();
    }

    std::vector<std::string> errors;

private:
    int _sink = 0;
};

}  // namespace AnalyticsTest
