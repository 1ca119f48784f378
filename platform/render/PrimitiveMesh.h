#pragma once
// The built-in shapes as triangle lists, in the object's local space: a 1-unit box, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across (along y), a 10 x 10 plane facing up
// (+y) and a 1 x 1 quad facing -z. Triangles wind counter-clockwise seen from outside, so the
// cross product of (b - a) and (c - a) points out; the flat shapes show one side only.
#include <array>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {

enum class PrimitiveShape { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };

struct PrimitiveMesh {
    std::vector<Vector3> vertices;
    std::vector<std::array<int, 3>> triangles;
    float radius = 0;  // of the bounding sphere around the local origin

    // Shared, built once per shape.
    static const PrimitiveMesh& Get(PrimitiveShape shape);
};

}  // namespace Platform
