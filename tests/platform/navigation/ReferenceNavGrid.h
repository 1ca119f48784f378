/*
 * Plans walks over a flat grid of open and blocked cells. The layout calls paint rectangles into
 * one cell array in call order, so the last one to touch a cell decides its state. FindPath moves
 * both ends onto open ground, tries the straight line, then runs A* over cells and pulls the
 * result tight into waypoints. Its search arrays are local to each call and nothing is remembered
 * between calls.
 */
#pragma once
// The first grid planner, kept as it was written: plain A* over the eight neighbours with the
// heap ordered by (f, cell) and the farthest-first smoothing. The fast planner must give exactly
// its paths, waypoint for waypoint, because guests' walks (and so the replays) follow them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Vector.h"

namespace NavTest {

using Platform::Vector3;

class ReferenceNavGrid {
public:
    // The lower bounds on cell size and cell counts keep later divisions and clamps valid. A width
    // of 20 at cell size 0.25 gives 80 columns. Cells start blocked, so nothing is walkable until
    // floor is added.
    ReferenceNavGrid(float minX, float minZ, float maxX, float maxZ, float cellSize)
        : _minX(minX), _minZ(minZ), _cell(cellSize > 0.01f ? cellSize : 0.01f) {
        _w = std::max(1, static_cast<int>(std::ceil((maxX - minX) / _cell)));
        _h = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / _cell)));
        _walkable.assign(static_cast<size_t>(_w) * static_cast<size_t>(_h), 0);
    }

    void AddFloor(float minX, float minZ, float maxX, float maxZ) { Fill(minX, minZ, maxX, maxZ, 1); }
    void AddObstacle(float minX, float minZ, float maxX, float maxZ, float padding = 0) {
        Fill(minX - padding, minZ - padding, maxX + padding, maxZ + padding, 0);
    }
    void Carve(float minX, float minZ, float maxX, float maxZ) { Fill(minX, minZ, maxX, maxZ, 1); }

    // Returns false with an empty path when no route exists. On success the last waypoint is the
    // goal after it was moved to open ground, which may differ from the goal asked for.
    bool FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& path) const {
        path.clear();
        const Vector3 from = NearestWalkable(start);
        const Vector3 to = NearestWalkable(goal);
        // NearestWalkable hands the point back unchanged when it finds no open cell, so its result
        // has to be tested again.
        if (!IsWalkable(from) || !IsWalkable(to)) return false;
        const int s = Index(CellX(from.x), CellZ(from.z));
        const int t = Index(CellX(to.x), CellZ(to.z));
        if (s == t || LineIsClear(from, to)) {
            if (from.x != start.x || from.z != start.z) path.push_back(from);
            path.push_back(to);
            return true;
        }
        const size_t n = _walkable.size();
        std::vector<float> g(n, INFINITY);
        std::vector<int> cameFrom(n, -1);
        std::vector<uint8_t> closed(n, 0);
        std::vector<std::pair<float, int>> open;
        // The standard heap keeps its largest element on top, so the comparison is reversed to pop
        // the lowest estimate first. Equal estimates pop the lower cell index, which makes ties
        // repeatable.
        auto less = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
            if (a.first != b.first) return a.first > b.first;
            return a.second > b.second;
        };
        const int tx = t % _w, tz = t / _w;
        // Octile distance: the shorter offset is walked diagonally and the rest straight. Offsets
        // of 5 and 2 give 3 + 2 * 1.414, about 5.83.
        auto heuristic = [&](int i) {
            const int dx = std::abs(i % _w - tx), dz = std::abs(i / _w - tz);
            return static_cast<float>(std::max(dx, dz) - std::min(dx, dz)) +
                   kDiagonal * static_cast<float>(std::min(dx, dz));
        };
        g[s] = 0;
        open.push_back({heuristic(s), s});
        bool found = false;
        while (!open.empty()) {
            std::pop_heap(open.begin(), open.end(), less);
            const int cur = open.back().second;
            open.pop_back();
            // A cell is pushed again whenever a cheaper way to it turns up, so older entries stay
            // in the heap and are dropped here.
            if (closed[cur]) continue;
            closed[cur] = 1;
            if (cur == t) {
                found = true;
                break;
            }
            const int x = cur % _w, z = cur / _w;
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dz == 0) continue;
                    const int nx = x + dx, nz = z + dz;
                    if (!IsWalkableCell(nx, nz)) continue;
                    // A diagonal step needs both cells beside it open, or the walker would cut
                    // across the corner of an obstacle.
                    if (dx != 0 && dz != 0 && (!IsWalkableCell(x + dx, z) || !IsWalkableCell(x, z + dz)))
                        continue;
                    const int nb = Index(nx, nz);
                    if (closed[nb]) continue;
                    const float cost = g[cur] + (dx != 0 && dz != 0 ? kDiagonal : 1.0f);
                    // The strict comparison keeps the first parent found among equal costs, so the
                    // neighbour scan order is part of the result.
                    if (cost < g[nb]) {
                        g[nb] = cost;
                        cameFrom[nb] = cur;
                        open.push_back({cost + heuristic(nb), nb});
                        std::push_heap(open.begin(), open.end(), less);
                    }
                }
        }
        if (!found) return false;
        std::vector<int> cells;
        // The start cell never gets a parent, so its -1 ends the walk back.
        for (int c = t; c != -1; c = cameFrom[c]) cells.push_back(c);
        std::reverse(cells.begin(), cells.end());
        Vector3 anchor = from;
        size_t i = 1;
        while (i < cells.size()) {
            size_t far = i;
            // Tries the farthest cell first. If none beyond i is visible, far stays at i and the
            // next cell is taken unchecked, so the loop still advances.
            for (size_t j = cells.size() - 1; j > i; --j) {
                const Vector3 c = CellCenter(cells[j] % _w, cells[j] / _w, from.y);
                if (LineIsClear(anchor, j + 1 == cells.size() ? to : c)) {
                    far = j;
                    break;
                }
            }
            anchor = far + 1 == cells.size() ? to : CellCenter(cells[far] % _w, cells[far] / _w, from.y);
            path.push_back(anchor);
            i = far + 1;
        }
        if (path.empty() || !(path.back() == to)) path.push_back(to);
        return true;
    }

