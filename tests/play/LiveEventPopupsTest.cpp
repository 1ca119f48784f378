// The live event's popups over the shipped templates, against a real server: the welcome popup
// opens once at the first pass that finds the event and the start chain goes on when it closes;
// the rewards popup claims both tracks, buys the premium track through the shop's store sheet and
// unlocks it from the server's grant; the leaderboard shows other players' names as plain text,
// the player's own row and its pinned copy, and an unreadable board is reported, not shown; the
// skill tree's name field reads the display name and writes back an edited one.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/hud/NoticeManager.h"
#include "game/liveops/LiveOpsLeaderboardItem.h"
#include "game/liveops/LiveOpsPlayFabRecord.h"
#include "game/liveops/LiveOpsRewardItem.h"
#include "game/liveops/UILiveOpsRewards.h"
#include "game/liveops/UILiveOpsWelcomePopup.h"
#include "game/liveops/UIPassPopup.h"
#include "game/progression/UISkillTreePopup.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIPurchaseSheet.h"
#include "game/states/GamePlayState.h"
#include "kit/core/seams/Seam.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/play/LiveEventSupport.h"

namespace {

using namespace LiveEventTest;
using Game::LiveOps::LiveOpsLeaderboardItem;
using Game::LiveOps::LiveOpsRewardItem;
using Game::LiveOps::UILiveOpsRewards;
using Orl::Config::ConfigManager;

class LiveEventPopups : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        // Event 4 gives its own skin on level 0's premium track and a mount on the last level.
        auto row = Row(4, kStartMs - kHourMs, kStartMs + 48 * kHourMs);
        row["RewardSkin"] = 105;
        row["RewardMount"] = 2;
        events = json::array({row});
        server->SetTitleData("LiveOpsConfig", events.dump());
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        Game::LiveOps::UILiveOpsWelcomePopup::opensByItself = true;
        TestDoubles::RecordAlerts(alerts);
        Dask::UI::UIManager::ResetForTests();
        auto* root = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("UIRoot");
        root->AddComponent<Platform::UI::Canvas>();
        auto* holder =
            Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Popups", root->transform());
        popups = holder->AddComponent<Dask::UI::UIPopupManager>();
        popups->database = Dask::UI::UIPopupDatabase::Load("UI/PopupDatabase");
        popups->OnShowPopup = [this](const std::string& n) { shown.push_back(n); };
        root->AddComponent<Dask::UI::UIManager>();
        notices = Platform::GameObject::Create("Notices")->AddComponent<Game::UI::NoticeManager>();

        // The shop's purchase road, its functions answered by the same server.
        Game::Shop::ShopIAPController::ResetForTests();
        shop = Platform::GameObject::Create("Shop")->AddComponent<Game::Shop::ShopIAPController>();
        shop->Load();
        caller = [this](const std::string& name, const nlohmann::json& arg,
                        std::function<void(std::optional<nlohmann::json>)> answer) {
            answer(server
                       ->ExecuteFunction(backend->SessionTicket(), name, arg,
                                         Server::Backend::FunctionRoad::Host)
                       .Value);
        };
        store = std::make_shared<Platform::BackendStore>(caller);
        store->Sheet = &Game::Shop::UIPurchaseSheet::Present;
        store->LoadCatalogue({});
        Game::Shop::IAPManager::Install(std::make_unique<Game::Shop::IAPManager>(store, caller));
    }
    void TearDown() override {
        Game::Shop::IAPManager::Install(nullptr);
        store.reset();
        Game::Shop::ShopIAPController::ResetForTests();
        Dask::UI::UIManager::ResetForTests();
        Dask::Core::Seams::ResetAll();
        Game::UI::NoticeManager::ResetForTests();
        Platform::Localization::ResetForTests();
        EventFixture::TearDown();
    }
    // The first pass finds the event; the welcome popup is closed as a player would.
    void StartEvent() {
        manager->Initialize().Forget();
        Seconds(3);
        ASSERT_TRUE(manager->IsLiveOpsAvailable());
        if (auto* welcome = Dask::UI::UIManager::GetVisiblePopup("LiveOpsWelcomePopup")) welcome->Hide(false);
        Seconds(1);
    }
    UILiveOpsRewards* OpenRewards() {
        EXPECT_TRUE(
            Dask::UI::UIManager::ShowPopup("LiveOpsPopup", std::make_shared<UILiveOpsRewards::Param>()));
        Seconds(1);
        return dynamic_cast<UILiveOpsRewards*>(Dask::UI::UIManager::GetVisiblePopup("LiveOpsPopup"));
    }
    static LiveOpsRewardItem* RewardRow(UILiveOpsRewards* popup, int level) {
        for (auto* row : popup->ShownRewardRows())
            if (row->Level() == level) return row;
        return nullptr;
    }
    void Tap(Platform::Component* under, const std::string& path) {
        auto* t = under->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << path;
        t->gameObject()->GetComponent<Platform::UI::Button>()->onClick.Invoke();
        Seconds(1);
    }
    // Another player with a chosen name and a number of catches on the event's one board.
    void Rival(const std::string& device, const std::string& name, int catches) {
        auto login = server->LoginWithCustomId(device, true, {});
        ASSERT_TRUE(login.Ok());
        ASSERT_TRUE(server->UpdateUserTitleDisplayName(login.Value->SessionTicket, name).Ok()) << name;
        for (int i = 0; i < catches; ++i) {
            offsetMs += 4000;
            ASSERT_TRUE(server
                            ->ExecuteFunction(login.Value->SessionTicket, "LiveOpsReportCatch",
                                              {{"LiveOpsId", 4}, {"Poison", 1}},
                                              Server::Backend::FunctionRoad::Cloud)
                            .Ok());
        }
    }

    Dask::UI::UIPopupManager* popups = nullptr;
    Game::UI::NoticeManager* notices = nullptr;
    Game::Shop::ShopIAPController* shop = nullptr;
    Game::Shop::IAPManager::FunctionCaller caller;
    std::shared_ptr<Platform::BackendStore> store;
    std::vector<std::string> shown;
    std::vector<std::string> alerts;
};

