/*
 * Ties a slot's button to its own click handler for as long as the slot is enabled, so a tap
 * passes the slot's index on to its listener.
 */
#include "game/hud/RoomSlotView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(RoomSlotView);

void RoomSlotView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_button", _button).Field("_icon", _icon).Field("_index", _index);
}

void RoomSlotView::Initialize(std::shared_ptr<const Platform::UI::Sprite> picture, int index) {
    _index = index;
    if (auto* icon = _icon.Get(); icon && picture) icon->SetSprite(std::move(picture));
}

void RoomSlotView::OnEnabled() {
    auto* b = _button.Get();
    // The flag keeps a repeated enable from adding the handler twice.
    if (!b || _listening) return;
    _listening = true;
    b->onClick.AddListener({this, &RoomSlotView::OnClick});
}

void RoomSlotView::OnDisabled() {
    if (auto* b = _button.Get(); b && _listening) b->onClick.RemoveListener({this, &RoomSlotView::OnClick});
    _listening = false;
}

}  // namespace Game::UI
