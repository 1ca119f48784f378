#include "platform/ui/CanvasDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/SystemInfo.h"
#include "platform/render/Image.h"
#include "platform/render/RichText.h"
#include "platform/render/SpriteLoader.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

namespace {

using Pixels = Platform::Image;

// Local rectangle coordinates to logical screen pixels for one graphic.
struct Projector {
    Matrix4x4 toWorld;
    const Camera* cam = nullptr;
    Vector2 operator()(Vector2 local) const {
        const Vector3 w = toWorld.MultiplyPoint({local.x, local.y, 0});
        if (!cam) return {w.x, w.y};
        const Vector3 s = cam->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    // Screen pixels per local unit (the larger axis).
    float unitScale() const {
        const Vector2 o = (*this)({0, 0});
        return std::max(((*this)({1, 0}) - o).magnitude(), ((*this)({0, 1}) - o).magnitude());
    }
};

struct WalkState {
    float alpha = 1.0f;
    std::optional<Rect> clip;
    int mask = 0;  // a clipping shape the clip rectangle cannot describe (UiDrawList::AddMask)
    const Camera* cam = nullptr;
};

Rect Bounds(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The quad is kept unless it lies wholly outside its clip or the screen.
void Emit(UiDrawList& list, UiQuad q, const WalkState& s) {
    const Rect b = Bounds(q.corners);
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (!b.Overlaps(screen) && !(b.width == 0 || b.height == 0)) return;
    if (s.clip) {
        if (s.clip->width <= 0 || s.clip->height <= 0 || !b.Overlaps(*s.clip)) return;
        q.clip = s.clip;
    }
    q.mask = s.mask;
    list.AddQuad(std::move(q));
}

// A quarter disc, opaque inside, anti-aliased at its rim; its centre is at uv (0, 0).
const std::shared_ptr<const Pixels>& CornerTexture() {
    static const std::shared_ptr<const Pixels> tex = [] {
        constexpr int n = 32;
        auto img = std::make_shared<Pixels>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Row 0 is the top: v = 1 - (y + 0.5) / n.
                const float u = (x + 0.5f) / n, v = 1.0f - (y + 0.5f) / n;
                const float d = std::sqrt(u * u + v * v) * n;
                const float cover = std::clamp(n - d + 0.5f, 0.0f, 1.0f);
                img->Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(cover * 255))});
            }
        return std::shared_ptr<const Pixels>(std::move(img));
    }();
    return tex;
}

void AddLocalQuad(UiDrawList& list, const Projector& P, const Rect& r, Color color,
                  std::shared_ptr<const Pixels> image, Rect uv, const WalkState& s) {
    UiQuad q;
    q.corners = {P({r.xMin(), r.yMin()}), P({r.xMin(), r.yMax()}), P({r.xMax(), r.yMax()}),
                 P({r.xMax(), r.yMin()})};
    q.color = color;
    q.image = std::move(image);
    q.uv = uv;
    Emit(list, std::move(q), s);
}

bool CoversScreen(const Projector& P, const Rect& r) {
    const Rect b = Bounds({P(r.min()), P({r.xMin(), r.yMax()}), P(r.max()), P({r.xMax(), r.yMin()})});
    return b.xMin() <= 0.5f && b.yMin() <= 0.5f && b.xMax() >= Screen::width() - 0.5f &&
           b.yMax() >= Screen::height() - 0.5f;
}

