#include <gtest/gtest.h>

#include <limits>

#include "game/level/places/parking/ParkingWaves.h"

namespace {

using Game::Level::ParkingWaves;

Game::Config::ParkingConfig Parking(int carCount, int timeWaitSpawn) {
    Game::Config::ParkingConfig p;
    p.CarCount = carCount;
    p.TimeWaitSpawn = timeWaitSpawn;
    return p;
}

Game::Config::ReceptionConfig Desk(float duration, float timeWait) {
    Game::Config::ReceptionConfig r;
    r.Duration = duration;
    r.TimeWait = timeWait;
    return r;
}

// Frames of dt until one idle spot is offered a check-in.
int FramesUntilOffer(ParkingWaves& w, float dt) {
    for (int i = 1; i < 10000; ++i)
        if (w.TryOfferCheckIn(dt)) return i;
    return -1;
}

TEST(ParkingWaves, AbsentOrBrokenSavedTimerStartsTheFirstWaveInTheNextFrame) {
    for (float saved :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ParkingWaves w;
        w.Initialize(Parking(3, 120), Desk(2, 1), saved);
        EXPECT_TRUE(w.TickWave(0.016f, true)) << saved;
        EXPECT_TRUE(w.IsSpawnCar());
        EXPECT_FLOAT_EQ(w.TimerSpawnCar(), 0);
    }
}

TEST(ParkingWaves, NothingRunsBeforeTheFirstGarageIsBoughtEvenWhenTheSavedTimerIsDue) {
    ParkingWaves w;
    w.Initialize(Parking(3, 120), Desk(2, 1), 500);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(w.TickWave(1, false));
    EXPECT_FALSE(w.IsSpawnCar());
    EXPECT_FLOAT_EQ(w.TimerSpawnCar(), 500);
    EXPECT_FALSE(w.TryOfferCheckIn(1));
}

TEST(ParkingWaves, AWaveLastsCarCountCheckInsThenTheTimerRunsAgainFromZero) {
    ParkingWaves w;
    w.Initialize(Parking(3, 10), Desk(2, 1), -1);
    ASSERT_TRUE(w.TickWave(0.1f, true));
    // No second start while the wave runs, and the timer stays at 0.
    EXPECT_FALSE(w.TickWave(100, true));
    EXPECT_FLOAT_EQ(w.TimerSpawnCar(), 0);
    w.OnCheckInFinished();
    w.OnCheckInFinished();
    EXPECT_TRUE(w.IsSpawnCar());
    w.OnCheckInFinished();
    EXPECT_FALSE(w.IsSpawnCar());
    EXPECT_FALSE(w.TickWave(9.5f, true));
    EXPECT_TRUE(w.TickWave(0.5f, true));
    EXPECT_FLOAT_EQ(w.CountDownSpawnCar(), 0);
}

TEST(ParkingWaves, CheckInsAreOfferedTimeWaitApartDuringAWaveOnly) {
    ParkingWaves w;
    w.Initialize(Parking(5, 10), Desk(2, 1), -1);
    EXPECT_FALSE(w.TryOfferCheckIn(0.25f));  // no wave yet: the timer does not move
    EXPECT_FLOAT_EQ(w.TimerCheck(), 1);
    ASSERT_TRUE(w.TickWave(0.25f, true));
    // 1 s at a quarter second a frame: four frames spend it, the fifth offers.
    EXPECT_EQ(FramesUntilOffer(w, 0.25f), 5);
    EXPECT_FLOAT_EQ(w.TimerCheck(), 1);
    EXPECT_EQ(FramesUntilOffer(w, 0.25f), 5);
}

TEST(ParkingWaves, TheSavedTimerResumesWhereTheLastSessionLeftIt) {
    ParkingWaves first;
    first.Initialize(Parking(1, 30), Desk(2, 1), -1);
    ASSERT_TRUE(first.TickWave(0.1f, true));
    first.OnCheckInFinished();  // one check-in ends a wave of one car
    ASSERT_FALSE(first.IsSpawnCar());
    first.TickWave(12, true);
    const float saved = first.TimerSpawnCar();
    EXPECT_FLOAT_EQ(saved, 12);

    ParkingWaves next;
    next.Initialize(Parking(1, 30), Desk(2, 1), saved);
    EXPECT_FALSE(next.TickWave(17.5f, true));
    EXPECT_TRUE(next.TickWave(0.5f, true));
}

TEST(ParkingWaves, FeesBeyondTheCapAreDropped) {
    struct Case {
        long long cash, fee, cap, expected;
    };
    for (const Case& c : {Case{49900, 150, 50000, 50000}, Case{0, 150, 50000, 150},
                          Case{50000, 150, 50000, 50000}, Case{100, 0, 50000, 100},
                          // Cash above the cap (a lower cap, a bigger saved pile) is kept, never cut.
                          Case{60000, 150, 50000, 60000}, Case{100, -50, 50000, 100},
                          Case{2147483600, 100, 3000000000LL, 2147483647}})
        EXPECT_EQ(ParkingWaves::AddFee(c.cash, c.fee, c.cap), c.expected) << c.cash << "+" << c.fee;
}

}  // namespace
