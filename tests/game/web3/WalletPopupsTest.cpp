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
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/RectTransformUtility.h"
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
    // Each refused address breaks the form in one place. The last label needs more than one letter
    // and fewer than 18: "co" passes, while "c" and the 18-letter one do not.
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

    // Apart from the empty one, each refused password misses a single rule. Eight characters pass
    // and "Abc1" is too short; 16 pass and 17 do not. The others lack a capital, a small letter or
    // a digit.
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
    // The password is given as its own confirmation, so only the rules on its form can refuse it.
    for (const auto& [password, ok] : passwords)
        EXPECT_EQ(UISEILoginPopup::ValidatePassword(password, password, nullptr), ok) << password;
    EXPECT_FALSE(UISEILoginPopup::ValidatePassword("Abcdefg1", "Abcdefg2", nullptr))
        << "the confirmation differs";
}

TEST(WalletEventRows, BadgesRanksAndBandsFollowTheirRules) {
    using Game::Web3::SEIEventLeaderboardEntry;
    Platform::Backend::LeaderboardEntry entry;
    // Places from the server count from 0 and ranks from 1. The badge follows the rank up to 5 and
    // stays there: place 3 is rank 4 with badge 4, place 4 is rank 5 with badge 5, and place 99 is
    // rank 100, still with badge 5.
    for (int position : {0, 1, 2, 3, 4, 9, 99}) {
        entry.Position = position;
        const int rank = SEIEventLeaderboardEntry::From(entry).Rank;
        EXPECT_EQ(rank, position + 1);
        EXPECT_EQ(UISEIWalletEventLeaderboardRow::BadgeOf(rank), std::min(rank, 5));
    }
    // Adding one to -7 would give -6. The rank is held at 1 instead, so no row shows a rank below
    // first.
    entry.Position = -7;
    EXPECT_EQ(SEIEventLeaderboardEntry::From(entry).Rank, 1) << "a broken place falls back on first";
    // Whole points, then the fraction in hundred-millionths; columns missing or unreadable count 0.
    struct Score {
        std::vector<std::string> columns;
        float points;
    };
    // "12" and "50000000" give 12 + 50000000 / 100000000 = 12.5. With "x" in front the whole part
    // counts 0, but the fraction is still read and gives 0.25. One bad column does not spoil the
    // other.
    for (const auto& [columns, points] :
         std::vector<Score>{{{"12", "50000000"}, 12.5f}, {{"7"}, 7.f}, {{}, 0.f}, {{"x", "25000000"}, 0.25f}})
        EXPECT_FLOAT_EQ((SEIEventLeaderboardEntry{1, {"p"}, columns, {}}.Points()), points)
            << columns.size() << " columns";
    // A band of one rank is written as a single number. A band whose end lies before its start,
    // such as 10 to 4, shows its start alone.
    EXPECT_EQ(UILeaderboardRewardItem::RankingText(4, 10), "4 - 10");
    EXPECT_EQ(UILeaderboardRewardItem::RankingText(3, 3), "3");
    EXPECT_EQ(UILeaderboardRewardItem::RankingText(10, 4), "10");
}

TEST(WalletEventRows, TheCountdownShowsPlayThenTheCloseThenZero) {
    ASSERT_TRUE(Platform::Localization::LoadFromContent());
    Platform::Localization::SetLanguage("en");
    ConfigSEIEvent config;
    // The current time is passed in as seconds, so the test needs no clock. The config holds
    // milliseconds, hence the factor of 1000 on each time below.
    const int64_t now = 1'800'000'000;
    config.TsEndPlayEvent = (now + 3599) * 1000;
    // The close lies a full day after the end of play. If the countdown picked the wrong one of
    // the two, the text would not be 00:59:59.
    config.TsEndEvent = (now + 86400 + 3599) * 1000;
    const std::string label = Dask::Localization::TextLocalizer::GetString(
        "txtTRank", Dask::Localization::LocalizationCategory::Task);
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 00:59:59");
    // One second short of a day is the longest time still written as a clock: 86399 s is 23:59:59.
    config.TsEndPlayEvent = (now + 86399) * 1000;
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 23:59:59");
    // From exactly 86400 s the text changes to days, hours and minutes, here 1, 0 and 0. Each part
    // is padded to two digits and carries a leading space.
    config.TsEndPlayEvent = (now + 86400) * 1000;
    EXPECT_EQ(
        UISEITaskPopup::CountdownText(config, now),
        label + " - " +
            Dask::Localization::TextLocalizer::GetString(
                "scDateHourMinute", Dask::Localization::LocalizationCategory::NONE, " 01", " 00", " 00"));
    // An end of play equal to now already counts as over, so the countdown moves to the close:
    // 7199 s is 01:59:59.
    config.TsEndPlayEvent = now * 1000;
    config.TsEndEvent = (now + 7199) * 1000;
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 01:59:59") << "on to the event's close";
    // With both times reached the text stops at zero and does not go negative.
    config.TsEndEvent = now * 1000;
    EXPECT_EQ(UISEITaskPopup::CountdownText(config, now), label + " - 00:00:00");
    // This test has no fixture to clean up after it, so it drops the loaded language itself.
    Platform::Localization::ResetForTests();
}

