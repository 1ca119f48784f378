// The season pass over the shipped pass table and popup template: points from rooms bought while
// the season runs, the rows' claims on both tracks, the skip to the next level for gems, and the
// arithmetic of levels and the season's time left.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/config/ConfigManager.h"
#include "game/hud/NoticeManager.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/liveops/MoorvalePassItem.h"
#include "game/liveops/UIPassPopup.h"
#include "game/states/GamePlayState.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/kit/ui/GamePopupRoot.h"
#include "tests/kit/ui/RecordingDialogs.h"

using Game::LiveOps::MoorvalePassItem;
using Game::LiveOps::UIPassPopup;
using Orl::Config::ConfigManager;

namespace {

// Each test room has the same price and rewards and differs only by number, so equal purchases can
// be compared. The braced row gives the room its single level entry.
Game::Config::RoomConfig Room(int number) {
    Game::Config::RoomConfig c;
    c.Number = number;
    c.Area = 1;
    c.PricePurchase = 10;
    c.PurchaseProgressReward = 1;
    c.UpdateProgressReward = 2;
    c.Lvls = {{0, 0, 2, 10, 30, 5}};
    return c;
}

// Puts a level, a notice manager and a popup root on a virtual clock. The area and the rooms are
// owned here while `gm` keeps raw pointers to them, so the teardown must empty the lists in `gm`
// before these objects go.
class SeasonPassTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        // Time starts at zero and moves with the stepped frames, so a slow machine can't change
        // how long a purchase or a popup takes.
        Platform::Clock::SetVirtual(0.0);
        Platform::Application::ResetForTests();
        // One step is a thirtieth of a second, so Frames(30) stands for one second of game time.
        Platform::Application::SetHeadlessFrameStep(1.0 / 30);
        LevelFixture::SetUp();
        ConfigManager::Init();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        // The deleter does nothing because `gm` still belongs to the base fixture. A normal shared
        // pointer here would delete the game manager a second time.
        shared = std::shared_ptr<Game::GameManager>(gm.get(), [](Game::GameManager*) {});
        Game::States::GamePlayState::gameManager = shared;
        TestDoubles::RecordAlerts(alerts);
        Dask::UI::UIManager::ResetForTests();
        TestDoubles::MakeGamePopupRoot();
        notices = Platform::GameObject::Create("Notices")->AddComponent<Game::UI::NoticeManager>();
        area.Number = 1;
        area.Model.IsPurchased = true;
        // The lists are filled by hand, so the caches must be dropped afterwards or a lookup could
        // still answer from the time before this area was added.
        gm->Areas = {&area};
        gm->InvalidateCaches();
    }
    void TearDown() override {
        // Rooms are disposed while the game manager and the scene still exist. The raw pointers in
        // `gm->Rooms` are dropped right after the rooms themselves, before anything can walk that
        // list.
        for (auto& r : rooms) r->Dispose();
        rooms.clear();
        gm->Rooms.clear();
        gm->Areas.clear();
        Dask::UI::UIManager::ResetForTests();
        // The recording dialogs hold this fixture's alert list: a later test's alert must not land in it.
        Dask::UI::UIManager::Dialogs.Reset();
        Game::UI::NoticeManager::ResetForTests();
        Game::States::GamePlayState::gameManager.reset();
        // The model's config is a static pointer that would otherwise outlive this test's data.
        Game::Domain::GameModel::Config = nullptr;
        shared.reset();
        ConfigManager::Clear();
        Platform::Localization::ResetForTests();
        LevelFixture::TearDown();
        // The popups and their routines go with the scene.
        Platform::Application::ResetForTests();
    }
    // Buys a new room by standing on its spot until it is paid; the game screen tells every room
    // whether the season runs, as it does each minute.
    void BuyRoom(bool seasonRuns) {
        // The number comes from the rooms already bought: the first room gets 1, and the fifth
        // gets 5. A room joins the list only after it is paid, so numbers don't repeat within a
        // test.
        auto room = std::make_unique<Game::Level::RoomController>(
            nullptr, Room(static_cast<int>(rooms.size()) + 1), 1, *context);
        gm->Rooms.push_back(room.get());
        room->Initialize();
        // The season flag goes out after the room is registered and before the first payment, so
        // the purchase is completed under the state the caller asked for.
        gm->FirePassUpdated(seasonRuns);
        // At a sixtieth of a second each, 600 calls are at most ten seconds of standing on the
        // spot. The bound turns a purchase that never completes into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 600 && !room->Model.IsPurchased; ++i) {
            room->ItemBuyUpdate()->FirePlayerOnItem(1.0f / 60);
            Frame();
        }
        ASSERT_TRUE(room->Model.IsPurchased);
        rooms.push_back(std::move(room));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Platform::Application::Step();
    }
    UIPassPopup* Open() {
        // EXPECT is used because a gtest ASSERT can't return from a function with a result.
        // Callers check the pointer for null themselves.
        EXPECT_TRUE(Dask::UI::UIManager::ShowPopup("MoorvalePass"));
        Frames(30);
        return dynamic_cast<UIPassPopup*>(Dask::UI::UIManager::GetVisiblePopup("MoorvalePass"));
    }
    static MoorvalePassItem* Row(UIPassPopup* popup, int level) {
        // Searches the rows now shown, so a level without a row gives null. Tests look a row up
        // again after a claim or a skip instead of trusting an older pointer.
        for (auto* row : popup->ShownRows())
            if (row->Level() == level) return row;
        return nullptr;
    }
    static void Tap(Platform::UI::Button* b) {
        ASSERT_NE(b, nullptr);
        Platform::UI::PointerEventData e;
        b->OnPointerClick(e);
    }
    static void TapChild(Platform::Component* under, const std::string& path) {
        // The path is relative to the given component. A failed assertion leaves this helper only,
        // and the calling test goes on.
        auto* t = under->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        Tap(t->gameObject()->GetComponent<Platform::UI::Button>());
    }
    bool NoticeOn() const { return notices->IsNoticeEnable(Game::UI::Notice::PassLevelUp); }

    std::shared_ptr<Game::GameManager> shared;
    Game::Level::AreaController area;
    std::vector<std::unique_ptr<Game::Level::RoomController>> rooms;
    Game::UI::NoticeManager* notices = nullptr;
    std::vector<std::string> alerts;
};

}  // namespace

