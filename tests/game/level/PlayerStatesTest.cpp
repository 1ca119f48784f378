// The player's states over a bare level: what the idle search starts for each kind of spot and the
// work left on it, the skill tree's pace on cleaning and walking, the buff countdown's end, and
// what a finished check-in asks for.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "game/core/level/LevelServices.h"
#include "game/hud/GameView.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/characters/player/PlayerCleaningState.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/characters/player/PlayerOnItemState.h"
#include "game/level/characters/player/PlayerPauseState.h"
#include "game/level/characters/player/PlayerReceptionState.h"
#include "game/level/characters/player/PlayerWakeUnitUpState.h"
#include "game/level/characters/player/PlayerWalkState.h"
#include "game/services/AdsManager.h"
#include "platform/engine/GameObject.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using Game::Level::ItemController;
using Game::Level::ItemType;
using Game::Level::PlayerController;

// A real player controller runs over a level that holds nothing but the spots a test puts there. A
// test lists a spot, switches the player into a state, steps time in fixed frames, and then reads
// the state's type, the fired events or the walking speed. The skill tree is replaced by a fake
// through the service seam, so its factors can be changed in the middle of a test. The fixture
// owns the player and the spots, while the level's manager only points at them.
class PlayerStatesTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The view is installed first, so that it is already in the context when the controller is
        // built from it.
        context->Install(Platform::GameObject::Create("GameView")->AddComponent<Game::UI::GameView>());
        auto* go = Platform::GameObject::Create("Player");
        view = go->AddComponent<Game::Level::PlayerView>();
        player = std::make_unique<PlayerController>(view, *context);
        gm->Player = player.get();
    }
    void TearDown() override {
        // The seams are reset so that a fake skill tree does not reach the next test. The
        // manager's pointer is then cleared before the player it points to is disposed and freed.
        Dask::Core::Seams::ResetAll();
        gm->Player = nullptr;
        player->Dispose();
        player.reset();
        LevelFixture::TearDown();
    }
    // The spot sits at the origin, where the player is left standing, so it is in reach from the
    // first frame. Held by pointer, it keeps its address as the list grows, but the test must take
    // it off the manager's list itself.
    ItemController& Spot(ItemType type, float duration) {
        auto& spot = spots.emplace_back(std::make_unique<ItemController>());
        spot->Type = type;
        spot->Radius = 1;
        spot->Position = {};
        spot->Model().Duration = duration;
        gm->AddItem(spot.get());
        return *spot;
    }
    // Frames of 1/16 s: exact in binary, so whole seconds land on the one-second tick.
    void Seconds(double s) {
        // Time is rounded up to whole frames: 0.6 s takes ten frames, which is 0.625 s. The small
        // margin keeps a rounding error from adding a frame.
        for (double t = 0; t < s - 1e-9; t += 0.0625) Frame(0.0625);
    }
    template <class S>
    bool Is() const {
        auto* current = player->CurrentState();
        // The type must match exactly, so a state derived from S does not count as S; with no
        // current state the answer is false.
        return current && typeid(*current) == typeid(S);
    }

    std::string StateName() const {
        if (Is<Game::Level::PlayerWakeUnitUpState>()) return "wake";
        if (Is<Game::Level::PlayerCleaningState>()) return "clean";
        if (Is<Game::Level::PlayerReceptionState>()) return "desk";
        if (Is<Game::Level::PlayerOnItemState>()) return "on item";
        if (Is<Game::Level::PlayerIdleState>()) return "idle";
        return "other";
    }

    Game::Level::PlayerView* view = nullptr;
    std::unique_ptr<PlayerController> player;
    std::vector<std::unique_ptr<ItemController>> spots;
};

TEST_F(PlayerStatesTest, TheIdleSearchStartsWorkOnlyWhereWorkIsLeftButABuySpotAlways) {
    struct Case {
        ItemType type;
        float duration;
        const char* expected;
    };
    // A duration of 0 or less means no work is left, which matters to the first three kinds. A buy
    // spot is taken even at 0, and a cash pile is passed over even at 5.
    const Case cases[] = {
        {ItemType::UnitSleep, 1, "wake"},     {ItemType::UnitSleep, 0, "idle"},
        {ItemType::Clean, 1, "clean"},        {ItemType::Clean, 0, "idle"},
        {ItemType::ReceptionDesk, 1, "desk"}, {ItemType::ReceptionDesk, -1, "idle"},
        {ItemType::BuyUpdate, 0, "on item"},  {ItemType::CashPile, 5, "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " for type " + std::to_string(static_cast<int>(c.type)) +
                     " with " + std::to_string(c.duration));
        ItemController& spot = Spot(c.type, c.duration);
        player->SwitchToState(std::make_unique<Game::Level::PlayerIdleState>());
        Seconds(0.25);
        EXPECT_EQ(StateName(), c.expected);
        // The player is parked in the pause state before the spot goes, so that neither a working
        // state nor the idle search is still dealing with it.
        player->SwitchToState(std::make_unique<Game::Level::PlayerPauseState>());
        gm->RemoveItem(&spot);
    }
}

