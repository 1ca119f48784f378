#include "platform/navigation/NavGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace Platform {

namespace {
NavGrid*& CurrentGrid() {
    static NavGrid* g = nullptr;
    return g;
}
constexpr float kDiagonal = 1.41421356f;
// The eight moves, in the order the first planner tried them (the order does not pick the path,
// the open list's order does; it is kept so the two read alike).
constexpr int kMoveX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kMoveZ[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
// How many plans between two cells are remembered; the oldest is dropped first.
constexpr size_t kRememberedPaths = 32;

// f is never negative, so its bits order like its value: one integer compare orders by f and then
// by cell index, the order the first planner's heap of (f, cell) pairs popped in.
uint64_t OpenKey(float f, int cell) {
    return (static_cast<uint64_t>(std::bit_cast<uint32_t>(f)) << 32) | static_cast<uint32_t>(cell);
}

float Octile(int dx, int dz) {
    dx = std::abs(dx);
    dz = std::abs(dz);
    return static_cast<float>(std::max(dx, dz) - std::min(dx, dz)) +
           kDiagonal * static_cast<float>(std::min(dx, dz));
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
    _moves.assign(n, 0);
    _nodes.assign(n, Node{0, -1, 0, 0});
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
    // Every remembered plan may now cross a new wall or miss a new way round.
    _movesStale = true;
    _remembered.clear();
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

bool NavGrid::WalkableAt(float x, float z) const {
    const float fx = (x - _minX) / _cell, fz = (z - _minZ) / _cell;
    if (fx < 0 || fz < 0 || fx >= static_cast<float>(_w) || fz >= static_cast<float>(_h)) return false;
    return _walkable[Index(static_cast<int>(fx), static_cast<int>(fz))] != 0;
}

bool NavGrid::IsWalkable(Vector3 p) const {
    return WalkableAt(p.x, p.z);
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
    return SegmentIsClear(a, b);
}

bool NavGrid::SegmentIsClear(Vector3 a, Vector3 b) const {
    // Samples at a quarter cell: fine enough that a line never slips through a blocked corner.
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    const int steps = std::max(1, static_cast<int>(std::ceil(len / (_cell * 0.25f))));
    auto clearAt = [&](int i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        return WalkableAt(a.x + dx * t, a.z + dz * t);
    };
    if (!clearAt(0) || !clearAt(steps)) return false;
    // The inner samples coarse to fine (odd multiples of each halving stride), each one once: a
    // wall across the line is met within a few samples instead of after walking up to it.
    for (int stride = static_cast<int>(std::bit_floor(static_cast<unsigned>(steps))); stride >= 1;
         stride /= 2)
        for (int i = stride; i < steps; i += 2 * stride)
            if (!clearAt(i)) return false;
    return true;
}

void NavGrid::BuildMoves() {
    for (int z = 0; z < _h; ++z)
        for (int x = 0; x < _w; ++x) {
            uint8_t mask = 0;
            if (_walkable[Index(x, z)] != 0)
                for (int k = 0; k < 8; ++k) {
                    const int dx = kMoveX[k], dz = kMoveZ[k];
                    if (!IsWalkableCell(x + dx, z + dz)) continue;
                    // No cutting a blocked corner on a diagonal step.
                    if (dx != 0 && dz != 0 && (!IsWalkableCell(x + dx, z) || !IsWalkableCell(x, z + dz)))
                        continue;
                    mask = static_cast<uint8_t>(mask | (1u << k));
                }
            _moves[Index(x, z)] = mask;
        }
    _movesStale = false;
}

bool NavGrid::Search(int s, int t) {
    if (_movesStale) BuildMoves();
    if (++_plan == 0) {  // the stamp wrapped: every cell must read as untouched again
        for (Node& n : _nodes) n.plan = 0;
        _plan = 1;
    }
    const uint32_t plan = _plan;
    Node* nodes = _nodes.data();
    const uint8_t* moves = _moves.data();
    int offset[8];
    for (int k = 0; k < 8; ++k) offset[k] = kMoveZ[k] * _w + kMoveX[k];
    const int tx = t % _w, tz = t / _w;
    _open.clear();
    nodes[s] = Node{0, -1, plan, 0};
    _open.push_back(OpenKey(Octile(s % _w - tx, s / _w - tz), s));
    const auto later = std::greater<uint64_t>{};
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), later);
        const int cur = static_cast<int>(static_cast<uint32_t>(_open.back()));
        _open.pop_back();
        Node& c = nodes[cur];
        if (c.closed) continue;
        c.closed = 1;
        if (cur == t) break;
        const int x = cur % _w, z = cur / _w;
        const float g0 = c.g;
        for (unsigned m = moves[cur]; m != 0; m &= m - 1) {
            const int k = std::countr_zero(m);
            const int n = cur + offset[k];
            Node& nb = nodes[n];
            if (nb.plan != plan) {
                nb = Node{INFINITY, -1, plan, 0};
            } else if (nb.closed) {
                continue;
            }
            const float g = g0 + (kMoveX[k] != 0 && kMoveZ[k] != 0 ? kDiagonal : 1.0f);
            if (g < nb.g) {
                nb.g = g;
                nb.from = cur;
                _open.push_back(OpenKey(g + Octile(x + kMoveX[k] - tx, z + kMoveZ[k] - tz), n));
                std::push_heap(_open.begin(), _open.end(), later);
            }
        }
    }
    if (nodes[t].plan != plan || !nodes[t].closed) return false;
    _cells.clear();
    for (int c = t; c != -1; c = nodes[c].from) _cells.push_back(c);
    std::reverse(_cells.begin(), _cells.end());
    return true;
}

