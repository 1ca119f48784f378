#pragma once
// The one entry through which the game reports analytics. Events go to the analytics service
// (waiting in a bounded queue until it is ready), typed ones also to the social SDK, and the
// milestones to the attribution SDK. The latest events sent are kept for the run's summary and
// for tests.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/seams/Seam.h"
#include "platform/services/AnalyticsService.h"

namespace Brisko::Analytics {

enum class ParamType : int { TypeInt = 0, TypeString = 1, TypeDouble = 2 };

struct Param {
    Param(std::string name, int32_t value)
        : ParamName(std::move(name)), ValueInt(value), ParamType(Analytics::ParamType::TypeInt) {}
    Param(std::string name, std::string value)
        : ParamName(std::move(name)),
          ValueString(std::move(value)),
          ParamType(Analytics::ParamType::TypeString) {}
    Param(std::string name, const char* value) : Param(std::move(name), std::string(value)) {}
    Param(std::string name, double value)
        : ParamName(std::move(name)), ValueDouble(value), ParamType(Analytics::ParamType::TypeDouble) {}

    // The value as text, whatever its type (the summary and tests read it so).
    std::string Text() const;

    std::string ParamName;
    int32_t ValueInt = 0;
    std::string ValueString;
    double ValueDouble = 0;
    Analytics::ParamType ParamType;
};

struct QueuedEvent {
    std::string eventID;
    std::optional<std::vector<Param>> parameters;
};

enum class UserProperty : int { pfid = 0 };
enum class GameplayMode : int { None = 0, Moorvale = 1, MountainMoorvale = 2 };
enum class PassType : int { Free = 0, Premium = 1 };
enum class AnalyticTutorialSteps : int { checkin = 0, startcleaning = 1, finishcleaning = 2 };

// What the manager reads of the running game: the world, its prestige and cash, the play-time
// timers and the shop's first-purchase flag.
class IAnalyticsWorld : public Dask::Core::SeamImplementation {
public:
    // None when no world is loaded.
    virtual std::optional<int> Hotel() const = 0;
    virtual int PrestigeResetTimes(int world) const = 0;
    virtual int64_t Cash() const = 0;
    // Total play time of the timers, running session included; 0 without them.
    virtual double TotalPlayTimeSeconds() const = 0;
    virtual int DayZero() const = 0;
    // True while no store purchase has been made.
    virtual bool IsFirstPurchased() const = 0;
};

// Until the game wires its world: no world, no play time, no purchase.
class NoAnalyticsWorld final : public IAnalyticsWorld {
public:
    std::optional<int> Hotel() const override { return std::nullopt; }
    int PrestigeResetTimes(int) const override { return 0; }
    int64_t Cash() const override { return 0; }
    double TotalPlayTimeSeconds() const override { return 0; }
    int DayZero() const override { return 0; }
    bool IsFirstPurchased() const override { return true; }
    std::string_view ImplementationName() const override { return "NoAnalyticsWorld"; }
    bool IsStandIn() const override { return true; }
};

// One ad impression as the ad-mediation adapter reports it.
struct ImpressionData {
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string Placement;
    std::string CountryCode;
    double Revenue = 0;
};

struct SentEvent {
    std::string Name;
    std::vector<Param> Params;
};

// The latest sent events, oldest first, in a ring that reuses its slots.
class SentEventRing {
public:
    explicit SentEventRing(size_t capacity) : _capacity(capacity) {}
    size_t size() const { return _slots.size() < _capacity ? _slots.size() : _capacity; }
    bool empty() const { return _slots.empty(); }
    const SentEvent& operator[](size_t i) const { return _slots[(_head + i) % _slots.size()]; }
    const SentEvent& back() const { return (*this)[size() - 1]; }
    // The slot the next event is written into (its old contents keep their buffers).
    SentEvent& NextSlot();
    std::vector<SentEvent> ToVector() const;
    void clear() {
        _slots.clear();
        _head = 0;
    }

    class const_iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = SentEvent;
        using reference = const SentEvent&;
        using pointer = const SentEvent*;
        using iterator_category = std::forward_iterator_tag;
        const_iterator(const SentEventRing* ring, size_t i) : _ring(ring), _i(i) {}
        reference operator*() const { return (*_ring)[_i]; }
        pointer operator->() const { return &(*_ring)[_i]; }
        const_iterator& operator++() {
            ++_i;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return _i == o._i; }

