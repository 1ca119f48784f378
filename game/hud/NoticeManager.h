#pragma once
// The hub of the badges: remembers the last value of every notice and hands it to the badges that
// listen. Listeners are called over a copy of the list, so a handler may add or remove itself or
// any other listener of the same notice while it runs.
#include <map>
#include <vector>

#include "game/hud/Notice.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Delegate.h"

namespace Game {
class GameManager;
}

namespace Game::UI {

class NoticeManager : public Dask::Utils::ManualSingletonMono<NoticeManager> {
public:
    using Listener = Platform::Delegate<void(Notice, int)>;

    void TriggerEvent(Notice notice, int value);
    void TriggerEvent(Notice notice, bool value) { TriggerEvent(notice, value ? 1 : 0); }
    void RegisterNotice(Notice notice, const Listener& action);
    void UnregisterNotice(Notice notice, const Listener& action);
    bool IsNoticeEnable(Notice notice) const;
    static std::string GetNoticeText(NoticeIconType iconType);

    // Subscribes the level's checks and runs them once; at every level start.
    void Init();
    void Init(Game::GameManager* gameManager);
    void RecheckSkillTreeUpgradable();
    // The level is going away: its checks stop, the cached values stay.
    void Release();
    void OnDestroy() override;

private:
    void CheckSkillTree();
    void CheckQuest();
    void CheckFund();
    // The daily-deals check: once at every level start (it does not repeat).
    void CheckDailyDeals();
    void OnCloverChanged(int, int) { CheckSkillTree(); }
    void OnFundChanged(int) { CheckFund(); }
    void OnProgressChanged(int progress);
    void Unsubscribe();

    std::map<Notice, std::vector<Listener>> eventControllers;
    std::map<Notice, int> cachedValue;
    Game::GameManager* _gameManager = nullptr;
};

}  // namespace Game::UI
