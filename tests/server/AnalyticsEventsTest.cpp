// Analytics from the game's sink to the backend's store, on every store: a session's events in
// order, nothing secret stored, an offline session delivered by the next one exactly once.
#include <gtest/gtest.h>

#include "platform/services/BackendAnalyticsSink.h"
#include "tests/server/backend/BackendTestSupport.h"

namespace {

using namespace BackendTest;
using Platform::AnalyticsField;
using Platform::BackendAnalyticsSink;

// The sink and the server meet only through the transport set in Connect. A test logs into the
// sink, Deliver pushes the queue through, and Stored asks the server what it kept, so checks on
// rows do not rely on the client's own queue.
class AnalyticsEventsTest : public StoreFixture {
protected:
    // The game's transport: the backend's events function, or nothing while offline.
    void Connect(BackendAnalyticsSink& sink) {
        sink.SetTransport([this](const nlohmann::json& batch, std::function<void(bool)> done) {
            // Counted ahead of the offline check, so a failed try counts too and the offline test
            // can tell that sending was attempted.
            ++sends;
            if (offline) {
                done(false);
                return true;
            }
            // An error inside the function's result and a failed call both become done(false), so
            // a refused batch is not taken for a stored one.
            backend->ExecuteFunction(
                BackendAnalyticsSink::kFunctionName, batch,
                [done](const FunctionResult& r) { done(!r.ErrorMessage.has_value()); },
                [done](const BackendError&) { done(false); });
            return true;
        });
    }
    void Deliver(BackendAnalyticsSink& sink) {
        // The limit of 50 rounds ends the loop when nothing gets through, as offline, where the
        // queue never shrinks. DrainFrames lets the backend's callbacks run before the size is
        // looked at again.
        for (int i = 0; i < 50 && sink.Queue().Size() > 0; ++i) {
            sink.Pump(true);
            DrainFrames();
        }
    }
    std::vector<FunctionContext::AnalyticsEventRow> Stored(const std::string& playerId) {
        FunctionContext ctx(*server, playerId, false, 0);
        return ctx.AnalyticsEvents(playerId);
    }

    bool offline = false;
    int sends = 0;
};

TEST_P(AnalyticsEventsTest, ASessionsEventsArriveInOrderWithTheirValuesAndNoSecrets) {
    const auto player = SignIn("analytics-order").PlayFabId;
    BackendAnalyticsSink sink(_dir / "queue.log");
    Connect(sink);
    // Two full batches and 17 events more, so the order has to hold from one batch to the next.
    constexpr int kEvents = 2 * BackendAnalyticsSink::kBatchSize + 17;
    for (int i = 0; i < kEvents; ++i) {
        const std::string name = "e" + std::to_string(i);
        // The shift puts n past 32 bits from i = 1 on, and the quotes in who need escaping in
        // JSON. The last two fields carry a ticket and an address, which must not turn up in the
        // stored rows.
        const AnalyticsField fields[] = {
            AnalyticsField::OfInt("n", int64_t(i) << 33), AnalyticsField::OfText("who", "guest \"A\""),
            AnalyticsField::OfDouble("value", 0.25), AnalyticsField::OfText("session_ticket", "T-123"),
            AnalyticsField::OfText("contact", "someone@example.org")};
        sink.LogEvent(name, fields);
    }
    Deliver(sink);
    EXPECT_EQ(sink.Queue().Size(), 0u);

    const auto rows = Stored(player);
    ASSERT_EQ(rows.size(), size_t(kEvents));
    for (int i = 0; i < kEvents; ++i) {
        ASSERT_EQ(rows[i].Name, "e" + std::to_string(i));
        ASSERT_EQ(rows[i].Seq, i + 1);
    }
    // Row 5 has n = 5 << 33 = 5 * 8589934592 = 42949672960. Parameters are stored as name and
    // value pairs in logging order, and of the five logged fields three remain.
    const auto params = nlohmann::json::parse(rows[5].Params);
    EXPECT_EQ(params,
              nlohmann::json::parse(R"([["n", 42949672960], ["who", "guest \"A\""], ["value", 0.25]])"));
    for (const auto& row : rows) {
        ASSERT_EQ(row.Params.find("T-123"), std::string::npos);
        ASSERT_EQ(row.Params.find('@'), std::string::npos);
    }
}

TEST_P(AnalyticsEventsTest, AnOfflineSessionIsDeliveredByTheNextOneExactlyOnce) {
    const auto player = SignIn("analytics-offline").PlayFabId;
    offline = true;
    {
        // The inner block destroys this sink, so the next one on the same queue.log has only the
        // file to go by.
        BackendAnalyticsSink sink(_dir / "queue.log");
        Connect(sink);
        for (int i = 0; i < 30; ++i) sink.LogEvent("offline" + std::to_string(i), {});
        Deliver(sink);
        EXPECT_GT(sends, 0);
        EXPECT_EQ(sink.Queue().Size(), 30u);
    }
    EXPECT_TRUE(Stored(player).empty());

    offline = false;
    nlohmann::json firstBatch;
    {
        BackendAnalyticsSink sink(_dir / "queue.log");
        Connect(sink);
        // Kept for the replay below. Taking a batch does not remove its events: they still arrive
        // through Deliver.
        firstBatch = sink.NextBatch();
        // Logged behind the 30 events left in the file, so it has to be stored last, as row 31.
        sink.LogEvent("online", {});
        Deliver(sink);
        EXPECT_EQ(sink.Queue().Size(), 0u);
    }
    // The answer to a batch lost on its way back: the game sends it again, the store keeps one.
    EXPECT_EQ(Cloud(BackendAnalyticsSink::kFunctionName, firstBatch)["Stored"], 0);
    const auto rows = Stored(player);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows.front().Name, "offline0");
    EXPECT_EQ(rows[29].Name, "offline29");
    EXPECT_EQ(rows.back().Name, "online");

    // A third session has nothing left to send.
    BackendAnalyticsSink third(_dir / "queue.log");
    EXPECT_EQ(third.Queue().Size(), 0u);
}

TEST_P(AnalyticsEventsTest, TheEventsFunctionRefusesWhatIsNoBatch) {
    SignIn("analytics-refusals");
    for (const auto& arg : {nlohmann::json::object(), nlohmann::json{{"InstallId", "x"}},
                            nlohmann::json{{"InstallId", ""}, {"Events", nlohmann::json::array()}}}) {
        SCOPED_TRACE(arg.dump());
        Captured<FunctionResult> c;
        backend->ExecuteFunction(BackendAnalyticsSink::kFunctionName, arg, c.Ok(), c.Err());
        DrainFrames();
        // The call itself succeeds and the refusal travels in the result's Error field, so there
        // must be a value before it is read.
        ASSERT_TRUE(c.value);
        EXPECT_FALSE(c.value->Result.value("Error", std::string()).empty());
    }
}

MOORVALE_ON_EVERY_STORE(AnalyticsEventsTest);

}  // namespace