namespace {

// Adds real pointer input, typed popup access and a second device to the wallet server fixture.
// Popups are driven either by taps through the screen or by calling their handlers. Both need
// waiting, because answers from the server arrive over later frames.
class WalletPopupsTest : public WalletServerTest {
protected:
    template <class P>
    P* Open(const std::string& name, Dask::UI::UIPopupParamPtr param = nullptr) {
        // A fatal assertion cannot be used in a function that returns a value, so this one only
        // records the failure. Callers check the returned pointer themselves.
        EXPECT_TRUE(UIManager::ShowPopup(name, std::move(param)));
        P* popup = nullptr;
        // The popup may not be visible at once, so it is looked up again on each try. Null comes
        // back when none is visible or when it is not a P.
        Until([&] {
            popup = dynamic_cast<P*>(UIManager::GetVisiblePopup(name));
            return popup && popup->VisibilityState() == Dask::UI::VisibilityState::Shown;
        });
        return popup;
    }
    void Close(Dask::UI::UIPopup* popup) {
        // Waiting for Hidden matters to callers that check what closing sets off; before that, the
        // hiding is still under way.
        popup->OnCloseClick();
        Until([&] { return popup->VisibilityState() == Dask::UI::VisibilityState::Hidden; });
    }
    void SetUp() override {
        WalletServerTest::SetUp();
        // A fixed screen size keeps the tap positions the same on each run. The input module is
        // reset before it is installed, so a press left by an earlier test cannot carry over.
        Platform::Screen::SetResolution(540, 960, false);
        Platform::UI::InputModule::Reset();
        Platform::UI::InputModule::Install();
    }
    void TearDown() override {
        // Input is switched off before the base fixture takes the objects away.
        Platform::UI::InputModule::Uninstall();
        WalletServerTest::TearDown();
    }
    // A finger's tap on the middle of a template button of a popup, through the screen's input.
    void Tap(Platform::Component* under, const std::string& path) {
        // Checks that the button exists, is showing and is a button before any touch is fed, so a
        // wrong path fails with its name and not as a tap that did nothing.
        auto* t = dynamic_cast<Platform::UI::RectTransform*>(under->transform()->Find(path));
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << path << " is not showing";
        ASSERT_NE(t->gameObject()->GetComponent<Platform::UI::Button>(), nullptr) << path;
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle. Corners at
        // (100, 200) and (300, 260) give (200, 230). The null camera means world positions are
        // taken as screen positions.
        Platform::Vector3 corners[4];
        t->GetWorldCorners(corners);
        const auto at =
            Platform::UI::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
        // Down and up use the same finger number and the same point. The frames in between let the
        // press be handled before the release arrives, and Settle then lets the work started by
        // the click finish.
        Platform::Input::FeedFingerDown(1, at);
        Frames(2);
        Platform::Input::FeedFingerUp(1, at);
        Frames(1);
        Settle();
    }
    // Sets the text directly and sends no key presses. The null check is for the popup accessors,
    // which hand out pointers.
    void Type(Platform::UI::InputField* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        field->SetText(text);
    }
    // The same person on another device: its own device store and save folder, signed in as a new
    // player, with a wallet manager that knows nothing yet.
    void SecondDevice() {
        // The first player's data is stopped before the stores are swapped, so nothing of it is
        // written into the second device's folder.
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        SEIWalletManager::ResetForTests();
        secondDir = StoreTest::FreshDir("second-device");
        // Saves and credentials both get a new folder, so nothing the first device stored can sign
        // the second one in. The server is left as it is, which is what makes the first device's
        // account reachable from here.
        Platform::SaveFileSystem::SetShared(std::make_shared<Platform::SaveFileSystem>(
            secondDir / "saves",
            std::make_shared<Platform::CredentialStore>(secondDir / "credentials" / "credentials.json")));
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        StoreTest::StoreFixture::Reset();
        TestDoubles::MakeGamePopupRoot();
        // manager and wallet now belong to the second device. Pointers to popups taken before this
        // call belong to the old screen and must be fetched again.
        manager = AccountTest::CreatePlayerDataManager();
        Await(manager->Setup());
        // This custom id differs from the first device's, so the login gives another player, and
        // the test can tell when the wallet login switches accounts.
        ASSERT_EQ(Await(manager->LoginWithCustomId("wallet-player-second-device")), LoginStatus::Success);
        wallet = Platform::GameObject::Create("Wallet")->AddComponent<SEIWalletManager>();
        Frames(2);
    }
    std::filesystem::path secondDir;
    // Asks the server itself with the current session, so it shows what really arrived and not
    // what the client believes. The result is empty when the request fails or the key is absent;
    // the count check comes before at, which throws on a missing key.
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
    // Both openings share this param and its callback, so the counter covers the whole test.
    param->OnCloseCallback = [&claims] { ++claims; };
    auto* popup = Open<UIBitgetAddressInputPopup>("BitgetAddressInputField", param);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Input(), nullptr);

