/*
 * Adapts callables, or in a few cases plain fields, to the interfaces through which the game
 * reaches its services. Most classes move a std::function in at construction and forward each
 * interface call to it, so an answer is worked out when the game asks and can follow the test's
 * variables. The inline functions wrap such a class in a shared_ptr to its interface; the classes
 * without one are built directly by the test. Unless a class checks for it, an empty callable
 * throws std::bad_function_call when called, and whatever a lambda captures by reference must
 * outlive the fake's use.
 */
#pragma once
// Fakes of the game's seams that answer through a test's own lambdas: a test puts one in with
// `Owner::Seam.Set(SeamFakes::...)` and its fixture puts every seam back with
// Dask::Core::Seams::ResetAll().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/core/config/ILiveEventOffers.h"
#include "game/core/config/IRemoteSettings.h"
#include "game/core/level/IDailyQuestProgress.h"
#include "game/core/level/IPopupCloser.h"
#include "game/core/level/IPrestigeBuffs.h"
#include "game/core/level/IResourceAnalytics.h"
#include "game/core/level/ISkillBuffs.h"
#include "game/core/level/ITexts.h"
#include "game/core/model/IUtcClock.h"
#include "game/core/util/ILevelInPlay.h"
#include "game/core/util/IResourceLoader.h"
#include "game/level/places/bonus/IAdsRewardPopup.h"
#include "game/level/places/bonus/ILiveEventStatus.h"
#include "game/progression/worldmap/WorldMapTravel.h"
#include "kit/core/seams/Seam.h"

