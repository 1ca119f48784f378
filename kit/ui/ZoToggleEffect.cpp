/*
 * Records the requested visibility and applies it to the effect's own object.
 */
#include "kit/ui/ZoToggleEffect.h"

#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(ZoToggleEffect);

void ZoToggleEffect::SetVisible(bool visible) {
    _visible = visible;
    gameObject()->SetActive(visible);
}

}  // namespace Game::UI
