/*
 * Runs the flight of one icon as a coroutine. Task and routine forms both end in FlyItem or
 * FlySprite; of these, FlyItem looks up a HUD target, punches it and calls back, while FlySprite
 * just goes from point to point. Each calls PopIn, waits _scaleTime, runs StartFlightTweens beside
 * the jump for _jumpTime and ends in Finish. After each wait it checks that the icon still belongs
 * to this flight. Register has to supply the type-to-name function before an item flight; it is
 * static, so all icons share it.
 */
#include "kit/widgets/UIGlobalDoJumpItem.h"

#include "kit/core/Log.h"
#include "kit/effects/EffectSupport.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalDoJumpItem);

using Platform::Vector2;
using Platform::Vector3;

void JumRegister::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Name", Name).Field("Target", Target);
}

void UIGlobalDoJumpItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_jumpComp", _jumpComp).Field("_uiItem", _uiItem).Field("_scaleTime", _scaleTime);
    v.Field("_jumpTime", _jumpTime).Field("_jumpPower", _jumpPower).Field("_jumpEase", _jumpEase);
    v.Field("_lstRegisters", _lstRegisters);
}

void UIGlobalDoJumpItem::OnDisable() {
    Utils::KillTween(_scaleTween);
    Utils::KillTween(_fadeTween);
}

// The first entry with the name wins, so a later duplicate is never reached. Null means either
// that no entry matches or that the entry's target is gone.
UIGlobalDoJumpTarget* UIGlobalDoJumpItem::GetTargetByName(const std::string& name) const {
    for (const auto& entry : _lstRegisters)
        if (entry.Name == name) return entry.Target.Get();
    return nullptr;
}

// Undoes what the last flight left on the pooled icon: the faded colour goes back to white and the
// scale starts from zero. OutBack carries the scale a little past 1 before it settles.
void UIGlobalDoJumpItem::PopIn(Vector3 worldPoint) {
    if (UIItem* item = _uiItem.Get())
        if (UIIcon* icon = item->Icon())
            if (auto* image = icon->ImgIcon()) image->SetColor(Platform::Color::white());
    Platform::Transform* t = transform();
    t->SetPosition(worldPoint);
    t->SetLocalScale({0, 0, 0});
    Utils::KillTween(_scaleTween);
    _scaleTween = Platform::Tweening::DOScale(t, 1.0f, _scaleTime);
    _scaleTween->SetEase(Platform::Tweening::Ease::OutBack);
}

// Shrinks the icon to half size and fades it to 0.1 alpha over _jumpTime, the same span as the
// jump, so all three end together. The pop-in tween is killed first because it drives the same
// scale.
void UIGlobalDoJumpItem::StartFlightTweens() {
    Utils::KillTween(_scaleTween);
    Utils::KillTween(_fadeTween);
    _scaleTween = Platform::Tweening::DOScale(transform(), 0.5f, _jumpTime);
    if (UIItem* item = _uiItem.Get())
        if (UIIcon* icon = item->Icon())
            if (auto* image = icon->ImgIcon())
                _fadeTween = Platform::Tweening::DOFade(image, 0.1f, _jumpTime);
}

void UIGlobalDoJumpItem::Finish() {
    gameObject()->SetActive(false);
}

