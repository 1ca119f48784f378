/*
 * Keeps a flat snapshot of one canvas's transform tree, so that layout and hit tests redo work
 * only where something changed. Rebuild takes the snapshot; Refresh compares the live tree with it
 * and leaves three traces: a new version number, a list of transforms for layout and a list of
 * nodes for hit tests. Layout turns its list into separate subtrees and runs LayoutPass over them,
 * while TakeHitChanges hands over the other list. Both uses share the stored values, so a look for
 * hits must not overwrite a value that layout still has to notice.
 */
#include "platform/ui/CanvasCache.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ChangeCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

namespace {

// One count for every cache: a canvas made where a destroyed one was never repeats its numbers.
std::uint64_t NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

// An object handed to Destroy is gone for taps and layout from that call, not from the frame's end.
bool Present(const GameObject* go) {
    return go->activeSelf() && !go->IsDestroying();
}

// A component that isn't a Behaviour has no enabled flag and counts as live until it is being
// destroyed.
bool IsLive(const Component* c, const Behaviour* b) {
    return !c->IsDestroying() && (!b || b->enabled());
}

// A part whose switching on or off changes which layout parts an object has.
bool IsLayoutKind(CanvasCache::Kind k) {
    using K = CanvasCache::Kind;
    // The kinds left out affect only drawing and hits, so switching one of them keeps the
    // snapshot's layout lists valid.
    return k == K::LayoutElement || k == K::Text || k == K::Image || k == K::RowGroup || k == K::GridGroup ||
           k == K::Fitter || k == K::UnknownLayout;
}

// The first match wins, so the order matters: named layout types come before the interface test,
// and plain Graphic comes last. A graphic that isn't a Text or Image but implements a layout
// interface therefore becomes UnknownLayout.
CanvasCache::Kind KindOf(Component* c) {
    using K = CanvasCache::Kind;
    if (Platform::ComponentCast<LayoutElement>(c)) return K::LayoutElement;
    if (Platform::ComponentCast<Text>(c)) return K::Text;
    if (Platform::ComponentCast<Image>(c)) return K::Image;
    if (Platform::ComponentCast<HorizontalOrVerticalLayoutGroup>(c)) return K::RowGroup;
    if (Platform::ComponentCast<GridLayoutGroup>(c)) return K::GridGroup;
    if (Platform::ComponentCast<ContentSizeFitter>(c)) return K::Fitter;
    if (Platform::ComponentCast<Canvas>(c)) return K::Canvas;
    if (Platform::ComponentCast<CanvasGroup>(c)) return K::CanvasGroup;
    if (Platform::ComponentCast<GraphicRaycaster>(c)) return K::Raycaster;
    if (Platform::ComponentCast<ILayoutElement>(c) || Platform::ComponentCast<ILayoutController>(c))
        return K::UnknownLayout;
    if (Platform::ComponentCast<Graphic>(c)) return K::Graphic;
    return K::Other;
}

float F(bool b) {
    return b ? 1.0f : 0.0f;
}
float F(int i) {
    return static_cast<float>(i);
}

// Slots 0-2 hold position, 3-6 rotation, 7-9 scale and 10-17 the rectangle. kPlacementValues
// depends on this order. A transform without a rectangle leaves the last eight at zero, so they
// compare equal.
void ReadNode(const Transform* t, const RectTransform* r, float* v) {
    Vector3 p = t->localPosition();
    Quaternion q = t->localRotation();
    Vector3 s = t->localScale();
    float out[CanvasCache::kNodeValues] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
    if (r) {
        Vector2 a = r->anchorMin(), b = r->anchorMax(), pv = r->pivot(), sd = r->sizeDelta();
        float rest[] = {a.x, a.y, b.x, b.y, pv.x, pv.y, sd.x, sd.y};
        std::memcpy(out + 10, rest, sizeof rest);
    }
    std::memcpy(v, out, sizeof out);
}

// Parts whose values only layout reads: a look for hit tests leaves them to the next layout.
bool OnlyLayoutReads(CanvasCache::Kind k) {
    using K = CanvasCache::Kind;
    // Text and Image are absent because their values include raycastTarget, which hit tests need
    // at once.
    return k == K::LayoutElement || k == K::RowGroup || k == K::GridGroup || k == K::Fitter ||
           k == K::Other || k == K::UnknownLayout;
}

// Values 0-6 place the object (hit tests only); the rest size it (layout).
constexpr int kPlacementValues = 7;

// Compares as numbers, not bytes: -0 equals 0, and a NaN differs even from itself, so it counts as
// a change at every look.
bool SameValues(const float* a, const float* b, int from, int to) {
    for (int i = from; i < to; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

}  // namespace

// Stores the part's current values and tells whether they differ from the stored ones. Reading
// uses up the change: a second call right after the first returns false. Add ignores the result,
// as it only needs the starting values.
bool CanvasCache::ReadValues(Part& p) {
    if (p.kind == Kind::Other || p.kind == Kind::UnknownLayout || p.kind == Kind::Raycaster)
        return false;  // nothing kept (a hit-tester's one setting is its live flag)
    // Slots that a kind doesn't fill stay zero and so compare equal. The two group kinds fill the
    // most, 13, so kValues can't be smaller than that.
    float v[kValues] = {};
    const void* ref = nullptr;
    bool textChanged = false;
    Component* c = const_cast<Component*>(p.component);
    switch (p.kind) {
        case Kind::LayoutElement: {
            auto* e = static_cast<LayoutElement*>(c);
            float w[] = {F(e->ignoreLayout),  e->minWidth(),         e->minHeight(),
                         e->preferredWidth(), e->preferredHeight(),  e->flexibleWidth(),
                         e->flexibleHeight(), F(e->layoutPriority())};
            std::memcpy(v, w, sizeof w);
            break;
        }
        case Kind::Text: {
            auto* t = static_cast<Text*>(c);
            float w[] = {t->fontSize(),
                         F(static_cast<int>(t->fontStyle)),
                         F(t->enableWordWrapping),
                         F(t->enableAutoSizing),
                         t->fontSizeMin,
                         t->fontSizeMax,
                         F(t->richText),
                         F(t->raycastTarget)};
            std::memcpy(v, w, sizeof w);
            // Strings don't fit the float array, so they are kept beside it and copied only when
            // they differ.
            if (t->text() != p.text) {
                p.text = t->text();
                textChanged = true;
            }
            break;
        }
        case Kind::Image: {
            auto* i = static_cast<Image*>(c);
            v[0] = F(i->raycastTarget);
            // The path and what is loaded, without loading it here: layout loads what it reads.
            ref = i->spriteIfLoaded();
            if (i->spritePath() != p.text) {
                p.text = i->spritePath();
                textChanged = true;
            }
            break;
        }
        case Kind::Graphic:
            v[0] = F(static_cast<Graphic*>(c)->raycastTarget);
            break;
        case Kind::RowGroup: {
            auto* g = static_cast<HorizontalOrVerticalLayoutGroup*>(c);
            float w[] = {F(g->padding.left),
                         F(g->padding.right),
                         F(g->padding.top),
                         F(g->padding.bottom),
                         F(static_cast<int>(g->childAlignment)),
                         g->spacing,
                         F(g->childForceExpandWidth),
                         F(g->childForceExpandHeight),
                         F(g->childControlWidth),
                         F(g->childControlHeight),
                         F(g->childScaleWidth),
                         F(g->childScaleHeight),
                         F(g->reverseArrangement)};
            std::memcpy(v, w, sizeof w);
            break;
        }
        case Kind::GridGroup: {
            auto* g = static_cast<GridLayoutGroup*>(c);
            float w[] = {F(g->padding.left),
                         F(g->padding.right),
                         F(g->padding.top),
                         F(g->padding.bottom),
                         F(static_cast<int>(g->childAlignment)),
                         g->cellSize.x,
                         g->cellSize.y,
                         g->spacing.x,
                         g->spacing.y,
                         F(static_cast<int>(g->startCorner)),
                         F(static_cast<int>(g->startAxis)),
                         F(static_cast<int>(g->constraint)),
                         F(g->constraintCount)};
            std::memcpy(v, w, sizeof w);
            break;
        }
        case Kind::Fitter: {
            auto* f = static_cast<ContentSizeFitter*>(c);
            v[0] = F(static_cast<int>(f->horizontalFit));
            v[1] = F(static_cast<int>(f->verticalFit));
            break;
        }
        case Kind::Canvas: {
            auto* k = static_cast<Canvas*>(c);
            v[0] = F(static_cast<int>(k->renderMode));
            v[1] = F(k->sortingOrder);
            v[2] = F(k->overrideSorting);
            v[3] = k->planeDistance;
            break;
        }
        case Kind::CanvasGroup: {
            auto* g = static_cast<CanvasGroup*>(c);
            float w[] = {g->alpha, F(g->interactable), F(g->blocksRaycasts), F(g->ignoreParentGroups)};
            std::memcpy(v, w, sizeof w);
            break;
        }
        case Kind::Other:
        case Kind::UnknownLayout:
        case Kind::Raycaster:
            break;
    }
    bool changed = textChanged || ref != p.ref || !SameValues(v, p.values, 0, kValues);
    std::memcpy(p.values, v, sizeof v);
    p.ref = ref;
    return changed;
}

// Appends t and its subtree depth first, so the subtree of node i is the range from i up to, not
// including, its end. A root with children A and B, where A has one child, gets 0 for the root, 1
// and 2 for A and its child, and 3 for B; A's end is 3.
int CanvasCache::Add(Transform* t, int parent) {
    const int i = static_cast<int>(_nodes.size());
    _nodes.emplace_back();
    Node n;
    n.transform = t;
    n.type = &typeid(*t);
    n.rect = Platform::ComponentCast<RectTransform>(t);
    n.parent = parent;
    GameObject* go = t->gameObject();
    _nodeOf[t] = i;
    n.active = Present(go);
    if (!n.active) {
        // Found by layout when it is switched on or off: its parent's group lays out again.
        if (n.rect) _index[t] = i;
        // Nothing below an inactive object is recorded, so its range holds the node alone. Compare
        // asks for a rebuild when it is switched on.
        n.end = i + 1;
        _nodes[i] = n;
        return i;
    }
    ReadNode(t, n.rect, n.values);
    n.partBegin = static_cast<int>(_parts.size());
    for (auto& owned : go->components()) {
        Component* c = owned.get();
        Part p;
        p.component = c;
        p.type = &typeid(*c);
        p.behaviour = Platform::ComponentCast<Behaviour>(c);
        p.kind = KindOf(c);
        p.live = IsLive(c, p.behaviour);
        p.graphic = Platform::ComponentCast<Graphic>(c);
        if (p.kind == Kind::Canvas) p.canvas = static_cast<Canvas*>(p.behaviour);
        // Parts that are off are still recorded, without values, because Compare matches
        // components by position.
        if (p.live) {
            ReadValues(p);
            if (p.kind == Kind::UnknownLayout) n.alwaysLayout = true;
        }
        _parts.push_back(std::move(p));
    }
    n.partCount = static_cast<int>(_parts.size()) - n.partBegin;
    if (n.rect) {
        // The same parts, in the same order, as a pass that looks them up on the object.
        n.elementBegin = static_cast<int>(_elements.size());
        n.controllerBegin = static_cast<int>(_controllers.size());
        for (int k = n.partBegin; k < n.partBegin + n.partCount; ++k) {
            if (!_parts[k].live) continue;
            auto* c = const_cast<Component*>(_parts[k].component);
            if (auto* e = Platform::ComponentCast<ILayoutElement>(c)) _elements.push_back(e);
            if (auto* l = Platform::ComponentCast<ILayoutSelfController>(c)) _controllers.push_back(l);
        }
        n.selfCount = static_cast<int>(_controllers.size()) - n.controllerBegin;
        // A second loop puts the controllers that arrange children behind the object's own ones;
        // Rebuild splits the run at selfCount.
        for (int k = n.partBegin; k < n.partBegin + n.partCount; ++k) {
            if (!_parts[k].live) continue;
            auto* c = const_cast<Component*>(_parts[k].component);
            if (auto* l = Platform::ComponentCast<ILayoutController>(c);
                l && !Platform::ComponentCast<ILayoutSelfController>(c)) {
                _controllers.push_back(l);
                n.arrangesChildren = true;
            }
        }
        n.elementCount = static_cast<int>(_elements.size()) - n.elementBegin;
        n.controllerCount = static_cast<int>(_controllers.size()) - n.controllerBegin;
        _index[t] = i;
    }
    n.childBegin = static_cast<int>(_children.size());
    n.childCount = static_cast<int>(t->children().size());
    // The order is kept as well as the set, so moving a child among its siblings counts as a
    // change.
    _children.insert(_children.end(), t->children().begin(), t->children().end());
    _nodes[i] = n;
    for (Transform* child : t->children()) Add(child, i);
    // Reached by index again, since adding the children may have moved the storage of _nodes.
    _nodes[i].end = static_cast<int>(_nodes.size());
    return i;
}

void CanvasCache::Rebuild(Transform* root) {
    _nodes.clear();
    _parts.clear();
    _children.clear();
    _elements.clear();
    _controllers.clear();
    _index.clear();
    _nodeOf.clear();
    // The hit list holds node indices, which a new snapshot makes meaningless, so everything is
    // marked instead. The layout list holds transforms and carries over.
    _hitAll = true;
    _hitNodes.clear();
    Add(root, -1);
    _fieldParts.clear();
    for (int k = 0; k < static_cast<int>(_parts.size()); ++k)
        if (_parts[k].kind == Kind::Canvas || _parts[k].kind == Kind::CanvasGroup) _fieldParts.push_back(k);
    _layout.resize(_nodes.size());
    // Done only after Add has finished: these spans point into _elements and _controllers, whose
    // storage may move while they grow.
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        LayoutPass::Node& l = _layout[i];
        l.rect = n.rect;
        l.elements = {_elements.data() + n.elementBegin, static_cast<size_t>(n.elementCount)};
        l.selfControllers = {_controllers.data() + n.controllerBegin, static_cast<size_t>(n.selfCount)};
        l.controllers = {_controllers.data() + n.controllerBegin + n.selfCount,
                         static_cast<size_t>(n.controllerCount - n.selfCount)};
    }
}

void CanvasCache::MarkChanged(const Transform* t, bool layout) {
    _version = NextVersion();
    if (!layout) return;
    // Asked for hits many times with no layout in between: cover everything once instead.
    if (_dirty.size() > _nodes.size()) {
        _full = true;
        _dirty.clear();
    }
    // The pointer serves later only as a key for a lookup, so it may outlast its transform's place
    // in the snapshot.
    if (!_full) _dirty.push_back(t);
}

// Walks the live tree and the snapshot side by side. On entry i is t's node; on return it stands
// just past that node's subtree, on the early exits too, so the caller can go on with the next
// sibling. Stored values are replaced as they are compared, and what has to survive goes into the
// flags and lists.
void CanvasCache::Compare(Transform* t, int& i) {
    Node& n = _nodes[i];
    GameObject* go = t->gameObject();
    if (Present(go) != n.active) {
        _structural = true;
        _hitAll = true;
        MarkChanged(t, true);
        i = n.end;
        return;
    }
    if (!n.active) {
        i = n.end;
        return;
    }
    // The values of an UnknownLayout part can't be read, so its object counts as changed at each
    // layout look. A look for hits leaves it alone.
    bool layout = n.alwaysLayout && !_forHits, placement = false;
    const auto& comps = go->components();
    if (static_cast<int>(comps.size()) != n.partCount) {
        _structural = layout = true;
    } else {
        for (int k = 0; k < n.partCount; ++k) {
            Part& p = _parts[n.partBegin + k];
            const Component* c = comps[k].get();
            // The type is checked too, because a new component may sit at the address of a removed
            // one.
            if (c != p.component || &typeid(*c) != p.type) {
                _structural = layout = true;
                break;
            }
            bool live = IsLive(c, p.behaviour);
            if (live != p.live) {
                p.live = live;
                _valuesOnly = false;
                if (IsLayoutKind(p.kind)) _structural = layout = true;
                placement = true;
            }
            // ReadValues comes last on purpose. A part skipped in a look for hits keeps its old
            // stored values, so the next layout look still finds the difference.
            if (live && !(_forHits && OnlyLayoutReads(p.kind)) && ReadValues(p)) {
                // A canvas or group affects the objects below it as well, so listing this one node
                // wouldn't be enough for hit tests.
                if (p.kind == Kind::Canvas || p.kind == Kind::CanvasGroup) _valuesOnly = false;
                // Text and Image fall to the layout side, yet hit tests hear of them too, since
                // MarkChanged raises the version in either case.
                if (p.kind == Kind::Canvas || p.kind == Kind::CanvasGroup || p.kind == Kind::Graphic)
                    placement = true;
                else
                    layout = true;
            }
        }
    }
    float v[kNodeValues];
    ReadNode(t, n.rect, v);
    if (!SameValues(v, n.values, 0, kPlacementValues)) placement = true;
    // Node values are stored even in a look for hits; a change of size reaches the next layout
    // through the dirty list. Moving an object alters only slots 0-2 and causes no layout.
    if (!SameValues(v, n.values, kPlacementValues, kNodeValues)) layout = true;
    std::memcpy(n.values, v, sizeof v);
    const auto& children = t->children();
    // The count is compared first, so that equal doesn't read past this node's stored children.
    bool sameChildren = static_cast<int>(children.size()) == n.childCount &&
                        std::equal(children.begin(), children.end(), _children.begin() + n.childBegin);
    if (!sameChildren) _structural = layout = true;
    if (layout || placement) {
        MarkChanged(t, layout);
        // Nobody asking for hits for a while: one look at everything instead of a long list.
        if (_valuesOnly && !_structural && _hitNodes.size() < _nodes.size())
            _hitNodes.push_back(i);
        else
            _hitAll = true;
    }
    // The stored nodes no longer line up with the live children, so the walk skips them and leaves
    // them to Rebuild.
    if (!sameChildren) {
        i = n.end;
        return;
    }
    ++i;
    for (Transform* child : children) Compare(child, i);
}

// Settings such as a canvas's sortingOrder are public members: assigning one runs no code that
// could raise the change count. They are therefore read even when the count stands still.
void CanvasCache::ReadFieldParts() {
    for (int k : _fieldParts)
        if (_parts[k].live && ReadValues(_parts[k])) {
            _version = NextVersion();
            _hitAll = true;
        }
}

// Compares just the subtrees of the transforms named since the last look. Unknown sends Refresh on
// to the full comparison; Structural tells it that the snapshot must be replaced.
CanvasCache::Named CanvasCache::CompareNamed() {
    _named.clear();
    if (!ChangeCounter::ForEachSince(_seenChanges, [this](const Transform* t) { _named.push_back(t); }))
        return Named::Unknown;
    // A transform changed several times is named several times; sorting brings the repeats
    // together so that each is compared once.
    std::sort(_named.begin(), _named.end());
    _named.erase(std::unique(_named.begin(), _named.end()), _named.end());
    _structural = false;
    _forHits = true;
    _valuesOnly = true;
    for (const Transform* t : _named) {
        // Not in the snapshot: outside this canvas, or below an object that is switched off.
        auto it = _nodeOf.find(t);
        if (it == _nodeOf.end()) continue;
        int i = it->second;
        Compare(const_cast<Transform*>(t), i);
        if (_structural) break;
    }
    _forHits = false;
    if (_structural) return Named::Structural;
    ReadFieldParts();
    return Named::Compared;
}

// A look for hits takes the cheapest way that will do: the field parts alone when the count is
// unchanged, the named subtrees when the changes are named, else the whole tree. Layout doesn't
// take the short ways, because looks for hits also advance _seenChanges while leaving layout
// values unread, so an unchanged count proves nothing to it.
void CanvasCache::Refresh(Transform* root, bool forHits) {
    // Read before comparing, so that a change counted during the comparison is still new at the
    // next look.
    const std::uint64_t changes = ChangeCounter::value();
    const bool sameRoot = !_nodes.empty() && _nodes[0].transform == root;
    if (forHits && changes == _seenChanges && sameRoot) {
        ReadFieldParts();
        return;
    }
    // Steps that each name one transform's own values: only those subtrees are compared.
    if (forHits && sameRoot) {
        const Named named = CompareNamed();
        if (named != Named::Unknown) {
            _seenChanges = changes;
            if (named == Named::Structural) {
                // As below: layout hears of the values a look for hits skips, then a new snapshot.
                int i = 0;
                // CompareNamed has already reset _forHits, so this walk reads the layout values as
                // well. It must come before Rebuild, which overwrites the old values it compares
                // with.
                Compare(root, i);
                Rebuild(root);
            }
            CheckRootPlacement(root);
            return;
        }
    }
    _seenChanges = changes;
    // On first use, or with another root, there is nothing to compare with: the full flag replaces
    // the dirty list.
    if (_nodes.empty() || _nodes[0].transform != root) {
        Rebuild(root);
        _full = true;
        _dirty.clear();
        _version = NextVersion();
    } else {
        _structural = false;
        _forHits = forHits;
        _valuesOnly = true;
        int i = 0;
        Compare(root, i);
        if (_structural && forHits) {
            // A new snapshot takes every value: compare the ones skipped first, so that layout
            // still hears of their changes.
            _forHits = false;
            i = 0;
            Compare(root, i);
        }
        _forHits = false;
        if (_structural) Rebuild(root);
    }
    CheckRootPlacement(root);
}

void CanvasCache::CheckRootPlacement(Transform* root) {
    // The root's own parents lie outside the snapshot: its world placement stands for them.
    Matrix4x4 m = root->localToWorldMatrix();
    // Moving an object above the canvas changes no value inside the snapshot but shifts all of its
    // hit areas.
    if (std::memcmp(m.m, _rootMatrix, sizeof _rootMatrix) != 0) {
        std::memcpy(_rootMatrix, m.m, sizeof _rootMatrix);
        _version = NextVersion();
        _hitAll = true;
    }
}

// A result of true means the list may be incomplete and everything must be looked at. The call
// empties both records, so a change is handed out once. Swapping lets the two vectors reuse their
// storage.
bool CanvasCache::TakeHitChanges(std::vector<int>& nodes) {
    nodes.swap(_hitNodes);
    _hitNodes.clear();
    const bool all = _hitAll;
    _hitAll = false;
    return all;
}

// Takes the cache as a plain pointer so that LayoutPass can call it as a function. The result
// points into _layout and holds until the next Rebuild; a rectangle outside the snapshot gives
// null.
const LayoutPass::Node* CanvasCache::Find(const void* self, const RectTransform* rect) {
    const auto* cache = static_cast<const CanvasCache*>(self);
    auto it = cache->_index.find(rect);
    return it == cache->_index.end() ? nullptr : &cache->_layout[it->second];
}

void CanvasCache::Layout(RectTransform* root) {
    // A call from inside a running pass must stop here: Refresh could rebuild the arrays that pass
    // is reading.
    if (!root || LayoutPass::Running() || !root->gameObject()->activeInHierarchy()) return;
    Refresh(root);
    _roots.clear();
    if (_full) {
        _roots.push_back(0);
        _full = false;
    } else {
        for (const Transform* t : _dirty) {
            auto it = _index.find(t);
            // The object has left the snapshot or has no rectangle.
            if (it == _index.end()) continue;
            // A group reads its children's sizes: a change inside it lays the group out again.
            int k = it->second;
            while (_nodes[k].parent >= 0 && _nodes[_nodes[k].parent].arrangesChildren) k = _nodes[k].parent;
            _roots.push_back(k);
        }
    }
    _dirty.clear();
    // Depth-first numbering puts an ancestor before its descendants, so one running end is enough
    // to drop the covered ones. With 4, 1 and 2 changed and node 1 ending at 4, the order is 1, 2,
    // 4: 1 is laid out, 2 is skipped and 4 gets its own pass.
    std::sort(_roots.begin(), _roots.end());
    _lastLayoutSize = 0;
    int coveredUntil = -1;
    for (int r : _roots) {
        if (r < coveredUntil) continue;  // inside a subtree already laid out
        coveredUntil = _nodes[r].end;
        _pass.clear();
        // The step is made in the body: an inactive object, or one without a rectangle, drops its
        // whole subtree by jumping to its end. Parents enter the pass before their children.
        for (int j = r; j < _nodes[r].end;) {
            const Node& n = _nodes[j];
            if (!n.active || !n.rect) {
                j = n.end;
                continue;
            }
            _pass.push_back(&_layout[j]);
            ++j;
        }
        _lastLayoutSize += static_cast<int>(_pass.size());
        LayoutPass::Run(_pass, &CanvasCache::Find, this);
    }
}

}  // namespace Platform::UI
