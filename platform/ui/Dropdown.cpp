/*
 * Keeps a list of options and one chosen index, mirrors the choice in a caption, and opens a
 * pop-up list to change it. Show lays down a blocker, clones the template and fills one row per
 * option. A click on a row goes to OnItemChosen, which sets the value and then hides the list; a
 * click on the blocker just hides it. The parts of a row are found by recording their place in the
 * template and following the same place in the copy. Replacing or clearing options refreshes the
 * caption without raising onValueChanged.
 */
#include "platform/ui/Dropdown.h"

#include <optional>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform::UI {

// The picture travels as its asset path. Reading loads the sprite again from that path, and an
// empty path gives no picture; when writing, the image stays as it is.
void OptionData::VisitFields(FieldVisitor& v) {
    v.Field("text", text);
    Platform::AssetRef path{image ? image->path() : std::string()};
    v.Field("image", path);
    if (v.IsReading()) image = path.empty() ? nullptr : Sprite::Load(path.path);
}

namespace {

// Where a component sits below a root: the child index at each level, then its index on its object.
struct Path {
    std::vector<int> children;
    int component = 0;
};

// Climbs from the target to the root, putting each sibling index in front so that the list reads
// from the root down: a target in child 0 of the root's child 2 gives {2, 0}. A null argument or a
// target outside the root gives no path.
std::optional<Path> PathTo(const Transform* root, const Component* target) {
    if (!root || !target) return std::nullopt;
    Path p;
    const GameObject* go = target->gameObject();
    for (auto& c : go->components()) {
        if (c.get() == target) break;
        ++p.component;
    }
    for (const Transform* t = go->transform(); t != root; t = t->parent()) {
        if (!t) return std::nullopt;  // not below the root
        p.children.insert(p.children.begin(), t->GetSiblingIndex());
    }
    return p;
}

// The component at the same place below another copy of the root.
template <class T>
T* Follow(Transform* root, const std::optional<Path>& p) {
    // A step that does not exist in this copy, or a component of another type at the end, gives
    // null, so callers test the result before using it.
    if (!p || !root) return nullptr;
    Transform* t = root;
    for (int i : p->children) {
        if (i < 0 || i >= t->childCount()) return nullptr;
        t = t->GetChild(i);
    }
    auto& comps = t->gameObject()->components();
    if (p->component >= static_cast<int>(comps.size())) return nullptr;
    return dynamic_cast<T*>(comps[p->component].get());
}

const OptionData& Empty() {
    static const OptionData none;
    return none;
}

void Close(Handle<GameObject>& h) {
    if (GameObject* go = h.Get()) {
        // Gone from hits and drawing now; freed at the end of the frame.
        if (!go->IsDestroying()) {
            go->SetActive(false);
            Object::Destroy(go);
        }
    }
    h.Reset();
}

}  // namespace

// Pulls a value past the new end back to the last option: 5 becomes 2 with three options and 0
// with none.
void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    if (_value >= static_cast<int>(_options.size()))
        _value = _options.empty() ? 0 : static_cast<int>(_options.size()) - 1;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) _options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

