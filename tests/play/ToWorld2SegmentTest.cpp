// World 1 played from a fresh save to world 2 by committed scripts alone (touches, the back key
// and the automatic-play switch), in segments: each starts from the save the one before left and
// must end on the model it was recorded with. Along the way world 1 reaches its top level, the
// elevator is bought, its map opens and takes the player to world 2; from the last save the way
// back through the map finds world 1 as it was left: its level, what was bought and upgraded, and
// its wallet.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "app/ModelChecksum.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "game/progression/UIPrestigeInfoPopup.h"
#include "kit/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "tests/play/AppRunSupport.h"
#include "tests/play/ReplaySegmentSupport.h"

namespace {

namespace Seg = PlayTest::Segments;

const char* const kRecord = "scripts/record_replays";

class ToWorld2Fixture : public PlayTest::AppRunFixture {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
    bool Playing(int world) const {
        auto gm = Gm();
        return start && start->CurrentStateName() == "GamePlayState" && gm && gm->Model->Hotel == world;
    }
    // Starts the app on the save the named segment left (none: a fresh one), on the calendar of
    // that point of the run.
    void StartAfter(const std::string& previous, double offsetSeconds) {
        if (!previous.empty()) Seg::RestoreSave(Seg::SaveAfter(previous), Platform::Paths::DataDir());
        calendar = std::make_unique<Seg::PinnedCalendar>(offsetSeconds);
        Seg::TakeTodaysAttendance(Platform::Paths::DataDir(), Seg::PinnedCalendar::NowMs() / 1000);
        start = StartApp(Seg::LoadManifest()["seed"].get<unsigned>());
        ASSERT_NE(start, nullptr);
        calendar->PinBackend();
    }
    void TearDown() override {
        EndApp();
        calendar.reset();
        AppRunFixture::TearDown();
    }
    bool Frames(int n, const std::function<bool()>& until) {
        for (int i = 0; i < n; ++i) {
            if (until()) return true;
            Platform::Application::Step();
        }
        return until();
    }

    Game::GameStartBehaviour* start = nullptr;
    std::unique_ptr<Seg::PinnedCalendar> calendar;
};

class ToWorld2Segment : public ToWorld2Fixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(ToWorld2Segment, EndsOnTheRecordedModel) {
    const std::string name = GetParam();
    const auto manifest = Seg::LoadManifest();
    const auto& segments = manifest["segments"];
    std::string previous;
    double offset = 0;
    nlohmann::json entry;
    for (const auto& s : segments) {
        if (s["name"] == name) {
            entry = s;
            break;
        }
        previous = s["name"];
        offset += s["frames"].get<int>() / 60.0;
    }
    ASSERT_FALSE(entry.is_null()) << "segment " << name << " is not in " << Seg::ManifestPath();
    std::string error;
    auto script = Platform::UI::PointerScript::Load(Seg::Script(name), error);
    ASSERT_TRUE(script) << error;

