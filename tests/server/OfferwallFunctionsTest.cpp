// The offerwall's server side: an offer pays the server's own amount once a day, in the grant
// record the client applies; a claim for an offer the server does not have, a second claim the
// same day or a claim that names its own reward is refused or paid the server's way.
#include <gtest/gtest.h>

#include "server/OfferwallFunctions.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;

class OfferwallFunctionsTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        server->SetClock([this] { return now; });
        ticket = SignIn("player").SessionTicket;
    }
    json Call(const std::string& name, const json& arg) {
        auto outcome = server->ExecuteFunction(ticket, name, arg, FunctionRoad::Host);
        EXPECT_TRUE(outcome.Ok()) << name << ": " << outcome.Error.Report();
        return outcome.Value.value_or(json());
    }
    json Claim(const json& arg) { return Call("OfferwallClaim", arg); }
    int64_t now = 1'800'000'000'000;
    std::string ticket;
};

TEST_F(OfferwallFunctionsTest, EachOfferPaysItsOwnAmountOnceADay) {
    const auto offers = Call("OfferwallOffers", json::object())["Offers"];
    ASSERT_EQ(offers.size(), Server::OfferwallFunctions::Offers().size());
    for (const auto& o : Server::OfferwallFunctions::Offers()) {
        SCOPED_TRACE(o.OfferId);
        const auto answer = Claim({{"OfferId", o.OfferId}});
        ASSERT_EQ(answer["Success"], true) << answer.dump();
        EXPECT_EQ(answer["Currency"], o.Currency);
        EXPECT_EQ(answer["Amount"], o.Amount);
        const char* field = o.Currency == "coin"     ? "AddCoin"
                            : o.Currency == "clover" ? "AddClover"
                                                     : "AddGem";
        EXPECT_EQ(answer["Modifiers"], (json{{field, o.Amount}}));
    }
    const auto after = Call("OfferwallOffers", json::object());
    for (const auto& o : after["Offers"]) EXPECT_EQ(o["Claimed"], true);
    now += kDayMs;
    ticket = SignIn("player").SessionTicket;  // the old ticket has expired by then
    EXPECT_EQ(Claim({{"OfferId", "lakeside-walk"}})["Success"], true) << "a new day, a new claim";
}

TEST_F(OfferwallFunctionsTest, AForgedClaimGrantsNothingTheClientAskedFor) {
    struct Case {
        const char* what;
        json arg;
    };
    const Case refused[] = {
        {"unknown offer", {{"OfferId", "free-gems"}}},
        {"no offer", json::object()},
        {"offer id of the wrong type", {{"OfferId", 3}}},
        {"not an object", json::array({"lakeside-walk"})},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const auto answer = Claim(c.arg);
        EXPECT_EQ(answer["Success"], false) << answer.dump();
        EXPECT_TRUE(answer["Modifiers"].is_null()) << "a refusal grants nothing";
    }

    // A claim that names its own currency and amount is paid the offer's, once.
    const auto paid = Claim({{"OfferId", "sauna-guide"}, {"Currency", "gem"}, {"Amount", 99999}});
    ASSERT_EQ(paid["Success"], true);
    EXPECT_EQ(paid["Modifiers"], (json{{"AddClover", 2}}));
    const auto again = Claim({{"OfferId", "sauna-guide"}});
    EXPECT_EQ(again["Success"], false);
    EXPECT_EQ(again["Error"], "Offer already claimed today");
    EXPECT_TRUE(again["Modifiers"].is_null());
}

}  // namespace
