// The VIP guest's visit (arrival, wait, the popup's answer, the bath and the tip, leaving), the
// pet's errands and automatic play's choices, on the real templates without a scene. The faults
// mended here: a popup answer that arrives after the VIP's wait has ended does nothing; the VIP's
// delayed steps die with his state and with the level; the pet and automatic play leave a VIP with
// an open popup alone and fetch the supply of the kind their guest asked for.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/core/level/LevelServices.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GameView.h"
#include "game/hud/ShadowCtr.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/characters/pet/PetStates.h"
#include "game/level/characters/player/PlayerAutoStates.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/characters/player/PlayerPauseState.h"
#include "game/level/characters/player/PlayerWalkState.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/characters/vip/VIPStates.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "game/services/AdsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "game/ui/UIAdsRewardPopup.h"
#include "kit/audio/AudioManager.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyBuilder.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/services/HapticsDevice.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

using namespace Game::Level;
using Platform::Vector3;

namespace {

// A hand-written config, so the room tests rest on no config data. Only the number varies between
// rooms; the area stays 1 because that is the one area SetUp buys.
Game::Config::RoomConfig RoomCfg(int number) {
    Game::Config::RoomConfig c;
    c.Number = number;
    c.Area = 1;
    c.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 1, 1.7f, 20, 60, 10}};
    return c;
}