    private:
        const SentEventRing* _ring;
        size_t _i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    size_t _capacity;
    std::vector<SentEvent> _slots;
    size_t _head = 0;
};

class AnalyticsManager {
public:
    using Event = SentEvent;

    static inline Dask::Core::Seam<IAnalyticsWorld> World{
        "AnalyticsManager::World", [] { return std::make_shared<NoAnalyticsWorld>(); }};

    // The analytics service (the app's sink); none drops what would be sent.
    static void SetService(std::shared_ptr<Platform::IAnalyticsService> service);
    static Platform::IAnalyticsService* Service();
    // Set by the remote-configuration start-up once the service can take events.
    static void SetServiceReady(bool ready);
    static bool IsServiceReady();
    // The service's waiting events to disk now (the game pauses or quits).
    static void Persist();

    // Typed: to the service (or the queue) and the social SDK.
    static void LogEvent(const std::string& eventID, const std::vector<Param>& lstParam);
    // Plain: to the service (or the queue) only.
    static void LogEvent(const std::string& eventID);
    // One 64-bit integer parameter, to the service only.
    static void LogEvent(const std::string& eventID, const std::string& paramName, int64_t paramValue);
    static void LogEventGgFb(const std::string& eventID, const std::string& paramName,
                             const std::string& paramValue);
    static void LogEventGgFbAf(const std::string& eventID);
    static bool TryLogOrQueue(const std::string& eventID, const std::vector<Param>* parameters);
    static void FlushPendingEvents();
    static void SetUserProperty(UserProperty property, const std::string& val);
    static GameplayMode GetLevelModeFromHotel();

    static void LogProgressReached(int progress, const std::string& actionType, const std::string& entityId);
    static void LogPlayerStateSnapshot(int sessionSeconds, int playtimeMinutes, int world, int prestigeLoop,
                                       int currentArea, int64_t currentCash, int gems, int incomePerMinute,
                                       int roomsUnlocked, int roomsUpgraded, int staffCount,
                                       int customersServed, int idleRooms, int pendingCustomers,
                                       const std::string& lastAction, const std::string& lastActionEntity,
                                       int secondsSinceLastUnlock, int adsThisSession, int adsTotal,
                                       const std::string& trigger);
    // Kinds by their member names; a missing source, sink or category ("None") is an error, and the
    // event goes out all the same.
    static void LogResourceEarn(const std::string& level, int amount, int balance,
                                const std::string& currencyName, const std::string& item,
                                const std::string& itemType, const std::string& booster);
    static void LogResourceSpend(const std::string& level, int amount, int balance,
                                 const std::string& currencyName, const std::string& item,
                                 const std::string& itemType);
    static void LogOnLevelIncrease(int level);
    static void LogMinutesPassed(int min, int session = 0);
    static void LogDaysPassed(int day, int minutes = 0, int session = 0);
    static void LogRwAdWatchCount(int64_t num);
    static void LogTutorialBegin();
    static void LogTutorialComplete();
    static void LogTutorialStep(const std::string& step);
    static void LogIAPOpen();
    static void LogIAPClick(int id);
    static void Log_IAP_SDK(const std::string& productId, float value, const std::string& currency,
                            const std::string& level, const std::string& type);
    static void LogIAPPurchase(double localPrice, const std::string& isoCurrency,
                               const std::string& productId);
    static void LogAdsRevenue(const ImpressionData* impressionData);
    static void Log_Ad_Impression(const ImpressionData* impressionData, int level);
    static void LogCreateAccount(const std::string& playerId, int ignored = 0);
    static void LogRegisterSuccess(int index);
    static void SignInClick();

    // The name sent as the ad platform, and the mediation network of revenue records.
    static constexpr const char* kAdPlatform = "moorvale_house_ads";
    // Events that wait for the service past this are dropped oldest first (and counted).
    static constexpr size_t kMaxPendingEvents = 5000;
    // Only the latest sent events are kept for the summary: an idle session runs for days.
    static constexpr size_t kMaxKeptEvents = 4096;

    static const SentEventRing& SentEvents();
    static const std::deque<QueuedEvent>& PendingEvents();
    static uint64_t PendingDropped();
    static std::vector<std::string> EventNames();  // sent then pending
    static std::vector<SentEvent> AllEvents();     // sent then pending
    static void ResetForTests();
};

}  // namespace Brisko::Analytics