// Three solid bands and four quarter discs: nothing overlaps, so see-through colours blend once.
void AddRoundedRect(UiDrawList& list, const Projector& P, const Rect& r, Color color, const WalkState& s) {
    const float rad =
        std::min({CanvasDrawer::kCornerRadius, std::fabs(r.width) / 2, std::fabs(r.height) / 2});
    if (rad * P.unitScale() < 0.75f || CoversScreen(P, r)) {
        AddLocalQuad(list, P, r, color, nullptr, {0, 0, 1, 1}, s);
        return;
    }
    const float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    AddLocalQuad(list, P, Rect::MinMaxRect(x0 + rad, y0, x1 - rad, y1), color, nullptr, {0, 0, 1, 1}, s);
    AddLocalQuad(list, P, Rect::MinMaxRect(x0, y0 + rad, x0 + rad, y1 - rad), color, nullptr, {0, 0, 1, 1},
                 s);
    AddLocalQuad(list, P, Rect::MinMaxRect(x1 - rad, y0 + rad, x1, y1 - rad), color, nullptr, {0, 0, 1, 1},
                 s);
    const Vector2 centres[4] = {
        {x0 + rad, y0 + rad}, {x0 + rad, y1 - rad}, {x1 - rad, y1 - rad}, {x1 - rad, y0 + rad}};
    const Vector2 outward[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 c = centres[i], d = outward[i] * rad;
        UiQuad q;
        q.corners = {P(c), P({c.x, c.y + d.y}), P(c + d), P({c.x + d.x, c.y})};
        q.cornerUv = std::array<Vector2, 4>{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
        q.color = color;
        q.image = CornerTexture();
        Emit(list, std::move(q), s);
    }
}

// Where a ray from c (inside or on the unit square) at angle a leaves the square [0,1]^2.
Vector2 SquareExit(Vector2 c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// A radial fill as a fan in the unit square: centre, start angle and signed sweep.
void AddRadial(UiDrawList& list, const Projector& P, const UI::Image& img, const Rect& r, Color color,
               std::shared_ptr<const Pixels> tex, const WalkState& s) {
    const float amount = img.fillAmount();
    if (amount <= 0) return;
    constexpr float pi = std::numbers::pi_v<float>;
    Vector2 c{0.5f, 0.5f};
    float start = 0, range = 2 * pi;
    const int o = ((img.fillOrigin % 4) + 4) % 4;
    // Counter-clockwise sweeps start at the origin's edge turning left; clockwise ones turn right.
    switch (img.fillMethod) {
        case FillMethod::Radial90: {
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            c = corners[o];
            range = pi / 2;
            // Angle of the edge a clockwise sweep starts from (up from bottom-left, and so on round).
            static const float cwStart[4] = {pi / 2, 0, -pi / 2, pi};
            start = img.fillClockwise ? cwStart[o] : cwStart[o] - pi / 2;
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            c = mids[o];
            range = pi;
            static const float cwStart[4] = {pi, pi / 2, 0, -pi / 2};
            start = img.fillClockwise ? cwStart[o] : cwStart[o] - pi;
            break;
        }
        default: {
            static const float origin[4] = {-pi / 2, pi, pi / 2, 0};  // bottom, left, top, right
            start = origin[o];
            break;
        }
    }
    const float sweep = range * amount;
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    // Boundary points: the start, every square corner strictly inside the sweep, the end.
    // At most the start, four corners and the end: kept on the stack, drawn every frame.
    std::array<std::pair<float, Vector2>, 6> pts;
    size_t count = 0;
    pts[count++] = {0.0f, SquareExit(c, start)};
    static const Vector2 sq[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& k : sq) {
        const Vector2 d = k - c;
        if (d.sqrMagnitude() < 1e-8f) continue;
        float rel = (std::atan2(d.y, d.x) - start) * dir;
        rel = std::fmod(rel, 2 * pi);
        if (rel < 0) rel += 2 * pi;
        if (rel > 1e-5f && rel < sweep - 1e-5f) pts[count++] = {rel, k};
    }
    pts[count++] = {sweep, SquareExit(c, start + dir * sweep)};
    std::sort(pts.begin(), pts.begin() + count,
              [](const auto& a, const auto& b) { return a.first < b.first; });
    auto toLocal = [&](Vector2 u) { return Vector2{r.xMin() + u.x * r.width, r.yMin() + u.y * r.height}; };
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vector2 a = pts[i].second, b = pts[i + 1].second;
        UiQuad q;
        q.corners = {P(toLocal(c)), P(toLocal(a)), P(toLocal(b)), P(toLocal(b))};
        q.cornerUv = std::array<Vector2, 4>{c, a, b, b};
        q.color = color;
        q.image = tex;
        Emit(list, std::move(q), s);
    }
}

void DrawImage(UiDrawList& list, const UI::Image& img, const WalkState& s, Color color) {
    const Projector P{img.transform()->localToWorldMatrix(), s.cam};
    const Rect r = img.DrawRect();
    if (r.width == 0 || r.height == 0) return;
    std::shared_ptr<const Pixels> tex;
    if (const auto& sprite = img.sprite()) tex = sprite->texture();
    if (!tex && !img.spritePath().empty()) tex = SpriteLoader::LoadOrIcon(img.spritePath());
    if (tex && tex->Empty()) tex.reset();

    if (img.type == ImageType::Filled && img.fillMethod != FillMethod::Horizontal &&
        img.fillMethod != FillMethod::Vertical) {
        AddRadial(list, P, img, r, color, tex, s);
        return;
    }
    Rect uv{0, 0, 1, 1};
    if (img.type == ImageType::Filled) {
        const float a = img.fillAmount();
        if (a <= 0) return;
        if (img.fillMethod == FillMethod::Horizontal)
            uv = img.fillOrigin == 1 ? Rect(1 - a, 0, a, 1) : Rect(0, 0, a, 1);
        else
            uv = img.fillOrigin == 1 ? Rect(0, 1 - a, 1, a) : Rect(0, 0, 1, a);
    }
    if (tex)
        AddLocalQuad(list, P, r, color, std::move(tex), uv, s);
    else
        AddRoundedRect(list, P, r, color, s);
}

void DrawText(UiDrawList& list, const Text& text, const WalkState& s, Color color) {
    if (text.text().empty()) return;
    if (!text.rectTransform()) return;
    const Projector P{text.transform()->localToWorldMatrix(), s.cam};
    // Glyphs rasterised at the frame's density stay sharp; the mesh is rebuilt only when the
    // label or that density changed.
    const float k = P.unitScale() * list.pixelScale();
    if (k < 1e-3f) return;
    const TextMesh& mesh = text.Mesh(k);
    const Color tint = text.tint();
    if (const auto* outline = text.gameObject()->GetComponent<Outline>();
        outline && outline->enabled() && outline->effectColor.a > 0.0f) {
        Color oc = outline->effectColor;
        if (outline->useGraphicAlpha) oc.a *= color.a;
        const Vector2 d = outline->effectDistance;
        for (const Vector2 off :
             {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
            for (const TextMeshGlyph& g : mesh.glyphs) {
                Rect r = g.rect;
                r.x += off.x;
                r.y += off.y;
                AddLocalQuad(list, P, r, {oc.r, oc.g, oc.b, oc.a * g.color.a / 255.0f}, g.picture,
                             {0, 0, 1, 1}, s);
            }
    }
    for (const TextMeshGlyph& g : mesh.glyphs) {
        const Color c{g.color.r / 255.0f * tint.r, g.color.g / 255.0f * tint.g, g.color.b / 255.0f * tint.b,
                      color.a * g.color.a / 255.0f};
        AddLocalQuad(list, P, g.rect, c, g.picture, {0, 0, 1, 1}, s);
    }
    // Inline sprites sit where the layout left room for them; quads are left to their owner.
    const Color spriteTint{1, 1, 1, color.a};
    for (const TextMeshSprite& sp : mesh.sprites)
        if (!sp.quad)
            AddLocalQuad(list, P, sp.rect, spriteTint, SpriteLoader::LoadOrIcon(sp.name, 64), {0, 0, 1, 1},
                         s);
}

bool Clips(GameObject* go) {
    if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) return true;
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) return true;
    return false;
}

void Walk(Transform* t, const Canvas* canvas, WalkState s, UiDrawList& list) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    // A canvas below that sorts on its own is drawn when its turn comes; one switched off hides
    // what it holds.
    if (auto* c = go->GetComponent<Canvas>(); c && c != canvas && (!c->enabled() || c->overrideSorting))
        return;
    for (auto& comp : go->components()) {
        auto* g = Platform::ComponentCast<const CanvasGroup>(comp.get());
        if (!g || !g->enabled() || g->IsDestroying()) continue;
        s.alpha = g->ignoreParentGroups ? g->alpha : s.alpha * g->alpha;
    }
    if (s.alpha <= 0.0f) return;
    const Mask* mask = go->GetComponent<Mask>();
    const bool masks = mask && mask->enabled();
    const bool hideOwnGraphic = masks && !mask->showMaskGraphic;
    // A mask's graphic is collected even when hidden: its quads are the mask's shape.
    const size_t ownBegin = list.quads().size();
    {
        for (auto& comp : go->components()) {
            auto* g = Platform::ComponentCast<Graphic>(comp.get());
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            Color color = g->color() * g->tint();
            color.a *= s.alpha;
            if (hideOwnGraphic) color.a = 1.0f;  // shapes the mask, truncated below
            if (color.a <= 0.0f) continue;
            if (hideOwnGraphic && !Platform::ComponentCast<UI::Image>(g)) continue;
            if (auto* img = Platform::ComponentCast<UI::Image>(g))
                DrawImage(list, *img, s, color);
            else if (auto* txt = Platform::ComponentCast<Text>(g))
                DrawText(list, *txt, s, color);
        }
    }
    const size_t ownEnd = list.quads().size();
    if (Clips(go)) {
        if (auto* rt = Platform::ComponentCast<RectTransform>(t)) {
            const Projector P{rt->localToWorldMatrix(), s.cam};
            const Rect r = rt->rect();
            const std::array<Vector2, 4> corners{P(r.min()), P({r.xMin(), r.yMax()}), P(r.max()),
                                                 P({r.xMax(), r.yMin()})};
            s.clip = Intersect(s.clip, Bounds(corners));
            // The clip rectangle is exact for an upright mask; a turned one clips through the
            // stencil buffer as well (its rectangle still bounds it).
            const bool upright = (std::fabs(corners[0].x - corners[1].x) < 1e-3f &&
                                  std::fabs(corners[1].y - corners[2].y) < 1e-3f) ||
                                 (std::fabs(corners[0].y - corners[1].y) < 1e-3f &&
                                  std::fabs(corners[1].x - corners[2].x) < 1e-3f);
            // A mask whose graphic is not a plain rectangle (rounded corners, a picture with
            // see-through parts) clips to the graphic's opaque pixels through the stencil.
            bool shaped = false;
            if (masks && ownEnd > ownBegin) {
                const auto& quads = list.quads();
                shaped = ownEnd - ownBegin > 1 || quads[ownBegin].image || quads[ownBegin].cornerUv;
            }
            if (shaped)
                s.mask = list.AddShapedMask(corners, s.mask, ownBegin, ownEnd);
            else if (!upright)
                s.mask = list.AddMask(corners, s.mask);
        }
    }
    if (hideOwnGraphic) list.TruncateQuads(ownBegin);
    for (Transform* child : t->children()) Walk(child, canvas, s, list);
}