    popup->Input()->SetText("   ");
    // Only the growth in alerts is checked, so any raised earlier do not matter.
    const size_t alertsBefore = alerts.size();
    popup->OnClickSubmit();
    Settle();
    EXPECT_FALSE(StoredAddress().has_value()) << "blank input sends nothing";
    EXPECT_EQ(alerts.size(), alertsBefore + 1) << "and says why";

    // Pasted unescaped into a JSON string, this text would end the string early and add a member
    // "x". The tab and the 0x01 character also have to be escaped in valid JSON.
    const std::string typed = "0x\"ab\\cd\"}\t,\"x\":1\x01";
    popup->Input()->SetText(typed);
    // The input field may change what is set, so the stored value is compared with the text the
    // field kept. The next line makes sure a quote survived; without one the escaping would not be
    // tested.
    const std::string kept = popup->Input()->text();
    ASSERT_NE(kept.find('"'), std::string::npos);
    popup->OnClickSubmit();
    // Nothing here closes the popup by hand: the submit alone leads to the claim.
    ASSERT_TRUE(Until([&] { return claims == 1; }));
    auto stored = StoredAddress();
    ASSERT_TRUE(stored.has_value());
    // parse throws on malformed text, so badly escaped input fails the test at this point.
    const auto value = json::parse(*stored);
    ASSERT_TRUE(value.is_object());
    EXPECT_EQ(value.size(), 1u) << "one member, whatever the address held";
    EXPECT_EQ(value["BitgetAddress"], kept);

    // A later closing without a new submit claims nothing.
    popup = Open<UIBitgetAddressInputPopup>("BitgetAddressInputField", param);
    ASSERT_NE(popup, nullptr);
    // The same callback is still attached, so a claim tied to closing alone would raise the count
    // to 2.
    Close(popup);
    EXPECT_EQ(claims, 1);
}