Platform::Async::Task<void> UIGlobalDoJumpItem::FlyItem(ItemInfo info, Vector2 screenPoint,
                                                        std::function<void()> onDone, bool scaledWait) {
    if (!_getTargetFunc) {
        Game::Log::Error("Please register get target function first");
        // Both early exits hand the icon back through Finish and leave onDone uncalled.
        Finish();
        co_return;
    }
    Platform::Handle<UIGlobalDoJumpTarget> target(GetTargetByName(_getTargetFunc(info.ItemType)));
    if (!target) {
        Finish();
        co_return;
    }
    // If this flight is number 1 and the pool hands the icon out again during a wait, _flight
    // becomes 2; this flight then finds 1 != 2 and stops without disturbing the new one.
    const int flight = ++_flight;
    Platform::Handle<UIGlobalDoJumpItem> self(this);
    // The order matters: the handle is tested first, as the other checks read the object it points
    // to.
    auto alive = [&self, flight] {
        return self && !self->IsDestroying() && self->_flight == flight && self->gameObject()->activeSelf();
    };
    // Has to come before the first wait, since alive() treats an inactive icon as a recalled one.
    gameObject()->SetActive(true);
    if (UIItem* item = _uiItem.Get()) item->Setup(info, false, false);
    PopIn(Dask::UI::UIManager::ScreenToWorld(screenPoint));
    // Kept as the landing point in case the target is destroyed during the pop-in.
    Vector3 to = target->Target()->position();
    const float scaleTime = _scaleTime, jumpTime = _jumpTime;
    // WaitForSeconds follows the game's time scale; Delay takes whole milliseconds, so 0.25 s
    // becomes 250.
    if (scaledWait)
        co_await Platform::Async::WaitForSeconds(scaleTime);
    else
        co_await Platform::Async::Delay(static_cast<int>(scaleTime * 1000.0f));
    if (!alive()) co_return;

    self->StartFlightTweens();
    // A target that went meanwhile still gets the icon to where it stood.
    if (target) to = target->Target()->position();
    const Vector3 from = self->transform()->position();
    // With no jump component the icon stays where it is, but the wait is just as long, so the
    // punch and the callback keep their timing.
    if (Utils::RectTransformDoJump* jump = self->_jumpComp.Get())
        co_await jump->PlayAsync({from.x, from.y}, {to.x, to.y}, jumpTime, 0, self->_jumpPower, 1,
                                 self->_jumpEase, false);
    else
        co_await Platform::Async::Delay(static_cast<int>(jumpTime * 1000.0f));
    if (!alive()) co_return;

    if (target) target->Play();
    if (onDone) onDone();
    // Checked again because onDone runs outside code that may have recalled the icon or started a
    // new flight on it.
    if (alive()) self->Finish();
}

// Same stages as FlyItem, but both end points are turned into world positions at the start and
// stay fixed. There is no target to look up, so the flight needs no registered function.
Platform::Async::Task<void> UIGlobalDoJumpItem::FlySprite(UIIcon::SpritePtr sprite, int count, Vector2 from,
                                                          Vector2 to, bool scaledWait) {
    const int flight = ++_flight;
    Platform::Handle<UIGlobalDoJumpItem> self(this);
    auto alive = [&self, flight] {
        return self && !self->IsDestroying() && self->_flight == flight && self->gameObject()->activeSelf();
    };
    gameObject()->SetActive(true);
    if (UIItem* item = _uiItem.Get()) item->Setup(std::move(sprite), "", count, false, false);
    const Vector3 fromWorld = Dask::UI::UIManager::ScreenToWorld(from);
    const Vector3 toWorld = Dask::UI::UIManager::ScreenToWorld(to);
    PopIn(fromWorld);
    const float scaleTime = _scaleTime, jumpTime = _jumpTime;
    if (scaledWait)
        co_await Platform::Async::WaitForSeconds(scaleTime);
    else
        co_await Platform::Async::Delay(static_cast<int>(scaleTime * 1000.0f));
    if (!alive()) co_return;

    self->StartFlightTweens();
    if (Utils::RectTransformDoJump* jump = self->_jumpComp.Get())
        co_await jump->PlayAsync({fromWorld.x, fromWorld.y}, {toWorld.x, toWorld.y}, jumpTime, 0,
                                 self->_jumpPower, 1, self->_jumpEase, false);
    else
        co_await Platform::Async::Delay(static_cast<int>(jumpTime * 1000.0f));
    if (alive()) self->Finish();
}

Platform::Async::Task<void> UIGlobalDoJumpItem::PlayAsync(ItemInfo info, Vector2 screenPoint,
                                                          std::function<void()> onDone) {
    return FlyItem(std::move(info), screenPoint, std::move(onDone), false);
}

Platform::Async::Task<void> UIGlobalDoJumpItem::PlayAsync(UIIcon::SpritePtr sprite, int count, Vector2 from,
                                                          Vector2 to) {
    return FlySprite(std::move(sprite), count, from, to, false);
}

Platform::Async::Routine UIGlobalDoJumpItem::Play(ItemInfo info, Vector2 screenPoint) {
    // The empty callback is skipped on landing; true selects the scaled wait for the pop-in.
    Platform::Async::Task<void> flight = FlyItem(std::move(info), screenPoint, {}, true);
    co_await flight;
}

Platform::Async::Routine UIGlobalDoJumpItem::Play(UIIcon::SpritePtr sprite, int count, Vector2 from,
                                                  Vector2 to) {
    Platform::Async::Task<void> flight = FlySprite(std::move(sprite), count, from, to, true);
    co_await flight;
}

}  // namespace Brisko::UI
