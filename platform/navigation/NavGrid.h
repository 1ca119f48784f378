#pragma once
// The walkable ground of a level as a grid of square cells on the x-z plane: floors mark cells
// walkable, obstacles (boxes seen from above, grown by the agents' radius) mark them blocked.
// Paths are planned with A* over the eight neighbours (no corner cutting) and then smoothed by
// dropping every waypoint that a straight, clear line can skip. Planning reuses its buffers, so a
// warm grid allocates nothing per plan beyond growing the caller's path (and a remembered plan's
// cells) once.
//
// The search is fixed in every detail that picks one path among equal-cost ones (the octile
// heuristic, the open list ordered by f and then by cell index), since the walks of guests and
// staff follow these paths. What is free to change is how fast it gets there: the moves a cell
// allows are kept per cell, the open list is a heap of packed integer keys, and the cells of the
// last plans between two cells are remembered until the grid changes.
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

    // How many plans were answered from remembered cells (kept until the grid next changes).
    size_t RememberedPlans() const { return _cacheHits; }

private:
    // The per-cell state of one search; `plan` says whether the rest belongs to this search.
    struct Node {
        float g;
        int from;
        uint32_t plan;
        uint32_t closed;
    };
    // The cells of a search between two cells, kept for the next request between the same two.
    struct RememberedPath {
        int start = -1, goal = -1;
        uint64_t lastUse = 0;
        bool reached = false;
        std::vector<int> cells;
    };

    int Index(int x, int z) const { return z * _w + x; }
    int CellX(float x) const;
    int CellZ(float z) const;
    Vector3 CellCenter(int x, int z, float y) const;
    void Fill(float minX, float minZ, float maxX, float maxZ, uint8_t value);
    bool WalkableAt(float x, float z) const;
    // LineIsClear's answer, found sooner for a blocked line: the same samples, spread out first.
    bool SegmentIsClear(Vector3 a, Vector3 b) const;
    void BuildMoves();
    // A* from cell s to cell t; the cells from s to t into _cells. False when t is not reached.
    bool Search(int s, int t);
    const RememberedPath* Remembered(int s, int t);
    const RememberedPath& Remember(int s, int t, bool reached);

    float _minX, _minZ, _cell;
    int _w, _h;
    std::vector<uint8_t> _walkable;
    // Per cell, one bit per move of kMoves that stays on walkable cells without cutting a corner.
    std::vector<uint8_t> _moves;
    bool _movesStale = true;
    // A* scratch, reused between plans.
    std::vector<Node> _nodes;
    std::vector<uint64_t> _open;  // a min-heap of (f bits << 32 | cell)
    std::vector<int> _cells;
    uint32_t _plan = 0;
    std::vector<RememberedPath> _remembered;
    uint64_t _uses = 0;
    size_t _cacheHits = 0;
};

}  // namespace Platform
