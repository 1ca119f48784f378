/*
 * Shows one passive upgrade as a row and sells it for clover. Setup fills the texts and icon,
 * wires the buy button and starts the entrance animation; a click then goes to OnBuyClick, which
 * charges the clover, records the upgrade on the model and has the card play its effect. The world
 * and upgrade kept by Setup are what a later click buys, so Setup must run first.
 */
#include "game/progression/UIPassiveUpgradeItem.h"

#include <array>

#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/UIPrestigeInfoPopup.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/widgets/UIItem.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIPassiveUpgradeItem);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

void UIPassiveUpgradeItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_txtName", _txtName)
        .Field("_txtPerHour", _txtPerHour)
        .Field("_txtClover", _txtClover)
        .Field("_imgCoin", _imgCoin)
        .Field("_btnBuy", _btnBuy)
        .Field("_slide", _slide)
        .Field("_group", _group);
}

void UIPassiveUpgradeItem::Setup(int world, UIPrestigeInfoPopup* card, const PassiveUpgrade& upgrade,
                                 int index) {
    _world = world;
    _card = Platform::Handle<UIPrestigeInfoPopup>(card);
    _upgrade = upgrade;
    if (auto* t = _txtName.Get())
        t->SetText(TextLocalizer::GetString(std::string(Orl::EnumName(upgrade.Type)),
                                            LocalizationCategory::Prestige));
    if (auto* t = _txtPerHour.Get()) {
        const std::array<Platform::FormatArg, 1> args{
            Brisko::UI::UIItem::FormatQuantity(upgrade.UpgradeIdleCashPerHour, true)};
        t->SetText("+" + TextLocalizer::GetString("txtPlusPerHour", LocalizationCategory::Prestige, args));
    }
    // The world number is part of the sprite's path: world 2 loads
    // "Sprites/IconUI/Icon_UI_Coin_Top2", so each world used here needs a sprite of that name.
    if (auto* img = _imgCoin.Get())
        img->SetSpritePath("Sprites/IconUI/Icon_UI_Coin_Top" + std::to_string(world));
    if (auto* t = _txtClover.Get()) t->SetText(std::to_string(upgrade.RequiredClover));
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    if (auto* b = _btnBuy.Get()) {
        // Exactly enough clover counts as affordable. The state is worked out only here and does
        // not follow later changes of the balance.
        b->SetInteractable(gm && gm->Model && gm->Model->Clover >= upgrade.RequiredClover);
        // Setup may run again on the same row; without this, one click would buy once for each
        // earlier call.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = Platform::Handle<UIPassiveUpgradeItem>(this)] {
            if (auto* item = self.Get()) item->OnBuyClick();
        });
    }
    SlideIn(index);
}

void UIPassiveUpgradeItem::SlideIn(int index) {
    namespace Tw = Platform::Tweening;
    // Staggers the rows: index 0 starts at once, while index 2 waits 0.3 seconds and is in place
    // at 0.6.
    const float delay = 0.15f * static_cast<float>(index);
    if (auto* slide = _slide.Get()) {
        Tw::DOKill(slide);
        // The resting place is read before the row is shifted by 30, because it is the tween's end
        // point.
        const Platform::Vector2 place = slide->anchoredPosition();
        slide->SetAnchoredPosition({place.x + 30, place.y});
        if (auto move = Tw::DOAnchorPos(slide, place, 0.3f)) move->SetEase(Tw::Ease::OutQuad).SetDelay(delay);
    }
    if (auto* group = _group.Get()) {
        Tw::DOKill(group);
        // Set at once and not with the tween, so a row stays invisible while its delay runs.
        group->alpha = 0;
        if (auto fade = Tw::DOFade(group, 1, 0.3f)) fade->SetDelay(delay);
    }
}

bool UIPassiveUpgradeItem::OnBuyClick() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    // The balance is checked again because it may have dropped since Setup enabled the button;
    // with 49 clover and a price of 50 nothing changes and the result is false.
    if (!gm || !gm->Model || gm->Model->Clover < _upgrade.RequiredClover) return false;
    // A free upgrade skips the charge, so no spending of zero is booked, but it is still granted
    // below.
    if (_upgrade.RequiredClover > 0)
        gm->SubtractAResource(Orl::OrlItem(Orl::OrlItemType::Clover, _upgrade.RequiredClover),
                              Orl::ResourceSink::BuyPrestigePassiveUpgrade, Orl::ResourceCategory::Boost);
    gm->Model->AddPrestigePassiveUpgrade(_world, _upgrade.Type);
    // The purchase is already complete here, so a card that is gone costs only the effect.
    if (auto* card = _card.Get())
        Platform::Async::Forget(card->PlayBuyPassiveUpgrade(transform()->position()));
    return true;
}

}  // namespace Game::Progression
