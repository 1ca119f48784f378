// The shop's server side: a store order is granted once, for its signed receipt only; a token
// purchase is charged the server's price only. Whatever is refused charges and grants nothing.
#include <gtest/gtest.h>

#include "platform/text/Crypto.h"
#include "server/ShopFunctions.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {

// Each test starts with one signed-in player, the buyer, whose ticket is the default caller. Order
// and Grant go through the functions as a caller would, while Entitlements reads the stored record
// itself, so a test can check what was written and not just what was answered.
class ShopFunctionsTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // The sign-in uses the server the base set-up has prepared, so it has to come after it.
        ticket = SignIn("buyer").SessionTicket;
    }

    // Runs a function on the host road as the buyer, or as the holder of another ticket when who
    // is given. Ok() speaks for the call alone: a refused purchase is still an Ok call whose
    // answer carries the Error, so refusal tests must look into the answer. A failed call marks
    // the test failed and yields null.
    json Call(const std::string& name, const json& arg, const std::string& who = {}) {
        auto outcome = server->ExecuteFunction(who.empty() ? ticket : who, name, arg, FunctionRoad::Host);
        EXPECT_TRUE(outcome.Ok()) << name << ": " << outcome.Error.Report();
        return outcome.Value.value_or(json());
    }

    json Order(const std::string& productId) { return Call("ShopCreateOrder", {{"ProductId", productId}}); }
    // The request holds just the receipt. Who asks is settled by the session ticket, so passing
    // another ticket presents the same receipt as a different player.
    json Grant(const std::string& receipt, const std::string& who = {}) {
        return Call("ShopGrantPurchase", {{"Receipt", receipt}}, who);
    }
    // A player without the record gets an empty array, so the size is 0 before the first purchase.
    json Entitlements() {
        FunctionContext ctx(*server, playerId(), false, server->NowMs());
        return ctx.GetJson(playerId(), DataScope::Internal, "ShopEntitlements").value_or(json::array());
    }
    // Looked up from the current ticket at every call, so it follows a test that replaces the
    // ticket; a failed lookup gives an empty id.
    std::string playerId() { return server->Authenticate(ticket).Value.value_or(""); }
    // -1 stands for a failed wallet call. The expected balances lie near 5, so a broken read
    // cannot pass as an unchanged wallet.
    double Quor() {
        auto outcome =
            server->ExecuteFunction(ticket, "SEIInternalWalletInfo", json::object(), FunctionRoad::Cloud);
        return outcome.Value ? (*outcome.Value)["SEIWalletData"]["Points"]["QUOR"].get<double>() : -1;
    }

    std::string ticket;
};

}  // namespace

TEST_F(ShopFunctionsTest, TheCatalogIsTheShopTablesStoreProductsWithTheirPrices) {
    const auto answer = Call("ShopCatalog", json::object());
    const auto& products = answer["Products"];
    ASSERT_TRUE(products.is_array());
    bool sawGemPack = false;
    for (const auto& p : products) {
        EXPECT_NE(p["ProductId"], "") << "gem-priced entries are not sold at the store";
        if (p["ProductId"] == "com.moorvale.gempack1") {
            sawGemPack = true;
            EXPECT_EQ(p["PriceText"], "$0.99");
            // 0.99 times 0.001 gives 0.00099; the tolerance leaves room for float rounding.
            EXPECT_NEAR(p["TokenPrice"].get<double>(), 0.00099, 1e-7);
        }
    }
    // The loop alone would also pass on an empty catalog or one that lost the gem pack.
    EXPECT_TRUE(sawGemPack);
}

