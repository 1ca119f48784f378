/*
 * Shows the icon of a requested item on a guest's bubble. A request takes a number, waits one
 * frame, and goes on only if the component still exists and no newer request came.
 */
#include "game/level/characters/guests/RequestBillboardController.h"

#include "game/core/config/OrlDefine.h"
#include "game/core/util/OrlUtil.h"
#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Sprite.h"

namespace Game::Level::Unit {

REGISTER_COMPONENT(RequestBillboardController);

std::string RequestBillboardController::IconPath(Game::Config::InventoryType type) {
    return std::string(Orl::OrlDefine::IconUIPath) + std::string(Orl::EnumName(type));
}

Platform::Async::Task<void> RequestBillboardController::ChangeRequestIcon(Game::Config::InventoryType type) {
    // Two overlapping requests get 1 and 2; the first wakes, sees 2 and stops before loading
    // anything.
    const int request = ++_requests;
    const std::string path = IconPath(type);
    // The component may be destroyed during the wait, so members are reached through this handle
    // afterwards, not through this.
    Platform::Handle<RequestBillboardController> self(this);
    co_await Platform::Async::NextFrame();
    auto* me = self.Get();
    // Gone with its guest, or asked for another icon since.
    if (!me || me->_requests != request) co_return;
    std::shared_ptr<const Platform::UI::Sprite> sprite;
    if (Platform::Resources::IsSafeResourcePath(path))
        sprite = Platform::UI::Sprite::Load(Orl::OrlUtil::LoadIconSprite(path));
    if (!sprite) Game::Log::Error("[RequestBillboardController] No request icon at " + path);
    // A failed load still sets a null image, so the previous request's icon does not linger.
    if (auto* renderer = me->_spriteRenderer.Get())
        renderer->SetSpriteImage(sprite ? sprite->texture() : nullptr);
}

void RequestBillboardController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_spriteRenderer", _spriteRenderer);
}

}  // namespace Game::Level::Unit