// The alpha of the groups above a canvas that starts its own walk.
float InheritedAlpha(const Transform* t) {
    return t->parent() ? CanvasGroup::GroupAlpha(t->parent()) : 1.0f;
}

class Source final : public IUiDrawSource {
public:
    void CollectUi(UiDrawList& list) override { CanvasDrawer::Collect(list); }
};
Source& TheSource() {
    static Source s;
    return s;
}

}  // namespace

void CanvasDrawer::CollectCanvas(Canvas* canvas, UiDrawList& list) {
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    WalkState s;
    s.cam = canvas->eventCamera();
    if (canvas->rootCanvas()->renderMode != RenderMode::ScreenSpaceOverlay && !s.cam)
        return;  // nothing to project through
    s.alpha = InheritedAlpha(canvas->transform());
    Walk(canvas->transform(), canvas, s, list);
}

void CanvasDrawer::Collect(UiDrawList& list) {
    struct Entry {
        Canvas* canvas;
        int overlay;
        int order;
        size_t index;
    };
    // Kept between frames: the steady state allocates nothing.
    static std::vector<Entry> entries;
    entries.clear();
    const auto& active = Canvas::ActiveCanvases();
    for (size_t i = 0; i < active.size(); ++i) {
        Canvas* c = active[i];
        if (!c->isActiveAndEnabled() || !(c->isRootCanvas() || c->overrideSorting)) continue;
        entries.push_back(
            {c, c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->renderOrder(), i});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay) return a.overlay < b.overlay;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    for (const Entry& e : entries) CollectCanvas(e.canvas, list);
}

void CanvasDrawer::EnsureRegistered() {
    UiDrawSources::Add(&TheSource());
}

void CanvasDrawer::ClearCache() {
    // Text meshes live with their labels now; nothing is kept here.
}

}  // namespace Platform::UI
