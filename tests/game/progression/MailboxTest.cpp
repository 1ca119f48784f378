// The mailbox: the device copy's rules, and mail sent by an administrator on the embedded backend,
// opened in the real popup, claimed (once, however many claims race) and deleted by taps.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/account/PlayerDataManager.h"
#include "game/progression/PlayerMail.h"
#include "game/progression/mailbox/MailManager.h"
#include "game/progression/mailbox/UIMailContent.h"
#include "game/progression/mailbox/UIMailItem.h"
#include "game/progression/mailbox/UIMailboxPopup.h"
#include "game/states/GamePlayState.h"
#include "kit/backend/APIManager.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "server/backend/BackendServices.h"
#include "server/backend/EmbeddedBackend.h"
#include "server/backend/FunctionHost.h"
#include "tests/game/account/PlayerDataManagerSupport.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/ui/GamePopupRoot.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/utils/ScriptedClock.h"

using namespace ApiTest;
using namespace Game::Account;
using namespace Platform::Backend;
using Brisko::LocalPlayerData::SyncManchine;
using Dask::UI::UIManager;
using Game::Progression::MailManager;
using Game::Progression::PlayerMail;
using Game::Progression::UIMailboxPopup;
using Game::Progression::UIMailContent;
using Server::Backend::FunctionRoad;
using json = nlohmann::json;

namespace {

// The two end dates lie far on either side of the present, so a mail's state doesn't depend on the
// day the tests run.
constexpr const char* kFuture = "2099/01/01 00:00:00";
constexpr const char* kPast = "2001/01/01 00:00:00";

// The id also serves as the title, which makes failures easy to read. The deletion mark is not a
// parameter, so a test that needs it sets it on the result.
Orl::MailModel Mail(std::string id, std::string rewards, bool read, bool claim, const char* end = kFuture,
                    Orl::MailType type = Orl::MailType::Personal, const char* start = "2025/01/01 00:00:00") {
    Orl::MailModel m;
    m.MailId = id;
    m.Title = id;
    m.LstRewards = std::move(rewards);
    m.IsRead = read;
    m.IsClaim = claim;
    m.EndDate = end;
    m.StartDate = start;
    m.MailType = type;
    return m;
}

// Mails are keyed by their id, so each one must have an id, and a second mail with the same id
// would replace the first.
Orl::MailInventoryServerModel Inventory(std::vector<Orl::MailModel> mails) {
    Orl::MailInventoryServerModel inv;
    for (auto& m : mails) inv.Mails[*m.MailId] = m;
    return inv;
}

}  // namespace

TEST(PlayerMailRules, LiveMailIsCountedByItsKindAndExpiredOrDeletedMailNowhere) {
    struct Case {
        Orl::MailModel mail;
        bool listed, claimable, counted;  // counted: toward the unread mail, news or change-log count
        bool deletable;                   // makes some delete-all possible
    };
    // Apart from its deletion mark this mail equals the gift below, so any difference in the
    // results comes from that mark.
    auto deleted = Mail("deleted", "2_5", false, false);
    deleted.IsDelete = true;
    const std::vector<Case> cases = {
        {Mail("gift", "2_5", false, false), true, true, true, false},
        {Mail("claimed", "2_5", true, true), true, false, false, true},
        {Mail("news", "", false, false), true, false, true, false},
        // Without rewards a mail is never claimable, and done only once the server marked it read.
        {Mail("news-read", "", true, false), true, false, false, true},
        {Mail("expired", "2_5", false, false, kPast), false, false, false, false},
        {Mail("bad-date", "2_5", false, false, "tomorrow"), false, false, false, false},
        {deleted, false, false, false, false},
        {Mail("log", "", false, false, kFuture, Orl::MailType::ChangeLog), true, false, true, false},
    };
    for (const auto& c : cases) {
        // The box holds a single mail, so every count below can only be 0 or 1 for each kind.
        PlayerMail box(Inventory({c.mail}));
        const std::string id = *c.mail.MailId;
        EXPECT_EQ(box.GetListMail(false, false).size(), c.listed ? 1u : 0u) << id;
        EXPECT_EQ(box.CanClaimAnyMailReward(), c.claimable) << id;
        // The three counts are added up, so a mail that was counted under two kinds would give 2
        // and fail.
        const int counted =
            box.GetUnreadMailCount() + box.GetUnreadNewsCount() + box.GetUnreadChangeLogCount();
        EXPECT_EQ(counted, c.counted ? 1 : 0) << id;
        // Mail and change logs have separate delete-all checks. An unclaimed gift or unread news
        // passes neither, which keeps a mass deletion from taking rewards or news not yet seen.
        EXPECT_EQ(box.CanDeleteAllMail() || box.CanDeleteAllChangeLog(), c.deletable) << id;
    }
    PlayerMail box(Inventory({Mail("a", "2_5", false, false, kPast), deleted}));
    // The first flag lets deleted mail into the list and the second lets expired mail in. Neither
    // flag implies the other.
    EXPECT_EQ(box.GetListMail(true, true).size(), 2u);
    EXPECT_EQ(box.GetListMail(true, false).size(), 1u) << "the deleted one";
    EXPECT_EQ(box.GetListMail(false, true).size(), 1u) << "the expired one";
}

