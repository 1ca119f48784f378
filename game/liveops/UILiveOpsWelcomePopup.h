#pragma once
// The popup that introduces a new live event: its title, description, the bug to catch and the
// time left. Closing it goes on with the start popups.
#include <functional>
#include <memory>

#include "game/ui/UIPopupOrl.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class UILiveOpsWelcomePopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnCloseCallBack;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnShowing() override;
    void OnHiding() override;

    // "scDateHourMinute" filled with days, hours and minutes (two digits each) of the seconds.
    static std::string DayHourMinuteText(int64_t remainSeconds);
    // Puts an event template (a background, a theme) under a holder in place of what was there; an
    // event without one leaves the holder empty.
    static void PlaceEventTemplate(Platform::GameObject* holder, const std::string& path);
    // Whether the start chain may open this popup by itself (off for recorded replays, whose
    // touches were made without it); the rest of the chain runs either way.
    static inline bool opensByItself = true;

    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<Platform::UI::Text> _txtTitle;
    Platform::Handle<Platform::UI::Text> _txtDescription;
    Platform::Handle<Platform::GameObject> _mainBgContainer;
    Platform::Handle<Platform::UI::Image> _iconCatchingLiveOps;

private:
    std::shared_ptr<Param> _param;
};

}  // namespace Game::LiveOps
