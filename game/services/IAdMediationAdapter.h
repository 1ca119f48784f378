#pragma once
// What the ad manager needs of an ad-mediation network. No network is wired in yet.
namespace Game::Services {

class IAdMediationAdapter {
public:
    virtual ~IAdMediationAdapter() = default;
    virtual void Init() = 0;
    virtual void Load() = 0;
    virtual void WarmUpBanner() = 0;
    virtual bool IsRewardedAdShowing() const = 0;
    virtual bool IsInterAdShowing() const = 0;
};

}  // namespace Game::Services
