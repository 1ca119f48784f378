/*
 * Answers what size a rectangle asks for, and runs layout passes over a tree. Property picks one
 * value from the layout elements on an object, and the size getters are built on it.
 * RebuildSubtree collects the active rectangles under a root, sorts their layout parts into lists
 * and hands these to LayoutPass::Run. During a pass the groups call back into the getters, which
 * then find the ready lists through g_find. That pointer also marks a pass as running and is a
 * plain global, so layout belongs on one thread.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
// Layout only visits objects already known to be active, so the enabled flag is enough.
bool Live(const Component* c) {
    if (c->IsDestroying()) return false;
    // Components that aren't Behaviours have no enabled flag and count as live.
    if (auto* b = Platform::ComponentCast<const Behaviour>(c)) return b->enabled();
    return true;
}

struct NodeInfo {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;
    std::vector<ILayoutController*> controllers;
};

// The pass running now and where it keeps each rectangle's layout parts.
LayoutPass::Finder g_find = nullptr;
const void* g_context = nullptr;

// One component can land in two lists: a layout group reports sizes as an element and places
// children as a controller.
void Scan(const RectTransform* rect, NodeInfo& info) {
    for (auto& c : rect->gameObject()->components()) {
        if (!Live(c.get())) continue;
        if (auto* e = Platform::ComponentCast<ILayoutElement>(c.get())) info.elements.push_back(e);
        if (auto* l = Platform::ComponentCast<ILayoutController>(c.get())) {
            if (Platform::ComponentCast<ILayoutSelfController>(c.get()))
                info.selfControllers.push_back(l);
            else
                info.controllers.push_back(l);
        }
    }
}

template <class Get>
float Property(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return fallback;
    std::span<ILayoutElement* const> elements;
    NodeInfo local;
    // Outside a pass, or for a rectangle the pass doesn't know, the components are scanned afresh
    // on each call.
    if (const LayoutPass::Node* n = g_find ? g_find(g_context, rect) : nullptr) {
        elements = n->elements;
    } else {
        Scan(rect, local);
        elements = local.elements;
    }
    float value = fallback;
    int best = -1 << 30;
    for (const ILayoutElement* e : elements) {
        float v = get(*e);
        // Negative means no opinion, whatever the priority; if all elements say so, the fallback
        // is returned.
        if (v < 0) continue;
        int p = e->layoutPriority();
        // Priority goes before size: 50 at priority 1 beats 80 at priority 0, but with equal
        // priorities 80 wins.
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* r, int axis) {
    return axis == 0 ? Property(
                           r, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           r, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
    float pref = axis == 0 ? Property(
                                 r, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Property(
                                 r, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A preferred size of 40 with a minimum of 60 gives 60, so callers can rely on preferred being
    // no less than minimum.
    return std::max(pref, GetMinSize(r, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
    return axis == 0 ? Property(
                           r, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           r, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* r) {
    // Asked for every child of every group in a pass: no list is made for the answer.
    for (auto& c : r->gameObject()->components())
        if (auto* e = Platform::ComponentCast<const LayoutElement>(c.get());
            e && !c->IsDestroying() && e->ignoreLayout && e->isActiveAndEnabled())
            return true;
    return false;
}

namespace LayoutPass {

bool Running() {
    return g_find != nullptr;
}

void Run(std::span<const Node* const> nodes, Finder find, const void* context) {
    if (g_find || nodes.empty()) return;  // no nested passes
    g_find = find;
    g_context = context;
    auto calc = [&](bool horizontal) {
        // Backwards through the walk order, so children have their sizes ready when a parent adds
        // them up.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            for (auto* e : (*it)->elements)
                horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    };
    auto set = [&](bool horizontal) {
        // Forwards, so a parent has set a child's size before that child divides it among its own
        // children.
        for (const Node* n : nodes) {
            for (auto* l : n->selfControllers) horizontal ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
            for (auto* l : n->controllers) horizontal ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
        }
    };
    try {
        calc(true);
        set(true);
        calc(false);
        set(false);
    } catch (...) {
        // Left set, it would make Running true for good and every later pass would return at once.
        g_find = nullptr;
        throw;
    }
    g_find = nullptr;
}

}  // namespace LayoutPass

namespace {
void Gather(RectTransform* t, std::vector<RectTransform*>& out) {
    // activeSelf is enough, as the root was checked with its ancestors and the walk stops at the
    // first inactive object. It also stops at a child without a RectTransform, so nothing below
    // that is reached.
    if (!t->gameObject()->activeSelf()) return;
    out.push_back(t);
    for (Transform* c : t->children())
        if (auto* r = Platform::ComponentCast<RectTransform>(c)) Gather(r, out);
}

struct FullPass {
    std::unordered_map<const RectTransform*, LayoutPass::Node> nodes;
};
const LayoutPass::Node* FindInFullPass(const void* context, const RectTransform* rect) {
    const auto& nodes = static_cast<const FullPass*>(context)->nodes;
    auto it = nodes.find(rect);
    return it == nodes.end() ? nullptr : &it->second;
}
}  // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy() || LayoutPass::Running()) return;
    std::vector<RectTransform*> rects;
    Gather(root, rects);
    // Sized once and not changed after that: the nodes hold spans into these vectors, which must
    // stay in place until Run returns.
    std::vector<NodeInfo> infos(rects.size());
    FullPass pass;
    pass.nodes.reserve(rects.size());
    std::vector<const LayoutPass::Node*> order;
    order.reserve(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        Scan(rects[i], infos[i]);
        // References to unordered_map elements stay valid as more are added, so order can keep
        // their addresses.
        auto& n = pass.nodes[rects[i]];
        n = {rects[i], infos[i].elements, infos[i].selfControllers, infos[i].controllers};
        order.push_back(&n);
    }
    LayoutPass::Run(order, &FindInFullPass, &pass);
}

void LayoutElement::VisitFields(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout).Field("minWidth", _minWidth).Field("minHeight", _minHeight);
    v.Field("preferredWidth", _preferredWidth).Field("preferredHeight", _preferredHeight);
    v.Field("flexibleWidth", _flexibleWidth).Field("flexibleHeight", _flexibleHeight);
    v.Field("layoutPriority", _priority);
}

REGISTER_COMPONENT(LayoutElement);

}  // namespace Platform::UI