// Shared stage for the VIP, pet and player tests. SetUp builds only the level's frame; each test
// adds the characters it needs with AddRoom and the Make helpers, which register a raw pointer
// with gm while the fixture keeps ownership. Callbacks do nothing but count or store what they
// saw, and the tests read those members after moving time on with Run or Seconds.
class VIPAndPetTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        // Virtual time and a fresh application come before the base fixture builds the level, so
        // nothing in the level starts out on the real clock or on state from an earlier test. gm
        // and context are used only after LevelFixture::SetUp.
        Platform::Clock::UseVirtual(true);
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        // Stands in for the HUD's popup opener. It keeps the close callback instead of calling it,
        // so the popup counts as open until the test answers through popupAnswer. The first
        // argument of that answer is true for a grant and false for a decline.
        VIPController::RewardPopup.Set(
            SeamFakes::AdsRewardPopup([this](BonusViewType type, VIPController::PopupClosed onClose) {
                EXPECT_EQ(type, BonusViewType::VIPCustomer);
                ++popups;
                // Each opening overwrites the answer of the one before. A test that wants to use
                // an old popup's answer later has to copy it first.
                popupAnswer = std::move(onClose);
                return true;
            }));
        Game::LevelServices::DailyQuests.Set(SeamFakes::Quests([this](Game::DailyQuestType type) {
            if (type == Game::DailyQuestType::QVIP) ++vipQuests;
        }));
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        gameView = Platform::GameObject::Create("GameView")->AddComponent<Game::UI::GameView>();
        context->Install(gameView);
        levelView = Platform::GameObject::Create("Level")->AddComponent<LevelView>();
        context->Install(levelView);
        area.Number = 1;
        area.Model.IsPurchased = true;
        // The list holds the address of the fixture's own area. It is assigned directly, so the
        // caches are dropped right after it to keep earlier lookups from being used.
        gm->Areas = {&area};
        gm->InvalidateCaches();
    }
    // Controllers are disposed while gm, the context and the scene still exist, then released; the
    // null checks allow for tests that made only some of them. Rooms go before guests because a
    // room holds a raw pointer to its guest. After that gm's raw pointers are cleared, so the base
    // teardown meets no dead controller.
    void TearDown() override {
        // Some tests have already disposed the VIP themselves, so Dispose runs a second time here
        // and has to tolerate that.
        if (vip) vip->Dispose();
        vip.reset();
        if (pet) pet->Dispose();
        pet.reset();
        if (player) player->Dispose();
        player.reset();
        if (utility) utility->Dispose();
        utility.reset();
        for (auto& r : rooms) r->Dispose();
        rooms.clear();
        guests.clear();
        gm->Rooms.clear();
        gm->Areas.clear();
        gm->Player = nullptr;
        gm->VIPCustomer = nullptr;
        gm->PetController = nullptr;
        gm->Utility = nullptr;
        // The fakes set in SetUp capture this fixture. They have to be gone before it is, or a
        // later test's call would reach a destroyed object.
        Dask::Core::Seams::ResetAll();
        // A tween still under way may hold objects of the scene, so all of them end before the
        // base fixture takes the scene down.
        Platform::Tweening::TweenManager::Instance().KillAll();
        LevelFixture::TearDown();
        Platform::Application::ResetForTests();
    }

    // The place and number are set, and the room is in gm's list, before Initialize runs. The
    // returned reference stays good when more rooms are added, since the vector moves only the
    // owning pointers and not the rooms. The order of the calls is the order in gm->Rooms, which
    // some tests rely on.
    RoomController& AddRoom(int number, Vector3 at) {
        auto room = std::make_unique<RoomController>(nullptr, RoomCfg(number), 1, *context);
        room->Position = at;
        room->Number = number;
        gm->Rooms.push_back(room.get());
        room->Initialize();
        rooms.push_back(std::move(room));
        return *rooms.back();
    }
    // Puts the VIP at the origin and subscribes the counters to this controller. An ASSERT here
    // leaves only this helper, not the test that called it. It may be called again after
    // vip.reset(): the new VIP gets his own subscriptions, while the counters carry on from their
    // old values.
    void MakeVIP() {
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/VIP0");
        ASSERT_TRUE(tmpl);
        auto* go = Platform::Object::Instantiate(*tmpl, nullptr);
        go->transform()->SetPosition({0, 0, 0});
        vipView = go->GetComponent<VIPView>();
        ASSERT_TRUE(vipView);
        vip = std::make_unique<VIPController>(vipView, *context);
        gm->VIPCustomer = vip.get();
        vip->DROP_MONEY() +=
            Platform::Delegate<void(Vector3, Vector3, int)>([this](Vector3, Vector3, int value) {
                ++drops;
                dropValue = value;
            });
        vip->TIMER_WAIT_RUN() += Platform::Delegate<void(int)>([this](int s) { secondsLeft = s; });
    }
    void MakePlayer() {
        auto tmpl = Platform::Template::Load("Prefab/Player");
        ASSERT_TRUE(tmpl);
        auto* go = Platform::Object::Instantiate(*tmpl, nullptr);
        playerView = go->GetComponent<PlayerView>();
        player = std::make_unique<PlayerController>(playerView, *context);
        gm->Player = player.get();
    }
    void MakePet() {
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Pet0");
        ASSERT_TRUE(tmpl);
        auto* go = Platform::Object::Instantiate(*tmpl, nullptr);
        petView = go->GetComponent<PetView>();
        ASSERT_TRUE(petView);
        pet = std::make_unique<PetController>(petView, *context);
        gm->PetController = pet.get();
    }
    // A guest staying in the room and asking for the kind.
    void Ask(RoomController& room, Game::Config::InventoryType kind) {
        // The guest has no view, as only the request matters. The fixture owns him and the room
        // just points at him. This does not light the marker in the supply room; a test that wants
        // the supply fetched must switch that on itself with ToggleRequestUtilityMarker.
        guests.push_back(std::make_unique<Unit::UnitController>(nullptr, *context));
        room.customerUnit = guests.back().get();
        room.customerUnit->haveRequest = true;
        room.ItemRequestController()->TargetInventory = kind;
    }
    void MakeUtility() {
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Utility0");
        ASSERT_TRUE(tmpl);
        // In the level, as the layout places it: the pet finds the supply view there.
        auto* go = Platform::Object::Instantiate(*tmpl, levelView->transform());
        go->transform()->SetPosition({10, 0, 0});
        auto* view = go->GetComponent<UtilityView>();
        ASSERT_TRUE(view);
        view->SetUp();
        utility = std::make_unique<UtilityController>(view, *context);
        gm->Utility = utility.get();
    }
    // Moves the engine and the level together by the same step, which walking, tweens and delayed
    // steps need. The loop tests the time before each frame, so Run(1.0 / 30) is exactly one
    // frame; the loops that wait for a state use it that way to look after every frame.
    void Run(double seconds, double dt = 1.0 / 30) {
        Platform::Application::SetHeadlessFrameStep(dt);
        for (double t = 0; t < seconds; t += dt) {
            Platform::Application::Step();
            Frame(dt);
        }
    }
    // Seconds counted on the one-second tick only (no movement needed).
    void Seconds(int n) {
        // Calls the level's frame alone with a whole second and leaves the engine unstepped. A
        // wait of 300 s takes 300 calls here, where Run would take about 9000 frames. Use Run
        // whenever somebody has to walk.
        for (int i = 0; i < n; ++i) Frame(1.0);
    }
    // Compares the exact type, so a state derived from S does not count as S. The state pointer is
    // tested first because there is none after Dispose; the VIP himself must have been made. PetIn
    // and PlayerIn work the same way.
    template <class S>
    bool VipIn() const {
        return vip->CurrentState() && typeid(*vip->CurrentState()) == typeid(S);
    }
    template <class S>
    bool PetIn() const {
        return pet->CurrentState() && typeid(*pet->CurrentState()) == typeid(S);
    }
    template <class S>
    bool PlayerIn() const {
        return player->CurrentState() && typeid(*player->CurrentState()) == typeid(S);
    }
    // Tells whether gm currently offers the spot. For the VIP's spot this shows whether the player
    // can step up to him: it is listed while he waits and gone while the popup is open or he
    // walks.
    bool Listed(ItemController* spot) const {
        return std::find(gm->Items().begin(), gm->Items().end(), spot) != gm->Items().end();
    }
    // Walks him in and lets him reach his place.
    void BringVIPToWait() {
        // Only the saved progress changes; no progress event is fired. He therefore arrives
        // through the 300 s interval and not through the special first entrance, which the camera
        // test starts by firing the event with 33.
        gm->Model->SaveProgress(33);
        Seconds(300);
        ASSERT_TRUE(VipIn<VIPWalkState>());
        RunUntilWaiting();
    }
    // Goes frame by frame for at most 300 frames, about 10 s, and stops at the first frame in
    // which he waits. Running on would eat into the 180 s countdown that the tests check to the
    // second.
    void RunUntilWaiting() {
        for (int i = 0; i < 300 && !VipIn<VIPWaitState>(); ++i) Run(1.0 / 30);
        ASSERT_TRUE(VipIn<VIPWaitState>());
    }
    // Allows up to 600 frames, about 20 s, for the walk. It does not fail by itself when he never
    // arrives, so the caller has to assert VIPInRoomState afterwards.
    void RunUntilInRoom() {
        for (int i = 0; i < 600 && !VipIn<VIPInRoomState>(); ++i) Run(1.0 / 30);
    }
    // Raises the spot's event directly, as if the player stood there. No player has to exist or
    // walk, and several VIP tests make none.
    void StandOnVIPSpot() { vip->ItemBuyUpdate()->FirePlayerOnItem(0.25f); }

    AreaController area;
    // Pile takings outlive the pile views, which go with the scene in TearDown.
    EntityModel pileA{"PileA", 0, Orl::EntityType::Room}, pileB{"PileB", 0, Orl::EntityType::Room};
    Game::UI::GameView* gameView = nullptr;
    LevelView* levelView = nullptr;
    // Owns the rooms; gm->Rooms has only their addresses and is cleared in TearDown after these
    // are destroyed.
    std::vector<std::unique_ptr<RoomController>> rooms;
    std::vector<std::unique_ptr<Unit::UnitController>> guests;
    VIPView* vipView = nullptr;
    std::unique_ptr<VIPController> vip;
    PlayerView* playerView = nullptr;
    std::unique_ptr<PlayerController> player;
    PetView* petView = nullptr;
    std::unique_ptr<PetController> pet;
    std::unique_ptr<UtilityController> utility;
    VIPController::PopupClosed popupAnswer;
    // dropValue and secondsLeft start at -1, so a value that was never reported cannot be taken
    // for a real 0.
    int popups = 0, vipQuests = 0, drops = 0, dropValue = -1, secondsLeft = -1;
};

// ---- the VIP ----

