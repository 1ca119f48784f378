/*
 * Shows a quantity with its icon, moves it up while the icon fades, then switches the object off.
 * The routine first clears what the last use left behind, as the item comes from a pool.
 * Deactivation ends it, and OnDisable then kills both tweens.
 */
#include "kit/widgets/UIGlobalFlyupItem.h"

#include "kit/effects/EffectSupport.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalFlyupItem);

void UIGlobalFlyupItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_uiIcon", _uiIcon).Field("_tweenTime", _tweenTime);
    v.Field("_txtQuatity", _txtQuatity).Field("_txtNegativeQuatity", _txtNegativeQuatity);
}

void UIGlobalFlyupItem::OnDisable() {
    Utils::KillTween(_fadeTween);
    Utils::KillTween(_moveTween);
}

// Runs on this object: deactivating it ends the routine, so nothing runs after a recall.
Platform::Async::Routine UIGlobalFlyupItem::Play(ItemInfo info, Platform::Vector2 screenPoint) {
    gameObject()->SetActive(true);
    Platform::UI::Image* image = nullptr;
    if (UIIcon* icon = _uiIcon.Get()) {
        // Not awaited, so the text and the movement do not wait for the icon's setup.
        icon->Setup(info.Id, info.ItemType).Forget();
        image = icon->ImgIcon();
        // Restores the full alpha that the previous fade took down to 0.1.
        if (image) image->SetColor(Platform::Color::white());
    }
    if (auto* t = _txtQuatity.Get()) t->SetText("");
    if (auto* t = _txtNegativeQuatity.Get()) t->SetText("");
    // 5 shows as "+5" in the first text and -3 as "-3" in the other; 0 also goes to the second, as
    // "0". Both were emptied above, so just one of them shows a number.
    if (info.Quantity > 0) {
        if (auto* t = _txtQuatity.Get()) t->SetText("+" + std::to_string(info.Quantity));
    } else if (auto* t = _txtNegativeQuatity.Get()) {
        t->SetText(std::to_string(info.Quantity));
    }
    const Platform::Vector3 world = Dask::UI::UIManager::ScreenToWorld(screenPoint);
    transform()->SetPosition(world);
    Utils::KillTween(_fadeTween);
    Utils::KillTween(_moveTween);
    if (image) _fadeTween = Platform::Tweening::DOFade(image, 0.1f, _tweenTime);
    // Rises one world unit over the same time as the fade and the wait below.
    _moveTween = Platform::Tweening::DOMoveY(transform(), world.y + 1, _tweenTime);
    co_await Platform::Async::WaitForSeconds(_tweenTime);
    gameObject()->SetActive(false);
}

}  // namespace Brisko::UI
