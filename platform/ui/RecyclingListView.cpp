/*
 * Shows a long list with only as many row objects as the view needs. Rebuild computes where each
 * line starts and sizes the content; UpdateShown compares those offsets with the scroll position,
 * releases rows that left the view and takes rows for items that entered it. Released rows wait
 * inactive in a pool for their template, and TakeRow clones a template only when that pool has
 * none left. SetItemCount must run before anything can show, and setupItem fills a row each time
 * it is given an item.
 */
#include "platform/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Platform::UI {

void RecyclingListView::ItemTemplate::VisitFields(FieldVisitor& v) {
    v.Field("name", name).Field("rect", rect);
}

// An assigned scroll rect wins over one on the same object.
ScrollRect* RecyclingListView::Scroll() const {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

RectTransform* RecyclingListView::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

// Templates serve only as models for clones, so they are hidden.
void RecyclingListView::Awake() {
    for (auto& t : templates)
        if (RectTransform* r = t.rect.Get()) r->gameObject()->SetActive(false);
}

// The table is empty when there is a single template, and every item then uses template 0.
int RecyclingListView::TemplateIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(_templateOf.size())) return _templateOf[index];
    return 0;
}

float RecyclingListView::TemplateSize(int t) const {
    if (t < 0 || t >= static_cast<int>(templates.size())) return 0;
    RectTransform* r = templates[t].rect.Get();
    if (!r) return 0;
    return horizontalList ? r->rect().width : r->rect().height;
}

float RecyclingListView::ItemOffset(int index) const {
    int line = horizontalList ? index : index / std::max(1, columns);
    if (line < 0 || line >= static_cast<int>(_offsets.size())) return 0;
    return _offsets[line];
}

float RecyclingListView::ItemSize(int index) const {
    return TemplateSize(TemplateIndex(index));
}

void RecyclingListView::Rebuild() {
    _templateOf.clear();
    if (templates.size() > 1) {
        // Only a list of several templates needs each row's template up front (for its size).
        _templateOf.resize(_count, 0);
        for (int i = 0; i < _count; ++i) {
            // A name that matches no template, or no callback at all, leaves the item on template
            // 0.
            int t = 0;
            if (templateForIndex) {
                std::string name = templateForIndex(i);
                for (size_t k = 0; k < templates.size(); ++k)
                    if (templates[k].name == name) {
                        t = static_cast<int>(k);
                        break;
                    }
            }
            _templateOf[i] = t;
        }
    }
    int perLine = horizontalList ? 1 : std::max(1, columns);
    // Rounds up, so 7 items in 3 columns make 3 lines.
    int lines = (_count + perLine - 1) / perLine;
    // The extra entry holds the end of the last line. Three lines of 40 with spacing 10 and a
    // leading padding of 5 start at 5, 55 and 105, and the end is 145.
    _offsets.assign(lines + 1, 0);
    float pos = horizontalList ? padding.left : padding.top;
    for (int l = 0; l < lines; ++l) {
        _offsets[l] = pos;
        float size = 0;
        // A line is as large as its largest item, and the last line may be short.
        for (int k = l * perLine; k < std::min(_count, (l + 1) * perLine); ++k)
            size = std::max(size, ItemSize(k));
        pos += size + (l + 1 < lines ? spacing : 0);
    }
    _offsets[lines] = pos;
    float total = pos + (horizontalList ? padding.right : padding.bottom);
    // Anchors and pivot sit at the start edge, so an anchored position of 0 means scrolled to the
    // start. The size across the list is kept.
    if (RectTransform* c = Content()) {
        if (horizontalList) {
            c->SetAnchors({0, 0}, {0, 1});
            c->SetPivot({0, 0.5f});
            c->SetSizeDelta({total, c->sizeDelta().y});
        } else {
            c->SetAnchors({0, 1}, {1, 1});
            c->SetPivot({0.5f, 1});
            c->SetSizeDelta({c->sizeDelta().x, total});
        }
    }
}

