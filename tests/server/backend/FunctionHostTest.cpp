/*
 * Drives a running FunctionHost over HTTP with bodies shaped like the game's, and checks the
 * status, the JSON answer and what the server holds afterwards. SetUp starts the host on the
 * fixture's server and then points a client at it; sign-ins and some checks go to that same server
 * without passing through the host. Steps within a test build on one another: stored versions,
 * claimed mails, balances and used-up faults carry over to the next call. Failures come in two
 * kinds: a request the host will not take gets a 4xx, while a function that refuses answers 200
 * with text in Error.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/text/Crypto.h"
#include "server/backend/FunctionHost.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {

class FunctionHostTest : public StoreFixture {
protected:
    // BaseUrl is read only after Start, so the client gets the address of a host that is up. If
    // Start fails, the ASSERT leaves SetUp with http still null; gtest then skips the test body
    // but still runs TearDown, where resetting a null pointer does nothing.
    void SetUp() override {
        BackendFixture::SetUp();
        host = std::make_unique<FunctionHost>(server);
        ASSERT_TRUE(host->Start(0));
        http = std::make_unique<httplib::Client>(host->BaseUrl());
        // Five seconds and no microseconds: a host that never answers gives an empty result
        // instead of hanging the run.
        http->set_read_timeout(5, 0);
    }
    // The reverse of SetUp: the client lets go of its connection before the host stops, and the
    // host is gone before the fixture ends.
    void TearDown() override {
        http.reset();
        host.reset();
        BackendFixture::TearDown();
    }

    // A request as the game's wrapper writes it.
    static json Request(const std::string& name, const std::string& ticket, json own = json::object()) {
        // The fixed fields are written after the caller's own, so they win over equal names in
        // own, which is a copy and leaves the caller's object alone.
        own["APIName"] = "DEV_" + name;
        own["PLAYFAB_TEST"] = nullptr;
        own["SessionTicket"] = ticket;
        own["ModifyReason"] = "";
        // EncryptData is the exception: null only fills the gap, so a purchase can bring its own
        // payload.
        if (!own.contains("EncryptData")) own["EncryptData"] = nullptr;
        return own;
    }

    // Sends to the DEV_ address and returns status and parsed answer. No response at all gives
    // status 0 with a null answer, so a status check fails cleanly. Parsing does not throw: a body
    // that is not JSON comes back as a discarded value.
    std::pair<int, json> Post(const std::string& name, const json& body) {
        auto res = http->Post("/api/DEV_" + name, body.dump(), "application/json");
        if (!res) return {0, json()};
        return {res->status, json::parse(res->body, nullptr, false)};
    }

    std::unique_ptr<FunctionHost> host;
    std::unique_ptr<httplib::Client> http;
};

}  // namespace

MOORVALE_ON_EVERY_STORE(FunctionHostTest);

TEST_P(FunctionHostTest, SyncModelAzureStoresModelsAndHandsBackNewerServerCopies) {
    const auto login = SignIn("device-1");
    // Kept as an object because it is compared twice later: with the stored text once parsed, and
    // with the copy handed back to an outdated device.
    const json general{{"Version", 7}, {"Data", {{"model", "x"}}}};
    // Each local model travels as JSON text inside the JSON body, hence the dump calls. This is
    // the first sync, so there is no newer copy to hand back.
    auto [status, answer] =
        Post("SyncModelAzure", Request("SyncModelAzure", login.SessionTicket,
                                       {{"DctLocalModels",
                                         {{"GeneralData", general.dump()},
                                          {"Currency", json{{"Version", 2}, {"Gem", 5}}.dump()},
                                          {"Account", json{{"Password", "pw"}}.dump()}}}}));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(answer["Error"], "");
    EXPECT_TRUE(answer["DctUpdateModels"].empty());
    // One refused model does not fail the sync: Error stays empty and the refusal shows only in
    // ApiLog, under the model's name.
    EXPECT_EQ(answer["ApiLog"]["Account"], "refused") << "the account model carries credentials";

    // Cloud data is now visible to the next sign-in as read-only data.
    Captured<UserDataMap> ro;
    // Read through the backend client rather than the host, which shows that both see the same
    // data. The captured value is looked at only after DrainFrames has run.
    backend->GetUserReadOnlyData({}, ro.Ok(), ro.Err());
    DrainFrames();
    ASSERT_TRUE(ro.value);
    EXPECT_EQ(json::parse(ro.value->at("GeneralData").Value), general);
    EXPECT_EQ(ro.value->count("Account"), 0u);

    // A device with an older copy is handed the server's newer one, which is kept.
    std::tie(status, answer) =
        Post("SyncModelAzure", Request("SyncModelAzure", login.SessionTicket,
                                       {{"DctLocalModels", {{"GeneralData", json{{"Version", 0}}.dump()}}}}));
    ASSERT_EQ(status, 200);
    // Version 0 is below the stored 7, so the whole stored model comes back, Data included.
    EXPECT_EQ(answer["DctUpdateModels"]["GeneralData"], general);
    EXPECT_TRUE(answer["DctUpdateModels"]["GeneralData"].is_object()) << "values are objects, not texts";

    // The request itself is well-formed JSON; only the text inside GeneralData is broken. That is
    // why the status stays 200 and the complaint is in Error.
    std::tie(status, answer) = Post(
        "SyncModelAzure",
        Request("SyncModelAzure", login.SessionTicket, {{"DctLocalModels", {{"GeneralData", "{oops"}}}}));
    EXPECT_EQ(status, 200);
    EXPECT_NE(answer["Error"].get<std::string>(), "");
}

TEST_P(FunctionHostTest, RefusesCallersWithoutALiveTicketAndBadRequests) {
    const auto login = SignIn("device-1");
    // Each case is a raw path and body, so the address and the APIName in the body can disagree.
    // The forged ticket starts with a real player id, which must not be enough. The mail tool case
    // has a live ticket but no administrator, hence 403 and not 401. The oversized body is one
    // byte past the limit.
    struct Case {
        const char* name;
        std::string path, body;
        int status;
    } cases[] = {
        {"no ticket", "/api/DEV_MailGet", Request("MailGet", "").dump(), 401},
        {"forged ticket", "/api/DEV_MailGet", Request("MailGet", login.PlayFabId + "-deadbeef").dump(), 401},
        {"not JSON", "/api/DEV_MailGet", "{not json", 400},
        {"JSON but no object", "/api/DEV_MailGet", "[1,2]", 400},
        {"name differs from address", "/api/DEV_MailDelete", Request("MailGet", login.SessionTicket).dump(),
         400},
        {"cloud-only function", "/api/DEV_DeleteAccount",
         Request("DeleteAccount", login.SessionTicket).dump(), 404},
        {"player calls the mail tool", "/api/PROD1_Mail_ToolSendMailToPlayer",
         Request("Mail_ToolSendMailToPlayer", login.SessionTicket,
                 {{"PlayFabId", login.PlayFabId}, {"Title", "x"}})
             .dump(),
         403},
        {"oversized", "/api/DEV_MailGet", std::string(FunctionHost::kMaxBodyBytes + 1, ' '), 413},
    };
    for (const auto& c : cases) {
        auto res = http->Post(c.path, c.body, "application/json");
        // Even the oversized request must get a proper HTTP answer, not a dropped connection; the
        // ASSERT also guards the dereference below.
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
        if (c.status == 404) continue;  // not a route of the host at all
        auto body = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << c.name << ": " << res->body;
        EXPECT_FALSE(body["Error"].get<std::string>().empty()) << c.name;
    }
    // The address exists but takes POST only, so GET is 405, unlike the unknown name below, which
    // is 404.
    EXPECT_EQ(http->Get("/api/DEV_MailGet")->status, 405);
    EXPECT_EQ(http->Post("/api/DEV_Nope", "{}", "application/json")->status, 404);
    // The plain, unprefixed address works too.
    EXPECT_EQ(http->Post("/api/MailGet", Request("MailGet", login.SessionTicket).dump(), "application/json")
                  ->status,
              200);
}

TEST_P(FunctionHostTest, MailboxGetClaimDeleteAndAdministratorMail) {
    const auto player = SignIn("device-1");
    // A second client on the same server, so the administrator is a separate account from the
    // player and the rights given here do not reach the player's ticket.
    EmbeddedBackend adminClient(server);
    const auto admin = SignIn("admin-device", &adminClient);
    server->SetAdministrator(admin.PlayFabId, true);

    auto [status, sent] =
        Post("Mail_ToolSendMailToPlayer",
             Request("Mail_ToolSendMailToPlayer", admin.SessionTicket,
                     {{"PlayFabId", player.PlayFabId}, {"Title", "Sorry"}, {"LstRewards", "2_25;34_105_1"}}));
    ASSERT_EQ(status, 200);
    // The id is made by the server, so it has to be taken from the answer to find the mail in the
    // player's box.
    const std::string sentId = sent["ApiLog"]["MailId"];

    auto [s1, got] = Post("MailGet", Request("MailGet", player.SessionTicket));
    ASSERT_EQ(s1, 200);
    const auto& mails = got["MailInventoryServerModel"]["Mails"];
    ASSERT_TRUE(mails.contains("welcome"));
    ASSERT_TRUE(mails.contains(sentId));
    EXPECT_EQ(mails["welcome"]["IsClaim"], false);
    EXPECT_EQ(got["MailInventoryServerModel"]["Limit"], 50);

    auto [s2, claim] = Post("MailClaimReward", Request("MailClaimReward", player.SessionTicket,
                                                       {{"MailId", "welcome"}, {"ClaimAll", false}}));
    ASSERT_EQ(s2, 200);
    EXPECT_EQ(claim["Error"], "");
    // Rewards are entries split by semicolons, each a kind and an amount: 1_500 becomes AddCoin
    // 500 and 2_10 becomes AddGem 10.
    EXPECT_EQ(claim["Rewards"], "1_500;2_10");
    EXPECT_EQ(claim["Modifiers"]["AddCoin"], 500);
    EXPECT_EQ(claim["Modifiers"]["AddGem"], 10);
    EXPECT_EQ(claim["Modifiers"]["MailInventory"]["Mails"]["welcome"]["IsClaim"], true);

    // Rewards are granted once; mails without rewards and unknown ids cannot be claimed.
    for (const char* id : {"welcome", "changelog-1", "no-such-mail"}) {
        auto [s, again] = Post("MailClaimReward", Request("MailClaimReward", player.SessionTicket,
                                                          {{"MailId", id}, {"ClaimAll", false}}));
        EXPECT_EQ(s, 200);
        EXPECT_NE(again["Error"].get<std::string>(), "") << id;
        // Null Modifiers matter as much as the error text: a refused claim must give the game
        // nothing to apply.
        EXPECT_TRUE(again["Modifiers"].is_null()) << id;
    }

    // ClaimAll needs no MailId. The welcome mail is already claimed, so only the administrator's
    // mail pays out: 2_25 gives 25 gems, and 34_105_1 gives the skin 34_105 without its last part.
    auto [s3, all] = Post("MailClaimReward", Request("MailClaimReward", player.SessionTicket,
                                                     {{"MailId", nullptr}, {"ClaimAll", true}}));
    EXPECT_EQ(all["Rewards"], "2_25;34_105_1");
    EXPECT_EQ(all["Modifiers"]["AddGem"], 25);
    EXPECT_EQ(all["Modifiers"]["AddSkin"], "34_105");

    auto [s4, del] = Post("MailDelete", Request("MailDelete", player.SessionTicket,
                                                {{"DeleteAll", false}, {"MailId", "welcome"}}));
    ASSERT_EQ(s4, 200);
    EXPECT_EQ(del["MailId"], "welcome");
    // Deleting sets a flag and leaves the entry in the inventory, so the later MailGet still lists
    // the mail with IsDelete true.
    EXPECT_EQ(del["Modifiers"]["MailInventory"]["Mails"]["welcome"]["IsDelete"], true);
    auto [s5, after] = Post("MailGet", Request("MailGet", player.SessionTicket));
    EXPECT_EQ(after["MailInventoryServerModel"]["Mails"]["welcome"]["IsDelete"], true);
    EXPECT_EQ(after["MailInventoryServerModel"]["Mails"]["changelog-1"]["IsRead"], true)
        << "a fetched mail is read";
}

TEST_P(FunctionHostTest, TokenPurchaseChargesTheServerPriceNotTheClientOne) {
    const auto login = SignIn("device-1");
    // The price the client claims, properly encrypted. If it were charged, the balance would end
    // at 4.99 instead of 4.01.
    const auto cheap = Crypto::EncryptString(kPayloadKey, kPayloadIv, "0.01").value;
    auto buy = [&](json own) {
        return Post("QUORPurchase", Request("QUORPurchase", login.SessionTicket, std::move(own)));
    };

    auto [status, ok] = buy({{"EncryptData", cheap}, {"ProductId", "com.moorvale.gem_pack_1"}});
    ASSERT_EQ(status, 200);
    EXPECT_EQ(ok["Success"], true);
    EXPECT_NEAR(ok["Modifiers"]["SEIWalletData"]["Points"]["QUOR"].get<double>(), 5.0 - 0.99, 1e-9);

    // Each case spoils one part of the purchase that succeeded above. The last one is complete,
    // but its product costs more than the 4.01 left.
    struct Case {
        const char* name;
        json own;
    } refused[] = {
        {"no product", {{"EncryptData", cheap}}},
        {"unknown product", {{"EncryptData", cheap}, {"ProductId", "com.example.free"}}},
        {"no payload", {{"ProductId", "com.moorvale.gem_pack_1"}}},
        {"payload under another key",
         {{"EncryptData", Crypto::EncryptString("WrongPayloadKey012345678", kPayloadIv, "0.01").value},
          {"ProductId", "com.moorvale.gem_pack_1"}}},
        {"payload not a number",
         {{"EncryptData", Crypto::EncryptString(kPayloadKey, kPayloadIv, "\"free\"").value},
          {"ProductId", "com.moorvale.gem_pack_1"}}},
        {"balance too low", {{"EncryptData", cheap}, {"ProductId", "com.moorvale.premium_pass"}}},
    };
    for (const auto& c : refused) {
        auto [s, answer] = buy(c.own);
        EXPECT_EQ(s, 200) << c.name;
        EXPECT_NE(answer["Error"].get<std::string>(), "") << c.name;
        // An answer without a Success field counts as not successful.
        EXPECT_NE(answer.value("Success", false), true) << c.name;
    }
    // The wallet is fetched afresh, so a charge that a refusal failed to mention would still show.
    auto wallet = Cloud("SEIInternalWalletInfo", json::object());
    EXPECT_NEAR(wallet["SEIWalletData"]["Points"]["QUOR"].get<double>(), 4.01, 1e-9)
        << "refusals charge nothing";
}

TEST_P(FunctionHostTest, InjectedFaultsAndTheHostTable) {
    const auto login = SignIn("device-1");
    // Both rules name MailGet, without the DEV_ prefix, and each is good for one request. They are
    // used up in the order added: the first call gets 503, the second a 200 with a damaged body,
    // the third the real answer.
    FaultRule down;
    down.Operation = "MailGet";
    down.Kind = FaultKind::Error;
    down.HttpStatus = 503;
    down.Remaining = 1;
    host->Faults().Add(down);
    FaultRule damaged;
    damaged.Operation = "MailGet";
    damaged.Kind = FaultKind::Malformed;
    damaged.Remaining = 1;
    host->Faults().Add(damaged);

    const auto body = Request("MailGet", login.SessionTicket).dump();
    EXPECT_EQ(http->Post("/api/DEV_MailGet", body, "application/json")->status, 503);
    auto broken = http->Post("/api/DEV_MailGet", body, "application/json");
    EXPECT_EQ(broken->status, 200);
    EXPECT_TRUE(json::parse(broken->body, nullptr, false).is_discarded());
    EXPECT_EQ(http->Post("/api/DEV_MailGet", body, "application/json")->status, 200);

    // Rows are looked up by host + "_" + name; every row points at a route that answers.
    const auto table = host->HostTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1]["Host"], "PROD1");
    for (const auto& row : table[1]["LstUrls"]) {
        const std::string url = row["Url"];
        // rfind with position 0 tests for a prefix only, so the substr calls below cut off exactly
        // the base address.
        ASSERT_EQ(url.rfind(host->BaseUrl(), 0), 0u);
        const std::string name = row["Name"];
        EXPECT_EQ(url.substr(host->BaseUrl().size()), "/api/PROD1_" + name);
        // An empty object carries no ticket and is refused, which is fine here: anything but 404
        // proves the route exists.
        EXPECT_NE(http->Post(url.substr(host->BaseUrl().size()), "{}", "application/json")->status, 404)
            << name;
    }
    // The slash at the end of the given base must not be doubled in the joined address.
    EXPECT_EQ(FunctionHost::BuildHostTable("https://functions.example.net/")[0]["LstUrls"][0]["Url"],
              "https://functions.example.net/api/DEV_SyncModelAzure");
}
