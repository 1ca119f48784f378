/*
 * Checks that a reader can learn which transforms changed since a counter value it stored earlier.
 * A test saves the value, makes changes and passes the saved value to Since, which collects the
 * named transforms. A false result means the names cannot account for all the changes, so the list
 * is not examined.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ChangeCounter.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {
class ChangeCounterTest : public EngineTest::EngineFixture {
protected:
    // Clears the list first, so it holds the names from this call alone.
    static bool Since(std::uint64_t since, std::vector<const Transform*>& named) {
        named.clear();
        return ChangeCounter::ForEachSince(since, [&](const Transform* t) { named.push_back(t); });
    }
};
}  // namespace

TEST_F(ChangeCounterTest, StepsNameTheMovedTransformUntilOneDoesNotSayOrTheLogRunsOut) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    std::vector<const Transform*> named;

    std::uint64_t seen = ChangeCounter::value();
    EXPECT_TRUE(Since(seen, named));
    EXPECT_TRUE(named.empty()) << "nothing moved";

    a->SetLocalPosition({1, 0, 0});
    b->SetLocalScale({2, 2, 2});
    a->SetRotation(Quaternion::Euler({0, 30, 0}));
    EXPECT_TRUE(Since(seen, named));
    EXPECT_EQ(named, (std::vector<const Transform*>{a, b, a}));

    seen = ChangeCounter::value();
    a->SetLocalPosition({2, 0, 0});
    a->gameObject()->SetActive(false);  // switching says nothing about which values moved
    EXPECT_FALSE(Since(seen, named));

    seen = ChangeCounter::value();
    for (int i = 0; i < 200; ++i) b->SetLocalPosition({static_cast<float>(i), 0, 0});
    EXPECT_FALSE(Since(seen, named)) << "older than the log remembers";
    // Each of the last moves advanced the counter by one, so going back 3 yields three entries,
    // all naming b: repeats are not merged.
    seen = ChangeCounter::value() - 3;
    EXPECT_TRUE(Since(seen, named));
    EXPECT_EQ(named.size(), 3u);
}