TEST_F(SeasonPassTest, RoomsBoughtInTheSeasonClimbThePassAndItsRowsPayOnBothTracks) {
    // The gems can be followed through the whole test: 2, plus 10 for the free reward is 12, less
    // 3 for the skip is 9, plus 20 for the premium reward is 29.
    gm->Model->Gem = 2;
    BuyRoom(false);
    EXPECT_EQ(gm->Model->LoadPassProgress(), 0) << "no season runs yet";
    for (int i = 0; i < 4; ++i) BuyRoom(true);
    EXPECT_EQ(gm->Model->LoadPassProgress(), 12) << "three points a room while the season runs";

    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPassCurrentLevel(), 1);
    EXPECT_EQ(popup->NextLevelText()->text(), "2");
    // Level 1 needs 10 points and level 2 needs 20, so 12 points are 2 of the 10 between them, and
    // the slider stands at 0.2.
    EXPECT_EQ(popup->ProgressText()->text(), "2/10");
    EXPECT_FLOAT_EQ(popup->SliderValue(), 0.2f);
    auto* one = Row(popup, 1);
    auto* two = Row(popup, 2);
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(one->ClaimFreeShown());
    EXPECT_TRUE(one->PremiumLockShown());
    EXPECT_FALSE(one->ClaimPremiumShown());
    EXPECT_FALSE(two->ClaimFreeShown()) << "level 2 is not reached";
    EXPECT_TRUE(two->UnlockNextShown());

    // The free reward of level 1: ten gems, once.
    TapChild(one, "Free/BtnClaim");
    EXPECT_EQ(gm->Model->Gem, 12);
    EXPECT_EQ(gm->Model->LoadPassListRewardClaimedFree(), "1");
    one = Row(popup, 1);
    EXPECT_TRUE(one->TickFreeShown());
    EXPECT_FALSE(one->ClaimFreeShown());
    // The handler is called directly because the claim button is no longer shown. The refusal must
    // therefore come from the claimed list, not from the hidden button.
    one->OnClickClaimFreeReward();
    EXPECT_EQ(gm->Model->Gem, 12) << "a claimed reward pays nothing more";
    // Nothing is left to claim at this point: the free reward is taken, the premium one is locked,
    // and level 2 is not reached.
    EXPECT_FALSE(NoticeOn());

    // Skipping lands exactly on level 2, the two points above level 1 absorbed.
    Tap(Row(popup, 2)->UnlockNextButton());
    // The skip sets the total to the level's own requirement. Adding a full step of 10 to the 12
    // points would have given 22.
    EXPECT_EQ(gm->Model->LoadPassProgress(), 20);
    EXPECT_EQ(gm->Model->Gem, 9);
    EXPECT_EQ(popup->GetPassCurrentLevel(), 2);
    EXPECT_EQ(popup->ProgressText()->text(), "0/10");
    EXPECT_TRUE(Row(popup, 2)->ClaimFreeShown());
    EXPECT_TRUE(Row(popup, 3)->UnlockNextShown());

    // Premium: bought in the shop while the pass is open, its reached rows open up.
    gm->Model->SavePassPremiumPurchased(true);
    popup->OnPremiumPassPurchased();
    one = Row(popup, 1);
    EXPECT_FALSE(one->PremiumLockShown());
    EXPECT_TRUE(one->ClaimPremiumShown());
    TapChild(one, "Premium/BtnClaim");
    EXPECT_EQ(gm->Model->Gem, 29) << "level 1's premium track pays twenty gems";
    EXPECT_EQ(gm->Model->LoadPassListRewardClaimedPremium(), "1");
    // Level 2's free track is clover, and both its tracks wait: the notice stays.
    TapChild(Row(popup, 2), "Free/BtnClaim");
    // Claimed levels are kept as one string joined by underscores, and the new level is added
    // behind the earlier one.
    EXPECT_EQ(gm->Model->LoadPassListRewardClaimedFree(), "1_2");
    EXPECT_TRUE(NoticeOn());
}