void RecyclingListView::SetItemCount(int count, bool resetPosition) {
    _count = std::max(0, count);
    // Every row is released, even those whose index remains, so that UpdateShown sets each one up
    // again. The iterator moves on first because ReleaseRow erases the entry.
    for (auto it = _shown.begin(); it != _shown.end();) {
        int index = it->first;
        ++it;
        ReleaseRow(index);
    }
    Rebuild();
    if (resetPosition)
        if (RectTransform* c = Content()) {
            Vector2 ap = c->anchoredPosition();
            (horizontalList ? ap.x : ap.y) = 0;
            c->SetAnchoredPosition(ap);
            if (ScrollRect* s = Scroll()) s->StopMovement();
        }
    UpdateShown();
}

// Reuses a row of the same template if it can. Handles whose object is gone are dropped on the
// way. Returns null when there is no template or content to clone from and into.
GameObject* RecyclingListView::TakeRow(int t) {
    auto& pool = _pools[t];
    while (!pool.empty()) {
        Handle<GameObject> h = pool.back();
        pool.pop_back();
        if (GameObject* go = h.Get()) {
            go->SetActive(true);
            return go;
        }
    }
    RectTransform* tpl = t < static_cast<int>(templates.size()) ? templates[t].rect.Get() : nullptr;
    RectTransform* c = Content();
    if (!tpl || !c) return nullptr;
    GameObject* go = Object::Instantiate(tpl->gameObject(), c);
    if (go) go->SetActive(true);
    return go;
}

void RecyclingListView::ReleaseRow(int index) {
    auto it = _shown.find(index);
    if (it == _shown.end()) return;
    if (GameObject* go = it->second.row.Get()) {
        go->SetActive(false);
        // The template index was stored with the row, so it returns to the right pool even if the
        // item's template has changed since.
        _pools[it->second.templateIndex].push_back(it->second.row);
    }
    _shown.erase(it);
}

void RecyclingListView::PlaceRow(int index, RectTransform* row) {
    float off = ItemOffset(index);
    if (horizontalList) {
        row->SetAnchors({0, 0.5f}, {0, 0.5f});
        // Positions refer to the row's pivot, so its share of the width is added to the line's
        // start.
        Vector2 ap{off + row->rect().width * row->pivot().x, 0};
        row->SetAnchoredPosition(ap);
        return;
    }
    int perLine = std::max(1, columns);
    if (perLine == 1) {
        // Rows stretch across the content, inside the padding.
        row->SetAnchors({0, 1}, {1, 1});
        row->SetSizeDelta({-static_cast<float>(padding.horizontal()), row->sizeDelta().y});
        float h = row->rect().height;
        // With top padding 30 on the left and 10 on the right, a centred pivot shifts by 10.
        // Vertically, an offset of 55, height 40 and pivot 0.5 give -75, which puts the row's top
        // at -55.
        row->SetAnchoredPosition({(padding.left - padding.right) * 0.5f, -off - h * (1 - row->pivot().y)});
        return;
    }
    row->SetAnchors({0, 1}, {0, 1});
    float w = row->rect().width, h = row->rect().height;
    int col = index % perLine;
    // Column 2 with width 100, spacing 10, left padding 5 and pivot 0 starts at 5 + 2 * 110 = 225.
    row->SetAnchoredPosition(
        {padding.left + col * (w + spacing) + w * row->pivot().x, -off - h * (1 - row->pivot().y)});
}

