#pragma once
// Listens to the offerwall's events: alerts on failures and, for a claimed reward, the reward
// popup. The server has already granted what a claim pays (its answer's grant record is applied by
// the player data), so nothing is credited here a second time.
#include <vector>

#include "game/core/data/OrlItem.h"
#include "game/services/OfferwallClient.h"
#include "platform/async/Task.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Services {

class OfferwallController : public Platform::MonoBehaviour {
public:
    void Start() override;
    void OnDestroy() override;
    void InitializeOfferWall();
    void ShowOfferWall();

    // The item a reward stands for: coin, clover or gem (any letter case) by its whole amount;
    // none for another currency.
    static std::optional<Orl::OrlItem> ItemOf(const OfferwallClient::Reward& reward);

private:
    void OnRewardClaimed(const OfferwallClient::Reward& reward);
    static Platform::Async::Task<void> ShowPopupReward(std::vector<Orl::OrlItem> items);
};

// The offers and the claims of the house offerwall, answered by the game's server functions.
class OfferwallHostServer final : public Platform::Services::IOfferwallServer {
public:
    void ListOffers(std::function<void(std::vector<Platform::Services::OfferwallOffer>, const std::string&)>
                        done) override;
    void Claim(const std::string& offerId,
               std::function<void(std::optional<Platform::Services::OfferwallReward>, const std::string&)>
                   done) override;
};

}  // namespace Game::Services