TEST_F(VIPAndPetTest, InWorldOneHeComesOnlyAfterTheUnlockProgressAndTheIntervalThenWaitsAndLeavesUnpaid) {
    RoomController& room = AddRoom(0, {-6, 0, 4});
    MakeVIP();
    ASSERT_TRUE(VipIn<VIPHiddenState>());
    EXPECT_FALSE(vip->UnitView()->gameObject()->activeSelf());
    // One short of the unlock progress. The 400 s that follow are longer than the 300 s interval,
    // so only the progress can be what keeps him away.
    gm->Model->SaveProgress(32);
    Seconds(400);
    EXPECT_TRUE(VipIn<VIPHiddenState>()) << "below vip_unlock he never comes";

    gm->Model->SaveProgress(40);  // a jump past the unlock: no entrance of his own, the count decides
    gm->FireProgressChanged(40);
    // He stays hidden for 299 s and comes on the 300th. Had the 400 s before the unlock counted,
    // he would already have come by now.
    Seconds(299);
    EXPECT_TRUE(VipIn<VIPHiddenState>());
    Seconds(1);
    ASSERT_TRUE(VipIn<VIPWalkState>()) << "vip_interval seconds counted from the unlock";
    EXPECT_TRUE(vip->UnitView()->gameObject()->activeSelf());
    RunUntilWaiting();
    EXPECT_TRUE(vip->IsVIPWaiting());
    EXPECT_TRUE(Listed(vip->ItemBuyUpdate()));
    EXPECT_EQ(drops, 0) << "no money on the way in";

    // The wait starts at 180: one tick leaves 179, and the 179 ticks after that use it up.
    Seconds(1);
    EXPECT_EQ(secondsLeft, 179);
    Seconds(179);
    EXPECT_TRUE(VipIn<VIPWalkState>()) << "180 s unserved: he walks out";
    EXPECT_FALSE(Listed(vip->ItemBuyUpdate()));
    // The way out has to be walked, so this needs engine steps; Seconds would not carry him off.
    Run(20);
    EXPECT_TRUE(VipIn<VIPHiddenState>());
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(room.Model.Cash, 0) << "unserved, he pays nothing";
}

TEST_F(VIPAndPetTest, AGrantedPopupSendsHimToRoomZeroDroppingCashAndTheRoomGetsTheTipRoundedUp) {
    // Room 1 goes in ahead of room 0 on purpose. Taking the first room in the list instead of
    // looking for number 0 would send him to the wrong one.
    AddRoom(1, {6, 0, 4});
    RoomController& room0 = AddRoom(0, {-6, 0, 4});
    MakePlayer();
    MakeVIP();
    BringVIPToWait();
    Seconds(20);
    ASSERT_EQ(secondsLeft, 160);

    StandOnVIPSpot();
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(vip->IsPopupOpen());
    EXPECT_FALSE(vip->CanBeWelcomed());
    EXPECT_TRUE(PlayerIn<PlayerPauseState>());
    StandOnVIPSpot();
    EXPECT_EQ(popups, 1) << "one popup at a time";
    // These 30 s pass with the popup open. If they counted, the value would have fallen from 160
    // to 130.
    Seconds(30);
    EXPECT_EQ(secondsLeft, 160) << "the countdown stops while the popup is open";

    // Room 0 waits for cleaning when he is sent there: he bathes in it cleaned at once.
    room0.SwitchToState(std::make_unique<RoomUsedState>());
    ASSERT_TRUE(room0.IsUsed);
    auto skills = std::make_shared<SeamFakes::FakeSkillBuffs>();
    // 1.25 is exact in binary, so float and double products agree and the rounding up is
    // predictable. A stay fee of 10, for example, would come to 12.5 and be paid as 13.
    skills->tipIncome = 1.25f;
    Game::LevelServices::SkillBuffs.Set(skills);
    popupAnswer(true, false);
    EXPECT_EQ(vipQuests, 1);
    ASSERT_TRUE(VipIn<VIPWalkState>());
    RunUntilInRoom();
    ASSERT_TRUE(VipIn<VIPInRoomState>()) << "he walks to room number 0";
    EXPECT_TRUE(dynamic_cast<RoomAvailableState*>(room0.CurrentState())) << "made clean for him";
    EXPECT_FALSE(room0.IsUsed);
    EXPECT_FALSE(gm->Model->LoadPlaceIsUsed(room0.Model.ID));
    EXPECT_FALSE(Listed(room0.Items().front().get())) << "nobody is sent to clean it";
    EXPECT_EQ(static_cast<VIPInRoomState*>(vip->CurrentState())->Room(), &room0);
    EXPECT_GT(drops, 0);
    EXPECT_LE(drops, 30);
    // Each drop is worth a sixtieth of the VIP amount. With at most 30 drops on the way in and 30
    // on the way out, a whole visit drops no more than the full amount.
    EXPECT_EQ(dropValue, Orl::OrlUtil::GetCashVipAdsAmount() / 60);
    EXPECT_TRUE(room0.HasVIP());
    auto* shadow = vip->UnitView()->GetComponentInChildren<Game::UI::ShadowCtr>();
    ASSERT_TRUE(shadow) << "his figure has a blob shadow";
    // Read from the shadow's own record and not from its transform, whose scale goes to zero
    // during the bath. The same value is what the transform must return to afterwards.
    const Vector3 shadowScale = shadow->RememberedScale();
    ASSERT_GT(shadowScale.x, 0);
    Run(1);
    EXPECT_EQ(shadow->transform()->localScale(), (Vector3{0, 0, 0})) << "no shadow while he is in the bath";

    // The jump, the soak of 6 s, the shower and the 3 s before leaving: about 12.6 s.
    for (int i = 0; i < 600 && room0.Model.Cash == 0; ++i) Run(1.0 / 30);
    EXPECT_EQ(shadow->transform()->localScale(), shadowScale) << "it comes back once he is out";
    ASSERT_GT(room0.StayFee(), 0);
    // The loop above ends on the first frame with cash in the room, so the checks from here on
    // show that the shadow, the payment and his leaving are all settled by that frame.
    EXPECT_EQ(room0.Model.Cash, static_cast<int>(std::ceil(room0.StayFee() * 1.25)))
        << "the stay fee at leaving, times the tip skill, rounded up";
    EXPECT_FALSE(room0.HasVIP());
    EXPECT_TRUE(VipIn<VIPWalkState>());
    // Counted from here so that the last two checks measure the walk out alone, apart from the
    // drops on the way in.
    const int dropsIn = drops;
    Run(25);
    EXPECT_TRUE(VipIn<VIPHiddenState>());
    EXPECT_GT(drops, dropsIn) << "he drops cash on the way out too";
    EXPECT_LE(drops - dropsIn, 30);
}

