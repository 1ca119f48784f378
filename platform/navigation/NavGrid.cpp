#include "platform/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
NavGrid*& CurrentGrid() {
    static NavGrid* g = nullptr;
    return g;
}
constexpr float kDiagonal = 1.41421356f;
// The heap orders by f, then by cell index, so equal costs always expand in the same order.
bool HeapLess(const std::pair<float, int>& a, const std::pair<float, int>& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second > b.second;
}
}  // namespace

NavGrid* NavGrid::Current() {
    return CurrentGrid();
}
void NavGrid::SetCurrent(NavGrid* grid) {
    CurrentGrid() = grid;
}

NavGrid::NavGrid(float minX, float minZ, float maxX, float maxZ, float cellSize)
    : _minX(minX), _minZ(minZ), _cell(cellSize > 0.01f ? cellSize : 0.01f) {
    _w = std::max(1, static_cast<int>(std::ceil((maxX - minX) / _cell)));
    _h = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / _cell)));
    const size_t n = static_cast<size_t>(_w) * static_cast<size_t>(_h);
    _walkable.assign(n, 0);
    _g.assign(n, 0);
    _from.assign(n, -1);
    _stamp.assign(n, 0);
    _closed.assign(n, 0);
    _open.reserve(n);
}

int NavGrid::CellX(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - _minX) / _cell)), 0, _w - 1);
}
int NavGrid::CellZ(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - _minZ) / _cell)), 0, _h - 1);
}
Vector3 NavGrid::CellCenter(int x, int z, float y) const {
    return {_minX + (static_cast<float>(x) + 0.5f) * _cell, y,
            _minZ + (static_cast<float>(z) + 0.5f) * _cell};
}

void NavGrid::Fill(float minX, float minZ, float maxX, float maxZ, uint8_t value) {
    // Cells whose centre lies inside the rectangle.
    for (int z = 0; z < _h; ++z)
        for (int x = 0; x < _w; ++x) {
            const Vector3 c = CellCenter(x, z, 0);
            if (c.x >= minX && c.x <= maxX && c.z >= minZ && c.z <= maxZ) _walkable[Index(x, z)] = value;
        }
}

void NavGrid::AddFloor(float minX, float minZ, float maxX, float maxZ) {
    Fill(minX, minZ, maxX, maxZ, 1);
}
void NavGrid::AddObstacle(float minX, float minZ, float maxX, float maxZ, float padding) {
    Fill(minX - padding, minZ - padding, maxX + padding, maxZ + padding, 0);
}
void NavGrid::Carve(float minX, float minZ, float maxX, float maxZ) {
    Fill(minX, minZ, maxX, maxZ, 1);
}

bool NavGrid::IsWalkableCell(int x, int z) const {
    return x >= 0 && z >= 0 && x < _w && z < _h && _walkable[Index(x, z)] != 0;
}

bool NavGrid::IsWalkable(Vector3 p) const {
    const float fx = (p.x - _minX) / _cell, fz = (p.z - _minZ) / _cell;
    if (fx < 0 || fz < 0 || fx >= static_cast<float>(_w) || fz >= static_cast<float>(_h)) return false;
    return IsWalkableCell(static_cast<int>(fx), static_cast<int>(fz));
}

Vector3 NavGrid::NearestWalkable(Vector3 p) const {
    const int cx = CellX(p.x), cz = CellZ(p.z);
    if (IsWalkableCell(cx, cz) && IsWalkable(p)) return p;
    // Rings of growing radius around the cell; the first hit by distance wins, ties by index.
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

bool NavGrid::LineIsClear(Vector3 a, Vector3 b) const {
    // Samples at a quarter cell: fine enough that a line never slips through a blocked corner.
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    const int steps = std::max(1, static_cast<int>(std::ceil(len / (_cell * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!IsWalkable({a.x + dx * t, 0, a.z + dz * t})) return false;
    }
    return true;
}

bool NavGrid::FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& path) {
    path.clear();
    const Vector3 from = NearestWalkable(start);
    const Vector3 to = NearestWalkable(goal);
    if (!IsWalkable(from) || !IsWalkable(to)) return false;
    const int s = Index(CellX(from.x), CellZ(from.z));
    const int t = Index(CellX(to.x), CellZ(to.z));
    if (s == t || LineIsClear(from, to)) {
        if (from.x != start.x || from.z != start.z) path.push_back(from);
        path.push_back(to);
        return true;
    }
    if (++_plan == 0) {  // the stamp wrapped: every cell must read as untouched again
        std::fill(_stamp.begin(), _stamp.end(), 0);
        _plan = 1;
    }
    auto touch = [&](int i) {
        if (_stamp[i] != _plan) {
            _stamp[i] = _plan;
            _g[i] = INFINITY;
            _from[i] = -1;
            _closed[i] = 0;
        }
    };
    const int tx = t % _w, tz = t / _w;
    auto heuristic = [&](int i) {
        const int dx = std::abs(i % _w - tx), dz = std::abs(i / _w - tz);
        return static_cast<float>(std::max(dx, dz) - std::min(dx, dz)) +
               kDiagonal * static_cast<float>(std::min(dx, dz));
    };
    _open.clear();
    touch(s);
    _g[s] = 0;
    _open.push_back({heuristic(s), s});
    bool found = false;
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), HeapLess);
        const int cur = _open.back().second;
        _open.pop_back();
        if (_closed[cur]) continue;
        _closed[cur] = 1;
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
                // No cutting a blocked corner on a diagonal step.
                if (dx != 0 && dz != 0 && (!IsWalkableCell(x + dx, z) || !IsWalkableCell(x, z + dz)))
                    continue;
                const int n = Index(nx, nz);
                touch(n);
                if (_closed[n]) continue;
                const float g = _g[cur] + (dx != 0 && dz != 0 ? kDiagonal : 1.0f);
                if (g < _g[n]) {
                    _g[n] = g;
                    _from[n] = cur;
                    _open.push_back({g + heuristic(n), n});
                    std::push_heap(_open.begin(), _open.end(), HeapLess);
                }
            }
    }
    if (!found) return false;
    _cells.clear();
    for (int c = t; c != -1; c = _from[c]) _cells.push_back(c);
    std::reverse(_cells.begin(), _cells.end());
    // Smoothing: from each kept point, jump to the farthest cell still in clear sight.
    Vector3 anchor = from;
    size_t i = 1;
    while (i < _cells.size()) {
        // Farthest first: on open ground the first try is the goal itself.
        size_t far = i;
        for (size_t j = _cells.size() - 1; j > i; --j) {
            const Vector3 c = CellCenter(_cells[j] % _w, _cells[j] / _w, from.y);
            if (LineIsClear(anchor, j + 1 == _cells.size() ? to : c)) {
                far = j;
                break;
            }
        }
        anchor = far + 1 == _cells.size() ? to : CellCenter(_cells[far] % _w, _cells[far] / _w, from.y);
        path.push_back(anchor);
        i = far + 1;
    }
    if (path.empty() || !(path.back() == to)) path.push_back(to);
    return true;
}

}  // namespace Platform
