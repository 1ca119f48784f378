/*
 * Keeps scaling settings as plain public fields; writing one notifies nothing, so a new value
 * counts only when the factor is next computed.
 */
#pragma once
// Chooses a canvas's scale factor from the screen size.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

namespace Platform::UI {

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Platform::Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    // A 1600 by 600 screen is twice this default width but equal in height, so the two axes
    // suggest different factors.
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: match width, 1: match height
    float referencePixelsPerUnit = 100.0f;

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Platform::UI