private:
    static constexpr float kDiagonal = 1.41421356f;

    // Row by row: with 80 columns, x = 3 and z = 2 give 163, and % and / by the width undo it.
    int Index(int x, int z) const { return z * _w + x; }
    // Points off the grid clamp to an edge cell, whereas IsWalkable rejects them.
    int CellX(float x) const {
        return std::clamp(static_cast<int>(std::floor((x - _minX) / _cell)), 0, _w - 1);
    }
    int CellZ(float z) const {
        return std::clamp(static_cast<int>(std::floor((z - _minZ) / _cell)), 0, _h - 1);
    }
    Vector3 CellCenter(int x, int z, float y) const {
        return {_minX + (static_cast<float>(x) + 0.5f) * _cell, y,
                _minZ + (static_cast<float>(z) + 0.5f) * _cell};
    }
    // A cell changes only if its centre lies in the rectangle, edges included. With 0.5 cells, a
    // span from 0 to 1 takes the centres 0.25 and 0.75.
    void Fill(float minX, float minZ, float maxX, float maxZ, uint8_t value) {
        for (int z = 0; z < _h; ++z)
            for (int x = 0; x < _w; ++x) {
                const Vector3 c = CellCenter(x, z, 0);
                if (c.x >= minX && c.x <= maxX && c.z >= minZ && c.z <= maxZ) _walkable[Index(x, z)] = value;
            }
    }
    bool IsWalkableCell(int x, int z) const {
        return x >= 0 && z >= 0 && x < _w && z < _h && _walkable[Index(x, z)] != 0;
    }
    bool IsWalkable(Vector3 p) const {
        const float fx = (p.x - _minX) / _cell, fz = (p.z - _minZ) / _cell;
        // Negatives are rejected before the cast, which truncates toward zero and would turn -0.5
        // into cell 0.
        if (fx < 0 || fz < 0 || fx >= static_cast<float>(_w) || fz >= static_cast<float>(_h)) return false;
        return IsWalkableCell(static_cast<int>(fx), static_cast<int>(fz));
    }
    // Searches square rings of growing radius and stops at the first one holding an open cell,
    // choosing the centre closest to the point.
    Vector3 NearestWalkable(Vector3 p) const {
        const int cx = CellX(p.x), cz = CellZ(p.z);
        if (IsWalkableCell(cx, cz) && IsWalkable(p)) return p;
        const int maxR = std::max(_w, _h);
        for (int r = 1; r <= maxR; ++r) {
            int best = -1;
            float bestD = 0;
            for (int z = cz - r; z <= cz + r; ++z)
                for (int x = cx - r; x <= cx + r; ++x) {
                    if (std::max(std::abs(x - cx), std::abs(z - cz)) != r || !IsWalkableCell(x, z)) continue;
                    const Vector3 c = CellCenter(x, z, p.y);
                    const float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
                    if (best < 0 || d < bestD) {
                        best = Index(x, z);
                        bestD = d;
                    }
                }
            if (best >= 0) return CellCenter(best % _w, best / _w, p.y);
        }
        return p;
    }
    bool LineIsClear(Vector3 a, Vector3 b) const {
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float len = std::sqrt(dx * dx + dz * dz);
        // Samples lie at most a quarter cell apart, both ends included: length 1 at cell 0.25
        // gives 16 steps and 17 samples. The minimum of 1 avoids dividing by zero when both points
        // coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(len / (_cell * 0.25f))));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            if (!IsWalkable({a.x + dx * t, 0, a.z + dz * t})) return false;
        }
        return true;
    }

    float _minX, _minZ, _cell;
    int _w, _h;
    std::vector<uint8_t> _walkable;
};

}  // namespace NavTest
