/*
 * Connects the offerwall to the game in two separate halves. The controller component adds its
 * handlers to the client's static events in Start and removes them in OnDestroy; a claimed reward
 * passes through ItemOf and, if its currency is known, ends in the rewards popup. The host server
 * half answers offer lists and claims by starting a coroutine that calls the backend and reports
 * through a callback. Failures on either side arrive as text: the controller shows it as an alert,
 * the server hands it to its callback.
 */
#include "game/services/OfferwallController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/services/RewardsPopupOnPlayer.h"
#include "kit/backend/APIManagerWrapper.h"
#include "kit/backend/JsonFields.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace Game::Services {

REGISTER_COMPONENT(OfferwallController);

namespace {

namespace J = Brisko::PlayFabAPI::Json;

class OffersRequest final : public Orl::APIRequestWrapper {
public:
    OffersRequest() : APIRequestWrapper("OfferwallOffers") {}
};

class OffersResponse final : public Orl::APIResponseWrapper {
public:
    std::vector<Platform::Services::OfferwallOffer> Offers;
    // A missing or non-array "Offers" leaves the list empty and is not treated as an error.
    // Entries are appended without clearing, so one response object should be read only once.
    void ReadJson(const nlohmann::json& j) override {
        APIResponseWrapper::ReadJson(j);
        if (!j.contains("Offers") || !j["Offers"].is_array()) return;
        for (const auto& o : j["Offers"]) {
            Platform::Services::OfferwallOffer offer;
            J::Read(o, "OfferId", offer.id);
            J::Read(o, "Title", offer.title);
            J::Read(o, "Currency", offer.currency);
            J::Read(o, "Amount", offer.amount);
            J::Read(o, "Claimed", offer.claimed);
            Offers.push_back(std::move(offer));
        }
    }
};

class ClaimRequest final : public Orl::APIRequestWrapper {
public:
    explicit ClaimRequest(std::string offerId)
        : APIRequestWrapper("OfferwallClaim", "Offerwall"), OfferId(std::move(offerId)) {}
    std::string OfferId;
    void WriteJson(Brisko::PlayFabAPI::OrderedJson& j) const override {
        APIRequestWrapper::WriteJson(j);
        j["OfferId"] = OfferId;
    }
};

class ClaimResponse final : public Orl::APIResponseWrapper {
public:
    // Starts false, so an answer whose body was never read counts as a refused claim.
    bool Success = false;
    std::string Currency;
    int Amount = 0;
    void ReadJson(const nlohmann::json& j) override {
        APIResponseWrapper::ReadJson(j);
        J::Read(j, "Success", Success);
        J::Read(j, "Currency", Currency);
        J::Read(j, "Amount", Amount);
    }
};

// The callback is taken by value because the coroutine is not awaited: a reference could dangle
// once the caller has returned and the backend call is still pending.
Platform::Async::Task<void> ListOffersTask(
    std::function<void(std::vector<Platform::Services::OfferwallOffer>, const std::string&)> done) {
    auto answer =
        co_await Orl::APIManagerWrapper::CallAzureHost<OffersResponse>(OffersRequest(), true, false);
    // On error the list is empty and the text is set. An empty list with no text means there are
    // simply no offers, so callers must check the text to tell the two apart.
    done(answer.HasError() ? std::vector<Platform::Services::OfferwallOffer>{} : answer.Offers, answer.Error);
}

Platform::Async::Task<void> ClaimTask(
    std::string offerId,
    std::function<void(std::optional<Platform::Services::OfferwallReward>, const std::string&)> done) {
    auto answer =
        co_await Orl::APIManagerWrapper::CallAzureHost<ClaimResponse>(ClaimRequest(offerId), true, false);
    // Two cases fail here: the call itself had an error, or the server answered without Success.
    // The second may carry no text, so a stock message is put in and the callback always gets a
    // non-empty reason along with the empty reward.
    if (answer.HasError() || !answer.Success) {
        done(std::nullopt, answer.Error.empty() ? "the claim was refused" : answer.Error);
        co_return;
    }
    done(Platform::Services::OfferwallReward{answer.Currency, static_cast<float>(answer.Amount)}, "");
}

}  // namespace

