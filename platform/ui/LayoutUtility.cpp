#include "platform/ui/LayoutUtility.h"

#include <algorithm>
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
bool Live(const Component* c) {
    if (c->IsDestroying()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
}

template <class Get>
float Property(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return fallback;
    float value = fallback;
    int best = -1 << 30;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !Live(c.get())) continue;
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
    return axis == 0 ? Property(r, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(r, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
    float pref = axis == 0 ? Property(r, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Property(r, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(pref, GetMinSize(r, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
    return axis == 0 ? Property(r, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(r, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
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

template <class Fn>
void ForLive(RectTransform* t, Fn&& fn) {
    for (auto& c : t->gameObject()->components())
        if (Live(c.get())) fn(c.get());
}

void SetPass(const std::vector<RectTransform*>& nodes, bool horizontal) {
    for (RectTransform* t : nodes) {
        // A rectangle sizes itself before it places its children.
        ForLive(t, [&](Component* c) {
            if (auto* f = dynamic_cast<ILayoutSelfController*>(c)) horizontal ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
        });
        ForLive(t, [&](Component* c) {
            auto* l = dynamic_cast<ILayoutController*>(c);
            if (l && !dynamic_cast<ILayoutSelfController*>(c)) horizontal ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
        });
    }
}

void CalcPass(const std::vector<RectTransform*>& nodes, bool horizontal) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForLive(*it, [&](Component* c) {
            if (auto* e = dynamic_cast<ILayoutElement*>(c))
                horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
        });
}
}  // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    std::vector<RectTransform*> nodes;
    Gather(root, nodes);
    CalcPass(nodes, true);
    SetPass(nodes, true);
    CalcPass(nodes, false);
    SetPass(nodes, false);
}

void LayoutElement::VisitFields(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout).Field("minWidth", _minWidth).Field("minHeight", _minHeight);
    v.Field("preferredWidth", _preferredWidth).Field("preferredHeight", _preferredHeight);
    v.Field("flexibleWidth", _flexibleWidth).Field("flexibleHeight", _flexibleHeight);
    v.Field("layoutPriority", _priority);
}

REGISTER_COMPONENT(LayoutElement);

}  // namespace Platform::UI