TEST_F(LiveEventPopups, TheWelcomeOpensOnceARunAndClosingItGoesOnWithTheChain) {
    manager->Initialize().Forget();
    Seconds(3);
    auto* welcome = Dask::UI::UIManager::GetVisiblePopup("LiveOpsWelcomePopup");
    ASSERT_NE(welcome, nullptr) << "the first pass that finds the event welcomes the player";
    EXPECT_EQ(welcome->transform()
                  ->Find("Container/Title")
                  ->gameObject()
                  ->GetComponent<Platform::UI::Text>()
                  ->text(),
              "Winter Bug Hunt");
    EXPECT_FALSE(welcome->transform()
                     ->Find("Container/Timer")
                     ->gameObject()
                     ->GetComponent<Platform::UI::Text>()
                     ->text()
                     .empty());
    // Left open for a minute: the passes go on and open nothing more.
    Seconds(60);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "LiveOpsWelcomePopup"), 1);
    welcome->Hide(false);
    Seconds(1);
    EXPECT_TRUE(manager->HasShownPopup());
    Seconds(45);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "LiveOpsWelcomePopup"), 1) << "once per run of the game";
}

TEST_F(LiveEventPopups, ReplaysAndPlayersWithPointsMeetNoWelcome) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "a recorded replay" : "a player who already caught a bug");
        Game::LiveOps::UILiveOpsWelcomePopup::opensByItself = variant != 0;
        // A recorded replay meets no automatic offer either: one left open would hold the next chain.
        Game::Shop::ShopIAPController::automaticOffers = variant != 0;
        if (variant == 1) gm->Model->SaveCleanPoint(3);
        Platform::Object::DestroyImmediate(managerObject);
        managerObject = Platform::GameObject::Create("LiveOps");
        manager = managerObject->AddComponent<Game::LiveOps::LiveOpsManager>();
        shown.clear();
        manager->Initialize().Forget();
        Seconds(3);
        EXPECT_TRUE(manager->IsLiveOpsAvailable());
        EXPECT_TRUE(manager->HasShownPopup()) << "the rest of the chain ran";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "LiveOpsWelcomePopup"), 0);
    }
    Game::Shop::ShopIAPController::automaticOffers = true;
}

