/*
 * Gathers the quads and masks the UI wants drawn, and keeps the process-wide list of sources that
 * supply them. Quads stay in the order they were added, and shaped masks keep their own copies of
 * quads in a separate vector. Sources are held as plain pointers without ownership, so each has to
 * stay alive while it is registered.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>

namespace Platform {

namespace {
std::vector<IUiDrawSource*>& Sources() {
    // Created on first use, so a source can register even during static initialisation.
    static std::vector<IUiDrawSource*> s;
    return s;
}
std::array<Vector2, 4> Corners(const Rect& r) {
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.yMin()}};
}
}  // namespace

void UiDrawList::AddRect(const Rect& screenRect, Color color, std::optional<Rect> clip) {
    UiQuad q;
    q.corners = Corners(screenRect);
    q.color = color;
    q.clip = clip;
    _quads.push_back(std::move(q));
}

void UiDrawList::AddImage(const Rect& screenRect, std::shared_ptr<const Image> image, Color tint,
                          std::optional<Rect> clip) {
    UiQuad q;
    q.corners = Corners(screenRect);
    q.color = tint;
    q.image = std::move(image);
    q.clip = clip;
    _quads.push_back(std::move(q));
}

void UiDrawList::AddQuad(UiQuad quad) {
    _quads.push_back(std::move(quad));
}

int UiDrawList::AddMask(const std::array<Vector2, 4>& corners, int parent) {
    _masks.push_back({corners, parent});
    // The size after the push is the mask's 1-based number, which leaves 0 free to mean no mask.
    return static_cast<int>(_masks.size());
}

int UiDrawList::AddShapedMask(const std::array<Vector2, 4>& corners, int parent, size_t firstQuad,
                              size_t endQuad) {
    endQuad = std::min(endQuad, _quads.size());
    const int begin = static_cast<int>(_maskQuads.size());
    // Copied, so the originals can be dropped with TruncateQuads afterwards. With 10 mask quads
    // already stored, the range [3, 5) gives begin 10 and count 2.
    for (size_t i = firstQuad; i < endQuad; ++i) _maskQuads.push_back(_quads[i]);
    _masks.push_back({corners, parent, begin, static_cast<int>(_maskQuads.size()) - begin});
    return static_cast<int>(_masks.size());
}

void UiDrawSources::Add(IUiDrawSource* source) {
    if (source && std::find(Sources().begin(), Sources().end(), source) == Sources().end())
        Sources().push_back(source);
}
void UiDrawSources::Remove(IUiDrawSource* source) {
    std::erase(Sources(), source);
}
std::vector<IUiDrawSource*> UiDrawSources::Ordered() {
    std::vector<IUiDrawSource*> out;
    Ordered(out);
    return out;
}
void UiDrawSources::Ordered(std::vector<IUiDrawSource*>& out) {
    // Sorting a copy leaves the registry in the order of adding, which the strict comparison below
    // keeps for ties.
    out = Sources();
    // Insertion sort: a handful of sources, stable, and std::stable_sort would take a buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->UiSortOrder() < out[j - 1]->UiSortOrder(); --j)
            std::swap(out[j], out[j - 1]);
}
void UiDrawSources::Clear() {
    Sources().clear();
}

}  // namespace Platform