    StartAfter(previous, offset);
    if (HasFatalFailure()) return;
    Platform::UI::PointerScript::Play(std::move(*script));
    bool mapInWorld1 = false, world2 = false;
    for (int i = 0; i < entry["frames"].get<int>(); ++i) {
        if (!mapInWorld1 && Playing(1) && Seg::Map()) {
            mapInWorld1 = true;
            const auto bought = Seg::Bought(*Gm());
            EXPECT_EQ(Gm()->Model->LoadLvl(), 5) << "world 1 played to its top level";
            EXPECT_TRUE(bought.count("Hotel1Elevator2")) << "the elevator bought";
            EXPECT_GE(bought.size(), 20u) << "most of world 1 bought";
        }
        world2 = world2 || Playing(2);
        Platform::Application::Step();
    }
    EXPECT_EQ(mapInWorld1, entry.contains("mapInWorld1")) << "the map opens in world 1's elevator";
    EXPECT_EQ(world2, entry.contains("reachesWorld2")) << "world 2 reached by the script";
    auto gm = Gm();
    ASSERT_NE(gm, nullptr) << "segment " << name << " did not end in play";
    const auto landmarks = Seg::Landmarks(*gm);
    if (world2) {
        EXPECT_EQ(gm->Model->LoadLvl(), 1) << "world 2 starts at its own level";
        ASSERT_NE(gm->Elevator, nullptr);
        EXPECT_EQ(gm->Elevator->Model.ID, "Hotel2Elevator3");
    }
    EndApp();
    const auto checksum = App::SavedModelChecksum();
    const std::string hint = "segment " + name + " of content/Replays/ToWorld2 went another way (from " +
                             (previous.empty() ? std::string("a fresh save") : "after-" + previous) +
                             "); a change to the rules that means it is recorded again by " + kRecord;
    EXPECT_EQ(landmarks, entry["ends"]) << hint;
    EXPECT_EQ(checksum.value_or("none"), entry["model"].get<std::string>()) << hint;
}

INSTANTIATE_TEST_SUITE_P(Recorded, ToWorld2Segment, ::testing::ValuesIn(Seg::SegmentNames()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ToWorld2Segment);

class ToWorld2WayBack : public ToWorld2Fixture {};

TEST_F(ToWorld2WayBack, TheMapTakesThePlayerBackToWorld1AsItWasLeft) {
    const auto manifest = Seg::LoadManifest();
    const auto& segments = manifest["segments"];
    ASSERT_FALSE(segments.empty()) << "no segments recorded; " << kRecord << " records them";
    nlohmann::json left, last = segments.back();
    double offset = 0;
    for (const auto& s : segments) {
        if (s.contains("mapInWorld1")) left = s["mapInWorld1"];
        offset += s["frames"].get<int>() / 60.0;
    }
    ASSERT_TRUE(last.contains("reachesWorld2")) << "the last segment ends in world 2";
    ASSERT_FALSE(left.is_null()) << "the map opened in world 1 in some segment";
    const int leftLevel = left["level"];
    const auto leftBought = left["bought"].get<std::map<std::string, int>>();
    const int leftCash = last["world1Cash"];

    StartAfter(last["name"], offset);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Frames(3000, [&] { return Playing(2); })) << "the last save starts in world 2";
    Frames(60, [] { return false; });
    EXPECT_EQ(Gm()->Model->MoorvaleCashBySceneIndex(1), leftCash) << "world 1's wallet kept in the save";

    // Back through the map (the HUD's button opens it), world 1's slot tapped as a finger would.
    ASSERT_TRUE(Dask::UI::UIManager::ShowPopup("WorldMapPopup"));
    ASSERT_TRUE(Frames(300, [] { return Seg::Map() != nullptr; }));
    Frames(30, [] { return false; });
    bool tapped = false;
    for (auto& h : Seg::Map()->Slots())
        if (auto* slot = h.Get(); slot && slot->SlotHotelSceneIndex() == 1) {
            slot->gameObject()->GetComponent<Platform::UI::Button>()->onClick.Invoke();
            tapped = true;
        }
    ASSERT_TRUE(tapped);
    // The slot opens world 1's prestige card; its go button travels.
    ASSERT_TRUE(Frames(300, [] { return Dask::UI::UIManager::GetVisiblePopup("PrestigeInfo") != nullptr; }));
    Frames(30, [] { return false; });
    auto* card = dynamic_cast<Game::Progression::UIPrestigeInfoPopup*>(
        Dask::UI::UIManager::GetVisiblePopup("PrestigeInfo"));
    ASSERT_NE(card, nullptr);
    card->GoButton()->onClick.Invoke();
    ASSERT_TRUE(Frames(3000, [&] { return Playing(1); })) << "and back to world 1";
    Frames(60, [] { return false; });
    auto gm = Gm();
    EXPECT_EQ(gm->Model->LoadLvl(), leftLevel);
    EXPECT_EQ(Seg::Bought(*gm), leftBought) << "every place bought and upgraded in world 1 is still so";
    EXPECT_EQ(gm->Model->MoorvaleCashBySceneIndex(1), leftCash) << "world 1's wallet is as it was left";
}

}  // namespace