TEST_F(WalletPopupsTest, TheEventTabShowsTheTopHundredOfOneHundredFiftyAndOnlyHttpsLinksOpen) {
    // Registers a function on the test server that writes the event score for a given player, so
    // 150 accounts can be ranked without playing.
    server->RegisterFunction("TestSetScore", Server::Backend::FunctionRoad::Cloud, true,
                             [](Server::Backend::FunctionContext& ctx, const json& arg) {
                                 ctx.SetStatistic(arg["PlayFabId"], "SEIEventDev", arg["Value"]);
                                 return json::object();
                             });
    // Scores run from 1000 to 1149, all different, so the order is certain. The best hundred are
    // 1149 down to 1050, and 50 accounts must be left out.
    for (int i = 0; i < 150; ++i) {
        auto player = server->LoginWithCustomId("event-player-" + std::to_string(i), true, {});
        ASSERT_TRUE(player.Ok());
        ASSERT_TRUE(server
                        ->ExecuteAdministrationFunction(
                            "TestSetScore", {{"PlayFabId", player.Value->PlayFabId}, {"Value", 1000 + i}})
                        .Ok());
    }
    LinkWalletEmail("ranked@example.com");
    // The config arrives from the server later, so the test waits for it before the hub is opened.
    wallet->GetEventConfig();
    ASSERT_TRUE(Until([&] { return wallet->EventConfig().has_value(); }));

    auto* hub = Open<UISEITaskPopup>("SEIWalletTask");
    ASSERT_NE(hub, nullptr);
    hub->OnClickButtonRank();
    // The entries arrive after the click, and the checks below index into them, so a list that
    // never fills must stop the test here.
    ASSERT_TRUE(Until([&] { return hub->EventEntries().size() == 100u; }));
    EXPECT_EQ(hub->SEIstate(), static_cast<int>(Game::Web3::SEIWalletTabs::LeaderboardEvent));
    // Scores are columns of text, and the first column holds the whole points.
    EXPECT_EQ(hub->EventEntries().front().Scores.front(), "1149") << "the best first";
    ASSERT_NE(hub->EventLeaderboard(), nullptr);
    EXPECT_EQ(hub->EventLeaderboard()->itemCount(), 100);
    auto* first = hub->EventLeaderboard()->GetShownItem(0);
    ASSERT_NE(first, nullptr);
    auto* row = first->GetComponent<UISEIWalletEventLeaderboardRow>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Rank()->text(), "1");
    EXPECT_EQ(row->Score()->text(), "1149");
    // A row set up as the player's own follows where it sits in the list; set up again as
    // anyone's, it stops.
    row->SetItemData(hub->EventEntries()[3], true, false);
    EXPECT_TRUE(row->IsTracking());
    auto* view = dynamic_cast<Platform::UI::RectTransform*>(
        hub->transform()->Find("Container/EventPanel/LeaderboardPanel/LeaderboardList/Viewport"));
    ASSERT_NE(view, nullptr);
    auto* content = dynamic_cast<Platform::UI::RectTransform*>(view->Find("Content"));
    ASSERT_NE(content, nullptr);
    auto* at = dynamic_cast<Platform::UI::RectTransform*>(row->transform());
    // The expected place is the content's offset plus the row's offset plus the viewport's height.
    // With the content at 0, the row at -40 and a viewport 600 high, that is 560.
    EXPECT_FLOAT_EQ(hub->PosYCurrentRank(),
                    content->anchoredPosition().y + at->anchoredPosition().y + view->rect().height)
        << "at once, then every " << UISEIWalletEventLeaderboardRow::kTrackingSeconds << " s";
    row->SetItemData(hub->EventEntries()[0], false, false);
    EXPECT_FALSE(row->IsTracking());
    EXPECT_EQ(hub->EventRewards().size(), 1u);
    // The label stays empty until the server's time is known, so text in it means the countdown
    // has begun.
    ASSERT_TRUE(Until([&] { return !hub->TitleEventTimeLeft()->text().empty(); }))
        << "the countdown runs once the server's time came";

    // Links: https ones go to the opener; others, or none, never.
    std::vector<std::string> opened;
    TestDoubles::RecordOpenedLinks(opened);
    // The three calls differ only in their link. The exact comparison below lets the last one
    // through once and shows that neither of the others reached the launcher.
    hub->OnClickDailySocial(10, 0, "http://example.com/post");
    hub->OnClickDailySocial(10, 0, "javascript:alert(1)");
    hub->OnClickDailySocial(10, 0, "https://example.com/post");
    // The recorder writes into a local vector, so it is detached before that vector goes out of
    // scope.
    Platform::UrlOpener::SetLauncher(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/post"});
}

