/*
 * Wraps the platform offerwall so that the rest of the game deals only with six static events. The
 * serialized fields become a config, which either InitOfferWall overload passes to the private
 * Init. Init and ShowOfferWall each build a fresh listener whose callbacks log and then raise the
 * matching event. The callbacks capture nothing and touch only static state, so they do not depend
 * on this component still being alive when the offerwall answers.
 */
#include "game/services/OfferwallClient.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Services {

REGISTER_COMPONENT(OfferwallClient);

void OfferwallClient::VisitFields(Platform::FieldVisitor& v) {
    ManualSingletonMono::VisitFields(v);
    v.Field("offerwallAppId", offerwallAppId);
    v.Field("isFullscreen", isFullscreen);
    v.Field("loaderBackgroundImage", loaderBackgroundImage);
    v.Field("loaderForegroundImage", loaderForegroundImage);
}

// Leaves uniqueUserId at its default; only the overload of InitOfferWall that takes an id fills it
// in.
Platform::Services::OfferwallConfig OfferwallClient::Config() const {
    Platform::Services::OfferwallConfig config;
    config.appKey = offerwallAppId;
    config.fullscreen = isFullscreen;
    config.loaderBackgroundImage = loaderBackgroundImage;
    config.loaderForegroundImage = loaderForegroundImage;
    return config;
}

void OfferwallClient::InitOfferWall() {
    Init(Config());
}

void OfferwallClient::InitOfferWall(const std::string& uniqueUserId) {
    auto config = Config();
    config.uniqueUserId = uniqueUserId;
    Init(std::move(config));
}

void OfferwallClient::Init(Platform::Services::OfferwallConfig config) {
    Platform::Services::OfferwallInitListener listener;
    listener.onInitSuccess = [] {
        Game::Log::Info("[OfferwallClient] offerwall initialised");
        OnSDKInitSuccess.Raise();
    };
    // The error text goes on to the handlers unchanged, so any wording for the player is added by
    // whoever listens.
    listener.onInitFailed = [](const std::string& error) {
        Game::Log::Warning("[OfferwallClient] offerwall failed to initialise: " + error);
        OnSDKInitFailed.Raise(error);
    };
    Platform::Services::IOfferwall::Instance().Init(config, std::move(listener));
}

void OfferwallClient::ShowOfferWall() {
    Platform::Services::OfferwallListener listener;
    listener.onShowed = [] {
        Game::Log::Info("[OfferwallClient] offerwall shown");
        OnOfferwallShowed.Raise();
    };
    listener.onClosed = [] {
        Game::Log::Info("[OfferwallClient] offerwall closed");
        OnOfferwallClosed.Raise();
    };
    // Only announces the reward. Turning the currency name and amount into a game item is left to
    // the handlers.
    listener.onRewardClaimed = [](const Reward& reward) {
        Game::Log::Info("[OfferwallClient] reward claimed: " + std::to_string(reward.amount) + " " +
                        reward.currencyName);
        OnRewardClaimed.Raise(reward);
    };
    listener.onFailed = [](const std::string& message) {
        Game::Log::Warning("[OfferwallClient] offerwall failed: " + message);
        OnOfferwallFailed.Raise(message);
    };
    Platform::Services::IOfferwall::Instance().Launch(std::move(listener));
}

void OfferwallClient::DestroyOfferWall() {
    Platform::Services::IOfferwall::Instance().Destroy();
}

// The events are static and outlive every instance, so handlers left by one test would still be
// called in the next.
void OfferwallClient::ResetEventsForTests() {
    OnSDKInitSuccess.Clear();
    OnSDKInitFailed.Clear();
    OnOfferwallShowed.Clear();
    OnOfferwallClosed.Clear();
    OnRewardClaimed.Clear();
    OnOfferwallFailed.Clear();
}

}  // namespace Game::Services
