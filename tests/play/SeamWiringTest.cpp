// The game booted as the executable boots it: every seam of the process is wired, each with the
// implementation its row names, and the stand-ins still in use are exactly the ones listed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/states/GamePlayState.h"
#include "kit/core/seams/Seam.h"
#include "platform/ui/PointerScript.h"
#include "tests/play/AppRunSupport.h"

namespace {

struct Row {
    const char* seam;
    const char* implementation;
};

// Seam name -> the implementation the running game holds.
constexpr Row kWired[] = {
    {"UIManager.Dialogs", "UIManagerDialogs"},
    {"UIButton.ActionListener", "UnheardButtonActions"},
    {"UIButton.Haptics", "GlobalEffectButtonHaptics"},
    {"BackButtonController.Quit", "ApplicationQuit"},
    {"APIManagerWrapper.Grants", "PlayerDataGrants"},
    {"APIManagerWrapper.Feedback", "InputBlockerCallFeedback"},
    {"LocalAccount.Source", "LocalPlayerDataAccount"},
    {"LocalCurrency.Analytics", "UnloggedCurrencyAnalytics"},
    {"DateUtils.Clock", "SystemUtcClock"},
    {"SyncManchine.Clock", "SystemUtcClock"},
    {"ScriptedAutoPlay.Level", "PlayerAutoPlay"},
};

// Features not built yet: the seams the game wires with a stand-in on purpose.
constexpr const char* kStandIns[] = {
    "UIButton.ActionListener",
    "LocalCurrency.Analytics",
};

class SeamWiring : public PlayTest::AppRunFixture {
protected:
    bool BootToPlay() {
        start = StartApp(1);
        return start && RunUntil([this] { return start->CurrentStateName() == "GamePlayState"; });
    }
    Game::GameStartBehaviour* start = nullptr;
};

TEST_F(SeamWiring, EverySeamIsWiredAtBoot) {
    ASSERT_TRUE(BootToPlay()) << "stuck in " << start->CurrentStateName();
    std::map<std::string, std::string> expected;
    for (const Row& row : kWired) expected.emplace(row.seam, row.implementation);

    for (const auto* seam : Dask::Core::Seams::All()) {
        const std::string name(seam->Name());
        EXPECT_TRUE(seam->IsWired()) << name << " was never wired; it holds " << seam->ImplementationName();
        const auto it = expected.find(name);
        if (it == expected.end()) {
            ADD_FAILURE() << name << " (" << seam->ImplementationName() << ") has no row here";
            continue;
        }
        EXPECT_EQ(seam->ImplementationName(), it->second) << name;
    }
    for (const Row& row : kWired)
        EXPECT_NE(Dask::Core::Seams::Find(row.seam), nullptr) << row.seam << " no longer exists";
}

TEST_F(SeamWiring, StandInsStillInUse) {
    ASSERT_TRUE(BootToPlay()) << "stuck in " << start->CurrentStateName();
    std::set<std::string> inUse;
    for (const auto* seam : Dask::Core::Seams::All())
        if (seam->IsStandIn()) inUse.emplace(seam->Name());
    EXPECT_EQ(inUse, std::set<std::string>(std::begin(kStandIns), std::end(kStandIns)))
        << "a feature was built (drop its row) or a new stand-in came in (add one)";
}

// The platform's script player reaches the level's player through the kit's switch: the one
// path a replay's "auto" line takes.
TEST_F(SeamWiring, AScriptsAutoSwitchReachesThePlayerInPlay) {
    ASSERT_TRUE(BootToPlay()) << "stuck in " << start->CurrentStateName();
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    ASSERT_TRUE(gm && gm->Player.get());
    ASSERT_FALSE(gm->Player->IsAutoPlaying());
    std::string error;
    auto script = Platform::UI::PointerScript::Parse("0.1 auto on\n", error);
    ASSERT_TRUE(script) << error;
    Platform::UI::PointerScript::Play(std::move(*script));
    EXPECT_TRUE(RunUntil([&] { return gm->Player->IsAutoPlaying(); }, 60));
}

}  // namespace