TEST(PlayerMailRules, LocalMarksTellTheListenersAndRefuseWhatIsNotThere) {
    PlayerMail box(Inventory({Mail("a", "2_5", false, false)}));
    int updates = 0;
    // Only the address of this variable matters: it is the key under which the listener is added
    // and later removed.
    int owner = 0;
    box.OnMailUpdate.Add(&owner, [&] { ++updates; });
    EXPECT_TRUE(box.DeleteMail("a"));
    EXPECT_FALSE(box.DeleteMail("a")) << "already deleted";
    EXPECT_FALSE(box.DeleteMail("nope"));
    // One deletion succeeded and two were refused, so a refusal must not call the listeners.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(box.RestoreMail("a"));
    EXPECT_FALSE(box.RestoreMail("a"));
    EXPECT_TRUE(box.ClaimMail("a"));
    EXPECT_FALSE(box.ClaimMail("nope"));
    // The three successful changes, a deletion, a restoration and a claim, make three calls. The
    // refusals between them add none.
    EXPECT_EQ(updates, 3);
    box.OnMailUpdate.Remove(&owner);
    // The listener is gone by now, so the count stays at 3 while Setup empties the box.
    box.Setup();
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(box.Inventory().Mails.empty());
}

TEST(PlayerMailRules, TheListPutsWhatIsNotDoneFirstAndThenTheNewest) {
    std::vector<Orl::MailModel> mails = {
        Mail("old-claimed", "2_1", true, true, kFuture, Orl::MailType::Personal, "2026/05/01 00:00:00"),
        Mail("older-gift", "2_1", false, false, kFuture, Orl::MailType::Personal, "2026/01/01 00:00:00"),
        Mail("read-news", "", true, false, kFuture, Orl::MailType::Personal, "2026/06/01 00:00:00"),
        Mail("newer-gift", "2_1", false, false, kFuture, Orl::MailType::Personal, "2026/02/01 00:00:00"),
        Mail("news", "", false, false, kFuture, Orl::MailType::Personal, "2025/01/01 00:00:00"),
        Mail("undated", "2_1", false, false, kFuture, Orl::MailType::Personal, "soon"),
    };
    // A stable sort keeps equal mails in their given order, so the expected order is fixed even if
    // two of them tie. The comparison must stay a strict ordering, as the standard library
    // requires.
    std::stable_sort(mails.begin(), mails.end(), &UIMailContent::SortLstMailsByDescendingOrder);
    std::vector<std::string> order;
    for (const auto& m : mails) order.push_back(*m.MailId);
    // The newest mail of all, the read news from June, still comes after every open one, because
    // being done weighs more than the date. A start date that can't be read puts a mail last among
    // the open ones.
    EXPECT_EQ(order, (std::vector<std::string>{"newer-gift", "older-gift", "news", "undated", "read-news",
                                               "old-claimed"}));
}