TEST_F(LiveEventPopups, TheRewardTrackPaysBothTracksAndThePremiumTrackIsBoughtAtTheStore) {
    gm->Model->SaveCleanPoint(25);  // level 1 of the shipped table (20 to 49)
    StartEvent();
    const int gems = gm->Model->Gem, clovers = gm->Model->Clover;
    auto* popup = OpenRewards();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->NextLevelLabel()->text(), "2");
    EXPECT_EQ(popup->ProgressLabel()->text(), "5/30");
    EXPECT_TRUE(notices->IsNoticeEnable(Game::UI::Notice::LiveOpsReward)) << "two reached levels wait";

    // Level 0: the event's skin replaces the premium reward on the row's copy; the free reward and
    // the table itself stay as configured.
    auto* zero = RewardRow(popup, 0);
    ASSERT_NE(zero, nullptr);
    ASSERT_TRUE(zero->RewardItem() && zero->RewardPremiumItem());
    EXPECT_EQ(zero->RewardItem()->Type, Orl::OrlItemType::Clover);
    EXPECT_EQ(zero->RewardPremiumItem()->Type, Orl::OrlItemType::Skin);
    EXPECT_EQ(zero->RewardPremiumItem()->Count, 105);
    const auto* table = ConfigManager::ConfigLiveOpsReward.GetByLevel(0);
    EXPECT_EQ(table->CloversPremium, 5);
    EXPECT_EQ(table->LiveOpsItem1, 5) << "the free track's poison is not the one taken away";
    EXPECT_EQ(table->LiveOpsItem1Premium, 10);
    EXPECT_EQ(table->SkinPremium, -1);

    // Free claims: once each, reached levels only.
    Tap(zero, "Free/BtnClaim/Btn");
    EXPECT_EQ(gm->Model->Clover, clovers + 2);
    EXPECT_TRUE(RewardRow(popup, 0)->TickShown());
    auto* one = RewardRow(popup, 1);
    Tap(one, "Free/BtnClaim/Btn");
    EXPECT_EQ(gm->Model->Gem, gems + 10);
    one->OnClickClaimReward();
    EXPECT_EQ(gm->Model->Gem, gems + 10) << "claimed once";
    ASSERT_NE(RewardRow(popup, 2), nullptr);
    RewardRow(popup, 2)->OnClickClaimReward();
    EXPECT_EQ(manager->LstRewardsClaimed(), (std::vector<int>{0, 1})) << "level 2 is not reached";
    EXPECT_FALSE(notices->IsNoticeEnable(Game::UI::Notice::LiveOpsReward));

    // The premium lock sends the player to the store's sheet; the server's grant unlocks the track.
    ASSERT_TRUE(RewardRow(popup, 1)->LockShown());
    Tap(RewardRow(popup, 1), "Premium/Lock");
    auto* sheet = Dask::UI::UIManager::GetVisiblePopup("PurchaseSheet");
    ASSERT_NE(sheet, nullptr) << "the premium track is bought through the shop's store";
    EXPECT_FALSE(manager->PurchasedPremium());
    Tap(sheet, "Container/BtnBuy");
    EXPECT_TRUE(manager->PurchasedPremium());
    EXPECT_TRUE(gm->Model->LoadLiveOpsPremiumPurchased());
    EXPECT_FALSE(RewardRow(popup, 1)->LockShown());
    EXPECT_TRUE(RewardRow(popup, 1)->ClaimPremiumShown());
    EXPECT_TRUE(notices->IsNoticeEnable(Game::UI::Notice::LiveOpsReward)) << "owned premium rewards wait";
    Tap(RewardRow(popup, 1), "Premium/BtnClaim/Btn");
    EXPECT_EQ(gm->Model->Gem, gems + 30);
    popup->OnBuyPremiumClick();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), Dask::Localization::TextLocalizer::GetString("txtAlreadyPurchased"));

    // Level 0's premium reward is the event's skin: it is worn and the popup closes.
    Tap(RewardRow(popup, 0), "Premium/BtnClaim/Btn");
    const auto owned = gm->Model->LoadUnlockedSkins(Orl::Config::SkinTypes::Cleaner);
    EXPECT_NE(std::find(owned.begin(), owned.end(), 105), owned.end());
    EXPECT_EQ(gm->Model->LoadCurrentSkins(Orl::Config::SkinTypes::Cleaner), 105);
    EXPECT_EQ(Dask::UI::UIManager::GetVisiblePopup("LiveOpsPopup"), nullptr);
}

