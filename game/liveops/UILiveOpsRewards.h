#pragma once
// The live event's rewards popup: the reward track (free and premium rewards per event level),
// the guide and the event leaderboard; with LiveOpsEnded it shows the final leaderboard of an
// event that has ended. This holds the popup's parameter and its show and hide duties; the rows
// are drawn from the manager's state.
#include <functional>
#include <memory>

#include "game/ui/UIPopupOrl.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class UILiveOpsRewards : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnHiding;
        bool LiveOpsEnded = false;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnShowing() override;
    void OnHiding() override;
    // The event timer: "hh:mm:ss" under a day, the localised day text beyond.
    void CountDownTime(int64_t remainSeconds);
    static std::string TimerText(int64_t remainSeconds);

    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<Platform::UI::Text> _txtProgress;
    Platform::Handle<Platform::UI::Text> _txtNextLevel;

private:
    std::shared_ptr<Param> _param;
    bool _listening = false;
};

}  // namespace Game::LiveOps