void RecyclingListView::UpdateShown() {
    RectTransform* c = Content();
    ScrollRect* s = Scroll();
    if (!c || !s) return;
    RectTransform* view = s->viewRect();
    if (!view) return;
    // How far the content has moved past the view's start edge.
    float viewSize = horizontalList ? view->rect().width : view->rect().height;
    // Scrolling on moves the content left or up, so x falls while y rises; both become a positive
    // distance here.
    float scrolled = horizontalList ? -c->anchoredPosition().x : c->anchoredPosition().y;
    float from = scrolled, to = scrolled + viewSize;
    int perLine = horizontalList ? 1 : std::max(1, columns);
    int lines = static_cast<int>(_offsets.size()) - 1;
    // First line ending after the view's start, last line starting before its end.
    int first =
        static_cast<int>(std::upper_bound(_offsets.begin(), _offsets.begin() + std::max(0, lines), from) -
                         _offsets.begin()) -
        1;
    first = std::max(0, first);
    while (first < lines) {
        float end = _offsets[first] + ItemSize(first * perLine);
        if (end > from) break;
        ++first;
    }
    int last =
        static_cast<int>(std::lower_bound(_offsets.begin(), _offsets.begin() + std::max(0, lines), to) -
                         _offsets.begin()) -
        1;
    last = std::min(last, lines - 1);
    int firstItem = first * perLine, lastItem = std::min(_count - 1, (last + 1) * perLine - 1);
    // Released before new rows are taken, so a row leaving one end can be reused at the other in
    // the same pass.
    for (auto it = _shown.begin(); it != _shown.end();) {
        int index = it->first;
        ++it;
        if (index < firstItem || index > lastItem) ReleaseRow(index);
    }
    for (int i = firstItem; i <= lastItem && lines > 0; ++i) {
        // A row already shown is neither moved nor set up again.
        if (_shown.count(i)) continue;
        int t = TemplateIndex(i);
        GameObject* go = TakeRow(t);
        if (!go) continue;
        _shown[i] = {Handle<GameObject>(go), t};
        // Placed before setupItem runs, so the callback gets a row that is already in position.
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) PlaceRow(i, rt);
        if (setupItem) setupItem(i, go);
    }
}

void RecyclingListView::Refresh() {
    // Works on a copy of the indices, because a callback may change which rows are shown.
    std::vector<int> indices = ShownIndices();
    for (int i : indices) RefreshItem(i);
}

// An item out of view is ignored; it is set up when it scrolls in.
void RecyclingListView::RefreshItem(int index) {
    auto it = _shown.find(index);
    if (it == _shown.end() || !setupItem) return;
    if (GameObject* go = it->second.row.Get()) setupItem(index, go);
}

// Brings the item to the view's start, with offset as the gap before it. The target stops at the
// content's end: an item at 900 in a content of 1000 with a view of 300 scrolls to 700.
// Out-of-range indices go to the nearest item.
void RecyclingListView::ScrollToIndex(int index, float offset) {
    RectTransform* c = Content();
    ScrollRect* s = Scroll();
    if (!c || !s || _count == 0) return;
    index = std::clamp(index, 0, _count - 1);
    RectTransform* view = s->viewRect();
    float viewSize = view ? (horizontalList ? view->rect().width : view->rect().height) : 0;
    float total = horizontalList ? c->rect().width : c->rect().height;
    float target = std::clamp(ItemOffset(index) - offset, 0.0f, std::max(0.0f, total - viewSize));
    Vector2 ap = c->anchoredPosition();
    if (horizontalList)
        ap.x = -target;
    else
        ap.y = target;
    c->SetAnchoredPosition(ap);
    s->StopMovement();
    // Updates at once, so GetShownItem can find the new rows right after the call.
    UpdateShown();
}

GameObject* RecyclingListView::GetShownItem(int index) const {
    auto it = _shown.find(index);
    return it == _shown.end() ? nullptr : it->second.row.Get();
}

std::vector<int> RecyclingListView::ShownIndices() const {
    std::vector<int> out;
    for (auto& [i, s] : _shown) out.push_back(i);
    return out;
}

// Checks the content's position on each call, so scrolling needs no event to bring in new rows.
void RecyclingListView::LateUpdate() {
    UpdateShown();
}

void RecyclingListView::VisitFields(FieldVisitor& v) {
    v.Field("templates", templates).Field("scrollRect", scrollRect).Field("horizontalList", horizontalList);
    v.Field("columns", columns).Field("spacing", spacing).Field("padding", padding);
}

REGISTER_COMPONENT(RecyclingListView);

}  // namespace Platform::UI