// A figure with a body of its own bathes with the body alone: the figure stays at the door, and
// the body is back in its place on the figure when he leaves. He then stands at the room's shower.
TEST_F(VIPAndPetTest, HisBathMovesHisBodyWhichIsBackOnHisFigureWhenHeLeaves) {
    RoomController& room0 = AddRoom(0, {-6, 0, 4});
    MakeVIP();
    auto* figure = vip->UnitView();
    auto* body = Platform::GameObject::Create("Body", figure->transform())->transform();
    // The offset differs from zero so that the check at the end can tell a body put back in its
    // own place from one merely reset to the figure's origin.
    body->SetLocalPosition({0, 0.1f, 0});
    figure->SetLocalTransform(body);
    BringVIPToWait();
    StandOnVIPSpot();
    popupAnswer(true, false);
    RunUntilInRoom();
    ASSERT_TRUE(VipIn<VIPInRoomState>());
    // Taken as soon as he is in the room. The figure must still be exactly here after the jump,
    // while the body has moved away from it.
    const Vector3 door = figure->transform()->position();
    Run(2.5);  // jumped in and lowered into the water
    EXPECT_EQ(figure->transform()->position(), door) << "the figure stays where he walked in";
    EXPECT_NEAR(body->position().y, room0.CustomerJumpPosition().y - 1, 0.05f) << "the body is in the bath";
    for (int i = 0; i < 600 && VipIn<VIPInRoomState>(); ++i) Run(1.0 / 30);
    ASSERT_TRUE(VipIn<VIPWalkState>());
    EXPECT_EQ(body->localPosition(), (Vector3{0, 0.1f, 0}));
    EXPECT_LT(
        Vector3::Distance(figure->transform()->position(), room0.PosTransAction(RoomController::kShowerSpot)),
        0.3f)
        << "he left from the shower";
}

// A world without room number 0 cannot host him: greeted, he says so and walks back out unpaid.
TEST_F(VIPAndPetTest, GreetedInAWorldWithoutRoomZeroHeWalksOutUnpaid) {
    RoomController& room1 = AddRoom(1, {6, 0, 4});
    MakeVIP();
    BringVIPToWait();
    // Capturing starts only now, so the message found below comes from the greeting and not from
    // the level being built or his walk in.
    LevelTest::LogCapture log;
    StandOnVIPSpot();
    popupAnswer(true, false);
    EXPECT_TRUE(log.Has("No room number 0"));
    ASSERT_TRUE(VipIn<VIPWalkState>());
    // The count is compared with its value at the greeting, so money dropped at any point of the
    // long walk out would show.
    const int dropsBefore = drops;
    for (int i = 0; i < 900 && !VipIn<VIPHiddenState>(); ++i) Run(1.0 / 30);
    EXPECT_TRUE(VipIn<VIPHiddenState>()) << "back where he came from";
    EXPECT_EQ(drops, dropsBefore) << "no cash on the way out";
    EXPECT_EQ(room1.Model.Cash, 0);
    EXPECT_FALSE(room1.HasVIP());
}

TEST_F(VIPAndPetTest, ADeclinedPopupKeepsHimWaitingWithTheSecondsHeHadLeft) {
    // Stepping up to him plays the payment pulse (type 3), not the item one (type 6).
    Game::Services::GlobalEffectManager::ResetForTests();
    auto haptics = std::make_shared<Platform::RecordingHapticsDevice>(true);
    Platform::Haptics::SetDevice(haptics);
    // The two effects have different numbers so that the device's log tells them apart: the
    // payment pulse reads play:0.30:33, while the item pulse would read play:0.60:66. Comparing
    // the whole log also shows that it played just once.
    nlohmann::json effects = {{"_lstVibrateEffect",
                               {{{"VibrateType", 3}, {"intensity", 0.3}, {"durationMs", 33}},
                                {{"VibrateType", 6}, {"intensity", 0.6}, {"durationMs", 66}}}}};
    nlohmann::json doc = {
        {"root",
         {{"name", "Effects"}, {"components", {{{"type", "GlobalEffectManager"}, {"fields", effects}}}}}}};
    Platform::Object::Instantiate(*Platform::Template::FromJson(doc, "effects"))
        ->GetComponent<Game::Services::GlobalEffectManager>()
        ->Init();
    AddRoom(0, {-6, 0, 4});
    MakeVIP();
    BringVIPToWait();
    Seconds(50);
    StandOnVIPSpot();
    EXPECT_EQ(haptics->Log(), (std::vector<std::string>{"play:0.30:33"}));
    // This test alone sets up the device and the effects, so it takes them down itself, before the
    // rest of the wait is played through.
    Platform::Haptics::SetDevice(nullptr);
    Game::Services::GlobalEffectManager::ResetForTests();
    EXPECT_FALSE(Listed(vip->ItemBuyUpdate()));
    // 50 s of waiting leave 130. These 100 s fall under the open popup and do not count, so one
    // more second after the decline reads 129 and not 29.
    Seconds(100);
    popupAnswer(false, false);
    EXPECT_TRUE(VipIn<VIPWaitState>());
    EXPECT_TRUE(Listed(vip->ItemBuyUpdate())) << "the spot is back for another try";
    Seconds(1);
    EXPECT_EQ(secondsLeft, 129);
    Seconds(129);
    EXPECT_TRUE(VipIn<VIPWalkState>());
}

TEST_F(VIPAndPetTest, APopupAnswerAfterHisWaitHasEndedDoesNothing) {
    RoomController& room0 = AddRoom(0, {-6, 0, 4});
    MakeVIP();
    BringVIPToWait();
    StandOnVIPSpot();
    // A copy, because the popup of the next visit replaces popupAnswer. The test needs the old
    // answer and the new one side by side.
    auto late = popupAnswer;
    // The wait ends another way while the popup is open (here: he is sent home).
    vip->SwitchToState(std::make_unique<VIPHiddenState>());
    late(true, false);
    EXPECT_TRUE(VipIn<VIPHiddenState>()) << "a stale grant sends nobody to the room";
    EXPECT_EQ(vipQuests, 0);
    EXPECT_FALSE(vip->IsPopupOpen());

    // The next visit's popup is his own again.
    Seconds(300);
    RunUntilWaiting();
    // He is waiting again, so a check of his state alone would let this answer through. It must
    // belong to the popup of the present wait to have any effect.
    late(true, false);
    EXPECT_TRUE(VipIn<VIPWaitState>()) << "the old popup's answer does not serve the new wait";
    StandOnVIPSpot();
    popupAnswer(true, false);
    EXPECT_TRUE(VipIn<VIPWalkState>());

    // And once the level has gone, an answer finds nothing to act on.
    StandOnVIPSpot();
    // Dispose ends his visit but the controller object lives on until TearDown. The late answer
    // therefore reaches a disposed VIP, which must ignore it.
    vip->Dispose();
    late(true, false);
    EXPECT_EQ(room0.Model.Cash, 0);
}

