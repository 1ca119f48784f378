#pragma once
// A camera in the world: perspective (vertical field of view) or orthographic (half height), a
// clear colour, and a depth that orders several cameras (lower draws first). It looks down its
// transform's forward axis (+z), y up. Screen points are logical screen pixels, origin at the
// bottom-left; a screen point's z is the distance in front of the camera along its forward axis.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"

namespace Platform {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera; none when there is none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (ties keep the order they were enabled in).
    static std::vector<Camera*> allCameras();
    // The same into a list the caller keeps from frame to frame.
    static void allCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool ortho) { _orthographic = ortho; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float d) { _nearClipPlane = d; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float d) { _farClipPlane = d; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Camera space: x right, y up, z forward (no scale).
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space for the given aspect; depth maps near..far to 0..1, w = z
    // (perspective) or 1 (orthographic).
    Matrix4x4 ProjectionMatrix(float aspectRatio) const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};
    float _depth = -1.0f;
};

// p' = M * (x, y, z, 1) with the full fourth row.
Vector4 MultiplyPoint4(const Matrix4x4& m, Vector3 p);

}  // namespace Platform
