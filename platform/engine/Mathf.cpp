/*
 * Runs the full SmoothDamp with no speed limit and Time::deltaTime() as its step.
 */
#include "platform/engine/Mathf.h"

#include "platform/engine/Time.h"

namespace Platform {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::deltaTime());
}

}  // namespace Platform
