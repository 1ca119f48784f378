#pragma once
// The live event's widget on the main game screen: shown while an event runs, with the event's
// chemical progress "count/20" and its slider. The events themselves come with the live events;
// until one runs the widget stays hidden.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class UILiveOpsController : public Platform::MonoBehaviour {
public:
    static constexpr int kPoisonGoal = 20;

    void VisitFields(Platform::FieldVisitor& v) override;

    // At every level start: the widget shows exactly while an event is available.
    void SetUp();
    void SetTxtProgressPoison(int count);

    Platform::Handle<Platform::UI::Text> _txtProgress;
    Platform::Handle<Platform::UI::Image> _imgProgress;
};

}  // namespace Game::LiveOps
