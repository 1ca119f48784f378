#pragma once
// Tells the player what was just granted: one row per item, an optional description, a firework
// and a sound; closing flies item icons from the rows to their counters. It never grants: every
// caller adds the items before it opens the popup.
#include <functional>
#include <string>
#include <vector>

#include "game/core/data/OrlItem.h"
#include "game/ui/UIListItem.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/Task.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

class UIRewardPopup : public UIPopupOrl {
public:
    enum class ViewType : int { Rewards = 0 };

    struct Param : Dask::UI::UIPopupParam {
        ViewType Type = ViewType::Rewards;
        std::vector<Orl::OrlItem> ListItems;
        std::string Description;
        std::function<void()> OnCloseCallback;
        std::string AnalyticSource;
        std::string AnalyticSink;
        int32_t ItemName = 0;
        bool AutoClose = false;
        bool ShowJump = true;
        Platform::Handle<Platform::UI::RectTransform> CustomJumpToRTrans;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnClosePopupClick();
    void OnCloseClick() override { OnClosePopupClick(); }
    UIListItem* List() const { return _lstUIItems.Get(); }

protected:
    void OnInit() override;
    void OnShowing() override;

private:
    void ShowDoFeedbackEffect();
    Platform::Async::Task<void> MoneySound();
    Platform::UI::RectTransform* TargetFor(Orl::OrlItemType type) const;

    Platform::Handle<UIListItem> _lstUIItems;
    Platform::Handle<Platform::GameObject> _objTitle;
    Platform::Handle<Platform::UI::Text> _txtDescription;
    Platform::Handle<Platform::GameObject> _effectFirework;
    Platform::Handle<Platform::UI::RectTransform> _transTargetGem, _transTargetCash, _transTargetClover,
        _transTargetPoison, _transTargetOther;
    // The button that closes the popup (the template's close control).
    Platform::Handle<Platform::UI::Button> _btnClaim;
    std::shared_ptr<Param> _param;
    bool _isClosing = false;
};

}  // namespace Game::UI
