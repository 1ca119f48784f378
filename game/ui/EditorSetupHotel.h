#pragma once
// Marks the object that the level authoring tools set a hotel up from; the game gives it no
// behaviour.
#include "platform/engine/MonoBehaviour.h"

namespace Orl {

class EditorSetupHotel : public Platform::MonoBehaviour {};

}  // namespace Orl
