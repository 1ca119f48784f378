#pragma once
// The game's wrapper over the offerwall: configures and starts it, opens it, and turns its
// listener calls into six events shared by every instance. OfferwallController listens to them.
#include <functional>
#include <string>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/services/Offerwall.h"

namespace Game::Services {

// A list of handlers that one owner adds and removes; raising skips an empty list.
template <class... Args>
class OfferwallEvent {
public:
    void Add(const void* owner, std::function<void(Args...)> handler) {
        _handlers.push_back({owner, std::move(handler)});
    }
    void Remove(const void* owner) {
        std::erase_if(_handlers, [&](const auto& h) { return h.owner == owner; });
    }
    void Raise(Args... args) const {
        const auto copy = _handlers;
        for (const auto& h : copy) h.handler(args...);
    }
    bool Empty() const { return _handlers.empty(); }
    void Clear() { _handlers.clear(); }

private:
    struct Entry {
        const void* owner;
        std::function<void(Args...)> handler;
    };
    std::vector<Entry> _handlers;
};

class OfferwallClient : public Dask::Utils::ManualSingletonMono<OfferwallClient> {
public:
    using Reward = Platform::Services::OfferwallReward;

    std::string offerwallAppId;
    bool isFullscreen = true;
    std::string loaderBackgroundImage;
    std::string loaderForegroundImage;

    static inline OfferwallEvent<> OnSDKInitSuccess;
    static inline OfferwallEvent<const std::string&> OnSDKInitFailed;
    static inline OfferwallEvent<> OnOfferwallShowed;
    static inline OfferwallEvent<> OnOfferwallClosed;
    static inline OfferwallEvent<const Reward&> OnRewardClaimed;
    static inline OfferwallEvent<const std::string&> OnOfferwallFailed;

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOfferWall();
    void InitOfferWall(const std::string& uniqueUserId);
    void ShowOfferWall();
    void DestroyOfferWall();

    static void ResetEventsForTests();

private:
    Platform::Services::OfferwallConfig Config() const;
    void Init(Platform::Services::OfferwallConfig config);
};

}  // namespace Game::Services
