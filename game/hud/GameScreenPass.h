#pragma once
// The season pass on the game screen: the routine that starts a season when one is due, shows the
// pass button while it runs and counts its last day down by the second; the guided unlock that
// starts the first season; and the flight of pass points to the button, which on landing shows the
// level reached, the slider toward the next one and the badge while a reached level's reward waits.
namespace Game::LiveOps {
class MoorvalePassIconController;
}

namespace Game::UI {

class UIGameView;

class GameScreenPass {
public:
    explicit GameScreenPass(UIGameView& screen) : _screen(screen) {}
    GameScreenPass(const GameScreenPass&) = delete;
    GameScreenPass& operator=(const GameScreenPass&) = delete;

    // (Re)starts the routine: one per level, from the level start.
    void StartPassRoutine();
    void Step(float unscaledDeltaTime);
    void UnlockPassAndGuide(int progress);
    void FireEffectsAddPassProgress(int prevProgress, int progressChanged);
    // What the landing shows for these pass points.
    void ShowPassProgress(int points);

    long long RemainSeconds() const { return _remainSeconds; }
    // Seconds left in the season that started on startDay (UTC day number), lasting durationDays.
    static long long PassRemainSeconds(int startDay, long long nowUtcSeconds, int durationDays);

private:
    void RecomputePass();
    Game::LiveOps::MoorvalePassIconController* PassIcon();

    UIGameView& _screen;
    long long _remainSeconds = 0;
    // Where the routine stands, its real-time wait, and the seconds counted down so far.
    struct PassRoutine {
        enum class Phase { Off, WaitSplash, Wait, Count } phase = Phase::Off;
        float wait = 0;
        int counted = 0;
    } _pass;
};

}  // namespace Game::UI