// Without a HUD opener the game's bonus popup offers him: closing it declines, gems take him.
TEST_F(VIPAndPetTest, TheBonusPopupOffersHimAndItsAnswerServesHisWait) {
    // Drops the fixture's fake opener so that the request takes the game's own route through the
    // popup manager. The managers below are shared by the whole process, so each is reset both
    // before and after use.
    VIPController::RewardPopup.Reset();
    Dask::UI::UIManager::ResetForTests();
    Game::Audio::AudioManager::ResetForTests();
    Game::Services::AdsManager::ResetForTests();
    Platform::GameObject::Create("Audio")->AddComponent<Game::Audio::AudioManager>();
    Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
    auto* root = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("UIRoot");
    root->AddComponent<Platform::UI::Canvas>();
    // This local hides the fixture's popups counter for the rest of the test. The counter would
    // stay at 0 anyway, since the fake that raises it has been removed.
    auto* popups = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Popups", root->transform());
    auto* manager = popups->AddComponent<Dask::UI::UIPopupManager>();
    manager->database.database.push_back({"AdsRewards", "Prefab/UI/AdsRewards", nullptr});
    root->AddComponent<Dask::UI::UIManager>();
    // Looks the popup up afresh on each call, since it is closed and opened again during the test.
    // It gives null when no popup of that name and type is there.
    auto offer = [&] { return dynamic_cast<Game::UI::UIAdsRewardPopup*>(manager->GetPopup("AdsRewards")); };

    AddRoom(0, {-6, 0, 4});
    MakeVIP();
    BringVIPToWait();
    gm->Model->Gem = 10;
    StandOnVIPSpot();
    Run(0.5);
    ASSERT_NE(offer(), nullptr);
    ASSERT_TRUE(offer()->CurrentParam());
    EXPECT_EQ(offer()->CurrentParam()->BonusType, BonusViewType::VIPCustomer);
    EXPECT_TRUE(vip->IsPopupOpen());

    // Hiding the popup without choosing anything must count as a decline: he keeps waiting, his
    // spot is listed again and the gems stay at 10.
    offer()->Hide(false);
    Run(0.5);
    EXPECT_FALSE(vip->IsPopupOpen());
    EXPECT_TRUE(VipIn<VIPWaitState>()) << "closing the offer declines it";
    EXPECT_TRUE(Listed(vip->ItemBuyUpdate()));
    EXPECT_EQ(gm->Model->Gem, 10);

    StandOnVIPSpot();
    Run(0.5);
    offer()->OnClickBtnGem();
    Run(0.5);
    // The price comes from the popup, so a changed price needs no change here as long as the 10
    // gems given above still cover it.
    EXPECT_EQ(gm->Model->Gem, 10 - Game::UI::UIAdsRewardPopup::GemPrice(BonusViewType::VIPCustomer));
    EXPECT_EQ(vipQuests, 1);
    EXPECT_TRUE(VipIn<VIPWalkState>()) << "paid with gems, he goes to his room";

    Dask::UI::UIManager::ResetForTests();
    Game::Services::AdsManager::ResetForTests();
    Game::Audio::AudioManager::ResetForTests();
}

TEST_F(VIPAndPetTest, HisDelayedStepsStopWithHisStateAndWithTheLevel) {
    RoomController& room0 = AddRoom(0, {-6, 0, 4});
    MakeVIP();
    BringVIPToWait();
    StandOnVIPSpot();
    popupAnswer(true, false);
    RunUntilInRoom();
    ASSERT_TRUE(VipIn<VIPInRoomState>());
    Run(2);  // in the bath, the 6 s soak pending
    auto* figure = vip->UnitView();
    auto* shadow = figure->GetComponentInChildren<Game::UI::ShadowCtr>();
    ASSERT_TRUE(shadow);
    ASSERT_EQ(shadow->transform()->localScale(), (Vector3{0, 0, 0}));
    // Pulls him out in the middle of the bath with its steps still pending. Leaving the state has
    // to cancel them and also undo what they have done so far, such as the hidden shadow.
    vip->SwitchToState(std::make_unique<VIPWaitState>());
    const Vector3 at = figure->transform()->position();
    // Longer than the whole bath of about 12.6 s, so any step left alive would have run by the
    // end, yet far short of the 180 s after which he would walk off by himself.
    Run(15);
    EXPECT_EQ(room0.Model.Cash, 0) << "the bath's steps never run after the state has gone";
    EXPECT_EQ(figure->transform()->position(), at);
    EXPECT_EQ(shadow->transform()->localScale(), shadow->RememberedScale())
        << "a bath cut short gives his shadow back";

    // The first entrance waits a second after the play screen shows: the level going first ends it.
    vip->SwitchToState(std::make_unique<VIPHiddenState>());
    gm->Model->SaveProgress(33);
    gm->FireProgressChanged(33);
    // Comes before any frame has run, so the one-second delay of the first entrance is still
    // pending. The 3 s that follow would be enough for it to fire.
    vip->Dispose();
    Run(3);
    EXPECT_EQ(vip->CurrentState(), nullptr);
    EXPECT_FALSE(figure->gameObject()->activeSelf()) << "no walk-in after the unload";

    // And the bath itself, with the level unloading in the middle of it.
    vip.reset();
    MakeVIP();
    BringVIPToWait();
    StandOnVIPSpot();
    popupAnswer(true, false);
    // Long enough for the walk to the room and the start of the bath, but too short for the
    // payment. The level then ends with the delayed steps outstanding.
    Run(14);
    ASSERT_TRUE(VipIn<VIPInRoomState>());
    vip->Dispose();
    Run(15);
    EXPECT_EQ(room0.Model.Cash, 0);
}

