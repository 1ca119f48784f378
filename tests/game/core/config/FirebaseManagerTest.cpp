/*
 * Checks the settings manager, a process-wide singleton, from its built-in answers through set-up,
 * fetch and activation to the remote values. One fixture runs it over a service that reads a JSON
 * file in a temporary folder, the other over a scripted client whose dependency check, fetch
 * result and values the test chooses. The manager and its availability flags outlive a test, so
 * both fixtures reset it before and after. A client is handed over before Init, and a fetch on a
 * worker has to be joined or released before its outcome is read. Two plain tests at the end cover
 * the notification and title-text definitions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "tests/game/core/config/LogCapture.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"

using Brisko::Analytics::FirebaseManager;
using K = Brisko::Analytics::RemoteConfigKey;
using TestSupport::LogCapture;
using TestSupport::ScriptedRemoteConfig;
using Fetch = Platform::RemoteFetchResult;

namespace {

// Fixture over the file-backed service. A test that skips Start sees the manager just after a
// reset, with no client handed over.
class RemoteConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture do not read each
        // other's values file.
        dir = std::filesystem::temp_directory_path() /
              ("moorvale-remote-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        FirebaseManager::Instance().ResetForTests();
    }
    void TearDown() override {
        // Joined before the reset: a fetch still running could otherwise raise a flag on the
        // manager after it was cleared. Start has already joined once, so Join has to accept a
        // second call; service is null when the test never called Start.
        if (service) service->Join();
        FirebaseManager::Instance().ResetForTests();
        std::filesystem::remove_all(dir);
    }
    // Starts the manager over a values file (none when text is empty) and waits for the fetch.
    void Start(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the service is built.
        if (!text.empty()) std::ofstream(dir / "RemoteConfig.json") << text;
        service = std::make_shared<Platform::LocalRemoteConfigService>(
            std::vector<std::filesystem::path>{dir / "RemoteConfig.json", dir / "missing.json"});
        FirebaseManager::Instance().SetService(service);
        bool called = false;
        auto done = FirebaseManager::Instance().Init([&] { called = true; });
        // A wait of zero only polls: the future must be ready on return from Init, before the
        // fetch is joined below.
        EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_TRUE(called);
        EXPECT_TRUE(FirebaseManager::Instance().IsInitDone());
        // From here the fetch has ended, so a test can read the flags and values directly after
        // Start.
        service->Join();
    }
    std::filesystem::path dir;
    std::shared_ptr<Platform::LocalRemoteConfigService> service;
};

}  // namespace

// With no fetch the getters use their own fallbacks, not the defaults registered with the client.
// client_sleep_unlock_progress shows the difference: 0 here, 999 once a fetch has been activated.
TEST_F(RemoteConfig, BeforeAnyFetchEveryGetterAnswersItsFallback) {
    auto& fm = FirebaseManager::Instance();
    EXPECT_EQ(fm.GetIntConfig(K::rate_unlock), 15);
    EXPECT_EQ(fm.GetIntConfig(K::refill_ads), 2);  // registered as 0, falls back to 2
    EXPECT_EQ(fm.GetIntConfig(K::client_sleep_unlock_progress), 0);
    // The second argument is the caller's own fallback, and it comes back while nothing has been
    // fetched.
    EXPECT_EQ(fm.GetIntConfig(K::progress_show_offer, 27), 27);
    // This fee has its fallback on the float side alone: 1.0 through the float getter, 0 through
    // the int getter. Reading it with the wrong getter gives zero rather than an error.
    EXPECT_FLOAT_EQ(fm.GetFloatConfig(K::entrance_fee2), 1.0f);
    EXPECT_EQ(fm.GetIntConfig(K::entrance_fee2), 0);
    EXPECT_FLOAT_EQ(fm.GetFloatConfig(K::vip_amount), 1.25f);
    EXPECT_FALSE(fm.GetBoolConfig(K::enable_web3));
    EXPECT_TRUE(fm.GetBoolConfig(K::enable_web3, true));
    EXPECT_EQ(fm.GetStringConfig(K::offer_loop), Orl::OrlDefine::Offer_Loop);
    EXPECT_EQ(fm.GetStringConfig(K::default_character), "HostDefault");
    const auto offers = nlohmann::json::parse(fm.GetStringConfig(K::offer_loop));
    // Asserted rather than expected, because indexing a shorter const array on the next line would
    // be undefined.
    ASSERT_EQ(offers.size(), 7u);
    EXPECT_EQ(offers[1]["id"], 32);
    EXPECT_EQ(nlohmann::json::parse(Orl::OrlDefine::Daily_Shop_Offer)[2]["reward"], 1.15);
}

// An int of 0 counts as unset, so rate_unlock gives 15 and not 0. An empty string is a real value
// and comes back empty. A key absent from the file gives its registered default.
TEST_F(RemoteConfig, FetchedValuesOverrideAndZeroMeansUnset) {
    Start(R"({"progress_show_offer": 40, "rate_unlock": 0, "enable_web3": true, "offer_loop": "",
              "vip_amount": "2.5", "afk_time": 99999999999, "worldmap_unlock": "soon"})");
    auto& fm = FirebaseManager::Instance();
    ASSERT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    // Capturing starts after Start, so the lines of the fetch itself do not count and problems
    // holds what the getters complain about.
    LogCapture log;
    EXPECT_EQ(fm.GetIntConfig(K::progress_show_offer, 27), 40);
    EXPECT_EQ(fm.GetIntConfig(K::rate_unlock), 15);
    EXPECT_EQ(fm.GetIntConfig(K::client_sleep_unlock_progress), 999);  // the registered default
    EXPECT_TRUE(fm.GetBoolConfig(K::enable_web3));
    EXPECT_EQ(fm.GetStringConfig(K::offer_loop), "");
    // The file holds the text "2.5", not a number; the float getter converts it without logging a
    // problem.
    EXPECT_FLOAT_EQ(fm.GetFloatConfig(K::vip_amount), 2.5f);
    EXPECT_TRUE(log.problems.empty());
    // Broken remote values are logged and the fallback is used.
    EXPECT_EQ(fm.GetIntConfig(K::afk_time), 60);
    EXPECT_EQ(fm.GetIntConfig(K::worldmap_unlock), 7);
    // One line per failed read: 99999999999 is above the 32-bit limit of 2147483647, and "soon" is
    // not a number.
    EXPECT_EQ(log.problems.size(), 2u);

    // A second Init does nothing.
    fm.Init();
    EXPECT_EQ(fm.GetIntConfig(K::progress_show_offer, 27), 40);
}

// Three ways to have no usable values: no file at all, valid JSON that is not an object, and text
// that does not parse.
TEST_F(RemoteConfig, MissingOrBrokenValuesFileKeepsTheFallbacks) {
    for (const char* text : {"", "[1, 2]", "{not json"}) {
        SCOPED_TRACE(text);
        // Each pass leaves the manager set up, and Init does nothing after a successful set-up, so
        // without this reset the later texts would never be fetched.
        FirebaseManager::Instance().ResetForTests();
        std::filesystem::remove(dir / "RemoteConfig.json");
        LogCapture log;
        Start(text);
        // The two flags are independent: set-up succeeded, and only the remote values are missing.
        EXPECT_TRUE(FirebaseManager::IsAvalable.load());
        EXPECT_FALSE(FirebaseManager::IsRemoteConfigAvailable.load());
        EXPECT_TRUE(log.AnyProblemContains("Fetch encountered an error."));
        // 0 and not 999: after a failed fetch the registered defaults are not consulted either.
        EXPECT_EQ(FirebaseManager::Instance().GetIntConfig(K::client_sleep_unlock_progress), 0);
    }
}

namespace {

class ScriptedRemote : public ::testing::Test {
protected:
    void SetUp() override { FirebaseManager::Instance().ResetForTests(); }
    void TearDown() override {
        // Opens the gate and joins a held worker, whose callback leads into the manager, before
        // the manager is reset. Without a worker it returns at once.
        if (service) service->Release();
        FirebaseManager::Instance().ResetForTests();
    }
    // A fresh manager over a fresh scripted client.
    ScriptedRemoteConfig& Fresh() {
        if (service) service->Release();
        FirebaseManager::Instance().ResetForTests();
        service = std::make_shared<ScriptedRemoteConfig>();
        FirebaseManager::Instance().SetService(service);
        // The fixture shares ownership of the client, so the reference holds until the next call
        // of Fresh.
        return *service;
    }
    std::shared_ptr<ScriptedRemoteConfig> service;
};

}  // namespace

// Built-in values exist twice, as defaults registered with the client and as fallbacks in the
// getters. This compares the two key by key, so a value changed on one side alone is noticed.
TEST_F(ScriptedRemote, RegistersEveryKeyButTestWithItsBuiltInValue) {
    auto& svc = Fresh();
    // Defaults are registered whatever the fetch brings, so a failed one is enough here.
    svc.result.Status = Fetch::LastFetchStatus::Failure;
    FirebaseManager::Instance().Init();
    EXPECT_EQ(svc.defaults.size(), 56u);
    EXPECT_FALSE(svc.defaults.contains("test"));
    // Registered value and getter fallback agree for every key but these two.
    const std::set<K> differ{K::refill_ads, K::client_sleep_unlock_progress};
    // Key codes have to run from 1 to 56 without a gap. A key added after them needs this bound
    // and the count above raised together.
    for (int code = 1; code <= 56; ++code) {
        const auto key = static_cast<K>(code);
        const std::string name(Orl::EnumName(key));
        SCOPED_TRACE(name);
        ASSERT_TRUE(svc.defaults.contains(name));
        const auto& value = svc.defaults.at(name);
        if (differ.contains(key)) continue;
        if (value.is_string()) {
            EXPECT_EQ(value.get<std::string>(), FirebaseManager::GetStringDefaultConfig(key));
        } else if (value.is_boolean()) {
            // Booleans are registered as false, which is also what the bool getter answers when
            // the caller gives no fallback.
            EXPECT_FALSE(value.get<bool>());
        } else if (value.is_number_float()) {
            EXPECT_FLOAT_EQ(value.get<float>(), FirebaseManager::GetFloatDefaultConfig(key));
            EXPECT_EQ(FirebaseManager::GetIntDefaultConfig(key), 0);
        } else {
            // Fees are registered as integers but read through the float getter.
            const int asInt = value.get<int>();
            // An integer agrees either with the int fallback or, when that is 0, with the float
            // one. entrance_fee2 has fallbacks 0 and 1.0, so a registered 1 passes by the second
            // route.
            EXPECT_TRUE(asInt == FirebaseManager::GetIntDefaultConfig(key) ||
                        (FirebaseManager::GetIntDefaultConfig(key) == 0 &&
                         static_cast<float>(asInt) == FirebaseManager::GetFloatDefaultConfig(key)));
        }
    }
    EXPECT_EQ(svc.defaults.at("refill_ads"), 0);
    EXPECT_EQ(FirebaseManager::GetIntDefaultConfig(K::refill_ads), 2);
    EXPECT_EQ(svc.defaults.at("client_sleep_unlock_progress"), 999);
    EXPECT_EQ(FirebaseManager::GetIntDefaultConfig(K::client_sleep_unlock_progress), 0);
    EXPECT_TRUE(svc.defaults.at("entrance_fee2").is_number_integer());
    EXPECT_TRUE(svc.defaults.at("default_field_of_view").is_number_float());
    EXPECT_EQ(svc.defaults.at("default_character"), "HostDefault");
    EXPECT_EQ(FirebaseManager::GetIntDefaultConfig(K::test), 0);
}

TEST_F(ScriptedRemote, SetUpSwitchesCrashReportingAndNeverLogsTheToken) {
    auto& svc = Fresh();
    bool flushed = false;
    // Set before Init, because the callback runs during a successful set-up.
    FirebaseManager::Instance().SetOnAvailable([&] { flushed = true; });
    FirebaseManager::Instance().Init();
    EXPECT_TRUE(FirebaseManager::IsAvalable.load());
    EXPECT_TRUE(flushed);
    EXPECT_EQ(svc.fatalSwitches, 1);
    // Calling an empty std::function would throw, so the test stops here if no handler was
    // subscribed.
    ASSERT_TRUE(svc.onToken);
    LogCapture log;
    svc.onToken("tok-3f9a1c-secret");
    ASSERT_EQ(log.infos.size(), 1u);
    EXPECT_EQ(log.infos[0].find("tok-3f9a1c-secret"), std::string::npos);

    // A second Init after a successful one neither checks nor fetches again.
    svc.dependencies = false;
    FirebaseManager::Instance().Init();
    EXPECT_EQ(svc.fetches, 1);
    EXPECT_EQ(svc.fatalSwitches, 1);
}

// A failed check ends set-up before any fetch. The callback given to Init still runs, so a waiting
// caller is not stuck, while the one for availability does not.
TEST_F(ScriptedRemote, UnresolvedDependenciesLeaveBothFlagsDown) {
    auto& svc = Fresh();
    svc.dependencies = false;
    // Scripted so that the last check means something: 20 would show that the values were fetched
    // after all.
    svc.remote = {{"rate_unlock", 20}};
    bool flushed = false, done = false;
    FirebaseManager::Instance().SetOnAvailable([&] { flushed = true; });
    LogCapture log;
    FirebaseManager::Instance().Init([&] { done = true; });
    EXPECT_TRUE(done) << "set-up ends, unsuccessfully";
    EXPECT_FALSE(FirebaseManager::IsAvalable.load());
    EXPECT_FALSE(FirebaseManager::IsRemoteConfigAvailable.load());
    EXPECT_FALSE(flushed);
    EXPECT_EQ(svc.fetches, 0);
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_NE(log.problems[0].find("dependencies"), std::string::npos);
    EXPECT_EQ(FirebaseManager::Instance().GetIntConfig(K::rate_unlock), 15);
}

TEST_F(ScriptedRemote, FetchOutcomesAreLoggedAndOnlySuccessActivates) {
    struct Case {
        Fetch::TaskState task;
        Fetch::LastFetchStatus status;
        Fetch::FailureReason reason;
        std::vector<std::string> problems;
    };
    // A cancelled or faulted task logs its state first and then the failure reason; a completed
    // task logs one line. The 1234 in the throttling text is ThrottledEndMs from below.
    const std::vector<Case> cases = {
        {Fetch::TaskState::Cancelled,
         Fetch::LastFetchStatus::Failure,
         Fetch::FailureReason::Error,
         {"Fetch canceled.", "Fetch failed for unknown reason"}},
        {Fetch::TaskState::Faulted,
         Fetch::LastFetchStatus::Failure,
         Fetch::FailureReason::Error,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {Fetch::TaskState::Completed,
         Fetch::LastFetchStatus::Failure,
         Fetch::FailureReason::Throttled,
         {"Fetch throttled until 1234"}},
        {Fetch::TaskState::Completed,
         Fetch::LastFetchStatus::Pending,
         Fetch::FailureReason::None,
         {"Latest Fetch call still pending."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problems.front());
        auto& svc = Fresh();
        svc.result.Task = c.task;
        svc.result.Status = c.status;
        svc.result.Reason = c.reason;
        svc.result.ThrottledEndMs = 1234;
        svc.remote = {{"rate_unlock", 20}};
        LogCapture log;
        FirebaseManager::Instance().Init();
        // Compares whole lists, so an extra line or a changed order fails too.
        EXPECT_EQ(log.problems, c.problems);
        EXPECT_FALSE(FirebaseManager::IsRemoteConfigAvailable.load());
        EXPECT_EQ(FirebaseManager::Instance().GetIntConfig(K::rate_unlock), 15)
            << "no retry; the fallback stays";
    }

    // Only the fetch time is set here; the rest of the result keeps its initial state, which the
    // manager takes as success.
    auto& svc = Fresh();
    svc.result.FetchTimeMs = 77;
    svc.remote = {{"rate_unlock", 20}};
    LogCapture log;
    FirebaseManager::Instance().Init();
    EXPECT_TRUE(log.problems.empty());
    EXPECT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    const auto logged = [&](const std::string& text) {
        return std::any_of(log.infos.begin(), log.infos.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Fetch completed successfully!"));
    EXPECT_TRUE(logged("Remote data loaded and ready (last fetch time 77)."));
    // The leading newline ties the key to the start of a line in the listing.
    EXPECT_TRUE(logged("\nrate_unlock: 20")) << "every known key is listed with its active value";
    EXPECT_EQ(FirebaseManager::Instance().GetIntConfig(K::rate_unlock), 20);
}

TEST_F(ScriptedRemote, FetchFinishesOnAWorkerThatOnlyRaisesTheFlag) {
    auto& svc = Fresh();
    // Chosen before Init, since the client looks at it when the fetch is started.
    svc.onWorker = true;
    svc.remote = {{"rate_unlock", 20}, {"enable_web3", true}, {"offer_loop", "[]"}};
    auto done = FirebaseManager::Instance().Init();
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "set-up does not wait for the fetch";
    EXPECT_TRUE(FirebaseManager::IsAvalable.load());
    auto& fm = FirebaseManager::Instance();
    // The second round shows that reading fallbacks changes nothing while the worker is still
    // held.
    for (int i = 0; i < 2; ++i) {
        // Before the worker has activated, everything answers the built-in values.
        EXPECT_FALSE(FirebaseManager::IsRemoteConfigAvailable.load());
        EXPECT_EQ(fm.GetIntConfig(K::rate_unlock), 15);
        EXPECT_FALSE(fm.GetBoolConfig(K::enable_web3));
        EXPECT_EQ(fm.GetStringConfig(K::offer_loop), Orl::OrlDefine::Offer_Loop);
    }
    // Release also joins the worker, so its writes, activatedOn among them, are visible to the
    // checks below.
    svc.Release();
    EXPECT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    EXPECT_NE(svc.activatedOn, std::this_thread::get_id());
    EXPECT_EQ(fm.GetIntConfig(K::rate_unlock), 20);
    EXPECT_TRUE(fm.GetBoolConfig(K::enable_web3));
    EXPECT_EQ(fm.GetStringConfig(K::offer_loop), "[]");
}

TEST(OrlDefine, NotificationsAndServiceAreas) {
    using Orl::LocalNotiType;
    using Orl::OrlDefine;
    EXPECT_EQ(OrlDefine::GetLocalNotiInfo(LocalNotiType::txtPushLunch),
              std::make_tuple(std::string("txtPushLunch"), std::string("txtPushLunchDesc"), 13, -1));
    // 604800 is 7 times 86400, seven days in seconds. The lunch entry sets the third field and has
    // -1 here.
    EXPECT_EQ(std::get<3>(OrlDefine::GetLocalNotiInfo(LocalNotiType::txtPushComeback7D)), 604800);
    const auto none = OrlDefine::GetLocalNotiInfo(LocalNotiType::None);
    EXPECT_EQ(std::get<0>(none), "None");
    EXPECT_EQ(std::get<2>(none), -1);
    EXPECT_EQ(std::get<3>(none), -1);
    EXPECT_EQ(OrlDefine::RestaurantServicesArea, (std::vector<int>{1, 2, 3, 7, 9}));
    EXPECT_EQ(OrlDefine::FishFootMassageServicesArea, (std::vector<int>{4, 5, 6, 8, 10}));
}

// A missing text reads as empty and an unknown key is ignored, even with a number in it. A known
// key holding a number refuses the whole object.
TEST(TitleDataDefine, ReadsTheFiveTextsAndRefusesOtherShapes) {
    const auto d = Orl::TitleDataDefine::FromJson(
        R"({"DailyRetweetURL":"https://a/rt","RankNoticeText":"Top 10 win","Other":3})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->DailyRetweetURL, "https://a/rt");
    EXPECT_EQ(d->RankNoticeText, "Top 10 win");
    EXPECT_EQ(d->DailyQuoteURL, "");
    for (const char* bad : {"", "[]", "\"text\"", R"({"RankNoticeURL":5})", "{"})
        EXPECT_FALSE(Orl::TitleDataDefine::FromJson(bad)) << bad;
}
