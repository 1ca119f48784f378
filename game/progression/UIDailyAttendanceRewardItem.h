#pragma once
// One reward icon of an attendance day: its picture and count.
#include <memory>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIDailyAttendanceRewardItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // A count of 0 hides the count's text; no picture keeps the template's.
    void SetUp(int count, std::shared_ptr<const Platform::UI::Sprite> picture);
    void Tint(Platform::Color color);

private:
    Platform::Handle<Platform::UI::Text> _amountText;
    Platform::Handle<Platform::UI::Image> _iconImage;
};

}  // namespace Game::Progression
