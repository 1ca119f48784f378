// The wallet screens: the login popup's checks, the exchange-address popup storing what was typed
// (quotes and control characters included) and claiming once, the hub's event tab over 150
// accounts with its countdown, and outside links opened only when they are https.
#include <gtest/gtest.h>

#include "game/web3/UIBitgetAddressInputPopup.h"
#include "game/web3/UILeaderboardRewardItem.h"
#include "game/web3/UISEILoginPopup.h"
#include "game/web3/UISEITaskPopup.h"
#include "game/web3/UISEIWalletEventLeaderboardRow.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/services/UrlOpener.h"
#include "tests/game/web3/WalletServerSupport.h"
#include "tests/platform/services/RecordingUrlLauncher.h"

using namespace WalletTest;
using Dask::UI::UIManager;
using Game::Web3::ConfigSEIEvent;
using Game::Web3::UIBitgetAddressInputPopup;
using Game::Web3::UILeaderboardRewardItem;
using Game::Web3::UISEILoginPopup;
using Game::Web3::UISEITaskPopup;
using Game::Web3::UISEIWalletEventLeaderboardRow;

TEST(WalletLoginChecks, EmailAddressesAndPasswordsFollowTheirForm) {
    const std::pair<const char*, bool> emails[] = {
        {"player@example.com", true},     {"first.last+tag@mail.example.co", true},
        {"a-b_c@sub.domain-x.org", true}, {"", false},
        {"player@example.c", false},     // a last label of one letter
        {"player.@example.com", false},  // the local part ends with "."
        {".player@example.com", false},   {"pl..ayer@example.com", false},
        {"player@example", false},        {"player@-example.com", false},
        {"player@example.com.", false},   {"player@@example.com", false},
        {"player@exa mple.com", false},   {"player@example.abcdefghijklmnopqr", false},  // 18 letters
    };
    for (const auto& [email, ok] : emails) EXPECT_EQ(UISEILoginPopup::IsEmailAddress(email), ok) << email;
    // Long invalid input costs its length, not more: this returns at once.
    EXPECT_FALSE(UISEILoginPopup::IsEmailAddress(std::string(200000, 'a') + "@" + std::string(200000, 'b')));

    const std::pair<const char*, bool> passwords[] = {
        {"Abcdefg1", true},
        {"Abcdefghijklmno1", true},    // 16 passes
        {"Abcdefghijklmnop1", false},  // 17
        {"abcdefg1", false},
        {"ABCDEFG1", false},
        {"Abcdefgh", false},
        {"Abc1", false},
        {"", false},
    };
    for (const auto& [password, ok] : passwords)
        EXPECT_EQ(UISEILoginPopup::ValidatePassword(password, password, nullptr), ok) << password;
    EXPECT_FALSE(UISEILoginPopup::ValidatePassword("Abcdefg1", "Abcdefg2", nullptr))
        << "the confirmation differs";
}

TEST(WalletEventRows, BadgesRanksAndBandsFollowTheirRules) {
    Platform::Backend::LeaderboardEntry entry;
    for (int position : {0, 1, 2, 3, 4, 9, 99}) {
        entry.Position = position;
        const int rank = UISEIWalletEventLeaderboardRow::RankOf(entry);
        EXPECT_EQ(rank, position + 1);
        EXPECT_EQ(UISEIWalletEventLeaderboardRow::BadgeOf(rank), std::min(rank, 5));
    }
    entry.Position = -7;
    EXPECT_EQ(UISEIWalletEventLeaderboardRow::RankOf(entry), 1) << "a broken place falls back on first";
    EXPECT_EQ(UILeaderboardRewardItem::RankingText(4, 10), "4 - 10");
    EXPECT_EQ(UILeaderboardRewardItem::RankingText(3, 3), "3");
    EXPECT_EQ(UILeaderboardRewardItem::RankingText(10, 4), "10");
}

TEST(WalletEventRows, TheCountdownShowsPlayThenTheCloseThenZero) {
    ASSERT_TRUE(Platform::Localization::LoadFromContent());
    Platform::Localization::SetLanguage("en");
    ConfigSEIEvent config;
    const int64_t now = 1'800'000'000;
    config.TsEndPlayEvent = (now + 3599) * 1000;
    config.TsEndEvent = (now + 86400 + 3599) * 1000;
    const std::string label = Dask::Localization::TextLocalizer::GetString(
        "txtTRank", Dask::Localization::LocalizationCategory::Task);
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 00:59:59");
    config.TsEndPlayEvent = (now + 86399) * 1000;
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 23:59:59");
    config.TsEndPlayEvent = (now + 86400) * 1000;
    EXPECT_EQ(
        UISEITaskPopup::CountdownText(config, now),
        label + " - " +
            Dask::Localization::TextLocalizer::GetString(
                "scDateHourMinute", Dask::Localization::LocalizationCategory::NONE, " 01", " 00", " 00"));
    config.TsEndPlayEvent = now * 1000;
    config.TsEndEvent = (now + 7199) * 1000;
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 01:59:59") << "on to the event's close";
    config.TsEndEvent = now * 1000;
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 00:00:00");
    Platform::Localization::ResetForTests();
}

