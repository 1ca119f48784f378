/*
 * Keeps an area's floors, walls, utilities, unlock buttons and supplies panel in step with what
 * its state asks for. Awake gathers the floor and wall views from their holders and hooks up the
 * buttons, so it has to run before the floor and wall calls have anything to act on. Those calls
 * walk the gathered lists and skip handles that resolve to nothing. Clicks go the other way, from
 * button to view to the registered listener; the view decides nothing about buying.
 */
#include "game/level/places/areas/AreaView.h"

#include <algorithm>

#include "game/core/util/OrlUtil.h"
#include "game/hud/TextLabel.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(AreaView);

namespace {
// Empties the list first, so a repeated call cannot add a view twice; a missing holder leaves it
// empty, and Hide and Show then do nothing.
void Collect(Platform::GameObject* holder, std::vector<Platform::Handle<ConstructionItemView>>& out) {
    out.clear();
    if (!holder) return;
    for (auto* c : holder->GetComponentsInChildren<ConstructionItemView>(true)) out.emplace_back(c);
}
void Hide(std::vector<Platform::Handle<ConstructionItemView>>& list) {
    for (auto& h : list)
        if (auto* v = h.Get()) v->HideAllMeshes();
}
void Show(std::vector<Platform::Handle<ConstructionItemView>>& list, int lvl) {
    for (auto& h : list)
        if (auto* v = h.Get()) v->MeshesVisibilityLvl(lvl);
}
void SetActive(const Platform::Handle<Platform::GameObject>& h, bool on) {
    if (auto* go = h.Get(); go && go->activeSelf() != on) go->SetActive(on);
}
constexpr float kPanelTweenSeconds = 0.2f;
}  // namespace

void AreaView::Awake() {
    Collect(_floorsHolder.Get(), _floorViews);
    Collect(_permanentWallsHolder.Get(), _permanentWallsViews);
    _hidingWallsViews.clear();
    if (auto* holder = _hidingWallsHolder.Get())
        for (auto* w : holder->GetComponentsInChildren<HotelWallView>(true))
            _hidingWallsViews.emplace_back(w);
    // A wall that sits under the holder and is also listed by hand goes in once, since resolved
    // pointers are compared. The check runs against the growing list, so a repeat within
    // _hotelWalls is dropped too.
    for (auto& h : _hotelWalls)
        if (auto* w = h.Get(); w && std::none_of(_hidingWallsViews.begin(), _hidingWallsViews.end(),
                                                 [w](auto& o) { return o.Get() == w; }))
            _hidingWallsViews.emplace_back(w);
    // Starts hidden, because ShowUINotEnough returns early on an active panel and would skip its
    // grow-in.
    if (auto* panel = _uiNotEnoughResources.Get()) panel->SetActive(false);
    // The listeners capture a handle instead of a raw this and resolve it at click time, so a
    // click that finds no view does nothing.
    Platform::Handle<AreaView> self(this);
    if (auto* b = _gemBtn.Get())
        b->onClick.AddListener([self] {
            if (auto* v = self.Get()) v->OnClickGem();
        });
    if (auto* b = _adsBtn.Get())
        b->onClick.AddListener([self] {
            if (auto* v = self.Get()) v->OnClickAds();
        });
}

void AreaView::OnDestroy() {
    if (_notEnoughTween) _notEnoughTween->Kill();
    _notEnoughTween.reset();
    EntityWithHudView::OnDestroy();
}

void AreaView::HideUtil() {
    for (auto& h : _utility) SetActive(h, false);
}
void AreaView::ShowUtil() {
    for (auto& h : _utility) SetActive(h, true);
}

void AreaView::HideFloors() {
    Hide(_floorViews);
}
void AreaView::UpdateFloors(int lvl) {
    Show(_floorViews, lvl);
}
void AreaView::HideHidingWalls() {
    for (auto& h : _hidingWallsViews)
        if (auto* w = h.Get(); w && w->Walls()) w->Walls()->HideAllMeshes();
}
void AreaView::UpdateHidingWalls(int lvl) {
    for (auto& h : _hidingWallsViews)
        if (auto* w = h.Get(); w && w->Walls()) w->Walls()->MeshesVisibilityLvl(lvl);
}
void AreaView::HidePermanentWalls() {
    Hide(_permanentWallsViews);
}
void AreaView::UpdatePermanentWalls(int lvl) {
    Show(_permanentWallsViews, lvl);
}