TEST_F(LiveEventPopups, TheLeaderboardShowsNamesAsTheyAreAndThePlayersOwnPlace) {
    StartEvent();
    auto* popup = OpenRewards();
    ASSERT_NE(popup, nullptr);
    // No row yet for this event: the board cannot be read, and the tab says so.
    gm->Model->SaveLiveOpsHasChangedName(true);
    popup->OnClickLeaderBoard().Forget();
    Seconds(2);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), Dask::Localization::TextLocalizer::GetString("txtFailedToFetchLeaderboard"));
    EXPECT_NE(popup->ShownTab(), UILiveOpsRewards::Tab::Leaderboard);

    Rival("rival-1", "Top_Dog", 6);
    Rival("rival-2", "a.b-9", 5);
    Rival("rival-3", "third", 4);
    Rival("rival-4", "fourth", 3);
    manager->FireBugCaptured();
    Seconds(6);
    ASSERT_EQ(manager->LstLeaderboardNames().size(), 1u);
    popup->OnClickLeaderBoard().Forget();
    Seconds(2);
    EXPECT_EQ(popup->ShownTab(), UILiveOpsRewards::Tab::Leaderboard);
    ASSERT_EQ(popup->LeaderboardEntries().size(), 5u);
    std::vector<std::string> names;
    for (auto* row : popup->ShownLeaderboardRows()) {
        names.push_back(row->NameText()->text());
        EXPECT_FALSE(row->NameText()->richText) << "a name is never read as markup";
    }
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "Top_Dog");
    EXPECT_EQ(names[1], "a.b-9");
    auto rows = popup->ShownLeaderboardRows();
    EXPECT_TRUE(rows[4]->IsSelf());
    EXPECT_FALSE(rows[0]->IsSelf());
    ASSERT_NE(popup->PinnedRow(), nullptr);
    EXPECT_EQ(popup->PinnedRow()->RecordText()->text(), "1") << "the pinned row repeats the player's own";

    // A name with markup is refused by the server, as by the client.
    auto login = server->LoginWithCustomId("rival-5", true, {});
    EXPECT_FALSE(
        server->UpdateUserTitleDisplayName(login.Value->SessionTicket, "<color=red>me</color>").Ok());
}

// On a long board the player's own row is far below the first screen and not built yet: its
// pinned copy is filled from the board at once, never shown empty; a board that does not hold the
// player never shows it.
TEST_F(LiveEventPopups, ALongBoardPinsThePlayersOwnRowFilledBeforeItIsBuilt) {
    StartEvent();
    gm->Model->SaveLiveOpsHasChangedName(true);
    ASSERT_TRUE(server->UpdateUserTitleDisplayName(backend->SessionTicket(), "Me_Here").Ok());
    for (int i = 0; i < 30; ++i) Rival("long-" + std::to_string(i), "Rival_" + std::to_string(i), 2);
    manager->FireBugCaptured();
    Seconds(6);
    auto* popup = OpenRewards();
    ASSERT_NE(popup, nullptr);
    popup->OnClickLeaderBoard().Forget();
    Seconds(2);
    ASSERT_EQ(popup->ShownTab(), UILiveOpsRewards::Tab::Leaderboard);
    ASSERT_EQ(popup->LeaderboardEntries().size(), 31u);
    for (auto* row : popup->ShownLeaderboardRows()) EXPECT_FALSE(row->IsSelf()) << "the own row is far down";
    auto* pinned = popup->PinnedRow();
    ASSERT_NE(pinned, nullptr);
    EXPECT_TRUE(pinned->gameObject()->activeInHierarchy());
    EXPECT_EQ(pinned->NameText()->text(), "Me_Here");
    EXPECT_EQ(pinned->RecordText()->text(), "1");

    // A board the player is not on (another player's list) shows no pinned row.
    auto entries = popup->LeaderboardEntries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const auto& e) { return e.PlayFabId == backend->CurrentPlayerId(); }),
                  entries.end());
    popup->ShowLeaderboard(entries);
    Seconds(1);
    EXPECT_FALSE(pinned->gameObject()->activeInHierarchy());
}

// A player below the board's page, back after a restart: no bug caught this session, so the
// default name was never learnt. Their own row, added below the page, still carries their name.
TEST_F(LiveEventPopups, APlayerBelowThePageSeesTheirOwnNameAfterARestart) {
    ASSERT_TRUE(server->UpdateUserTitleDisplayName(backend->SessionTicket(), "Me_Below").Ok());
    for (int i = 0; i < 52; ++i) Rival("page-" + std::to_string(i), "Page_" + std::to_string(i), 2);
    offsetMs += 4000;
    const auto caught =
        server->ExecuteFunction(backend->SessionTicket(), "LiveOpsReportCatch",
                                {{"LiveOpsId", 4}, {"Poison", 1}}, Server::Backend::FunctionRoad::Cloud);
    ASSERT_TRUE(caught.Ok());
    // What the earlier session stored of its board.
    gm->Model->SaveLiveOpsLeaderboardData(
        nlohmann::json::array({{{"LiveOpsId", 4},
                                {"TableName", caught.Value->value("TableName", "")},
                                {"TableId", caught.Value->value("TableId", 0)},
                                {"Rank", -1},
                                {"SkinId", -1},
                                {"HasClaimed", false}}})
            .dump());
    gm->Model->SaveLiveOpsHasChangedName(true);
    StartEvent();
    auto* popup = OpenRewards();
    ASSERT_NE(popup, nullptr);
    popup->OnClickLeaderBoard().Forget();
    Seconds(3);
    ASSERT_EQ(popup->ShownTab(), UILiveOpsRewards::Tab::Leaderboard);
    ASSERT_EQ(popup->LeaderboardEntries().size(), 51u) << "the page, then the player's own row";
    auto* pinned = popup->PinnedRow();
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->NameText()->text(), "Me_Below");
}

