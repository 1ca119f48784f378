#pragma once
// The game screen's feature buttons that come with progress: the level-start checks, the guided
// unlocks that show a button with the tutorial hand on it, the compass that follows the camera's
// list, the collect-all-coins wait, and the small camera guides to a request and a sleeping guest.
#include <optional>
#include <string>

namespace Game::Level {
class RoomController;
}
namespace Platform {
class Transform;
}

namespace Game::UI {

class UIGameView;

class GameScreenGuides {
public:
    explicit GameScreenGuides(UIGameView& screen) : _screen(screen) {}
    GameScreenGuides(const GameScreenGuides&) = delete;
    GameScreenGuides& operator=(const GameScreenGuides&) = delete;

    static const std::string kDailyQuestUnlockedKey;
    bool IsDailyQuestFlagSet() const;
    void SetDailyQuestFlag();

    void UnlockDailyQuest();
    void UnlockSkillTreeAndGuide(int progress);
    void CheckUnlockDailyQuest(int progress);
    void UnlockCompassAndGuide(int level);
    void CheckUnlockFund(int areaNumber);
    void OnListCompassEmpty(bool isEmpty);
    void UnlockButtonCollectAllCoins(int progress);
    void UnlockDailyShopOfferGuide(Game::Level::RoomController* room);
    void UnlockVIPButtonAndGuide();

    // The collect-all-coins routine: after collect_coin_interval seconds it decides once whether
    // the button shows. Started at the level start and again after a successful collect.
    void ShowCollectAllCoin();
    void StopCollectAllCoin() { _collectCoinWait.reset(); }
    void Step(float unscaledDeltaTime);

    // The request hand's tap: the request, then where its supply is when the player has none.
    void StartRequestPan();
    // The first guest asleep: its tutorial step at the guest, and the camera there for 1.5 s.
    void UnclockClientSleepGuide(Platform::Transform* target);

private:
    UIGameView& _screen;
    // The collect-all-coins wait, in real seconds; none while the routine is not running.
    std::optional<float> _collectCoinWait;
};

}  // namespace Game::UI
