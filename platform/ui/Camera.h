#pragma once
// A camera's projection between world space and screen pixels (origin bottom-left). It looks along
// its transform's forward axis. The pixel size is the screen's unless set.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

namespace Platform::UI {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Platform::Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;

    // 0: the screen's size.
    void SetPixelSize(int width, int height) {
        _pixelWidth = width;
        _pixelHeight = height;
    }
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // x, y in pixels; z the distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // The camera of the main view: the first enabled camera tagged "MainCamera", else none.
    static Camera* main();

    void VisitFields(FieldVisitor& v) override;

private:
    int _pixelWidth = 0;
    int _pixelHeight = 0;
};

}  // namespace Platform::UI
