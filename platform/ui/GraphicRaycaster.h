#pragma once
// The hit-tester of a canvas: while it is switched off, nothing on its object or below it takes a
// pointer hit, although everything still draws. A popup or view switches it to refuse taps while
// it comes and goes. An object without one takes hits as before.
#include "platform/engine/Behaviour.h"

namespace Platform::UI {

// Its one setting is the enabled flag every behaviour has (templates set it as "enabled").
class GraphicRaycaster : public Platform::Behaviour {};

}  // namespace Platform::UI
