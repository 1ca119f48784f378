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
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
// Layout only visits objects already known to be active, so the enabled flag is enough.
bool Live(const Component* c) {
    if (c->IsDestroying()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->enabled();
    return true;
}

// During a layout pass each node's layout components are looked up once (casts are the cost).
struct NodeInfo {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;
    std::vector<ILayoutController*> controllers;
};
std::unordered_map<const RectTransform*, NodeInfo>* g_pass = nullptr;

NodeInfo Scan(const RectTransform* rect) {
    NodeInfo info;
    for (auto& c : rect->gameObject()->components()) {
        if (!Live(c.get())) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) info.elements.push_back(e);
        if (auto* l = dynamic_cast<ILayoutController*>(c.get())) {
            if (dynamic_cast<ILayoutSelfController*>(c.get()))
                info.selfControllers.push_back(l);
            else
                info.controllers.push_back(l);
        }
    }
    return info;
}

template <class Get>
float Property(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return fallback;
    NodeInfo local;
    const NodeInfo* info = nullptr;
    if (g_pass)
        if (auto it = g_pass->find(rect); it != g_pass->end()) info = &it->second;
    if (!info) {
        local = Scan(rect);
        info = &local;
    }
    float value = fallback;
    int best = -1 << 30;
    for (const ILayoutElement* e : info->elements) {
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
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
    return std::max(pref, GetMinSize(r, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
    return axis == 0 ? Property(
                           r, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           r, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* r) {
    for (auto* e : r->gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

namespace {
void Gather(RectTransform* t, std::vector<RectTransform*>& out) {
    if (!t->gameObject()->activeSelf()) return;
    out.push_back(t);
    for (Transform* c : t->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) Gather(r, out);
}

void SetPass(const std::vector<RectTransform*>& nodes, bool horizontal) {
    for (RectTransform* t : nodes) {
        const NodeInfo& info = (*g_pass)[t];
        // A rectangle sizes itself before it places its children.
        for (auto* l : info.selfControllers) horizontal ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
        for (auto* l : info.controllers) horizontal ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
    }
}

void CalcPass(const std::vector<RectTransform*>& nodes, bool horizontal) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (auto* e : (*g_pass)[*it].elements)
            horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}
}  // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy() || g_pass) return;  // no nested passes
    std::vector<RectTransform*> nodes;
    Gather(root, nodes);
    std::unordered_map<const RectTransform*, NodeInfo> pass;
    pass.reserve(nodes.size());
    for (RectTransform* t : nodes) pass.emplace(t, Scan(t));
    g_pass = &pass;
    try {
        CalcPass(nodes, true);
        SetPass(nodes, true);
        CalcPass(nodes, false);
        SetPass(nodes, false);
    } catch (...) {
        g_pass = nullptr;
        throw;
    }
    g_pass = nullptr;
}

void LayoutElement::VisitFields(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout).Field("minWidth", _minWidth).Field("minHeight", _minHeight);
    v.Field("preferredWidth", _preferredWidth).Field("preferredHeight", _preferredHeight);
    v.Field("flexibleWidth", _flexibleWidth).Field("flexibleHeight", _flexibleHeight);
    v.Field("layoutPriority", _priority);
}

REGISTER_COMPONENT(LayoutElement);

}  // namespace Platform::UI
