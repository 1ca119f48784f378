/*
 * Lists the offerwall's offers and answers a claim with a grant record; no wallet is changed here.
 * Both functions share one record per player, which maps an offer id to the day number of its last
 * claim. An offer therefore opens again as soon as the UTC day number moves on, with no clean-up
 * step.
 */
#include "server/OfferwallFunctions.h"

#include <algorithm>

namespace Server {

using namespace Server::Backend;
using json = nlohmann::json;

namespace {

constexpr const char* kClaimsKey = "OfferwallClaims";
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// Fills in only the keys that are absent, so a refusal keeps its own Error and a claim its own
// Modifiers, while the client finds all three keys in either.
json Answer(json own) {
    if (!own.contains("Error")) own["Error"] = "";
    if (!own.contains("ApiLog")) own["ApiLog"] = json::object();
    if (!own.contains("Modifiers")) own["Modifiers"] = nullptr;
    return own;
}

json Refusal(const std::string& why) {
    return Answer({{"Success", false}, {"Error", why}});
}

// The pointer leads into the static offer list, so it stays valid after the call.
const OfferwallOffer* Find(const std::string& id) {
    const auto& offers = OfferwallFunctions::Offers();
    auto it = std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o.OfferId == id; });
    return it == offers.end() ? nullptr : &*it;
}

json OffersList(FunctionContext& ctx, const json&) {
    const auto claims = ctx.GetJson(ctx.PlayerId, DataScope::Internal, kClaimsKey).value_or(json::object());
    const int64_t today = ctx.NowMs / kDayMs;
    json list = json::array();
    for (const auto& o : OfferwallFunctions::Offers()) {
        // An entry that is missing or not an integer counts as unclaimed, the same test Claim
        // makes.
        const bool claimed = claims.is_object() && claims.contains(o.OfferId) &&
                             claims[o.OfferId].is_number_integer() &&
                             claims[o.OfferId].get<int64_t>() == today;
        list.push_back({{"OfferId", o.OfferId},
                        {"Title", o.Title},
                        {"Currency", o.Currency},
                        {"Amount", o.Amount},
                        {"Claimed", claimed}});
    }
    return Answer({{"Success", true}, {"Offers", list}});
}

json Claim(FunctionContext& ctx, const json& arg) {
    // A missing or non-string id becomes an empty text, which matches no offer and ends in the
    // refusal below.
    const std::string id = arg.is_object() && arg.contains("OfferId") && arg["OfferId"].is_string()
                               ? arg["OfferId"].get<std::string>()
                               : std::string();
    const OfferwallOffer* offer = Find(id);
    if (!offer) return Refusal("Unknown offer");
    auto claims = ctx.GetJson(ctx.PlayerId, DataScope::Internal, kClaimsKey).value_or(json::object());
    if (!claims.is_object()) claims = json::object();
    // Whole division gives the UTC day: 86,399,999 ms is still day 0 and 86,400,000 ms is day 1.
    // Claims a minute before and a minute after midnight thus both pass.
    const int64_t today = ctx.NowMs / kDayMs;
    if (claims.contains(id) && claims[id].is_number_integer() && claims[id].get<int64_t>() == today)
        return Refusal("Offer already claimed today");
    // Overwrites the day of the previous claim, so the record does not grow with repeated claims.
    claims[id] = today;
    ctx.SetJson(ctx.PlayerId, DataScope::Internal, kClaimsKey, claims);
    // Whatever the client sent as its reward is ignored: the offer's own amount is paid.
    json modifiers = json::object();
    // A currency other than these three would leave the modifiers empty, so a new one needs its
    // own line here.
    if (offer->Currency == "coin") modifiers["AddCoin"] = offer->Amount;
    if (offer->Currency == "clover") modifiers["AddClover"] = offer->Amount;
    if (offer->Currency == "gem") modifiers["AddGem"] = offer->Amount;
    return Answer({{"Success", true},
                   {"OfferId", id},
                   {"Currency", offer->Currency},
                   {"Amount", offer->Amount},
                   {"Modifiers", modifiers}});
}

}  // namespace

const std::vector<OfferwallOffer>& OfferwallFunctions::Offers() {
    // The claims record is keyed by OfferId, so a renamed offer can be claimed again on the same
    // day.
    static const std::vector<OfferwallOffer> offers = {
        {"lakeside-walk", "Walk the lakeside path", "coin", 500},
        {"sauna-guide", "Read the sauna guide", "clover", 2},
        {"onsen-survey", "Answer the onsen survey", "gem", 5},
    };
    return offers;
}

void OfferwallFunctions::Register(BackendServer& server) {
    server.RegisterFunction("OfferwallOffers", FunctionRoad::Host, false, OffersList);
    server.RegisterFunction("OfferwallClaim", FunctionRoad::Host, false, Claim);
}

}  // namespace Server