TEST_F(WalletPopupsTest, EachHubTabLightsItsOwnHighlightAndTheEventTabStaysLitForBothSubTabs) {
    LinkWalletEmail("tabs@example.com");
    auto* hub = Open<UISEITaskPopup>("SEIWalletTask");
    ASSERT_NE(hub, nullptr);
    using Tabs = Game::Web3::SEIWalletTabs;
    // The cases refer to these paths by index, and the lit ones are collected in this order. An
    // expected list must therefore keep the same order, such as 4 before 5.
    const std::vector<std::string> highlights = {"Container/Tabs/TabQuest/Highlight",
                                                 "Container/Tabs/TabSocial/Highlight",
                                                 "Container/Tabs/TabPets/Highlight",
                                                 "Container/Tabs/TabReferral/Highlight",
                                                 "Container/Tabs/TabRank/Highlight",
                                                 "Container/EventPanel/SubTabs/SubTabRank/Highlight",
                                                 "Container/EventPanel/SubTabs/SubTabReward/Highlight"};
    // One tap and what must follow from it: the tab the hub reports and the full set of highlights
    // that are on.
    struct Case {
        const char* button;
        Tabs tab;
        std::vector<std::string> lit;
    };
    // The order matters. The sub-tab buttons lie inside the event panel and Tap refuses a button
    // that is not showing, so their cases come after TabRank. Each case also moves to a tab other
    // than the current one, so a tap that does nothing is noticed.
    const std::vector<Case> cases = {
        {"Container/Tabs/TabPets", Tabs::Inventory, {highlights[2]}},
        {"Container/Tabs/TabSocial", Tabs::Social, {highlights[1]}},
        {"Container/Tabs/TabRank", Tabs::LeaderboardEvent, {highlights[4], highlights[5]}},
        {"Container/EventPanel/SubTabs/SubTabReward", Tabs::EventReward, {highlights[4], highlights[6]}},
        {"Container/EventPanel/SubTabs/SubTabRank", Tabs::LeaderboardEvent, {highlights[4], highlights[5]}},
        {"Container/Tabs/TabReferral", Tabs::Referral, {highlights[3]}},
        {"Container/Tabs/TabQuest", Tabs::Quest, {highlights[0]}},
    };
    for (const auto& c : cases) {
        Tap(hub, c.button);
        EXPECT_EQ(hub->SEIstate(), static_cast<int>(c.tab)) << c.button;
        std::vector<std::string> lit;
        // All highlights are looked at, so one left on from the tab before fails as well.
        // activeSelf ignores the parents: after the event tab is left, the sub-tab highlights must
        // have been switched off themselves and not just hidden with their panel.
        for (const auto& h : highlights) {
            auto* ht = hub->transform()->Find(h);
            ASSERT_NE(ht, nullptr) << h;
            if (ht->gameObject()->activeSelf()) lit.push_back(h);
        }
        EXPECT_EQ(lit, c.lit) << c.button;
        ASSERT_NE(hub->Panel(c.tab), nullptr) << c.button;
        EXPECT_TRUE(hub->Panel(c.tab)->activeInHierarchy()) << c.button << " shows its page";
    }
    // The pets page says so while the wallet holds no pet.
    hub->SetSEIstate(static_cast<int>(Tabs::Inventory));
    // Called directly, so the check does not depend on when the page would next refresh itself.
    hub->UpdateInventory();
    auto* none = hub->transform()->Find("Container/InventoryPanel/NoPets");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->gameObject()->activeInHierarchy());
}

