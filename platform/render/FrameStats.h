#pragma once
// What one frame drew: for tests, benchmarks and the window's log.
namespace Platform {

struct FrameStats {
    int cameras = 0;
    int shapes = 0;
    int triangles = 0;  // submitted to the GPU
    int uiQuads = 0;
    int sprites = 0;    // world sprites drawn (those with a picture)
    int drawCalls = 0;  // the shadow map's included
    int shadowCasters = 0;
    int shadowDrawCalls = 0;  // of drawCalls, the shadow map's
    int textureCameras = 0;   // cameras drawn into render textures
};

}  // namespace Platform
