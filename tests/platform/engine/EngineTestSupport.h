/*
 * Gives tests a repeatable starting state and a way to inspect logged errors. The fixture resets
 * the application before and after a test and starts virtual time at zero, so frames do not depend
 * on the real clock. A derived SetUp must call this one first.
 */
#pragma once
// Shared set-up for engine tests: a clean world on the virtual clock, and a log capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace EngineTest {

class LogCapture {
public:
    LogCapture() {
        // The sink captures this, so the destructor has to remove it before the object goes away.
        _id = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view msg) {
            if (level >= Platform::LogLevel::Error) errors.emplace_back(msg);
        });
    }
    ~LogCapture() { Platform::Debug::RemoveSink(_id); }
    bool Contains(std::string_view part) const {
        for (auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;

private:
    int _id;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        Platform::Application::ResetForTests();
        // Keeps expected errors off stderr; TearDown puts the level back to Info.
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
    }
    void TearDown() override {
        Platform::Application::ResetForTests();
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Platform::Application::Step();
    }
};

}  // namespace EngineTest