TEST_F(VIPAndPetTest, TheFirstVIPComesOnTheExactUnlockProgressASecondAfterThePlayScreenShows) {
    // The game view's rig is the one he moves; the tutorial's camera (another rig here) is left alone.
    Game::UI::TutorialCtl::ResetForTests();
    // A second rig that nothing here should touch. If the VIP's code took its camera from the
    // tutorial, this one would gain a target and the last checks would fail.
    auto* tutorialRig = Platform::GameObject::Create("TutorialRig");
    Platform::GameObject::Create("TutorialCamera", tutorialRig->transform())
        ->AddComponent<Platform::Camera>();
    auto* tutorialCamera = tutorialRig->AddComponent<CameraController>();
    Platform::GameObject::Create("Tutorial")
        ->AddComponent<Game::UI::TutorialCtl>()
        ->Setup(nullptr, tutorialCamera);
    // The references tie the tree together by id: the game view points at the rig's controller, 3,
    // and that controller at its camera, 4.
    const auto nodes = nlohmann::json::parse(R"([{"name": "GameStart",
        "components": [{"type": "GameView", "fields": {"CameraController": {"ref": 3}}}],
        "children": [{"name": "Rig", "components": [{"type": "CameraController", "id": 3,
                                                     "fields": {"_camera": {"ref": 4}}}],
                      "children": [{"name": "Camera", "position": [0, 8, -20],
                                    "components": [{"type": "Camera", "id": 4}]}]}]}])");
    const auto roots = Platform::HierarchyBuilder::Build(nodes, {});
    ASSERT_EQ(roots.size(), 1u);
    gameView = roots[0]->GetComponent<Game::UI::GameView>();
    auto* camera = gameView->CameraController();
    ASSERT_NE(camera, nullptr);
    // Takes the place of the plain game view from SetUp, which has no rig. It is installed before
    // MakeVIP so that his controller finds this one.
    context->Install(gameView);
    AddRoom(0, {-6, 0, 4});
    MakeVIP();
    vipView->WaitPos()->SetPosition({0, 0, 5});
    int handTut = 0;
    vip->VIP_HAND_TUT() += Platform::Delegate<void()>([&] { ++handTut; });
    gm->Model->SaveProgress(33);
    // The special entrance needs the event with exactly 33. The first test jumps to 40, gets no
    // entrance and has to wait out the interval.
    gm->FireProgressChanged(33);
    // 0.9 s is just short of the delay, and the further 0.3 s bring it to 1.2 s, so the two checks
    // stand on either side of the one second.
    Run(0.9);
    EXPECT_TRUE(VipIn<VIPHiddenState>());
    Run(0.3);
    EXPECT_FALSE(VipIn<VIPHiddenState>()) << "a second after the play screen shows, he walks in";
    EXPECT_EQ(camera->Target(), vip->UnitView()->transform()) << "the camera follows his entrance";
    EXPECT_FALSE(camera->IsAutoZoomOut()) << "and stays on him while he walks";
    RunUntilWaiting();
    EXPECT_EQ(handTut, 1) << "the entrance the camera follows ends with the tutorial hand";
    EXPECT_TRUE(camera->IsAutoZoomOut()) << "his walk over, the rig goes back to the player";
    EXPECT_EQ(camera->PreDefinedTarget(PreDefinedTargetName::VIP), vip->UnitView()->transform())
        << "while he waits the VIP button can pan to him";

    // Walking out after his wait: no following, and the button's target is gone.
    Seconds(VIPWaitState::kWaitSeconds);
    // Only the state is checked here, as he is already walking; the VIP button must lose its
    // target when the wait ends and not when he has gone.
    ASSERT_FALSE(VipIn<VIPWaitState>());
    EXPECT_EQ(camera->PreDefinedTarget(PreDefinedTargetName::VIP), nullptr);
    EXPECT_EQ(tutorialCamera->Target(), nullptr);
    EXPECT_EQ(tutorialCamera->PreDefinedTarget(PreDefinedTargetName::VIP), nullptr);
    Game::UI::TutorialCtl::ResetForTests();
}

// ---- the pet ----

TEST_F(VIPAndPetTest, ThePetStaysHiddenUntilAPetIsEquippedThenFollowsAtItsPace) {
    MakePlayer();
    MakePet();
    Seconds(5);
    EXPECT_TRUE(PetIn<PetHiddenState>());
    EXPECT_FALSE(pet->UnitView()->gameObject()->activeSelf());
    // Nothing tells the pet about the change. It notices the saved value on its next one-second
    // tick, hence the single second below.
    gm->Model->SavePetsEquipped(3);
    Seconds(1);
    EXPECT_TRUE(PetIn<PetIdleState>()) << "equipped during play, shown within a second";
    EXPECT_TRUE(pet->UnitView()->gameObject()->activeSelf());
    EXPECT_EQ(pet->CurrentPet().id, 3);

    pet->SetPetAction(PetActionModes::CollectCoins);
    // The second value is the rarity. The chosen job, collecting coins, is still set, yet at
    // rarity 2 the pet follows all the same; at 3 its buttons appear.
    pet->SetCurrentPet({3, 2, 1, {}});
    EXPECT_TRUE(pet->FollowPlayer()) << "a pet below rarity 3 only follows";
    EXPECT_FALSE(pet->PetButtonsShown());
    pet->SetCurrentPet({3, 3, 1, {}});
    EXPECT_TRUE(pet->PetButtonsShown());

    pet->SetPetAction(PetActionModes::FollowPlayer);
    playerView->transform()->SetPosition({5, 0, 0});
    Run(0.3);
    ASSERT_TRUE(PetIn<PetWalkState>());
    Run(0.1);
    auto* agent = pet->UnitView()->Agent();
    EXPECT_FLOAT_EQ(agent->speed, playerView->Agent()->speed * 1.8f) << "more than 3.0 behind: it runs";
    // The player stands at 5, so the pet is now 1.5 behind: under 3.0, where it runs at 1.8 times
    // his speed, and over 0.8, where it stops. From 4.5 the gap is 0.5 and it stands.
    pet->UnitView()->transform()->SetPosition({3.5f, 0, 0});
    Run(0.1);
    EXPECT_FLOAT_EQ(agent->speed, playerView->Agent()->speed);
    pet->UnitView()->transform()->SetPosition({4.5f, 0, 0});
    Run(0.1);
    EXPECT_TRUE(PetIn<PetIdleState>()) << "within 0.8 it stops";
}

// The game screen shows the pet's job buttons exactly while a pet of rarity 3 or more is equipped,
// whether the pet was set before the screen was set up or during play.
TEST_F(VIPAndPetTest, TheGameScreenShowsThePetButtonsForAPetOfRarityThreeOrMore) {
    MakePet();
    pet->SetCurrentPet({2, 4, 1, {}});
    auto* go = Platform::GameObject::Create("GamePlay");
    // Kept inactive until the screen has its template, so that it does not come up without one.
    go->SetActive(false);
    auto* screen = go->AddComponent<Game::UI::UIGameView>();
    screen->SetScreenTemplate(Platform::TemplateRef("Prefab/UI/GameScreen"));
    go->SetActive(true);
    screen->SetGameManager(gm.get());
    screen->SetUp();
    EXPECT_TRUE(screen->IsElementActive(Game::UI::UIElement::PetButtons)) << "set before the screen";
    struct Case {
        int rarity;
        bool shown;
    };
    // The rarity goes down as well as up, 3 to 2 and then to 5, so buttons that only ever appear,
    // or only ever vanish, would be caught.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{2, false}, Case{5, true}}) {
        pet->SetCurrentPet({2, c.rarity, 1, {}});
        EXPECT_EQ(screen->IsElementActive(Game::UI::UIElement::PetButtons), c.shown) << "rarity " << c.rarity;
    }
    // gm lives longer than the screen, so the screen lets go of it before it is destroyed.
    screen->SetGameManager(nullptr);
    Platform::Object::Destroy(go);
}

