#pragma once
// A marker component for lists that animate their rows; it has no behaviour of its own.
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::Utils {

class ListUIAnimationComponent : public Platform::MonoBehaviour {};

}  // namespace Brisko::Utils