bool AreaView::IsUINotEnoughShown() const {
    auto* panel = _uiNotEnoughResources.Get();
    return panel && panel->activeSelf();
}

void AreaView::ShowUINotEnough() {
    auto* panel = _uiNotEnoughResources.Get();
    if (!panel || panel->activeSelf()) return;
    if (_notEnoughTween) _notEnoughTween->Kill();
    panel->SetActive(true);
    panel->transform()->SetLocalScale(Platform::Vector3{1, 1, 1} * 0.1f);
    _notEnoughTween = Platform::Tweening::DOScale(panel->transform(), 1.0f, kPanelTweenSeconds);
}

void AreaView::HideUINotEnough() {
    auto* panel = _uiNotEnoughResources.Get();
    if (!panel || !panel->activeSelf()) return;
    if (_notEnoughTween) _notEnoughTween->Kill();
    // An interrupted grow-in can leave the scale anywhere between 0.1 and 1, so the shrink is
    // given full size to start from.
    panel->transform()->SetLocalScale({1, 1, 1});
    Platform::Handle<Platform::GameObject> handle(panel);
    auto tween = Platform::Tweening::DOScale(panel->transform(), 0.1f, kPanelTweenSeconds);
    // The panel is switched off only when the shrink ends, so IsUINotEnoughShown stays true while
    // it runs.
    tween->OnComplete([handle] {
        if (auto* p = handle.Get()) p->SetActive(false);
    });
    _notEnoughTween = tween;
}

void AreaView::UpdateListItemUnlockArea(const Requirements& remaining, const Requirements& perAd,
                                        int adsCount) {
    for (auto& h : _uiListItemArea)
        if (auto* list = h.Get()) list->Setup(&remaining, perAd);
    // With 3 ads still needed the price is 10 gems; with 0 it is still 1.
    const int gems = adsCount * 3 + 1;
    if (auto* text = _gemText.Get()) {
        text->SetText(std::to_string(gems));
        Game::UI::TextLabel label(text);
        Orl::OrlUtil::TogglePriceColorNotEnough(label, Orl::OrlItem(Orl::OrlItemType::Gem, gems));
    }
    // Exactly one of the two shows: the text at 0 or 1 ads, the grid from 2 up.
    SetActive(_getAllTxtAds, adsCount < 2);
    SetActive(_gridItemAds, adsCount > 1);
}

void AreaView::OnClickGem() {
    if (_onClickGemBtn.Count() > 0) _onClickGemBtn.Invoke();
}

void AreaView::OnClickAds() {
    if (_onClickAdsBtn.Count() > 0) _onClickAdsBtn.Invoke();
}

void AreaView::ShowUnlockButtons(bool shown) {
    for (auto* b : {_gemBtn.Get(), _adsBtn.Get()})
        if (b && b->gameObject()->activeSelf() != shown) b->gameObject()->SetActive(shown);
}

void AreaView::VisitFields(Platform::FieldVisitor& v) {
    EntityWithHudView::VisitFields(v);
    // The keys are strings of their own, so renaming a member does not rename its key. The view
    // lists that Awake builds are left out, as they are derived from the holders and _hotelWalls.
    v.Field("_itemBuyUpdateView", _itemBuyUpdateView)
        .Field("_floorsHolder", _floorsHolder)
        .Field("_hidingWallsHolder", _hidingWallsHolder)
        .Field("_permanentWallsHolder", _permanentWallsHolder)
        .Field("_uiNotEnoughResources", _uiNotEnoughResources)
        .Field("_getAllTxtAds", _getAllTxtAds)
        .Field("_gridItemAds", _gridItemAds)
        .Field("_gemText", _gemText)
        .Field("_uiListItemArea", _uiListItemArea)
        .Field("_utility", _utility)
        .Field("_gemBtn", _gemBtn)
        .Field("_adsBtn", _adsBtn)
        .Field("_hotelWalls", _hotelWalls);
}

}  // namespace Game::Level
