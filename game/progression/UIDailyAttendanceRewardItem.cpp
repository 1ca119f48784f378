/*
 * Fills one reward icon with its count and picture, or colours it when the caller has no picture
 * for it.
 */
#include "game/progression/UIDailyAttendanceRewardItem.h"

#include <string>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyAttendanceRewardItem);

void UIDailyAttendanceRewardItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_amountText", _amountText).Field("_iconImage", _iconImage);
}

void UIDailyAttendanceRewardItem::SetUp(int count, std::shared_ptr<const Platform::UI::Sprite> picture) {
    if (auto* t = _amountText.Get()) {
        t->gameObject()->SetActive(count != 0);
        if (count != 0) t->SetText(std::to_string(count));
    }
    if (auto* image = _iconImage.Get(); image && picture) image->SetSprite(std::move(picture));
}

// Nothing here sets the colour back: the day row destroys its icons and clones new ones at each
// Setup, so a tint does not carry over.
void UIDailyAttendanceRewardItem::Tint(Platform::Color color) {
    if (auto* image = _iconImage.Get()) image->SetColor(color);
}

}  // namespace Game::Progression