TEST_F(PlayerStatesTest, TheCleaningSkillSpeedsUpRoomsButNotTheFootMassage) {
    auto skills = std::make_shared<SeamFakes::FakeSkillBuffs>();
    skills->cleanSpd = 2.0f;
    Game::LevelServices::SkillBuffs.Set(skills);
    for (ItemType type : {ItemType::Clean, ItemType::FishFootMassageClean}) {
        SCOPED_TRACE(static_cast<int>(type));
        ItemController& spot = Spot(type, 1.0f);
        int done = 0;
        auto onDone = Platform::Delegate<void(ItemController*)>([&](ItemController*) { ++done; });
        spot.ITEM_FINISHED_BY_PLAYER() += onDone;
        player->SwitchToState(
            std::make_unique<Game::Level::PlayerCleaningState>(std::vector<ItemController*>{&spot}));
        // After 0.625 s the room has had 1.25 s of work at twice the pace and is done, while the
        // massage has had only 0.625 of its 1 s. The second wait brings the massage to 1.25 s and
        // must not finish the room twice.
        Seconds(0.6);
        EXPECT_EQ(done, type == ItemType::Clean ? 1 : 0) << "1 s of work at twice the pace is done in 0.5 s";
        Seconds(0.6);
        EXPECT_EQ(done, 1);
        // The handler writes to a counter local to this pass of the loop, so it has to come off
        // before the counter goes out of scope.
        spot.ITEM_FINISHED_BY_PLAYER() -= onDone;
        player->SwitchToState(std::make_unique<Game::Level::PlayerPauseState>());
        gm->RemoveItem(&spot);
    }
}

TEST_F(PlayerStatesTest, TheWalkingSkillComesInOnTheNextSecondAndABuffEndsASecondAfterItsLast) {
    auto skills = std::make_shared<SeamFakes::FakeSkillBuffs>();
    Game::LevelServices::SkillBuffs.Set(skills);
    player->SwitchToState(std::make_unique<Game::Level::PlayerIdleState>());
    const float normal = player->NormalSpeed();
    EXPECT_FLOAT_EQ(player->Model.WalkSpeed, normal);
    skills->moveSpd = 1.2f;
    // Sixteen frames make exactly one second, so one countdown tick runs, and that tick is what
    // recomputes the speed.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(player->Model.WalkSpeed, 1.2f * normal) << "the countdown brings the new skill in";

    std::vector<int> left;
    auto onTick = Platform::Delegate<void(int)>([&](int s) { left.push_back(s); });
    player->TIMER_BUFF_SPEED() += onTick;
    player->SetRemainBuffTimeSeconds(2);
    player->GetBuffedSpeedUnicornOnly();
    // Skill and buff multiply: 1.2 times 1.5 gives 1.8 times the normal speed.
    EXPECT_FLOAT_EQ(player->Model.WalkSpeed, 1.2f * 1.5f * normal);
    Seconds(2.0);
    EXPECT_EQ(left, (std::vector<int>{1, 0}));
    EXPECT_FLOAT_EQ(player->Model.WalkSpeed, 1.2f * 1.5f * normal) << "the last second still rides";
    // The tick that reports 0 leaves the buffed speed alone. The one after it takes the buff away
    // and reports nothing, so the list stays at two entries.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(player->Model.WalkSpeed, 1.2f * normal);
    EXPECT_EQ(left.size(), 2u);
    player->TIMER_BUFF_SPEED() -= onTick;
}

TEST_F(PlayerStatesTest, AFinishedCheckInAsksForABreakTimeAdAndGoesIdle) {
    auto* ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
    ItemController& desk = Spot(ItemType::ReceptionDesk, 0.3f);
    int finished = 0;
    auto onFinished = Platform::Delegate<void(ItemController*)>([&](ItemController*) { ++finished; });
    desk.ITEM_FINISHED() += onFinished;
    player->SwitchToState(std::make_unique<Game::Level::PlayerReceptionState>(&desk));
    // Half a second is eight frames. A desk of 0.3 s is done in five of them, and the rest give
    // the idle search time to take the still listed desk again, which it must not do.
    Seconds(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ads->interBreakTimeRequests, 1);
    EXPECT_TRUE(Is<Game::Level::PlayerIdleState>()) << "a desk with no time left is not taken again";
    desk.ITEM_FINISHED() -= onFinished;
    player->SwitchToState(std::make_unique<Game::Level::PlayerPauseState>());
    gm->RemoveItem(&desk);
    Platform::Object::DestroyImmediate(ads->gameObject());
}

}  // namespace
