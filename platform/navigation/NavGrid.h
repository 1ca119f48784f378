#pragma once
// The walkable ground of a level as a grid of square cells on the x-z plane: floors mark cells
// walkable, obstacles (boxes seen from above, grown by the agents' radius) mark them blocked.
// Paths are planned with A* over the eight neighbours (no corner cutting) and then smoothed by
// dropping every waypoint that a straight, clear line can skip. Planning reuses its buffers, so a
// warm grid allocates nothing per plan beyond growing the caller's path once.
#include <cstdint>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {

class NavGrid {
public:
    // The grid covers [minX, maxX] x [minZ, maxZ]; every cell starts blocked until a floor covers it.
    NavGrid(float minX, float minZ, float maxX, float maxZ, float cellSize);

    void AddFloor(float minX, float minZ, float maxX, float maxZ);
    // A box seen from above (axis-aligned on x-z), grown by padding on every side.
    void AddObstacle(float minX, float minZ, float maxX, float maxZ, float padding = 0);
    // Clears a rectangle again (a door, a spot that must stay reachable).
    void Carve(float minX, float minZ, float maxX, float maxZ);

    int width() const { return _w; }
    int height() const { return _h; }
    float cellSize() const { return _cell; }
    bool IsWalkable(Vector3 p) const;
    bool IsWalkableCell(int x, int z) const;
    // The centre of the walkable cell nearest to p (p's own cell when walkable); p when none is.
    Vector3 NearestWalkable(Vector3 p) const;
    // True when a straight line between the two points crosses only walkable cells.
    bool LineIsClear(Vector3 a, Vector3 b) const;

    // Replaces path with the waypoints from start to goal (the goal moved to the nearest walkable
    // cell when it lies in a blocked one), the start excluded. False and an empty path when the
    // goal cannot be reached.
    bool FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& path);

    // The grid the level's agents walk on; none means they walk straight.
    static NavGrid* Current();
    static void SetCurrent(NavGrid* grid);

private:
    int Index(int x, int z) const { return z * _w + x; }
    int CellX(float x) const;
    int CellZ(float z) const;
    Vector3 CellCenter(int x, int z, float y) const;
    void Fill(float minX, float minZ, float maxX, float maxZ, uint8_t value);

    float _minX, _minZ, _cell;
    int _w, _h;
    std::vector<uint8_t> _walkable;
    // A* scratch, reused between plans.
    std::vector<float> _g;
    std::vector<int> _from;
    std::vector<uint32_t> _stamp;  // which plan last touched a cell
    std::vector<uint8_t> _closed;
    std::vector<std::pair<float, int>> _open;  // a binary heap of (f, cell)
    std::vector<int> _cells;
    uint32_t _plan = 0;
};

}  // namespace Platform