// An empty list ignores the call. Otherwise v is clamped, so with three options 7 becomes 2 and -1
// becomes 0. Value and caption change before the event, so listeners already read the new state.
void Dropdown::Set(int v, bool notify) {
    if (_options.empty()) return;
    const int last = static_cast<int>(_options.size()) - 1;
    v = v < 0 ? 0 : (v > last ? last : v);
    if (v == _value) return;
    _value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
    // With no valid choice the caption gets an empty text and no picture.
    const OptionData& o =
        _value >= 0 && _value < static_cast<int>(_options.size()) ? _options[_value] : Empty();
    if (Text* t = captionText.Get()) t->SetText(o.text);
    if (Image* i = captionImage.Get()) {
        i->SetSprite(o.image);
        i->SetEnabled(o.image != nullptr);
    }
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    RectTransform* tpl = listTemplate.Get();
    if (!tpl) {
        Debug::LogError("[Dropdown] " + name() + ": no list template");
        return;
    }
    Toggle* protoItem = tpl->gameObject()->GetComponentInChildren<Toggle>(true);
    if (!protoItem || protoItem->transform() == tpl) {
        Debug::LogError("[Dropdown] " + name() + ": the list template needs a row with a toggle inside it");
        return;
    }
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) {
        Debug::LogError("[Dropdown] " + name() + ": not on a canvas");
        return;
    }
    Canvas* root = canvas->rootCanvas();
    // Paths are taken from the template before it is copied: the row relative to the template, its
    // label and picture relative to the row, because those are the roots they are followed from
    // below.
    auto rowPath = PathTo(tpl, protoItem);
    auto textPath = itemText ? PathTo(protoItem->transform(), itemText.Get()) : std::nullopt;
    auto imagePath = itemImage ? PathTo(protoItem->transform(), itemImage.Get()) : std::nullopt;

    // The blocker: under the list, over everything else; a click on it closes the list.
    GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->transform());
    auto* brt = static_cast<RectTransform*>(blocker->transform());
    brt->SetAnchors(Vector2::zero(), Vector2::one());
    brt->SetSizeDelta(Vector2::zero());
    brt->SetAnchoredPosition(Vector2::zero());
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = listSortingOrder - 1;
    // Fully transparent, yet still a graphic, which the hit test needs to find the blocker.
    blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    // The listeners hold a handle rather than a bare pointer, so a click that comes after the
    // dropdown is gone does nothing.
    Handle<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    _blocker = Handle<GameObject>(blocker);

    // Built while inactive, so the rows wake up once, filled in, when the list is shown.
    bool templateWasActive = tpl->gameObject()->activeSelf();
    if (templateWasActive) tpl->gameObject()->SetActive(false);
    GameObject* list = Object::Instantiate(tpl->gameObject(), tpl->parent(), false);
    if (templateWasActive) tpl->gameObject()->SetActive(true);
    list->SetName("Dropdown List");
    _list = Handle<GameObject>(list);
    auto* lc = list->GetComponent<Canvas>();
    if (!lc) lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = listSortingOrder;

    Toggle* proto = Follow<Toggle>(list->transform(), rowPath);
    auto* protoRect = proto ? dynamic_cast<RectTransform*>(proto->transform()) : nullptr;
    _itemToggles.clear();
    if (protoRect) {
        const float rowHeight = protoRect->rect().height;
        // Rows run downwards from the prototype's own place: with a first y of -10 and a height of
        // 20, row 2 sits at -50.
        const Vector2 first = protoRect->anchoredPosition();
        for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
            GameObject* row = Object::Instantiate(proto->gameObject(), protoRect->parent(), false);
            row->SetName("Item " + std::to_string(i) + ": " + _options[i].text);
            row->SetActive(true);
            auto* rrt = static_cast<RectTransform*>(row->transform());
            rrt->SetAnchoredPosition({first.x, first.y - rowHeight * static_cast<float>(i)});
            if (Text* t = Follow<Text>(row->transform(), textPath)) t->SetText(_options[i].text);
            if (Image* im = Follow<Image>(row->transform(), imagePath)) {
                im->SetSprite(_options[i].image);
                im->SetEnabled(_options[i].image != nullptr);
            }
            Toggle* t = row->GetComponent<Toggle>();
            t->SetIsOnWithoutNotify(i == _value);
            // The toggle's new state is ignored. Clicking the row that is already chosen switches
            // it off, but the list still closes and Set sees no change.
            t->onValueChanged.AddListener([self, i](bool) {
                if (Dropdown* d = self.Get()) d->OnItemChosen(i);
            });
            _itemToggles.emplace_back(t);
        }
        proto->gameObject()->SetActive(false);
        // The rows' holder grows to take every row.
        if (auto* content = protoRect->parentRect()) {
            // The holder already has room for the prototype, so it grows for the other rows: three
            // options of height 20 add 40, while one or none add nothing.
            const float extra =
                rowHeight * static_cast<float>(std::max<int>(0, static_cast<int>(_options.size()) - 1));
            content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, content->rect().height + extra);
        }
    }
    list->SetActive(true);
}

void Dropdown::OnItemChosen(int index) {
    // Listeners of onValueChanged run while the list is still open, since Hide comes after.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    Close(_list);
    Close(_blocker);
    _itemToggles.clear();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

void Dropdown::Awake() {
    Selectable::Awake();
    if (RectTransform* tpl = listTemplate.Get()) tpl->gameObject()->SetActive(false);
    // A loaded value may not fit the loaded options, so it is clamped at both ends, without
    // raising the event.
    if (_value >= static_cast<int>(_options.size()))
        _value = _options.empty() ? 0 : static_cast<int>(_options.size()) - 1;
    if (_value < 0) _value = 0;
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list and the blocker hang under the template's parent and the root canvas, not under
    // this object, so they have to be closed explicitly.
    Hide();
}

void Dropdown::OnDestroy() {
    for (auto* h : {&_list, &_blocker})
        if (GameObject* go = h->Get(); go && !go->IsDestroying()) Object::Destroy(go);
}

void Dropdown::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("template", listTemplate).Field("captionText", captionText).Field("captionImage", captionImage);
    v.Field("itemText", itemText).Field("itemImage", itemImage);
    v.Field("options", _options).Field("value", _value).Field("listSortingOrder", listSortingOrder);
}

REGISTER_COMPONENT(Dropdown);

}  // namespace Platform::UI
