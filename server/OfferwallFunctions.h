#pragma once
// The offerwall's server side. The server alone says which offers there are and what each pays:
// "OfferwallOffers" lists today's offers, "OfferwallClaim" pays an offer once per UTC day, by the
// server's own amount, whatever the client says it earned, and answers with the grant record.
#include <string>
#include <vector>

#include "server/backend/BackendServer.h"

namespace Server {

struct OfferwallOffer {
    std::string OfferId;
    std::string Title;
    std::string Currency;  // "coin", "clover" or "gem"
    int Amount = 0;
};

class OfferwallFunctions {
public:
    static const std::vector<OfferwallOffer>& Offers();
    static void Register(Backend::BackendServer& server);
};

}  // namespace Server