// The skill tree holds the player's display name: it is fetched into the name field on showing
// and written back on closing only when edited; a name the rule refuses is not kept, and the server
// refuses it too when the client is bypassed.
TEST_F(LiveEventPopups, TheSkillTreeShowsTheDisplayNameAndWritesBackOnlyAnEditedOne) {
    auto serverName = [&] {
        auto profile = server->GetPlayerProfile(backend->SessionTicket(), backend->CurrentPlayerId(), {});
        return profile.Ok() ? profile.Value->DisplayName.value_or("") : std::string("?");
    };
    ASSERT_TRUE(server->UpdateUserTitleDisplayName(backend->SessionTicket(), "Guest_01").Ok());
    Seconds(1);
    auto open = [&] {
        EXPECT_TRUE(Dask::UI::UIManager::ShowPopup("SkillTree"));
        Seconds(2);
        return dynamic_cast<Game::Progression::UISkillTreePopup*>(
            Dask::UI::UIManager::GetVisiblePopup("SkillTree"));
    };
    auto close = [&](Game::Progression::UISkillTreePopup* tree) {
        tree->OnCloseClick();
        tree->OnCloseClick();  // a second tap while the name is written sends nothing more
        Seconds(2);
        EXPECT_EQ(Dask::UI::UIManager::GetVisiblePopup("SkillTree"), nullptr);
    };
    // The server's own rule, counting the names that reach it.
    int writes = 0;
    server->SetDisplayNameRule([&](const std::string& name) {
        ++writes;
        return Game::LiveOps::IsValidDisplayName(name);
    });

    auto* tree = open();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->NameInput(), nullptr);
    EXPECT_EQ(tree->NameInput()->text(), "Guest_01");
    close(tree);
    EXPECT_EQ(writes, 0) << "closing without an edit sends nothing";

    tree = open();
    tree->NameInput()->SetText("Moor_Keeper");
    close(tree);
    EXPECT_EQ(writes, 1) << "an edit is sent once";
    EXPECT_EQ(serverName(), "Moor_Keeper");

    // Markup in a name is refused before it is sent, without an alert, and the popup still closes.
    alerts.clear();
    tree = open();
    EXPECT_EQ(tree->NameInput()->text(), "Moor_Keeper");
    tree->NameInput()->SetText("<b>boss</b>");
    close(tree);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(serverName(), "Moor_Keeper");
    // The same name forged past the client is refused by the server.
    EXPECT_FALSE(server->UpdateUserTitleDisplayName(backend->SessionTicket(), "<b>boss</b>").Ok());
    EXPECT_EQ(serverName(), "Moor_Keeper");
}

TEST_F(LiveEventPopups, ThePremiumPassIsBoughtAtTheStoreAndUnlocksTheOpenPass) {
    // The pass reads the level's game manager through the play state, which holds it weakly.
    const std::shared_ptr<Game::GameManager> held(gm.get(), [](Game::GameManager*) {});
    Game::States::GamePlayState::gameManager = held;
    gm->Model->SavePassProgress(0);
    ASSERT_TRUE(Dask::UI::UIManager::ShowPopup("MoorvalePass"));
    Seconds(1);
    auto* pass =
        dynamic_cast<Game::LiveOps::UIPassPopup*>(Dask::UI::UIManager::GetVisiblePopup("MoorvalePass"));
    ASSERT_NE(pass, nullptr);
    Tap(pass, "Container/Header/Activate/BtnBuy");
    auto* sheet = Dask::UI::UIManager::GetVisiblePopup("PurchaseSheet");
    ASSERT_NE(sheet, nullptr) << "the premium pass is sold through the store's sheet";
    EXPECT_FALSE(gm->Model->LoadPassPremiumPurchased()) << "nothing is granted before the player buys";
    Tap(sheet, "Container/BtnBuy");
    EXPECT_TRUE(gm->Model->LoadPassPremiumPurchased()) << "the server's grant";
    EXPECT_TRUE(pass->IsRewardPremiumPurchased());
    Game::States::GamePlayState::gameManager.reset();
}

}  // namespace
