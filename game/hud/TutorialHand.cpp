#include "game/hud/TutorialHand.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(TutorialHand);
void TutorialHand::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_hand", _hand);
}

}  // namespace Game::UI
