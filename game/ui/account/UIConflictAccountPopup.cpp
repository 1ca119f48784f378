/*
 * Puts the running game's numbers beside those read from a login result and passes the player's
 * pick to ConflictAccountChoice. Each showing takes the parameter first, then starts six counted
 * texts, three per side, through Count. The button handlers use the same parameter later, so the
 * choice concerns the record whose numbers were shown. Closing is left to a callback given to
 * ConflictAccountChoice.
 */
#include "game/ui/account/UIConflictAccountPopup.h"

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/states/GamePlayState.h"
#include "game/ui/account/AccountPopupSupport.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Account {

REGISTER_COMPONENT(UIConflictAccountPopup);

namespace {
constexpr float kCountSeconds = 1.0f;

}  // namespace

// Starts one animated number. A label missing from the layout is skipped, so the other numbers
// still appear.
void UIConflictAccountPopup::Count(const Platform::Handle<Platform::UI::Text>& text, int value) {
    auto* t = text.Get();
    if (!t) return;
    // The count writes only while its label lives: the popup keeps the labels.
    _labels.push_back(std::make_shared<TextLabel>(t));
    Orl::OrlUtil::UpdateTxt(value, _labels.back(), kCountSeconds);
}

void UIConflictAccountPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtCurGem", _txtCurGem)
        .Field("_txtCurSkillTreeLvl", _txtCurSkillTreeLvl)
        .Field("_txtCurCash", _txtCurCash);
    v.Field("_txtCloudGem", _txtCloudGem)
        .Field("_txtCloudSkillTreeLvl", _txtCloudSkillTreeLvl)
        .Field("_txtCloudCash", _txtCloudCash);
    v.Field("_btnSelectCurrent", _btnSelectCurrent).Field("_btnSelectCloud", _btnSelectCloud);
}

void UIConflictAccountPopup::InitOnCreate() {
    UIPopupOrl::InitOnCreate();
    if (auto* b = _btnSelectCurrent.Get())
        b->onClick.AddListener({this, &UIConflictAccountPopup::OnBtnSelectCurrentClick});
    if (auto* b = _btnSelectCloud.Get())
        b->onClick.AddListener({this, &UIConflictAccountPopup::OnBtnSelectCloudClick});
}

void UIConflictAccountPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // The cast gives null for a missing parameter and for one of another type; the code below and
    // both button handlers accept that.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    // Letting go of the earlier labels ends the counts of a previous showing, which could
    // otherwise write over the new numbers. It also keeps the list at no more than six entries.
    _labels.clear();
    // Shown when there is no live game manager or it has no model: 0 gems, skill-tree level 1 and
    // 0 cash.
    int gem = 0, skill = 1, cash = 0;
    if (auto gm = Game::States::GamePlayState::gameManager.lock(); gm && gm->Model) {
        gem = gm->Model->Gem;
        skill = gm->Model->LoadSkillTreeLvl();
        cash = gm->Model->MoorvaleCash();
    }
    Count(_txtCurGem, gem);
    Count(_txtCurSkillTreeLvl, skill);
    Count(_txtCurCash, cash);
    // No parameter: the cloud side shows what an empty record gives.
    const Platform::Backend::LoginResult none;
    const auto& result = _param ? _param->LoginResult : none;
    Count(_txtCloudGem, GetGemFromLoginResult(result));
    Count(_txtCloudSkillTreeLvl, GetSkillTreeLvlFromLoginResult(result));
    Count(_txtCloudCash, GetCashFromLoginResult(result));
}

void UIConflictAccountPopup::OnBtnSelectCurrentClick() {
    const Platform::Handle<UIConflictAccountPopup> self(this);
    // Copies only the choice part of the popup's parameter, so a later showing that replaces
    // _param does not change a choice already made. Without a parameter a default one is passed.
    const ConflictAccountChoice::Param choice = _param ? *_param : ConflictAccountChoice::Param{};
    ConflictAccountChoice::OnBtnSelectCurrentClick(choice, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

void UIConflictAccountPopup::OnBtnSelectCloudClick() {
    const Platform::Handle<UIConflictAccountPopup> self(this);
    const ConflictAccountChoice::Param choice = _param ? *_param : ConflictAccountChoice::Param{};
    // The popup may be gone when this runs; the handle then gives null and nothing is hidden.
    ConflictAccountChoice::OnBtnSelectCloudClick(choice, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

}  // namespace Game::Account
