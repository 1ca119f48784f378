/*
 * Shows queued alerts as rows of texts and pictures that float upward and fade out.
 * ShowAlertMessage queues a request, and a single coroutine takes the requests in order, fetches
 * an item from the pool or the template, and calls its Show. Show fills the row and starts the
 * tweens; when the move ends, the item hands itself back to its manager's pool. Items therefore
 * need their Manager handle set before they are shown, or they never return to the pool.
 */
#include "kit/ui/UIAlertManager.h"

#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIAlertItem);
REGISTER_COMPONENT(UIAlertManager);

void UIAlertItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Manager", Manager).Field("AlertMessage", AlertMessage).Field("AlertIcon", AlertIcon);
    v.Field("Container", Container).Field("AlertNormalColor", AlertNormalColor);
    v.Field("AlertErrorColor", AlertErrorColor);
}

void UIAlertItem::Awake() {
    // The two parts only serve as templates.
    if (auto* t = AlertMessage.Get()) t->gameObject()->SetActive(false);
    if (auto* i = AlertIcon.Get()) i->gameObject()->SetActive(false);
}

namespace {

// Makes the part opaque, then fades its alpha to 0 over one second, timed to end with the alert.
// With a show time of 2 the fade waits 1 second and ends at 2; below 1 the delay stays at 0. The
// tween holds a handle and checks it on each step, because the part may be destroyed while the
// fade runs.
template <class G>
void StartFade(G* part, float alertTimeShow) {
    auto c = part->color();
    c.a = 1;
    part->SetColor(c);
    Platform::Handle<G> h(part);
    Platform::Tweening::TweenManager::Instance()
        .To<float>([h] { return h.Get() ? h.Get()->color().a : 0.0f; },
                   [h](float a) {
                       if (auto* g = h.Get()) {
                           auto col = g->color();
                           col.a = a;
                           g->SetColor(col);
                       }
                   },
                   0.0f, 1.0f)
        ->SetDelay(std::max(0.0f, alertTimeShow - 1.0f))
        .SetEase(Platform::Tweening::Ease::OutExpo);
}

// Returns the pooled part at the index, or makes one from the template. A slot whose object is
// gone is refilled in place. Callers advance the index only after a success, so it never exceeds
// the pool's size and a new part lands exactly at that index.
template <class G>
G* Part(std::vector<Platform::Handle<G>>& pool, size_t index, G* templ, Platform::Transform* parent) {
    if (index < pool.size() && pool[index].Get()) return pool[index].Get();
    if (!templ) return nullptr;
    auto* go = Platform::Object::Instantiate(templ->gameObject(), parent);
    auto* g = go->template GetComponent<G>();
    if (index < pool.size())
        pool[index] = g;
    else
        pool.emplace_back(g);
    return g;
}

}  // namespace

