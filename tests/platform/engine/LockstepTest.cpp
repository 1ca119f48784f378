// Lockstep's switch and its settlers: what runs at a settle, in which order, and what a removal
// or a switch-off leaves behind for the rest of the process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Lockstep.h"
#include "platform/engine/MainThread.h"

namespace {

using Platform::Lockstep;

class LockstepTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int id : _ids) Lockstep::RemoveSettler(id);
        Lockstep::Disable();
    }
    int Add(std::string name, std::function<void()> also = {}) {
        const int id = Lockstep::AddSettler([this, name, also] {
            ran.push_back(name);
            if (also) also();
        });
        _ids.push_back(id);
        return id;
    }
    std::vector<std::string> SettleOnce() {
        ran.clear();
        Lockstep::Settle();
        return ran;
    }

    std::vector<std::string> ran;

private:
    std::vector<int> _ids;
};

using Names = std::vector<std::string>;

TEST_F(LockstepTest, SettlersRunInOrderOnlyWhileOnAndADrainSettlesFirst) {
    Add("a");
    Add("b");
    EXPECT_FALSE(Lockstep::IsOn());
    EXPECT_EQ(SettleOnce(), Names{}) << "off: nobody waits";

    Lockstep::Enable(0.5);
    EXPECT_TRUE(Lockstep::IsOn());
    EXPECT_DOUBLE_EQ(Lockstep::BoundSeconds(), 0.5);
    EXPECT_EQ(SettleOnce(), (Names{"a", "b"}));

    // The settle comes before the queue is taken, so what a settler posts runs in the same drain.
    ran.clear();
    Platform::MainThread::Post([this] { ran.push_back("posted"); });
    Platform::MainThread::Drain();
    EXPECT_EQ(ran, (Names{"a", "b", "posted"}));

    Lockstep::Disable();
    EXPECT_FALSE(Lockstep::IsOn());
    EXPECT_DOUBLE_EQ(Lockstep::BoundSeconds(), Lockstep::kDefaultBoundSeconds);
    EXPECT_EQ(SettleOnce(), Names{});

    // The settlers outlive the switch-off: on again, they run again.
    Lockstep::Enable();
    EXPECT_EQ(SettleOnce(), (Names{"a", "b"}));
}

TEST_F(LockstepTest, ARemovedSettlerNeverRunsAgainAndTheOthersKeepTheirOrder) {
    Lockstep::Enable();
    Add("a");
    const int b = Add("b");
    Add("c");
    Lockstep::RemoveSettler(b);
    EXPECT_EQ(SettleOnce(), (Names{"a", "c"}));
    Lockstep::RemoveSettler(b);      // twice
    Lockstep::RemoveSettler(12345);  // never added
    EXPECT_EQ(SettleOnce(), (Names{"a", "c"}));
}

TEST_F(LockstepTest, ChangesMadeFromInsideASettleTakeEffectWithoutUpsettingIt) {
    Lockstep::Enable();
    int later = 0;
    int self = 0;
    Add("remover", [&] { Lockstep::RemoveSettler(later); });
    self = Add("once", [&] { Lockstep::RemoveSettler(self); });
    later = Add("removed");
    Add("adder", [&] {
        if (ran.size() == 3) Add("added");  // only on the first settle
    });
    EXPECT_EQ(SettleOnce(), (Names{"remover", "once", "adder"}))
        << "one removed during the settle is skipped; one added waits for the next";
    EXPECT_EQ(SettleOnce(), (Names{"remover", "adder", "added"}));
}

}  // namespace
