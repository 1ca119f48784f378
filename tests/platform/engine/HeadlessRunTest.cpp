/*
 * Checks that a headless run is repeatable and that the built program behaves as a command-line
 * tool. The first test plays the same seeded scene twice and compares a text summary of frames,
 * fixed steps, position and spawns. The second starts the real binary through a shell and reads
 * its output, exit code and log file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {
std::string g_trace;

// Children are Wanderers too and start their own routines, so many routines draw from the shared
// random sequence. A change in the order they run in shifts the later draws and shows up in the
// trace.
class Wanderer : public MonoBehaviour {
public:
    void Start() override { StartCoroutine(Spawn()); }
    void Update() override { transform()->Translate({Random::Range(-1.0f, 1.0f) * Time::deltaTime(), 0, 0}); }
    void FixedUpdate() override { ++fixedSteps; }
    Async::Routine Spawn() {
        while (true) {
            co_await Async::WaitForSeconds(Random::Range(0.1f, 0.5f));
            GameObject* child = GameObject::Create("c", transform());
            child->AddComponent<Wanderer>();
            g_trace +=
                std::to_string(Time::frameCount()) + ":" + std::to_string(Random::Range(0, 1000)) + " ";
            // The count is tested after adding, so a routine ends once its object has four
            // children.
            if (transform()->childCount() > 3) co_return;
        }
    }
    int fixedSteps = 0;
};

class HeadlessRun : public EngineTest::EngineFixture {
protected:
    std::string RunOnce() {
        // Resets the world, clock, seed and trace, because the second run would otherwise carry on
        // from where the first one ended.
        Application::ResetForTests();
        Clock::SetVirtual(0.0);
        Random::InitState(7);
        g_trace.clear();
        GameObject* root = GameObject::Create("root");
        auto* w = root->AddComponent<Wanderer>();
        int frames = Application::RunHeadless(3.0);
        char pos[64];
        // Six fixed decimals turn the position into text that can be compared as part of the
        // summary.
        std::snprintf(pos, sizeof pos, "%.6f", root->transform()->position().x);
        return std::to_string(frames) + " fixed=" + std::to_string(w->fixedSteps) + " x=" + pos + " " +
               g_trace;
    }
};
}  // namespace

TEST_F(HeadlessRun, TheSameSeedGivesTheSameRunFrameForFrame) {
    std::string first = RunOnce();
    std::string second = RunOnce();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find(":"), std::string::npos) << "the routines spawned children";
    // 3 × 60 gives 180 frames and 3 / 0.02 gives 150 fixed steps; rfind from position 0 makes this
    // a prefix test.
    EXPECT_EQ(first.rfind("180 fixed=150", 0), 0u) << first;  // 3 s at 60 fps, 0.02 s fixed steps
}

TEST(HeadlessApp, PrintsItsSummaryLineAndRefusesUnknownFlags) {
    auto run = [](const std::string& args, int& code) {
        std::string cmd = std::string(MOORVALE_BINARY) + " " + args + " 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
        std::string out;
        std::array<char, 256> buf{};
        while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
        // release() gives up ownership first, so the pipe is closed once, here, where its status
        // is needed. WEXITSTATUS takes the exit code out of that status.
        code = WEXITSTATUS(pclose(pipe.release()));
        return out;
    };
    // The process id keeps test processes running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("moorvale-app-" + std::to_string(::getpid()));
    int code = -1;
    std::string out = run("--headless --seconds 1 --data-dir " + dir.string(), code);
    EXPECT_EQ(code, 0);
    // The boot's connectivity check takes real time, so after one simulated second the game may be
    // in any of its states; the play tests check that it reaches play.
    EXPECT_EQ(out.rfind("moorvale: frames=60 state=Game", 0), 0u) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "logs" / "moorvale.log"));
    run("--no-such-flag", code);
    EXPECT_EQ(code, 2);
    run("--window wide", code);
    EXPECT_EQ(code, 2);
    std::filesystem::remove_all(dir);
}