TEST_F(ShopFunctionsTest, ASignedReceiptIsGrantedOnceAndForgedOrAlteredOnesNever) {
    const auto order = Order("com.moorvale.gempack2");
    ASSERT_EQ(order["Success"], true) << order.dump();
    const std::string receipt = order["Receipt"];

    const auto granted = Grant(receipt);
    ASSERT_EQ(granted["Success"], true) << granted.dump();
    EXPECT_EQ(granted["Rewards"], "2_500");
    EXPECT_EQ(granted["Modifiers"]["AddGem"], 500);
    EXPECT_EQ(granted["OrderId"], order["OrderId"]);
    // Until the client has saved it, the same grant comes again; then the receipt is spent.
    EXPECT_EQ(Grant(receipt)["Redelivered"], true);
    // The "replayed" case below depends on this call: before it, the same receipt is answered with
    // Success and Redelivered.
    EXPECT_EQ(Call("ShopFinishOrder", {{"OrderId", order["OrderId"]}})["Success"], true);

    const auto other = SignIn("someone-else").SessionTicket;
    json parsed = json::parse(receipt);
    // Changes one field of the valid receipt and keeps the others. Altering anything but Signature
    // leaves the old signature on content it was not made for.
    auto altered = [&](const char* field, json value) {
        json r = parsed;
        r[field] = std::move(value);
        return r.dump();
    };
    // This order stays ungranted through the refusals. Its receipt is genuine and unspent, so when
    // the other player presents it, the wrong player is the one thing left to refuse.
    const auto second = Order("com.moorvale.gempack1");
    json cheapOrder = json::parse(second["Receipt"].get<std::string>());
    struct Case {
        const char* name;
        std::string receipt;
        std::string who;
    } refused[] = {
        {"replayed", receipt, {}},
        {"not a receipt", "{nope", {}},
        {"no signature", altered("Signature", ""), {}},
        {"forged signature",
         altered("Signature", Platform::Crypto::HmacSha256Hex("not-the-server-secret-at-all",
                                                              Server::ShopFunctions::ReceiptPayload(
                                                                  parsed["OrderId"], parsed["ProductId"],
                                                                  parsed["PlayerId"], parsed["Time"]))),
         {}},
        {"product changed", altered("ProductId", "com.moorvale.gempack6"), {}},
        {"order changed", altered("OrderId", cheapOrder["OrderId"]), {}},
        {"time changed", altered("Time", parsed["Time"].get<int64_t>() + 1), {}},
        {"another player's receipt", second["Receipt"], other},
        {"an order of no one", altered("OrderId", "no-such-order"), {}},
    };
    for (const auto& c : refused) {
        const auto answer = Grant(c.receipt, c.who);
        // The default lets an answer without a Success field count as a refusal.
        EXPECT_NE(answer.value("Success", false), true) << c.name;
        EXPECT_NE(answer["Error"].get<std::string>(), "") << c.name;
        EXPECT_TRUE(answer["Modifiers"].is_null()) << c.name << " granted " << answer["Modifiers"].dump();
    }
    // One entitlement, for the one valid grant; the untouched second order still grants once.
    EXPECT_EQ(Entitlements().size(), 1u);
    EXPECT_EQ(Grant(second["Receipt"])["Success"], true);
    // The order is not finished yet, so this is a redelivery: it succeeds, but the entitlements go
    // from 1 to 2, not to 3.
    EXPECT_EQ(Grant(second["Receipt"])["Success"], true);
    EXPECT_EQ(Entitlements().size(), 2u) << "a grant given again is recorded once";
}

TEST_F(ShopFunctionsTest, EachOrderIsARecordOfItsOwnAndOlderOrdersStillGrantOnce) {
    const auto first = Order("com.moorvale.gempack1");
    const auto second = Order("com.moorvale.gempack2");
    FunctionContext ctx(*server, playerId(), false, server->NowMs());
    const std::string firstId = first["OrderId"];
    // Granting one order leaves the other's record as it was: no shared record is rewritten.
    const auto before =
        ctx.GetJson(playerId(), DataScope::Internal, "ShopOrder." + second["OrderId"].get<std::string>());
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(Grant(first["Receipt"])["Success"], true);
    EXPECT_EQ(
        ctx.GetJson(playerId(), DataScope::Internal, "ShopOrder." + second["OrderId"].get<std::string>()),
        before);
    // The grant itself sets Consumed, although ShopFinishOrder has not run for this order. The
    // flag therefore means granted, not closed: a consumed order can still be redelivered until it
    // is finished.
    EXPECT_EQ((*ctx.GetJson(playerId(), DataScope::Internal, "ShopOrder." + firstId))["Consumed"], true);

    // An order an older server kept in the one shared record is found there, granted and spent once.
    json old =
        *ctx.GetJson(playerId(), DataScope::Internal, "ShopOrder." + second["OrderId"].get<std::string>());
    const std::string secondId = second["OrderId"];
    // Rebuilds the shared layout, one object keyed by order id, from the copy of a record that has
    // not been granted yet.
    ctx.SetJson(playerId(), DataScope::Internal, "ShopOrders", json{{secondId, old}});
    // With its own record overwritten by null, the order's data remains in the shared one alone,
    // so the grant below has to find it there.
    ctx.SetJson(playerId(), DataScope::Internal, "ShopOrder." + secondId, json(nullptr));
    ASSERT_EQ(Grant(second["Receipt"])["Success"], true);
    EXPECT_EQ(Grant(second["Receipt"])["Redelivered"], true);
    EXPECT_EQ(Call("ShopFinishOrder", {{"OrderId", secondId}})["Success"], true);
    EXPECT_NE(Grant(second["Receipt"]).value("Success", false), true) << "a finished order is spent";
    EXPECT_EQ(Entitlements().size(), 2u);
}

TEST_F(ShopFunctionsTest, AnUnknownProductGetsNoOrder) {
    // An id must match a store product exactly: gem_pack_1 comes close to the gempack1 sold above
    // and still gets no order.
    for (const char* id : {"", "com.example.free", "com.moorvale.gem_pack_1"}) {
        const auto answer = Order(id);
        EXPECT_NE(answer.value("Success", false), true) << id;
        EXPECT_FALSE(answer.contains("Receipt")) << id;
    }
}

