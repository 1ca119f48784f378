/*
 * Binds the references inside the main screen's template to the names they are stored under, with
 * one method serving both reading and writing. The layout visits its element list, whose entries
 * have a VisitFields of their own, and then the labels, controllers, buttons and reward targets.
 */
#include "game/hud/GameScreenLayout.h"

#include "game/hud/UIBuffGeneral.h"
#include "game/liveops/MoorvalePassIconController.h"
#include "game/liveops/UILiveOpsController.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(GameScreenLayout);

// The enum travels as an int. On reading, Field fills code and the cast then sets key, so a stored
// 3 becomes the UIElement with value 3; on writing, key stays untouched.
void UIElementPair::VisitFields(Platform::FieldVisitor& v) {
    int code = static_cast<int>(key);
    v.Field("key", code).Field("val", val);
    if (v.IsReading()) key = static_cast<UIElement>(code);
}

// Each string must match the name in the template's data, so renaming one here means changing the
// template too.
void GameScreenLayout::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstUiElement", _lstUiElement);
    v.Field("_txtCounter", _txtCounter)
        .Field("_txtBuffCarryCounter", _txtBuffCarryCounter)
        .Field("_txtBuffSpeedStaffCounter", _txtBuffSpeedStaffCounter)
        .Field("_txtVipCounter", _txtVipCounter)
        .Field("_txtEndlessOffer", _txtEndlessOffer)
        .Field("_uiBuffGeneral", _uiBuffGeneral);
    v.Field("_passIconController", _passIconController).Field("_liveOpsUIController", _liveOpsUIController);
    v.Field("_cashText", _cashText).Field("_gemText", _gemText).Field("_cloverText", _cloverText);
    v.Field("_levelText", _levelText).Field("_progressText", _progressText);
    v.Field("_coinIcon", _coinIcon).Field("_progressBar", _progressBar);
    v.Field("_developerButton", _developerButton).Field("_hotelsButton", _hotelsButton);
    v.Field("_transTargetGem", _transTargetGem)
        .Field("_transTargetCash", _transTargetCash)
        .Field("_transTargetClover", _transTargetClover)
        .Field("_transTargetPoison", _transTargetPoison)
        .Field("_transTargetOther", _transTargetOther);
}

}  // namespace Game::UI
