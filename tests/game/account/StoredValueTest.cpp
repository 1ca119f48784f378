/*
 * Checks a typed value that is kept as text under a preference key: its initial value, its text
 * forms, clearing, and what happens to text that does not convert. Values go straight to the
 * preference store unless a save owner supplies general data, in which case they also land in that
 * typed dictionary. The fixture gives each test an empty in-memory store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/account/StoredValue.h"

using namespace Game::Account;
using Platform::PlayerPrefs;

namespace {
// Stands in for the save owner; tests set its lock and its data pointer directly.
class Owner : public ISaveOwner {
public:
    bool IsLockSave() const override { return lock; }
    void SetTriggerSave() override {}
    PlayerGeneralData* GetGeneralData() override { return data; }
    bool lock = false;
    PlayerGeneralData* data = nullptr;
};

class StoredValueTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>()); }
    void TearDown() override {
        // The owner is a local of the test body and is gone by now, so the static pointer must not
        // outlive it.
        PlayerGeneralData::SaveOwner = nullptr;
        PlayerPrefs::SetStore(nullptr);
    }
};
}  // namespace

TEST_F(StoredValueTest, NeverLoadedValueIsTheInitialOneAndWritesNothing) {
    StoredValue<int> v("DailyAttendanceRewardDay", 1);
    EXPECT_EQ(v.Value(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("DailyAttendanceRewardDay"));
    v.Load();
    EXPECT_EQ(v.Value(), 1) << "an absent key converts the initial value's own text back";
}

TEST_F(StoredValueTest, TextFormsRoundTripThroughTheStore) {
    StoredValue<int64_t> l("l", 0);
    l.SetValue(-9000000000LL);
    EXPECT_EQ(PlayerPrefs::GetString("l"), "-9000000000");
    StoredValue<bool> b("b", false);
    b.SetValue(true);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "True");
    StoredValue<double> d("d", 0);
    d.SetValue(0.1);
    // Starts from 5, so reading 0.1 proves that the number came from the store.
    StoredValue<double> d2("d", 5);
    d2.Load();
    EXPECT_DOUBLE_EQ(d2.Value(), 0.1);
    StoredValue<bool> b2("b", false);
    b2.Load();
    EXPECT_TRUE(b2.Value());
}

TEST_F(StoredValueTest, ClearWritesZeroNotTheInitialValue) {
    StoredValue<int> v("k", 1);
    v.Clear();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "0");
    EXPECT_EQ(v.Value(), 0);
}

TEST_F(StoredValueTest, WritesGoThroughTheTypedSaveAsTextWhenTheOwnerHasOne) {
    Owner owner;
    PlayerGeneralData general;
    general.ApplyLoadedModel({});
    owner.data = &general;
    PlayerGeneralData::SaveOwner = &owner;
    StoredValue<bool> v("AnalyticsCountService.IsRated", false);
    v.SetValue(true);
    ASSERT_NE(general.DataDict().Find("AnalyticsCountService.IsRated"), nullptr);
    // A bool is saved as a String entry holding "True", not as a number.
    EXPECT_EQ(general.DataDict().Find("AnalyticsCountService.IsRated")->Type, PlayerPrefType::String);
    EXPECT_EQ(general.DataDict().Find("AnalyticsCountService.IsRated")->Data, "True");

    // While the owner is locked, SetValue still changes the value in memory but not the store, so
    // the two differ afterwards.
    owner.lock = true;
    v.SetValue(false);
    EXPECT_FALSE(v.Value());
    EXPECT_EQ(PlayerPrefs::GetString("AnalyticsCountService.IsRated"), "True") << "locked write dropped";
}

TEST_F(StoredValueTest, UnconvertibleStoredTextFailsTheLoadAndKeepsTheValue) {
    PlayerPrefs::SetString("AnalyticsCountService.purchaseCount", "many");
    StoredValue<int64_t> v("AnalyticsCountService.purchaseCount", 3);
    // The conversion throws before the value is replaced, so the 3 from construction survives.
    EXPECT_THROW(v.Load(), std::invalid_argument);
    EXPECT_EQ(v.Value(), 3);
}
