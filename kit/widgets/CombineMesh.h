#pragma once
// Marks an object for the content tools; no behaviour in the game.
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::Utils {

class CombineMesh : public Platform::MonoBehaviour {};

}  // namespace Brisko::Utils