TEST_F(VIPAndPetTest, ThePetCollectsTheNearestPileWithCashAndStandsWhenAllAreEmpty) {
    MakePlayer();
    MakePet();
    gm->Model->SavePetsEquipped(1);
    Seconds(1);
    pet->SetCurrentPet({1, 3, 1, {}});
    pet->SetPetAction(PetActionModes::CollectCoins);
    EntityModel& near = pileA;
    EntityModel& far = pileB;
    auto* a = Platform::GameObject::Create("PileFar")->AddComponent<CashPileView>();
    auto* b = Platform::GameObject::Create("PileNear")->AddComponent<CashPileView>();
    a->transform()->SetPosition({9, 0, 0});
    b->transform()->SetPosition({1, 0, 0});
    CashPileController farPile(a, &far), nearPile(b, &near);
    // The far pile is listed first, so simply taking the first pile with cash would fail. The pet
    // stands at 0, with the near pile at 1, inside the reach of 2.0, and the far one at 9.
    pet->CashPileData() = {{&farPile, a}, {&nearPile, b}};
    pet->UnitView()->transform()->SetPosition({0, 0, 0});
    Run(1);
    EXPECT_TRUE(PetIn<PetIdleState>()) << "every pile empty: it stands";
    far.Cash = 40;
    near.Cash = 25;
    const int wallet = gm->Model->MoorvaleCash();
    Run(0.3);
    ASSERT_TRUE(PetIn<PetCollectCashState>());
    Run(0.3);
    EXPECT_EQ(near.Cash, 0) << "the nearer pile first, within 2.0";
    EXPECT_EQ(far.Cash, 40);
    EXPECT_EQ(gm->Model->MoorvaleCash(), wallet + 25);
    // The pile controllers are locals and the pet outlives them until TearDown, so its list must
    // not keep their addresses.
    pet->CashPileData().clear();
}

TEST_F(VIPAndPetTest, ServingThePetGreetsAWaitingVIPUnlessHisPopupIsOpen) {
    RoomController& room0 = AddRoom(0, {-6, 0, 4});
    MakePlayer();
    MakeVIP();
    MakePet();
    gm->Model->SavePetsEquipped(1);
    Seconds(1);
    pet->SetCurrentPet({1, 3, 1, {}});
    BringVIPToWait();
    StandOnVIPSpot();
    ASSERT_TRUE(vip->IsPopupOpen());
    pet->SetPetAction(PetActionModes::ServeRequestVIP);
    // Set right beside him, so distance cannot be what stops the greeting; only the open popup
    // can.
    pet->UnitView()->transform()->SetPosition(vip->UnitView()->transform()->position());
    Run(1);
    EXPECT_TRUE(VipIn<VIPWaitState>()) << "the open popup decides, not the pet";
    EXPECT_FALSE(PetIn<PetWelcomeVIPState>());
    popupAnswer(false, false);
    Run(0.6);
    EXPECT_TRUE(VipIn<VIPWalkState>()) << "popup closed: the pet greets him without one";
    EXPECT_EQ(vipQuests, 1);
    // Still the one popup opened by the player's step: the pet's greeting sent him to his room
    // without opening a second.
    EXPECT_EQ(popups, 1);
    (void)room0;
}

TEST_F(VIPAndPetTest, ThePetAndAutomaticPlayFetchTheSupplyOfTheKindTheirGuestAskedFor) {
    MakeUtility();
    MakePlayer();
    MakePet();
    RoomController& soda = AddRoom(1, {-6, 0, 4});
    RoomController& onigiri = AddRoom(2, {-6, 0, 10});
    using K = Game::Config::InventoryType;
    Ask(soda, K::SodaCan);
    Ask(onigiri, K::Onigiri);
    auto* view = utility->View();
    view->ToggleRequestUtilityMarker(K::SodaCan, true);
    view->ToggleRequestUtilityMarker(K::Onigiri, true);

    // The last room with a request is chosen; its guest wants onigiri, not the first shown soda.
    auto choice = AutoPlay::FindRequest(*gm);
    // Both guests ask at the same time for different kinds, so a choice by room and a choice by
    // the first lit marker give different answers here.
    EXPECT_EQ(choice.room, &onigiri);
    EXPECT_EQ(AutoPlay::SupplyFor(*gm, onigiri), view->DctRequestUtil().at(K::Onigiri));
    view->ToggleRequestUtilityMarker(K::Onigiri, false);
    EXPECT_EQ(AutoPlay::SupplyFor(*gm, onigiri), nullptr) << "no marker, no fetch";
    view->ToggleRequestUtilityMarker(K::Onigiri, true);

    gm->Model->SavePetsEquipped(1);
    Seconds(1);
    pet->SetCurrentPet({1, 3, 1, {}});
    pet->SetPetAction(PetActionModes::ServeRequestVIP);
    Run(0.3);
    ASSERT_TRUE(PetIn<PetTakeRequestState>());
    // The cast is sound only because the ASSERT before it has confirmed the exact state type.
    EXPECT_EQ(static_cast<PetTakeRequestState*>(pet->CurrentState())->Supply(),
              view->DctRequestUtil().at(K::Onigiri));

    player->StartAutoPlay();
    Run(0.3);
    ASSERT_TRUE(PlayerIn<PlayerTakeRequestState>());
    EXPECT_EQ(static_cast<PlayerTakeRequestState*>(player->CurrentState())->Supply(),
              view->DctRequestUtil().at(K::Onigiri));

    // At the supply spot, then at the guest: the request is tried from what is carried.
    int tried = 0;
    ItemCustomerRequestController* triedSpot = nullptr;
    auto onTry =
        Platform::Delegate<void(ItemCustomerRequestController*)>([&](ItemCustomerRequestController* s) {
            ++tried;
            triedSpot = s;
        });
    gm->ON_PLAYER_TRY_FULFILL_REQUEST() += onTry;
    // From here the pet only follows, so it cannot try the onigiri request itself and the count of
    // one try below belongs to the player.
    pet->SetPetAction(PetActionModes::FollowPlayer);
    // The player is set down at the supply and later at the guest instead of walking there, as the
    // test has no walkable grid. Each Run then lets his state notice that he has arrived.
    playerView->transform()->SetPosition(view->DctRequestUtil().at(K::Onigiri)->Position());
    Run(0.3);
    EXPECT_TRUE(player->isIdle) << "the supply room hands items to the waiting player";
    Run(0.6);
    playerView->transform()->SetPosition(onigiri.ItemRequestController()->AimPosition());
    Run(0.3);
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(triedSpot, onigiri.ItemRequestController());
    EXPECT_TRUE(PlayerIn<PlayerAutoState>() || PlayerIn<PlayerTakeRequestState>());
    // The delegate captures locals of this test, so it is removed before they go. Keeping it in a
    // variable is what makes the removal possible.
    gm->ON_PLAYER_TRY_FULFILL_REQUEST() -= onTry;
    soda.customerUnit = nullptr;
    onigiri.customerUnit = nullptr;
}