void UIAlertItem::Show(float alertTimeShow, float startPositionY, AlertType type,
                       const std::vector<AlertPart>& data) {
    Platform::Transform* row =
        Container.Get() ? static_cast<Platform::Transform*>(Container.Get()) : transform();
    // Separate counters for texts and pictures, since each kind has its own pool.
    size_t t = 0, p = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        if (auto* text = std::get_if<std::string>(&data[i]); text && !text->empty()) {
            auto* part = Part(_msgPool, t, AlertMessage.Get(), row);
            if (!part) continue;
            part->gameObject()->SetActive(true);
            part->SetText(*text);
            // The colour goes in before the fade starts, because StartFade keeps the red, green
            // and blue it finds and changes only alpha.
            part->SetColor(type == AlertType::Normal ? AlertNormalColor : AlertErrorColor);
            StartFade(part, alertTimeShow);
            // The position in data sets the order in the row, whichever pool a part came from:
            // text, picture, text take the places 0, 1 and 2.
            part->transform()->SetSiblingIndex(static_cast<int>(i));
            ++t;
        } else if (auto* sprite = std::get_if<std::shared_ptr<const Platform::UI::Sprite>>(&data[i]);
                   sprite && *sprite) {
            auto* part = Part(_imgPool, p, AlertIcon.Get(), row);
            if (!part) continue;
            part->gameObject()->SetActive(true);
            part->SetSprite(*sprite);
            StartFade(part, alertTimeShow);
            part->transform()->SetSiblingIndex(static_cast<int>(i));
            ++p;
        } else {
            Game::Log::Error("[Show Alert] Wrong data");
        }
    }
    // Hides parts left over from a longer alert: if the item last showed three texts and now shows
    // one, the second and third go dark.
    for (size_t i = t; i < _msgPool.size(); ++i)
        if (auto* g = _msgPool[i].Get()) g->gameObject()->SetActive(false);
    for (size_t i = p; i < _imgPool.size(); ++i)
        if (auto* g = _imgPool[i].Get()) g->gameObject()->SetActive(false);
    // A reused item still stands where its last move ended, so it is put back at the start. From
    // 20 it climbs to 170; over the default 2 seconds that is 75 units a second, which sets alerts
    // started 0.5 seconds apart about 37 units from each other.
    transform()->SetLocalPosition({0, startPositionY, 0});
    Platform::Handle<UIAlertItem> self(this);
    Platform::Tweening::TweenManager::Instance()
        .To<Platform::Vector3>(
            [self] { return self.Get() ? self.Get()->transform()->localPosition() : Platform::Vector3{}; },
            [self](Platform::Vector3 v) {
                if (auto* item = self.Get()) item->transform()->SetLocalPosition(v);
            },
            {0, startPositionY + MOVE_HEIGHT, 0}, alertTimeShow)
        ->SetEase(Platform::Tweening::Ease::Linear)
        .OnComplete([self] {
            if (auto* item = self.Get()) item->OnShowComplete();
        });
}

void UIAlertItem::OnShowComplete() {
    if (auto* m = Manager.Get()) m->EnqueueAlertItem(this);
}

void UIAlertManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("alertContainer", alertContainer)
        .Field("alertTemplate", alertTemplate)
        .Field("alertTimeShow", alertTimeShow);
}

void UIAlertManager::ShowAlertMessage(const std::string& message, AlertType type) {
    ShowAlertMessage(type, std::vector<AlertPart>{message});
}

void UIAlertManager::ShowAlertMessage(AlertType type, std::vector<AlertPart> data) {
    _pendingAlerts.push_back({std::move(data), type});
    // The flag keeps a second routine from starting beside a running one. While the manager is
    // inactive a request only waits in the queue; it does not start the routine.
    if (!_showingAlert && isActiveAndEnabled()) StartCoroutine(AlertRoutine());
}

Platform::Async::Routine UIAlertManager::AlertRoutine() {
    _showingAlert = true;
    while (!_pendingAlerts.empty()) {
        AlertData next = std::move(_pendingAlerts.front());
        _pendingAlerts.pop_front();
        // Without a usable template the alert is dropped and not counted, but the delay still
        // passes.
        if (auto* item = GetItemFromPool()) {
            item->Show(alertTimeShow, 20, next.type, next.data);
            ++_shownCount;
        }
        // The wait also follows the last alert, so a request arriving during it is picked up by
        // this loop and keeps its distance.
        co_await Platform::Async::WaitForSeconds(SHOW_DELAY);
    }
    _showingAlert = false;
}

UIAlertItem* UIAlertManager::GetItemFromPool() {
    UIAlertItem* item = nullptr;
    // Skips pooled items that have been destroyed since they were returned.
    while (!item && !_alertItemPool.empty()) {
        item = _alertItemPool.front().Get();
        _alertItemPool.pop_front();
    }
    if (!item) {
        auto* templ = alertTemplate.Get();
        if (!templ) return nullptr;
        Platform::Transform* parent = alertContainer.Get() ? alertContainer.Get() : transform();
        item = Platform::Object::Instantiate(templ->gameObject(), parent)->GetComponent<UIAlertItem>();
        if (!item) return nullptr;
        // Set once at creation; items from the pool keep it.
        item->Manager = this;
    }
    item->gameObject()->SetActive(true);
    return item;
}

// Returned items join the back and are taken from the front, so the one idle longest is reused
// first.
void UIAlertManager::EnqueueAlertItem(UIAlertItem* item) {
    item->gameObject()->SetActive(false);
    _alertItemPool.emplace_back(item);
}

}  // namespace Dask::UI
