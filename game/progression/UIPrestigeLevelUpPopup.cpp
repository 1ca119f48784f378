/*
 * Asks for confirmation before a world is reset, showing the coin and clover of the next reset
 * row. It pays and changes nothing itself: the reset button hands over to the visible
 * UIPrestigeInfoPopup, whose coroutine does the work. Without a row or a game manager the popup
 * closes as soon as it is shown.
 */
#include "game/progression/UIPrestigeLevelUpPopup.h"

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/UIPrestigeInfoPopup.h"
#include "kit/ui/UIManager.h"
#include "kit/widgets/UIItem.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIPrestigeLevelUpPopup);

void UIPrestigeLevelUpPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_imgHotel", _imgHotel)
        .Field("_imgCoin", _imgCoin)
        .Field("_txtClover", _txtClover)
        .Field("_txtCoin", _txtCoin)
        .Field("_btnReset", _btnReset)
        .Field("_btnClose", _btnClose);
}

void UIPrestigeLevelUpPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    const auto param = std::dynamic_pointer_cast<UIPrestigeInfoPopup::Param>(Parameter());
    const auto own = std::dynamic_pointer_cast<Param>(Parameter());
    // Two parameter types are accepted, the card's and this popup's own; with neither, the world
    // is 0.
    _world = param ? param->HotelScreenIndex : own ? own->HotelScreenIndex : 0;
    auto* prestige = PrestigeManager::IsInstanceValid() ? PrestigeManager::Instance() : nullptr;
    const auto row = prestige ? prestige->GetNextPrestigeReset(_world) : std::nullopt;
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    if (!row || !gm) {
        Hide(false);
        return;
    }
    for (const auto& h : gm->Config().Hotels)
        if (h.SceneIndex == _world)
            if (auto* img = _imgHotel.Get(); img && !h.Icon.empty()) img->SetSpritePath(h.Icon);
    if (auto* t = _txtClover.Get()) t->SetText(std::to_string(row->Clover));
    if (auto* t = _txtCoin.Get()) t->SetText(Brisko::UI::UIItem::FormatQuantity(row->Coin, true));
    if (auto* img = _imgCoin.Get())
        img->SetSpritePath("Sprites/IconUI/Icon_UI_Coin_Top" + std::to_string(_world));
    const Platform::Handle<UIPrestigeLevelUpPopup> self(this);
    if (auto* b = _btnReset.Get()) {
        // The popup can be shown more than once, so old listeners are dropped, or one tap would
        // start several resets.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnResetClick();
        });
    }
    if (auto* b = _btnClose.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnCloseClick();
        });
    }
}

void UIPrestigeLevelUpPopup::OnResetClick() {
    auto* card = dynamic_cast<UIPrestigeInfoPopup*>(Dask::UI::UIManager::GetVisiblePopup("PrestigeInfo"));
    if (!card) return;
    // The sequence runs on the card, so it goes on after this popup hides itself. It takes the
    // world from the card's parameter, not from _world.
    Platform::Async::Forget(card->HandlePrestigeReset());
    Hide(false);
}

}  // namespace Game::Progression