TEST_F(SeasonPassTest, ASkipWithoutGemsOrAtTheLastLevelChangesNothing) {
    gm->Model->Gem = 2;
    gm->Model->SavePassProgress(35);
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Two gems don't cover the skip. The refusal must leave points and gems alone and raise
    // exactly one alert.
    popup->UnlockNextPassLevel();
    EXPECT_EQ(gm->Model->LoadPassProgress(), 35);
    EXPECT_EQ(gm->Model->Gem, 2);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front(), Dask::Localization::TextLocalizer::GetString("txtNotEnoughCurrency"));

    // The popup is closed before the stored points change, so the second Open builds its header
    // from the new total.
    popup->Hide(true);
    Frames(5);
    gm->Model->Gem = 50;
    gm->Model->SavePassProgress(100000);
    popup = Open();
    ASSERT_NE(popup, nullptr);
    const int last = popup->ItemCount();
    EXPECT_EQ(popup->GetPassCurrentLevel(), last);
    // Fifty gems are in hand, so the unchanged balance shows that the end of the table stops the
    // skip, not its price.
    popup->UnlockNextPassLevel();
    EXPECT_EQ(gm->Model->Gem, 50);
    EXPECT_EQ(popup->NextLevelText()->text(), std::to_string(last)) << "the header stops at the last level";
}

TEST_F(SeasonPassTest, LevelsRecordsAndTheSeasonClockAtTheirEdges) {
    const auto& pass = ConfigManager::ConfigPass;
    const int last = static_cast<int>(pass.Records().size());
    // At least three levels are needed so that `last - 1` in the cases below is a level of its own
    // above level 1.
    ASSERT_GT(last, 2);
    const int lastCum = pass.GetByLevel(last)->CumReq;
    const struct {
        int points, level;
    } levels[] = {{0, -1},         {9, -1},        {10, 1}, {19, 1}, {20, 2}, {lastCum - 1, last - 1},
                  {lastCum, last}, {1 << 30, last}};
    // Too few points for level 1 give -1, not 0. Reaching a requirement exactly counts: 19 points
    // are level 1, and 20 are level 2. A total far past the table stays at the last level.
    for (const auto& c : levels) EXPECT_EQ(UIPassPopup::CurrentLevelFor(pass, c.points), c.level) << c.points;
    EXPECT_EQ(UIPassPopup::Record(last + 1), pass.GetByLevel(last))
        << "lookups past the end read the last level";
    EXPECT_EQ(UIPassPopup::Record(0), nullptr);

    // Day numbers of today's dates times a day overflow 32 bits.
    const int64_t day = 30000;
    // The arguments are the start day, the length in days and the current second. One hour into a
    // seven-day season leaves 604800 - 3600 = 601200 seconds, and a day past the end gives 0, not
    // a negative time.
    EXPECT_EQ(UIPassPopup::RemainSeconds(day, 7, day * 86400 + 3600), 7 * 86400 - 3600);
    EXPECT_EQ(UIPassPopup::RemainSeconds(day, 7, (day + 8) * 86400), 0);
    EXPECT_EQ(UIPassPopup::CountdownText(30), "00:00:30");
    EXPECT_EQ(UIPassPopup::CountdownText(0), "00:00:00");

    // The reward columns, first match wins; skin 0 is a skin.
    const struct {
        // The columns are tried in this order, so the first row pays its gems although the other
        // columns are filled too. A skin of -1 means none, which leaves the last row without a
        // reward.
        int gem, clover, buff, skin;
        std::optional<Orl::OrlItemType> type;
        int count;
    } rewards[] = {{5, 3, 60, 2, Orl::OrlItemType::Gem, 5},
                   {0, 3, 60, 2, Orl::OrlItemType::Clover, 3},
                   {0, 0, 90, 2, Orl::OrlItemType::Mount, 90},
                   {0, 0, 0, 0, Orl::OrlItemType::Skin, 0},
                   {0, 0, 0, -1, std::nullopt, 0}};
    for (const auto& r : rewards) {
        const auto item = MoorvalePassItem::RewardOf(r.gem, r.clover, r.buff, r.skin);
        ASSERT_EQ(item.has_value(), r.type.has_value());
        // Both sides are known to be empty here, so there is no type or count to compare.
        if (!item) continue;
        EXPECT_EQ(item->Type, *r.type);
        EXPECT_EQ(item->Count, r.count);
    }
    // The count is in seconds and the text in whole minutes: 90 / 60 is shown as 1, with the
    // remainder dropped.
    EXPECT_EQ(MoorvalePassItem::ValueText(Orl::OrlItem(Orl::OrlItemType::Mount, 90)),
              Dask::Localization::TextLocalizer::GetString(
                  "scMinute", Dask::Localization::LocalizationCategory::NONE, 1));
}