namespace {

// Joins a server running inside the test with a player's device data. The player signs in through
// the game's own code and the administrator directly on the server, so both hold a valid ticket at
// once.
class MailboxTest : public ApiFixture, public StoreTest::StoreFixture {
protected:
    void SetUp() override {
        // The base sets up the server first. The static managers are then reset before new ones
        // are made, so nothing from an earlier test answers in their place.
        ApiFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        StoreTest::StoreFixture::Reset();
        UIManager::ResetForTests();
        TestDoubles::RecordAlerts(alerts);
        PlayerDataManager::ResetForTests();
        MailManager::ResetForTests();
        // No level runs here. The static game manager and config are cleared so that leftovers of
        // another test aren't used when rewards arrive.
        Game::States::GamePlayState::gameManager.reset();
        Game::Domain::GameModel::Config = nullptr;
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        // The game's clock starts at the system's time and then stands still. Only a test that
        // adds to `nowMs` moves it, which makes the age of the mail list exact.
        nowMs = Dask::Utils::SystemUtcClock().UtcMilliseconds();
        Dask::Utils::DateUtils::Clock.Set(TestDoubles::ClockAt([this] { return nowMs; }));
        TestDoubles::MakeGamePopupRoot();
        manager = AccountTest::CreatePlayerDataManager();
        // Setup has to finish before the login, and the login before the mail manager is made,
        // since fetching mail needs a signed-in player.
        Await(manager->Setup());
        ASSERT_EQ(Await(manager->LoginWithCustomId("mail-reader")), LoginStatus::Success);
        mails = Platform::GameObject::Create("MailManager")->AddComponent<MailManager>();
        Frames(2);

        // This login doesn't pass through the API manager, so the device stays signed in as the
        // mail reader.
        auto admin = server->LoginWithCustomId("mail-admin", true, {});
        ASSERT_TRUE(admin.Ok());
        adminTicket = admin.Value->SessionTicket;
        // The right is tied to the account's id, which is known only once the login has created
        // the account.
        server->SetAdministrator(admin.Value->PlayFabId, true);
    }
    void TearDown() override {
        // Player data is stopped first, with frames still running, while the server and the scene
        // are there to finish work under way.
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        MailManager::ResetForTests();
        // The lock is static. A test that stops halfway through a claim could leave it raised and
        // block the sync of later tests.
        SyncManchine::LockSync = false;
        Dask::UI::UIInputBlockingPanel::Hide();
        Platform::Localization::ResetForTests();
        ApiFixture::TearDown();
    }
    // Sends to the signed-in player, with the administrator's ticket unless another is given. It
    // returns the new mail's id, or "refused".
    std::string Send(const std::string& title, const std::string& rewards, const std::string& ticket = {}) {
        const json spec = {{"PlayFabId", Brisko::PlayFabAPI::APIManager::CurrentPlayFabId()},
                           {"Title", title},
                           {"Desc", "A note for " + title},
                           {"LstRewards", rewards}};
        auto out = server->ExecuteFunction(ticket.empty() ? adminTicket : ticket, "Mail_ToolSendMailToPlayer",
                                           spec, FunctionRoad::Host);
        // A refusal can come in two ways: the call itself fails, or it succeeds and carries an
        // error text in its answer. A missing error field counts as success.
        if (!out.Ok() || !out.Value->value("Error", "").empty()) return "refused";
        return out.Value->at("ApiLog").value("MailId", "");
    }
    // The server's own record of a mail, as the player's next fetch would read it.
    json ServerMail(const std::string& id) {
        // Asks the server directly and leaves the device's copy as it is, so the two can be
        // compared. A failed call and an unknown mail both give an empty object, and the caller's
        // default then decides the outcome.
        auto out = server->ExecuteFunction(PlayerTicket(), "MailGet", json::object(), FunctionRoad::Host);
        if (!out.Ok()) return json::object();
        const auto& mails = (*out.Value)["MailInventoryServerModel"]["Mails"];
        return mails.contains(id) ? mails[id] : json::object();
    }
    static std::string PlayerTicket() { return Brisko::PlayFabAPI::APIManager::SessionTicket(); }
    UIMailboxPopup* OpenMailbox() {
        // Uses EXPECT because a gtest ASSERT can't leave a function that returns a value. The loop
        // below ends after 400 frames even if the popup never shows.
        EXPECT_TRUE(UIManager::ShowPopup("MailBox"));
        for (int i = 0; i < 400; ++i) {
            Frames(1);
            auto* p = dynamic_cast<UIMailboxPopup*>(UIManager::GetVisiblePopup("MailBox"));
            // Both conditions are needed: a popup can be done loading while it is still moving in,
            // and taps should wait until it is fully shown.
            if (p && !p->LoadingShown() && p->VisibilityState() == Dask::UI::VisibilityState::Shown) return p;
            // The short sleep gives work on other threads real time to finish, which stepping
            // frames alone would not.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // A timeout is reported here, and the popup is still returned if it is visible. Callers
        // check for null before using it.
        ADD_FAILURE() << "the mailbox did not finish loading";
        return dynamic_cast<UIMailboxPopup*>(UIManager::GetVisiblePopup("MailBox"));
    }
    static void Tap(Platform::UI::Button* b) {
        ASSERT_NE(b, nullptr);
        Platform::UI::PointerEventData e;
        b->OnPointerClick(e);
    }
    static Platform::UI::Button* ButtonAt(Platform::Component* under, const std::string& path) {
        auto* t = under->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<Platform::UI::Button>() : nullptr;
    }
    PlayerMail& Local() { return *manager->Mail; }
    // Waits until the condition holds, stepping frames.
    template <class F>
    bool Until(F done, int frames = 3000) {
        // The limit of 3000 frames with a pause of 300 microseconds each gives the answer at least
        // 0.9 seconds of real time.
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The condition is asked once more, so one that became true in the very last frame still
        // counts.
        return done();
    }

    int64_t nowMs = 0;
    PlayerDataManager* manager = nullptr;
    MailManager* mails = nullptr;
    std::string adminTicket;
    std::vector<std::string> alerts;
};

}  // namespace

TEST_F(MailboxTest, MailFromAnAdministratorIsReadClaimedOnceAndDeletedByTaps) {
    // The player's own ticket is used here, so the refusal rests on the account's rights and not
    // on a missing login.
    EXPECT_EQ(Send("Sneaky", "2_500", PlayerTicket()), "refused") << "a player may not send mail";
    const std::string gift = Send("Gems for you", "2_7;3_2");
    const std::string note = Send("Just news", "");
    ASSERT_NE(gift, "refused");

    auto* popup = OpenMailbox();
    ASSERT_NE(popup, nullptr);
    auto* content = popup->Content();
    ASSERT_TRUE(content->ListShown());
    // The welcome mails came too; the two sent are listed, the gift with its claim mark.
    Game::Progression::UIMailItem* giftRow = nullptr;
    // Rows are matched by mail id, since the welcome mails make any fixed position in the list
    // unreliable.
    for (auto* row : content->ShownRows())
        if (row->Mail() && row->Mail()->MailId == gift) giftRow = row;
    ASSERT_NE(giftRow, nullptr);
    EXPECT_TRUE(giftRow->CanClaimShown());
    EXPECT_EQ(giftRow->Title()->text(), "Gems for you");
    EXPECT_NE(giftRow->TimeLeft()->text(), "");
    EXPECT_TRUE(Local().GetMail(note) != nullptr);

    // Open the gift and claim it by its button: the server pays and sends the mailbox back.
    Tap(giftRow->ViewButton());
    auto* detail = popup->Detail();
    ASSERT_TRUE(detail->IsShown());
    EXPECT_TRUE(detail->ClaimButtonShown());
    EXPECT_FALSE(detail->DeleteButtonShown());
    // The reward text holds two entries parted by a semicolon, and each gets its own row.
    ASSERT_EQ(detail->Rewards()->Rows().size(), 2u);
    Tap(ButtonAt(detail, "Panel/BtnClaim"));
    // The claim is answered some frames later. The mail is looked up anew at each try, because the
    // mailbox sent back by the server may replace the one held before.
    ASSERT_TRUE(Until([&] { return Local().GetMail(gift) && Local().GetMail(gift)->IsClaim; }));
    EXPECT_FALSE(SyncManchine::LockSync) << "the claim lowers the sync lock";
    ASSERT_TRUE(Until([&] { return UIManager::GetVisiblePopup("Rewards") != nullptr; }));

    // Claimed: its detail offers the delete, each reward marked claimed; a second claim is refused.
    popup->ShowMailDetail(*Local().GetMail(gift));
    EXPECT_TRUE(detail->DeleteButtonShown());
    for (auto* row : detail->Rewards()->Rows()) EXPECT_TRUE(row->ClaimedShown());
    // This goes to the manager directly, past the hidden button, so the refusal doesn't depend on
    // what the popup shows.
    EXPECT_FALSE(Await(mails->ClaimMail(gift)));

    // Delete it: gone from the list at once, and gone on the server too.
    Tap(ButtonAt(detail, "Panel/BtnDelete"));
    // No frame is stepped between the tap and this check, so the list must drop the mail without
    // waiting for the server.
    for (const auto& m : content->Mails()) EXPECT_NE(m.MailId, gift);
    EXPECT_TRUE(Local().GetMail(gift)->IsDelete);
    // The default of false means a failed fetch counts as not deleted yet, and the wait goes on.
    ASSERT_TRUE(Until([&] { return ServerMail(gift).value("IsDelete", false); }));
    EXPECT_TRUE(Local().GetMail(gift)->IsDelete) << "the accepted deletion stays";
    // Here the default is true, so a missing record fails the check instead of passing as a mail
    // that wasn't deleted.
    EXPECT_FALSE(ServerMail(note).value("IsDelete", true));
}

TEST_F(MailboxTest, FiftyClaimsOfOneMailRacingFromTheDevicePayOnce) {
    const std::string gift = Send("Race", "2_9");
    // The device must hold the mail before it can be claimed, so the list is fetched and checked
    // first.
    Await(mails->GetMails());
    ASSERT_NE(Local().GetMail(gift), nullptr);
    std::vector<Platform::Async::Task<bool>> claims;
    // All fifty claims are started before the first is awaited, so they overlap instead of running
    // one after another.
    for (int i = 0; i < 50; ++i) claims.push_back(mails->ClaimMail(gift));
    EXPECT_TRUE(SyncManchine::LockSync);
    int paid = 0;
    for (auto& c : claims) {
        // A claim may have ended while an earlier one was awaited, so the lock may be down only if
        // this claim is complete too. An unfinished claim with the lock down would let a sync run
        // in the middle of a payment.
        EXPECT_TRUE(SyncManchine::LockSync || c.IsCompleted()) << "the sync waits until the last claim ends";
        paid += Await(c, 60000) ? 1 : 0;
    }
    // The other 49 claims must report failure, so the caller never shows the reward twice.
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(SyncManchine::LockSync);
    EXPECT_TRUE(ServerMail(gift).value("IsClaim", false));
    EXPECT_TRUE(Local().GetMail(gift)->IsClaim);
}

TEST_F(MailboxTest, FailuresNeverLeaveTheLoadingViewAndARefusedDeleteComesBack) {
    const std::string gift = Send("Kept", "2_3");
    const auto listed = Await(mails->GetMails()).size();
    ASSERT_NE(Local().GetMail(gift), nullptr);
    Send("Later", "2_1");
    // The second mail is on the server, but the clock hasn't moved since the last fetch. The
    // unchanged size shows that no new list was asked for.
    EXPECT_EQ(Await(mails->GetMails()).size(), listed) << "a fresh list is answered from the device";

    // The server refuses the deletion: the mail shows again.
    FaultRule refuse;
    refuse.Operation = "MailDelete";
    refuse.Kind = FaultKind::Error;
    // The rule applies to one call only, so later deletions would go through again.
    refuse.Remaining = 1;
    Server::Backend::BackendServices::Host()->Faults().Add(refuse);
    int hidden = 0;
    int owner = 0;
    // Counts only the updates during which the mail is marked deleted. Hiding it adds 1, and the
    // update that brings it back adds 0.
    Local().OnMailUpdate.Add(&owner, [&] { hidden += Local().GetMail(gift)->IsDelete ? 1 : 0; });
    EXPECT_FALSE(Await(mails->DeleteMail(gift)));
    // The listener refers to local variables and is removed before more mail updates follow.
    Local().OnMailUpdate.Remove(&owner);
    EXPECT_EQ(hidden, 1) << "hidden at once, before the answer";
    EXPECT_FALSE(Local().GetMail(gift)->IsDelete);

    // A failing fetch: the popup shows the device's copy, not the loading view.
    FaultRule down = refuse;
    down.Operation = "MailGet";
    // This rule doesn't run out, because both the opening of the popup and the later refresh have
    // to meet a failing fetch.
    down.Remaining = -1;
    Server::Backend::BackendServices::Host()->Faults().Add(down);
    nowMs += 6000;  // past the list's fresh time
    auto* popup = OpenMailbox();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->LoadingShown());
    EXPECT_TRUE(popup->Content()->ListShown());
    // Empties the device's copy, so the next failed fetch has nothing to fall back on and the
    // popup must show its empty view.
    Local().Setup();
    // The clock is moved again so that the refresh goes to the failing server instead of being
    // answered from a list that still counts as fresh.
    nowMs += 6000;
    popup->Refresh();
    ASSERT_TRUE(Until([&] { return !popup->LoadingShown(); }));
    EXPECT_TRUE(popup->Content()->NoMailShown());
}