TEST_F(WalletPopupsTest, RegisteredByTapsConfirmedByTheMailAndSignedInOnASecondDevice) {
    const std::string email = "walletowner@example.com";
    const std::string password = "Moorvale2024";
    // Remembered now, because the session later belongs to another player. The sign-in on the
    // second device has to lead back to this id.
    const std::string owner = APIManager::CurrentPlayFabId();
    Check();
    ASSERT_FALSE(wallet->IsWalletLinkedEmail());

    // Register from the hub's signed-out block.
    auto* hub = Open<UISEITaskPopup>("SEIWalletTask");
    ASSERT_NE(hub, nullptr);
    Tap(hub, "Container/Account/SignedOut/BtnLogin");
    // The visible popup comes back as the base type. The cast also proves that the button opened
    // the login popup and not another one.
    auto* login = dynamic_cast<UISEILoginPopup*>(UIManager::GetVisiblePopup("SEIWalletAccount"));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->SEIstate(), Game::Web3::SEIWalletLoginState::FirstPage);
    Tap(login, "Container/FirstPage/BtnCreate");
    ASSERT_TRUE(Until([&] { return login->SEIstate() == Game::Web3::SEIWalletLoginState::Register; }));
    Type(login->RegisterEmail(), email);
    Type(login->RegisterPassword(), password);
    // Counting from here makes the check hold whatever was mailed before, and shows that one
    // registration sends exactly one mail.
    const size_t mails = server->Outbox().size();
    Tap(login, "Container/Register/BtnRegister");
    ASSERT_TRUE(Until([&] { return login->SEIstate() == Game::Web3::SEIWalletLoginState::Pending; }));
    ASSERT_EQ(server->Outbox().size(), mails + 1) << "the confirmation mail went out";
    EXPECT_EQ(server->Outbox().back().To, email);
    // Every mail in the outbox is searched, not just the newest, since the password must appear in
    // none of them.
    for (const auto& mail : server->Outbox()) EXPECT_EQ(mail.Body.find(password), std::string::npos);

    // Verify before the mail's link was followed: the player is reminded, nothing is linked.
    Tap(login, "Container/Pending/BtnVerify");
    // The box is the sign that the server has answered. Checking the state before it appears would
    // only show that nothing had happened yet.
    ASSERT_TRUE(Until([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes.back(), Dask::Localization::TextLocalizer::GetString("txtVerifyRemind"));
    EXPECT_EQ(login->SEIstate(), Game::Web3::SEIWalletLoginState::Pending);

    // The player follows the link in the mail, then comes back and verifies.
    ASSERT_TRUE(server->FollowMailLink(NewestMailLink(), std::nullopt).Ok());
    // The link was followed on the server, outside the game, so the popup learns of it only by
    // asking again with this tap.
    Tap(login, "Container/Pending/BtnVerify");
    ASSERT_TRUE(Until([&] { return login->SEIstate() == Game::Web3::SEIWalletLoginState::VerifySuccess; }));
    Tap(login, "Container/VerifySuccess/BtnComplete");
    ASSERT_TRUE(Until([&] { return wallet->IsWalletLinkedEmail(); })) << "the hub fetched the linked wallet";
    // The email is kept on the device so it can be known later, while the password must not be, as
    // the file search below checks.
    EXPECT_EQ(Platform::PlayerPrefs::GetString(UISEILoginPopup::kEmailKey, ""), email);
    // Comes before the search, since a save still waiting to be written would not be among the
    // files read.
    StoreTest::Pump();
    // Walks every regular file under the first device's folder and searches its raw text, so the
    // password would be found whichever file it had been written to.
    for (const auto& file : std::filesystem::recursive_directory_iterator(dir)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text.find(password), std::string::npos) << file.path() << " holds the password";
    }

    // Another device: a new player until the wallet's login is given.
    SecondDevice();
    ASSERT_NE(APIManager::CurrentPlayFabId(), owner);
    Check();
    EXPECT_FALSE(wallet->IsWalletLinkedEmail());
    // Both hub and login are fetched anew, as the earlier pointers belonged to the first device's
    // popups.
    hub = Open<UISEITaskPopup>("SEIWalletTask");
    ASSERT_NE(hub, nullptr);
    Tap(hub, "Container/Account/SignedOut/BtnLogin");
    login = dynamic_cast<UISEILoginPopup*>(UIManager::GetVisiblePopup("SEIWalletAccount"));
    ASSERT_NE(login, nullptr);
    Tap(login, "Container/FirstPage/BtnOpenLogin");
    ASSERT_EQ(login->SEIstate(), Game::Web3::SEIWalletLoginState::Login);

    // A wrong password is refused and the popup stays for another try.
    Type(login->LoginEmail(), email);
    Type(login->LoginPassword(), "Wrong12345");
    Tap(login, "Container/Login/BtnLogin");
    // The warning starts empty, so any text in it means the refusal has arrived. Only then do the
    // checks on the account and on the popup prove something.
    ASSERT_TRUE(Until([&] { return !login->LoginWarning()->text().empty(); }));
    EXPECT_EQ(login->LoginWarning()->text(), Dask::Localization::TextLocalizer::GetString("txtLoginFail"));
    EXPECT_NE(APIManager::CurrentPlayFabId(), owner);
    EXPECT_NE(UIManager::GetVisiblePopup("SEIWalletAccount"), nullptr);

    // Only the password is typed again. The email has to have stayed in its field after the
    // refusal, or this second try could not succeed.
    Type(login->LoginPassword(), password);
    Tap(login, "Container/Login/BtnLogin");
    // The id changing back to the owner's shows that the login switched accounts and did not link
    // the wallet to the second device's new player.
    ASSERT_TRUE(Until([&] { return APIManager::CurrentPlayFabId() == owner; })) << "the same account";
    ASSERT_TRUE(Until([&] { return !UIManager::GetVisiblePopup("SEIWalletAccount"); }));
    EXPECT_EQ(UIManager::GetVisiblePopup("SEIWalletTask"), nullptr) << "the hub closed with the sign-in";
    Check();
    // The wallet is fetched again under the owner's session, so the linked email comes from the
    // server and not from anything this device had stored.
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(wallet->IsWalletLinkedEmail()) << "the second device sees the confirmed wallet";
    ASSERT_TRUE(wallet->Data().has_value());
    EXPECT_EQ(wallet->Data()->Email->EmailAddress, email);
    // With an error code passed in, a folder that cannot be removed does not throw and so does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(secondDir, ec);
}