void OfferwallHostServer::ListOffers(
    std::function<void(std::vector<Platform::Services::OfferwallOffer>, const std::string&)> done) {
    // Forget starts the task without waiting, so the outcome reaches the caller only through the
    // callback.
    ListOffersTask(std::move(done)).Forget();
}

void OfferwallHostServer::Claim(
    const std::string& offerId,
    std::function<void(std::optional<Platform::Services::OfferwallReward>, const std::string&)> done) {
    ClaimTask(offerId, std::move(done)).Forget();
}

void OfferwallController::Start() {
    OfferwallClient::OnSDKInitSuccess.Add(this,
                                          [] { Game::Log::Info("[OfferwallController] offerwall ready"); });
    OfferwallClient::OnSDKInitFailed.Add(this, [](const std::string& message) {
        Dask::UI::UIManager::ShowAlertMessage("Offerwall SDK Init failed with message :" + message,
                                              Dask::UI::AlertType::Error);
    });
    OfferwallClient::OnOfferwallFailed.Add(this, [](const std::string& message) {
        Dask::UI::UIManager::ShowAlertMessage("Offerwall failed with message :" + message,
                                              Dask::UI::AlertType::Error);
    });
    OfferwallClient::OnOfferwallShowed.Add(this, [] {});
    OfferwallClient::OnOfferwallClosed.Add(this, [] {});
    // Raise walks a copy of the handler list, so this handler can still be called after OnDestroy
    // has removed it during the same raise. Going through the handle makes that late call do
    // nothing.
    Platform::Handle<OfferwallController> self(this);
    OfferwallClient::OnRewardClaimed.Add(this, [self](const OfferwallClient::Reward& reward) {
        if (auto* c = self.Get()) c->OnRewardClaimed(reward);
    });
}

// The events outlive this object, and each entry is keyed by its address. An event added in Start
// therefore needs its Remove here, or its handler would stay registered.
void OfferwallController::OnDestroy() {
    OfferwallClient::OnSDKInitSuccess.Remove(this);
    OfferwallClient::OnSDKInitFailed.Remove(this);
    OfferwallClient::OnOfferwallShowed.Remove(this);
    OfferwallClient::OnOfferwallClosed.Remove(this);
    OfferwallClient::OnRewardClaimed.Remove(this);
    OfferwallClient::OnOfferwallFailed.Remove(this);
}

// Without a live client the request is dropped silently; the same holds for ShowOfferWall.
void OfferwallController::InitializeOfferWall() {
    if (auto* client = OfferwallClient::IsInstanceValid() ? OfferwallClient::Instance() : nullptr)
        client->InitOfferWall();
}

void OfferwallController::ShowOfferWall() {
    if (auto* client = OfferwallClient::IsInstanceValid() ? OfferwallClient::Instance() : nullptr)
        client->ShowOfferWall();
}

// For example, "Coin" with an amount of 12.7 is lowered to "coin", floored to 12 and returned as
// 12 Cash.
std::optional<Orl::OrlItem> OfferwallController::ItemOf(const OfferwallClient::Reward& reward) {
    std::string name = reward.currencyName;
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Fractions of a reward are dropped: the server only ever pays whole amounts.
    const int count = static_cast<int>(std::floor(reward.amount));
    if (name == "coin") return Orl::OrlItem(Orl::OrlItemType::Cash, count);
    if (name == "clover") return Orl::OrlItem(Orl::OrlItemType::Clover, count);
    if (name == "gem") return Orl::OrlItem(Orl::OrlItemType::Gem, count);
    return std::nullopt;
}

void OfferwallController::OnRewardClaimed(const OfferwallClient::Reward& reward) {
    const auto item = ItemOf(reward);
    if (!item) return;
    // The ads popup is hidden before the rewards popup is requested, so that for gems the two do
    // not stack.
    if (item->Type == Orl::OrlItemType::Gem) Dask::UI::UIManager::HidePopup("AdsRewards", true);
    ShowPopupReward({*item}).Forget();
}

Platform::Async::Task<void> OfferwallController::ShowPopupReward(std::vector<Orl::OrlItem> items) {
    return RewardsPopupOnPlayer::Show(std::move(items), "");
}

}  // namespace Game::Services
