// The analytics queue on disk: a bound that holds under a flood, a file that comes back as it was
// left (a torn last line included), numbering that goes on across runs, and events written out in
// batches rather than one system call each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/AnalyticsEventQueue.h"
#include "platform/services/BackendAnalyticsSink.h"
#include "tests/platform/storage/StorageTestDir.h"

using Platform::AnalyticsEventQueue;

namespace {

TEST(AnalyticsEventQueue, TheBoundHoldsUnderAFloodAndTheNewestSurviveARestart) {
    StorageTestDir dir;
    const auto file = dir.path() / "queue.log";
    constexpr size_t kBound = 1000;
    constexpr int kEvents = 100000;
    std::string installId;
    {
        AnalyticsEventQueue queue(file, kBound);
        installId = queue.InstallId();
        for (int i = 1; i <= kEvents; ++i) queue.Push("{\"i\":" + std::to_string(i) + "}");
        EXPECT_EQ(queue.Size(), kBound);
        EXPECT_EQ(queue.Dropped(), uint64_t(kEvents - kBound));
        EXPECT_EQ(queue.Entries().front().Seq, kEvents - int(kBound) + 1);
        EXPECT_EQ(queue.Entries().back().Seq, kEvents);
        // The journal is compacted as it goes: it never holds the whole flood.
        EXPECT_LT(std::filesystem::file_size(file), 4 * kBound * 32);
    }
    AnalyticsEventQueue again(file, kBound);
    EXPECT_EQ(again.InstallId(), installId);
    ASSERT_EQ(again.Size(), kBound);
    EXPECT_EQ(again.Dropped(), uint64_t(kEvents - kBound));
    EXPECT_EQ(again.Entries().back().Body, "{\"i\":" + std::to_string(kEvents) + "}");
    EXPECT_EQ(again.Push("{}"), kEvents + 1);
}

TEST(AnalyticsEventQueue, AcknowledgedEventsStayGoneAndATornLastLineIsLost) {
    StorageTestDir dir;
    const auto file = dir.path() / "queue.log";
    {
        AnalyticsEventQueue queue(file, 100);
        for (int i = 0; i < 5; ++i) queue.Push("{\"n\":" + std::to_string(i) + "}");
        queue.AckUpTo(3);
        ASSERT_EQ(queue.Size(), 2u);
    }
    {
        // A kill in the middle of writing an event.
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << "E 6 {\"n\":";
    }
    AnalyticsEventQueue again(file, 100);
    ASSERT_EQ(again.Size(), 2u);
    EXPECT_EQ(again.Entries()[0].Seq, 4);
    EXPECT_EQ(again.Entries()[1].Body, "{\"n\":4}");
    EXPECT_EQ(again.Push("{}"), 6);
}

// The events of the file as it stands on disk (read as text: opening a queue would rewrite it).
size_t EventLinesOnDisk(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("E ", 0) == 0;
    return n;
}

TEST(AnalyticsEventQueue, EventsReachTheFileInBatchesAndAllOfThemAtAPauseOrTheEnd) {
    StorageTestDir dir;
    const auto file = dir.path() / "queue.log";
    {
        Platform::BackendAnalyticsSink sink(file);
        sink.LogEvent("first", {});
        EXPECT_EQ(EventLinesOnDisk(file), 1u) << "the first event after a quiet while is written at once";
        for (int i = 0; i < 20; ++i) sink.LogEvent("burst", {});
        EXPECT_EQ(EventLinesOnDisk(file), 1u) << "a burst waits for its batch";
        sink.Persist();  // the game pauses
        EXPECT_EQ(EventLinesOnDisk(file), 21u);
        sink.LogEvent("later", {});
        sink.Pump(true);  // the session's end sends and writes whatever waits
        EXPECT_EQ(EventLinesOnDisk(file), 22u);
        for (int i = 0; i < 5; ++i) sink.LogEvent("unwritten", {});
    }
    // Closing the queue writes the rest: a quit loses nothing.
    AnalyticsEventQueue again(file, 100);
    EXPECT_EQ(again.Size(), 27u);
}

TEST(AnalyticsEventQueue, WithoutAFileTheQueueLivesInMemory) {
    AnalyticsEventQueue queue({}, 3);
    for (int i = 0; i < 5; ++i) queue.Push("{}");
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(queue.Dropped(), 2u);
    EXPECT_FALSE(queue.InstallId().empty());
}

}  // namespace