const NavGrid::RememberedPath* NavGrid::Remembered(int s, int t) {
    for (RememberedPath& r : _remembered)
        if (r.start == s && r.goal == t) {
            r.lastUse = ++_uses;
            ++_cacheHits;
            return &r;
        }
    return nullptr;
}

const NavGrid::RememberedPath& NavGrid::Remember(int s, int t, bool reached) {
    RememberedPath* slot = nullptr;
    if (_remembered.size() < kRememberedPaths) {
        slot = &_remembered.emplace_back();
    } else {
        slot = &*std::min_element(
            _remembered.begin(), _remembered.end(),
            [](const RememberedPath& a, const RememberedPath& b) { return a.lastUse < b.lastUse; });
    }
    slot->start = s;
    slot->goal = t;
    slot->lastUse = ++_uses;
    slot->reached = reached;
    if (reached)
        slot->cells.assign(_cells.begin(), _cells.end());
    else
        slot->cells.clear();
    return *slot;
}

bool NavGrid::FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& path) {
    path.clear();
    const Vector3 from = NearestWalkable(start);
    const Vector3 to = NearestWalkable(goal);
    if (!IsWalkable(from) || !IsWalkable(to)) return false;
    const int s = Index(CellX(from.x), CellZ(from.z));
    const int t = Index(CellX(to.x), CellZ(to.z));
    if (s == t || SegmentIsClear(from, to)) {
        if (from.x != start.x || from.z != start.z) path.push_back(from);
        path.push_back(to);
        return true;
    }
    // The cells between two cells depend on nothing but the grid, which has not changed since
    // they were remembered; the waypoints are made afresh from the exact points.
    const RememberedPath* known = Remembered(s, t);
    if (!known) {
        const bool reached = Search(s, t);
        known = &Remember(s, t, reached);
    }
    if (!known->reached) return false;
    const std::vector<int>& route = known->cells;
    // Smoothing: from each kept point, jump to the farthest cell still in clear sight.
    Vector3 anchor = from;
    size_t i = 1;
    while (i < route.size()) {
        // Farthest first: on open ground the first try is the goal itself.
        size_t far = i;
        for (size_t j = route.size() - 1; j > i; --j) {
            const Vector3 c = CellCenter(route[j] % _w, route[j] / _w, from.y);
            if (SegmentIsClear(anchor, j + 1 == route.size() ? to : c)) {
                far = j;
                break;
            }
        }
        anchor = far + 1 == route.size() ? to : CellCenter(route[far] % _w, route[far] / _w, from.y);
        path.push_back(anchor);
        i = far + 1;
    }
    if (path.empty() || !(path.back() == to)) path.push_back(to);
    return true;
}

}  // namespace Platform