namespace SeamFakes {

// Asks the lambda again on each call, so a test may replace its GameManager midway and the game
// sees the new one. The pointer is not owned here; the test keeps the manager alive.
class FakeLevelInPlay final : public Orl::ILevelInPlay {
public:
    explicit FakeLevelInPlay(std::function<Game::GameManager*()> level) : _level(std::move(level)) {}
    Game::GameManager* CurrentGameManager() const override { return _level(); }
    std::string_view ImplementationName() const override { return "FakeLevelInPlay"; }

private:
    std::function<Game::GameManager*()> _level;
};
inline std::shared_ptr<Orl::ILevelInPlay> Level(std::function<Game::GameManager*()> level) {
    return std::make_shared<FakeLevelInPlay>(std::move(level));
}

// Records what the registry reports; either callback may be left empty.
class FakeResourceAnalytics final : public Game::IResourceAnalytics {
public:
    using Earn = std::function<void(const std::string&, int, int, Game::CurrencyType, Orl::ResourceSource,
                                    Orl::ResourceCategory, Orl::Booster)>;
    using Spend = std::function<void(const std::string&, int, int, Game::CurrencyType, Orl::ResourceSink,
                                     Orl::ResourceCategory)>;
    FakeResourceAnalytics(Earn earn, Spend spend) : _earn(std::move(earn)), _spend(std::move(spend)) {}
    // amount and balance are neighbouring ints, so a lambda that takes them in the wrong order
    // still compiles.
    void LogResourceEarn(const std::string& level, int amount, int balance, Game::CurrencyType currency,
                         Orl::ResourceSource source, Orl::ResourceCategory category,
                         Orl::Booster booster) override {
        // The check lets a test listen to one direction only; without it a report to the empty
        // side would throw.
        if (_earn) _earn(level, amount, balance, currency, source, category, booster);
    }
    void LogResourceSpend(const std::string& level, int amount, int balance, Game::CurrencyType currency,
                          Orl::ResourceSink sink, Orl::ResourceCategory category) override {
        if (_spend) _spend(level, amount, balance, currency, sink, category);
    }
    std::string_view ImplementationName() const override { return "FakeResourceAnalytics"; }

private:
    Earn _earn;
    Spend _spend;
};
// The null spend callback becomes an empty function, so spending is accepted and dropped.
inline std::shared_ptr<Game::IResourceAnalytics> Earns(FakeResourceAnalytics::Earn earn) {
    return std::make_shared<FakeResourceAnalytics>(std::move(earn), nullptr);
}
// The mirror of Earns: earnings are dropped and only spending reaches the test.
inline std::shared_ptr<Game::IResourceAnalytics> Spends(FakeResourceAnalytics::Spend spend) {
    return std::make_shared<FakeResourceAnalytics>(nullptr, std::move(spend));
}

// Keeps no count of its own; the lambda gets the quest type once per call and does any tallying.
// It must not be empty, since the call is unchecked.
class FakeDailyQuests final : public Game::IDailyQuestProgress {
public:
    explicit FakeDailyQuests(std::function<void(Game::DailyQuestType)> step) : _step(std::move(step)) {}
    void OnPlayerDoQuest(Game::DailyQuestType type) override { _step(type); }
    std::string_view ImplementationName() const override { return "FakeDailyQuests"; }

private:
    std::function<void(Game::DailyQuestType)> _step;
};
inline std::shared_ptr<Game::IDailyQuestProgress> Quests(std::function<void(Game::DailyQuestType)> step) {
    return std::make_shared<FakeDailyQuests>(std::move(step));
}

// Hides nothing: the lambda receives the popup's name and usually has only to record it.
class FakePopupCloser final : public Game::IPopupCloser {
public:
    explicit FakePopupCloser(std::function<void(const std::string&)> hide) : _hide(std::move(hide)) {}
    void HidePopup(const std::string& name) override { _hide(name); }
    std::string_view ImplementationName() const override { return "FakePopupCloser"; }

private:
    std::function<void(const std::string&)> _hide;
};
inline std::shared_ptr<Game::IPopupCloser> PopupCloser(std::function<void(const std::string&)> hide) {
    return std::make_shared<FakePopupCloser>(std::move(hide));
}

// Learnt skills: every factor as the test sets it (the neutral values until then).
class FakeSkillBuffs final : public Game::ISkillBuffs {
public:
    // Multiplying factors start at 1 and the transfer number at 0. The fields are read on each
    // call, so a test that keeps a pointer to this class, not just to the interface, can change a
    // value while the fake is installed.
    float cleanRadius = 1, moveSpd = 1, cleanSpd = 1, cashCollectRadius = 1, transfer = 0, tipIncome = 1;
    float CleanRadiusFactor() const override { return cleanRadius; }
    float MoveSpdFactor() const override { return moveSpd; }
    float CleanSpdFactor() const override { return cleanSpd; }
    float CashCollectRadiusFactor() const override { return cashCollectRadius; }
    float NumTransferProduct() const override { return transfer; }
    float TipIncome() const override { return tipIncome; }
    std::string_view ImplementationName() const override { return "FakeSkillBuffs"; }
};

// The multiplier is fixed at construction; for another value a test has to install a new fake.
class FakePrestige final : public Game::IPrestigeBuffs {
public:
    explicit FakePrestige(float adsMultiplier) : _adsMultiplier(adsMultiplier) {}
    float CurrentWorldAdsMultiplier() const override { return _adsMultiplier; }
    std::string_view ImplementationName() const override { return "FakePrestige"; }

private:
    float _adsMultiplier;
};

// There is no fallback for a missing text: the lambda must answer for every key and category it is
// asked about, for instance by returning the key itself.
class FakeTexts final : public Game::ITexts {
public:
    using Lookup = std::function<std::string(const std::string& key, const std::string& category)>;
    explicit FakeTexts(Lookup lookup) : _lookup(std::move(lookup)) {}
    std::string GetString(const std::string& key, const std::string& category) const override {
        return _lookup(key, category);
    }
    std::string_view ImplementationName() const override { return "FakeTexts"; }

private:
    Lookup _lookup;
};
inline std::shared_ptr<Game::ITexts> Texts(FakeTexts::Lookup lookup) {
    return std::make_shared<FakeTexts>(std::move(lookup));
}

// Time moves only as the lambda says. If it returns a variable of the test, adding 86400 to that
// variable moves the game a day ahead without waiting.
class FakeClock final : public Game::Domain::IUtcClock {
public:
    explicit FakeClock(std::function<int64_t()> now) : _now(std::move(now)) {}
    int64_t UtcNowSeconds() const override { return _now(); }
    std::string_view ImplementationName() const override { return "FakeClock"; }

private:
    std::function<int64_t()> _now;
};
inline std::shared_ptr<Game::Domain::IUtcClock> Clock(std::function<int64_t()> now) {
    return std::make_shared<FakeClock>(std::move(now));
}

// The lambda makes the request object itself, so a test can keep its own reference to the one it
// hands out.
class FakeResourceLoader final : public Orl::IResourceLoader {
public:
    using LoadFn = std::function<std::shared_ptr<Orl::ResourceRequest>(const std::string&)>;
    explicit FakeResourceLoader(LoadFn load) : _load(std::move(load)) {}
    std::shared_ptr<Orl::ResourceRequest> Load(const std::string& path) override { return _load(path); }
    std::string_view ImplementationName() const override { return "FakeResourceLoader"; }

private:
    LoadFn _load;
};

class FakeAdsRewardPopup final : public Game::Level::IAdsRewardPopup {
public:
    using OpenFn = std::function<bool(Game::Level::BonusViewType, Closed)>;
    explicit FakeAdsRewardPopup(OpenFn open) : _open(std::move(open)) {}
    bool Open(Game::Level::BonusViewType type, Closed closed) override {
        // The lambda takes over the closed callback and decides whether and when to call it; the
        // returned bool is the lambda's own, separate from that callback.
        return _open(type, std::move(closed));
    }
    std::string_view ImplementationName() const override { return "FakeAdsRewardPopup"; }

private:
    OpenFn _open;
};
inline std::shared_ptr<Game::Level::IAdsRewardPopup> AdsRewardPopup(FakeAdsRewardPopup::OpenFn open) {
    return std::make_shared<FakeAdsRewardPopup>(std::move(open));
}

class FakeRemoteSettings final : public Brisko::Analytics::IRemoteSettings {
public:
    using Get = std::function<int(Brisko::Analytics::RemoteConfigKey, int)>;
    explicit FakeRemoteSettings(Get get) : _get(std::move(get)) {}
    // The caller's fallback is passed on and not applied here, so a lambda that cares about one
    // key has to return the fallback for the others.
    int GetInt(Brisko::Analytics::RemoteConfigKey key, int fallback) const override {
        return _get(key, fallback);
    }
    std::string_view ImplementationName() const override { return "FakeRemoteSettings"; }

private:
    Get _get;
};
inline std::shared_ptr<Brisko::Analytics::IRemoteSettings> RemoteSettings(FakeRemoteSettings::Get get) {
    return std::make_shared<FakeRemoteSettings>(std::move(get));
}

// The lambda is asked on each call, so a test can start or end the event midway by flipping a bool
// that it captures.
class FakeLiveEventStatus final : public Game::Level::ILiveEventStatus {
public:
    explicit FakeLiveEventStatus(std::function<bool()> on) : _on(std::move(on)) {}
    bool IsLiveEventOn() const override { return _on(); }
    std::string_view ImplementationName() const override { return "FakeLiveEventStatus"; }

private:
    std::function<bool()> _on;
};
inline std::shared_ptr<Game::Level::ILiveEventStatus> LiveEvent(std::function<bool()> on) {
    return std::make_shared<FakeLiveEventStatus>(std::move(on));
}

// The map's travel with the level reload counted by the test; the prestige card is the real one
// unless the test gives its own.
class FakeWorldTravel final : public Game::Progression::IWorldTravel {
public:
    using Card = std::function<bool(int world, std::function<void()> onLoad)>;
    // reload is required, as ReloadLevel calls it unchecked; card may be left out.
    explicit FakeWorldTravel(std::function<void()> reload, Card card = nullptr)
        : _reload(std::move(reload)), _card(std::move(card)) {}
    void ReloadLevel() override { _reload(); }
    bool OpenPrestigeCard(int world, std::function<void()> onLoad) override {
        // Only the chosen branch is evaluated, so onLoad is moved once, either into the test's
        // card or into the real one.
        return _card ? _card(world, std::move(onLoad)) : _real.OpenPrestigeCard(world, std::move(onLoad));
    }
    std::string_view ImplementationName() const override { return "FakeWorldTravel"; }

private:
    std::function<void()> _reload;
    Card _card;
    Game::Progression::WorldMapTravel _real;
};

// Takes its callables as public fields, so a test fills them in after construction and either may
// stay empty.
class FakeLiveEventOffers final : public Orl::Config::ILiveEventOffers {
public:
    std::function<void(std::function<void(bool)>)> subscribe;
    std::function<std::optional<int>()> offerSkin;
    void SubscribeLiveOpsUpdated(std::function<void(bool)> handler) override {
        // With no subscribe set the handler is destroyed here, and the subscriber never hears of
        // an update.
        if (subscribe) subscribe(std::move(handler));
    }
    // An unset offerSkin means no offer, the same answer as a callback that returns nullopt.
    std::optional<int> OfferSkin() const override { return offerSkin ? offerSkin() : std::nullopt; }
    std::string_view ImplementationName() const override { return "FakeLiveEventOffers"; }
};

}  // namespace SeamFakes
