#pragma once
// The UI projects through the scene's own camera component.
#include "platform/render/Camera.h"

namespace Platform::UI {
using Camera = Platform::Camera;
using Ray = Platform::Ray;
}  // namespace Platform::UI
