#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/config/FirebaseManager.h"
#include "core/config/OrlDefine.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "tests/core/config/LogCapture.h"

using Brisko::Analytics::FirebaseManager;
using K = Brisko::Analytics::RemoteConfigKey;
using TestSupport::LogCapture;

namespace {

class RemoteConfig : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("moorvale-remote-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        FirebaseManager::Instance().ResetForTests();
    }
    void TearDown() override {
        if (service) service->Join();
        FirebaseManager::Instance().ResetForTests();
        std::filesystem::remove_all(dir);
    }
    // Starts the manager over a values file (none when text is empty) and waits for the fetch.
    void Start(const std::string& text) {
        if (!text.empty()) std::ofstream(dir / "RemoteConfig.json") << text;
        service = std::make_shared<Platform::LocalRemoteConfigService>(
            std::vector<std::filesystem::path>{dir / "RemoteConfig.json", dir / "missing.json"});
        FirebaseManager::Instance().SetService(service);
        bool called = false;
        auto done = FirebaseManager::Instance().Init([&] { called = true; });
        EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_TRUE(called);
        EXPECT_TRUE(FirebaseManager::Instance().IsInitDone());
        service->Join();
    }
    std::filesystem::path dir;
    std::shared_ptr<Platform::LocalRemoteConfigService> service;
};

}  // namespace

TEST_F(RemoteConfig, BeforeAnyFetchEveryGetterAnswersItsFallback) {
    auto& fm = FirebaseManager::Instance();
    EXPECT_EQ(fm.GetIntConfig(K::rate_unlock), 15);
    EXPECT_EQ(fm.GetIntConfig(K::refill_ads), 2);  // registered as 0, falls back to 2
    EXPECT_EQ(fm.GetIntConfig(K::client_sleep_unlock_progress), 0);
    EXPECT_EQ(fm.GetIntConfig(K::progress_show_offer, 27), 27);
    EXPECT_FLOAT_EQ(fm.GetFloatConfig(K::entrance_fee2), 1.0f);
    EXPECT_EQ(fm.GetIntConfig(K::entrance_fee2), 0);
    EXPECT_FLOAT_EQ(fm.GetFloatConfig(K::vip_amount), 1.25f);
    EXPECT_FALSE(fm.GetBoolConfig(K::enable_web3));
    EXPECT_TRUE(fm.GetBoolConfig(K::enable_web3, true));
    EXPECT_EQ(fm.GetStringConfig(K::offer_loop), Orl::OrlDefine::Offer_Loop);
    EXPECT_EQ(fm.GetStringConfig(K::default_character), "HostDefault");
    const auto offers = nlohmann::json::parse(fm.GetStringConfig(K::offer_loop));
    ASSERT_EQ(offers.size(), 7u);
    EXPECT_EQ(offers[1]["id"], 32);
    EXPECT_EQ(nlohmann::json::parse(Orl::OrlDefine::Daily_Shop_Offer)[2]["reward"], 1.15);
}

TEST_F(RemoteConfig, FetchedValuesOverrideAndZeroMeansUnset) {
    Start(R"({"progress_show_offer": 40, "rate_unlock": 0, "enable_web3": true, "offer_loop": "",
              "vip_amount": "2.5", "afk_time": 99999999999, "worldmap_unlock": "soon"})");
    auto& fm = FirebaseManager::Instance();
    ASSERT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    LogCapture log;
    EXPECT_EQ(fm.GetIntConfig(K::progress_show_offer, 27), 40);
    EXPECT_EQ(fm.GetIntConfig(K::rate_unlock), 15);
    EXPECT_EQ(fm.GetIntConfig(K::client_sleep_unlock_progress), 999);  // the registered default
    EXPECT_TRUE(fm.GetBoolConfig(K::enable_web3));
    EXPECT_EQ(fm.GetStringConfig(K::offer_loop), "");
    EXPECT_FLOAT_EQ(fm.GetFloatConfig(K::vip_amount), 2.5f);
    EXPECT_TRUE(log.problems.empty());
    // Broken remote values are logged and the fallback is used.
    EXPECT_EQ(fm.GetIntConfig(K::afk_time), 60);
    EXPECT_EQ(fm.GetIntConfig(K::worldmap_unlock), 7);
    EXPECT_EQ(log.problems.size(), 2u);

    // A second Init does nothing.
    fm.Init();
    EXPECT_EQ(fm.GetIntConfig(K::progress_show_offer, 27), 40);
}

TEST_F(RemoteConfig, MissingOrBrokenValuesFileKeepsTheFallbacks) {
    for (const char* text : {"", "[1, 2]", "{not json"}) {
        SCOPED_TRACE(text);
        FirebaseManager::Instance().ResetForTests();
        std::filesystem::remove(dir / "RemoteConfig.json");
        LogCapture log;
        Start(text);
        EXPECT_TRUE(FirebaseManager::IsAvalable.load());
        EXPECT_FALSE(FirebaseManager::IsRemoteConfigAvailable.load());
        EXPECT_TRUE(log.AnyProblemContains("Fetch encountered an error."));
        EXPECT_EQ(FirebaseManager::Instance().GetIntConfig(K::client_sleep_unlock_progress), 0);
    }
}

TEST(OrlDefine, NotificationsAndServiceAreas) {
    using Orl::LocalNotiType;
    using Orl::OrlDefine;
    EXPECT_EQ(OrlDefine::GetLocalNotiInfo(LocalNotiType::txtPushLunch),
              std::make_tuple(std::string("txtPushLunch"), std::string("txtPushLunchDesc"), 13, -1));
    EXPECT_EQ(std::get<3>(OrlDefine::GetLocalNotiInfo(LocalNotiType::txtPushComeback7D)), 604800);
    const auto none = OrlDefine::GetLocalNotiInfo(LocalNotiType::None);
    EXPECT_EQ(std::get<0>(none), "None");
    EXPECT_EQ(std::get<2>(none), -1);
    EXPECT_EQ(std::get<3>(none), -1);
    EXPECT_EQ(OrlDefine::RestaurantServicesArea, (std::vector<int>{1, 2, 3, 7, 9}));
    EXPECT_EQ(OrlDefine::FishFootMassageServicesArea, (std::vector<int>{4, 5, 6, 8, 10}));
}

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