// ---- automatic play ----

TEST_F(VIPAndPetTest, AutomaticPlayTakesTheVIPBeforeARequestAndARequestBeforeCash) {
    MakeUtility();
    RoomController& room0 = AddRoom(0, {-6, 0, 4});
    MakePlayer();
    MakeVIP();
    EntityModel& takings = pileA;
    auto* pileView = Platform::GameObject::Create("Pile")->AddComponent<CashPileView>();
    pileView->transform()->SetPosition({0.5f, 0, 0});
    CashPileController pile(pileView, &takings);
    // The pile is already within reach but empty, so the first check shows that an empty pile is
    // no reason to leave PlayerAutoState.
    player->CashPileData = {{&pile, pileView}};
    playerView->transform()->SetPosition({0, 0, 0});
    player->StartAutoPlay();
    EXPECT_TRUE(player->IsAutoPlaying());
    Run(0.3);
    EXPECT_TRUE(PlayerIn<PlayerAutoState>()) << "nothing to do";

    takings.Cash = 30;
    Run(0.3);
    ASSERT_TRUE(PlayerIn<PlayerCollectCashState>());
    const int wallet = gm->Model->MoorvaleCash();
    Run(0.3);
    EXPECT_EQ(takings.Cash, 0);
    EXPECT_EQ(gm->Model->MoorvaleCash(), wallet + 30);

    using K = Game::Config::InventoryType;
    Ask(room0, K::Sake);
    utility->View()->ToggleRequestUtilityMarker(K::Sake, true);
    // The pile is filled again so that cash and a request are on offer together; otherwise
    // choosing the request would prove nothing about their order.
    takings.Cash = 30;
    Run(0.3);
    EXPECT_TRUE(PlayerIn<PlayerTakeRequestState>()) << "a request goes before cash";

    // Stops automatic play while the VIP is brought in, which takes over 300 s of level time, so
    // the player does not act on the request or the cash meanwhile.
    player->Pause();
    BringVIPToWait();
    StandOnVIPSpot();  // the popup opens: automatic play leaves him to it
    player->StartAutoPlay();
    Run(0.3);
    EXPECT_FALSE(PlayerIn<PlayerWelcomeVIPState>());
    popupAnswer(false, false);
    playerView->transform()->SetPosition({0, 0, 30});  // far off, and without a walkable grid he stays
    // Opening the popup pauses the player, so automatic play is started again once it has been
    // answered. The request is still open, which makes the VIP a real choice between two jobs.
    player->StartAutoPlay();
    Run(0.5);
    ASSERT_TRUE(PlayerIn<PlayerWelcomeVIPState>()) << "the VIP goes before the request";
    EXPECT_TRUE(VipIn<VIPWaitState>());
    playerView->transform()->SetPosition(vip->UnitView()->transform()->position());
    Run(0.5);
    EXPECT_TRUE(VipIn<VIPWalkState>());
    EXPECT_EQ(vipQuests, 1);
    EXPECT_EQ(popups, 1) << "greeted without the popup";
    room0.customerUnit = nullptr;
    player->CashPileData.clear();
}

TEST_F(VIPAndPetTest, AutomaticPlayEndsWhenSwitchedOffOrTheUserTouchesTheStick) {
    MakePlayer();
    auto* stick = Platform::GameObject::Create("Stick")->AddComponent<Joystick>();
    (void)stick;
    // The switch: off stands him idle; off while not automatic leaves his state alone.
    player->StartAutoPlay();
    Run(0.1);
    player->StopAutoPlay();
    EXPECT_TRUE(PlayerIn<PlayerIdleState>());
    EXPECT_FALSE(player->IsAutoPlaying());
    // Pausing by hand takes him out of automatic play. Switching it off now must not force him to
    // idle, or it would end a pause that something else asked for.
    player->Pause();
    player->StopAutoPlay();
    EXPECT_TRUE(PlayerIn<PlayerPauseState>()) << "not automatic: nothing to hand back";

    player->StartAutoPlay();
    Run(0.1);
    ASSERT_TRUE(player->IsAutoPlaying());
    if (auto* s = gameView->Joystick()) {
        s->IsTouched = true;
        Run(0.1);
        EXPECT_TRUE(PlayerIn<PlayerWalkState>());
    }
}

// ---- the permanent speed buff ----

TEST_F(VIPAndPetTest, ThePermanentSpeedBuffOutlivesLaterGrantsCountdownsAndARestart) {
    MakePlayer();
    player->SetRemainBuffTimeSeconds(120);
    player->BuffSpeedTimerCountDown();
    EXPECT_EQ(player->RemainBuffTime(), 119) << "a timed buff counts down";
    EXPECT_FALSE(player->HasPermanentSpeedBuff());

    // INT_MAX seconds is the mark of a permanent buff, not a real time. It must neither count down
    // nor give way to a later value. The first grant below adds 60 in long long, because the sum
    // does not fit an int.
    player->SetRemainBuffTimeSeconds(INT_MAX);
    player->GetBuffedSpeed();
    const float buffed = player->Model.WalkSpeed;
    // Later grants: a bonus pick-up's seconds added, a popup's set, the registry's saturating add.
    player->SetRemainBuffTimeSeconds(static_cast<long long>(player->RemainBuffTime()) + 60);
    player->SetRemainBuffTimeSeconds(30);
    player->SetRemainBuffTime(5);
    // 100 ticks outlast the 30 s and 5 s grants put together, so if either had replaced the
    // permanent mark, the buff would have run out and the speed fallen back.
    for (int i = 0; i < 100; ++i) player->BuffSpeedTimerCountDown();
    EXPECT_TRUE(player->HasPermanentSpeedBuff());
    EXPECT_EQ(player->RemainBuffTime(), INT_MAX);
    EXPECT_EQ(player->Model.WalkSpeed, buffed) << "never back to normal speed";

    // Saved at the quit and resumed: still permanent.
    player->Dispose();
    player.reset();
    // A new controller on the same game model, as after a restart. It can know of the buff only
    // from what was saved, which ResumeBuffSpeed reads back.
    MakePlayer();
    player->ResumeBuffSpeed();
    EXPECT_TRUE(player->HasPermanentSpeedBuff());
    player->SetRemainBuffTimeSeconds(10);
    EXPECT_EQ(player->RemainBuffTime(), INT_MAX);
}

}  // namespace