namespace {

class WalletPopupsTest : public WalletServerTest {
protected:
    template <class P>
    P* Open(const std::string& name, Dask::UI::UIPopupParamPtr param = nullptr) {
        EXPECT_TRUE(UIManager::ShowPopup(name, std::move(param)));
        P* popup = nullptr;
        Until([&] {
            popup = dynamic_cast<P*>(UIManager::GetVisiblePopup(name));
            return popup && popup->VisibilityState() == Dask::UI::VisibilityState::Shown;
        });
        return popup;
    }
    void Close(Dask::UI::UIPopup* popup) {
        popup->OnCloseClick();
        Until([&] { return popup->VisibilityState() == Dask::UI::VisibilityState::Hidden; });
    }
    std::optional<std::string> StoredAddress() {
        auto data = server->GetUserData(APIManager::SessionTicket(), Server::Backend::DataScope::User,
                                        {UIBitgetAddressInputPopup::kUserDataKey});
        if (!data.Ok() || !data.Value->count(UIBitgetAddressInputPopup::kUserDataKey)) return std::nullopt;
        return data.Value->at(UIBitgetAddressInputPopup::kUserDataKey).Value;
    }
};

}  // namespace

TEST_F(WalletPopupsTest, TheAddressIsStoredAsTypedAndTheClaimRunsOnceAfterTheSubmit) {
    int claims = 0;
    auto param = std::make_shared<UIBitgetAddressInputPopup::Param>();
    param->OnCloseCallback = [&claims] { ++claims; };
    auto* popup = Open<UIBitgetAddressInputPopup>("BitgetAddressInputField", param);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Input(), nullptr);

    popup->Input()->SetText("   ");
    const size_t alertsBefore = alerts.size();
    popup->OnClickSubmit();
    Settle();
    EXPECT_FALSE(StoredAddress().has_value()) << "blank input sends nothing";
    EXPECT_EQ(alerts.size(), alertsBefore + 1) << "and says why";

    const std::string typed = "0x\"ab\\cd\"}\t,\"x\":1\x01";
    popup->Input()->SetText(typed);
    const std::string kept = popup->Input()->text();
    ASSERT_NE(kept.find('"'), std::string::npos);
    popup->OnClickSubmit();
    ASSERT_TRUE(Until([&] { return claims == 1; }));
    auto stored = StoredAddress();
    ASSERT_TRUE(stored.has_value());
    const auto value = json::parse(*stored);
    ASSERT_TRUE(value.is_object());
    EXPECT_EQ(value.size(), 1u) << "one member, whatever the address held";
    EXPECT_EQ(value["BitgetAddress"], kept);

    // A later closing without a new submit claims nothing.
    popup = Open<UIBitgetAddressInputPopup>("BitgetAddressInputField", param);
    ASSERT_NE(popup, nullptr);
    Close(popup);
    EXPECT_EQ(claims, 1);
}

TEST_F(WalletPopupsTest, TheEventTabShowsTheTopHundredOfOneHundredFiftyAndOnlyHttpsLinksOpen) {
    server->RegisterFunction("TestSetScore", Server::Backend::FunctionRoad::Cloud, true,
                             [](Server::Backend::FunctionContext& ctx, const json& arg) {
                                 ctx.SetStatistic(arg["PlayFabId"], "SEIEventDev", arg["Value"]);
                                 return json::object();
                             });
    for (int i = 0; i < 150; ++i) {
        auto player = server->LoginWithCustomId("event-player-" + std::to_string(i), true, {});
        ASSERT_TRUE(player.Ok());
        ASSERT_TRUE(server
                        ->ExecuteAdministrationFunction(
                            "TestSetScore", {{"PlayFabId", player.Value->PlayFabId}, {"Value", 1000 + i}})
                        .Ok());
    }
    LinkWalletEmail("ranked@example.com");
    wallet->GetEventConfig();
    ASSERT_TRUE(Until([&] { return wallet->EventConfig().has_value(); }));

    auto* hub = Open<UISEITaskPopup>("SEIWalletTask");
    ASSERT_NE(hub, nullptr);
    hub->OnClickButtonRank();
    ASSERT_TRUE(Until([&] { return hub->EventEntries().size() == 100u; }));
    EXPECT_EQ(hub->SEIstate(), static_cast<int>(Game::Web3::SEIWalletTabs::LeaderboardEvent));
    EXPECT_EQ(hub->EventEntries().front().StatValue, 1149) << "the best first";
    ASSERT_NE(hub->EventLeaderboard(), nullptr);
    EXPECT_EQ(hub->EventLeaderboard()->itemCount(), 100);
    auto* first = hub->EventLeaderboard()->GetShownItem(0);
    ASSERT_NE(first, nullptr);
    auto* row = first->GetComponent<UISEIWalletEventLeaderboardRow>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Rank()->text(), "1");
    EXPECT_EQ(hub->EventRewards().size(), 1u);
    ASSERT_TRUE(Until([&] { return !hub->TitleEventTimeLeft()->text().empty(); }))
        << "the countdown runs once the server's time came";

    // Links: https ones go to the opener; others, or none, never.
    std::vector<std::string> opened;
    TestDoubles::RecordOpenedLinks(opened);
    hub->OnClickDailySocial(10, 0, "http://example.com/post");
    hub->OnClickDailySocial(10, 0, "javascript:alert(1)");
    hub->OnClickDailySocial(10, 0, "https://example.com/post");
    Platform::UrlOpener::SetLauncher(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/post"});
}