TEST_F(ShopFunctionsTest, ATokenPurchaseChargesTheServersPriceAndRefusalsChargeNothing) {
    const double before = Quor();
    ASSERT_NEAR(before, 5.0, 1e-9);
    const auto ok =
        Call("ShopTokenPurchase", {{"ProductId", "com.moorvale.premium"}, {"ShownPrice", 0.00999f}});
    ASSERT_EQ(ok["Success"], true) << ok.dump();
    EXPECT_EQ(ok["Rewards"], "2_300;3_10");
    EXPECT_EQ(ok["Modifiers"]["AddNoAds"], 1);
    // Neighbouring floats of this size are about 9e-10 apart, close to the 1e-9 tolerance, so the
    // expected price is worked out in float and widened to double afterwards.
    const double price = static_cast<double>(9.99f * 0.001f);
    EXPECT_NEAR(Quor(), before - price, 1e-9);

    struct Case {
        const char* name;
        json arg;
    } refused[] = {
        {"changed price", {{"ProductId", "com.moorvale.premium"}, {"ShownPrice", 0.0001}}},
        {"price as text", {{"ProductId", "com.moorvale.premium"}, {"ShownPrice", "0"}}},
        {"unknown product", {{"ProductId", "com.example.free"}}},
        {"no product", json::object()},
    };
    for (const auto& c : refused) {
        const auto answer = Call("ShopTokenPurchase", c.arg);
        EXPECT_NE(answer.value("Success", false), true) << c.name;
        EXPECT_TRUE(answer["Modifiers"].is_null()) << c.name;
    }
    // The balance is still down by one price, about 4.99001, so a charge made by one of the four
    // refusals would show here.
    EXPECT_NEAR(Quor(), before - price, 1e-9) << "a refusal charged the wallet";
    EXPECT_EQ(Entitlements().size(), 1u);
}

TEST_F(ShopFunctionsTest, TheGamesTokenPurchaseSellsShopProductsAtTheServersPriceOnly) {
    // The game sends "QUORPurchase" with the price it showed encrypted under the payload key.
    auto encrypted = [](const json& price) {
        // The price is written as JSON before it is encrypted, so a number and a text stay
        // different after decryption; the "price as text" case needs that.
        return Platform::Crypto::EncryptString(kPayloadKey, kPayloadIv, price.dump()).value;
    };
    const double before = Quor();
    const float shown = 9.99f * 0.001f;
    const auto ok =
        Call("QUORPurchase", {{"ProductId", "com.moorvale.premium"}, {"EncryptData", encrypted(shown)}});
    ASSERT_EQ(ok["Success"], true) << ok.dump();
    EXPECT_EQ(ok["Modifiers"]["AddNoAds"], 1);
    EXPECT_NEAR(Quor(), before - static_cast<double>(shown), 1e-9);
    EXPECT_EQ(Entitlements().size(), 1u);

    // The first two payloads are encrypted with the right key, so they have to be refused for the
    // price inside. The third does not come from the helper above and has to fail earlier.
    struct Case {
        const char* name;
        json arg;
    } refused[] = {
        {"forged lower price", {{"ProductId", "com.moorvale.premium"}, {"EncryptData", encrypted(0.0001)}}},
        {"price as text", {{"ProductId", "com.moorvale.premium"}, {"EncryptData", encrypted("0")}}},
        {"payload not ours",
         {{"ProductId", "com.moorvale.premium"}, {"EncryptData", "bm90IGVuY3J5cHRlZA=="}}},
    };
    for (const auto& c : refused) {
        const auto answer = Call("QUORPurchase", c.arg);
        EXPECT_NE(answer.value("Success", false), true) << c.name;
        EXPECT_TRUE(answer["Modifiers"].is_null()) << c.name;
    }
    EXPECT_NEAR(Quor(), before - static_cast<double>(shown), 1e-9) << "a refusal charged the wallet";
    EXPECT_EQ(Entitlements().size(), 1u) << "a refusal recorded an entitlement";
}

TEST_F(ShopFunctionsTest, WithoutAReceiptSecretNothingIsSold) {
    auto settings = TestSettings();
    settings.ReceiptSecret.clear();
    // Replaces the fixture's server, so that Order below reaches the one without a secret. It has
    // a database file of its own.
    server = std::make_shared<BackendServer>(settings, _dir / "nosecret.db", Paths::ContentDir());
    Server::GameFunctions::Register(*server);
    // The buyer's earlier session belongs to the other database, so the player signs in again here
    // and the helpers' ticket is replaced.
    ticket = server->LoginWithCustomId("buyer", true, {}).Value->SessionTicket;
    const auto answer = Order("com.moorvale.gempack1");
    EXPECT_FALSE(answer.contains("Receipt"));
    EXPECT_NE(answer["Error"].get<std::string>(), "");
}
