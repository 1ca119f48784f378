/*
 * Turns popup names into live popups and coordinates their showing, hiding and stacking. A show
 * request goes through GetOrCreate, which reuses the popup of that name or builds it from its
 * database link, and then through the controller, at once or after a running hide. Message boxes
 * share one popup, so further messages queue until its hidden event pulls the next. Popups are
 * held by handles that can go null, so lookups check them before use, and work that runs later
 * captures a handle to the manager instead of a bare pointer.
 */
#include "kit/ui/UIPopupManager.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "kit/ui/UIMessageBox.h"
#include "kit/ui/UIPopup.h"
#include "kit/ui/UIPopupController.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/text/BoundedJson.h"
#include "platform/tween/TweenManager.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIPopupManager);

UIPopupDatabase UIPopupDatabase::Load(const std::string& resourcePath) {
    UIPopupDatabase db;
    auto text = Platform::Resources::LoadText(resourcePath);
    if (!text) {
        Game::Log::Error("[UIPopupManager] no popup database at " + resourcePath);
        return db;
    }
    auto json = Platform::BoundedJson::Parse(*text);
    if (json.is_discarded() || !json.contains("database") || !json["database"].is_array()) {
        Game::Log::Error("[UIPopupManager] malformed popup database " + resourcePath);
        return db;
    }
    // A bad entry costs only itself; the remaining links still load in file order. With duplicate
    // names GetOrCreate uses the first one.
    for (const auto& e : json["database"]) {
        if (!e.is_object() || !e.value("name", nlohmann::json()).is_string() ||
            !e.value("prefab", nlohmann::json()).is_string()) {
            Game::Log::Error("[UIPopupManager] skipped a malformed link in " + resourcePath);
            continue;
        }
        db.database.push_back({e["name"].get<std::string>(), e["prefab"].get<std::string>(), nullptr});
    }
    return db;
}

void UIPopupManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("databasePath", databasePath).Field("popupsContainer", popupsContainer);
}

void UIPopupManager::Awake() {
    if (!databasePath.empty()) database = UIPopupDatabase::Load(databasePath);
}

Platform::Transform* UIPopupManager::Container() const {
    if (auto* c = popupsContainer.Get()) return c;
    return transform();
}

UIPopupController* UIPopupManager::GetOrCreate(const std::string& name, const UIPopupParamPtr& ps) {
    // A popup being destroyed may still be reachable through its handle, so both tests are needed.
    // If either fails, a new popup is built and overwrites the old map entries.
    if (auto it = _dictPopupControllers.find(name); it != _dictPopupControllers.end())
        if (auto* c = it->second.Get(); c && !c->IsDestroying()) return c;
    auto link = std::find_if(database.database.begin(), database.database.end(),
                             [&](const UIPopupLink& l) { return l.name == name; });
    if (link == database.database.end()) {
        // insert().second is true only the first time a name is added, which limits the log to one
        // line per name.
        if (_reportedMissing.insert(name).second) Game::Log::Error("Not found popup in database: " + name);
        return nullptr;
    }
    auto templ = link->templ ? link->templ : Platform::Resources::LoadTemplate(link->prefab);
    if (!templ) {
        Game::Log::Error("Cannot instance " + name);
        return nullptr;
    }
    Platform::GameObject* go = Platform::Object::Instantiate(*templ, Container());
    auto* controller = go ? go->GetComponent<UIPopupController>() : nullptr;
    auto* popup = go ? go->GetComponent<UIPopup>() : nullptr;
    if (!controller || !popup) {
        // The instance already sits in the container, so it is destroyed rather than left there
        // without an entry in the maps.
        if (go) Platform::Object::Destroy(go);
        Game::Log::Error("Cannot instance " + name +
                         ": the template needs a UIPopupController and a UIPopup");
        return nullptr;
    }
    // The controller learns its manager before the popup initializes, so PopupManager() already
    // answers during that step. GetPopup does not find the new popup until Initialize has
    // returned, because _dictPopup is filled afterwards.
    controller->Initialize(this);
    go->SetName(name);
    _dictPopupControllers[name] = controller;
    popup->Initialize(ps);
    Platform::Handle<UIPopupManager> self(this);
    popup->OnHiddenHook = [self] {
        if (auto* m = self.Get(); m && m->OnHidePopup) m->OnHidePopup("");
    };
    _dictPopup[name] = popup;
    return controller;
}

// The returned controller means the popup exists, not that it is showing: during a hide the show
// is only scheduled, and OnShowPopup fires when it is finally passed on.
UIPopupController* UIPopupManager::ShowPopup(const std::string& popupName, UIPopupParamPtr ps) {
    UIPopupController* controller = GetOrCreate(popupName, ps);
    if (!controller) return nullptr;
    if (controller->IsHidding()) {
        // Counted before the wait begins, so ShowMessageBox and ShowPopupWaitToHide can see a show
        // that the popup itself does not know of yet.
        if (auto* p = controller->Popup()) p->AddWaitingShow(1);
        Platform::Handle<UIPopupManager> self(this);
        Platform::Handle<UIPopupController> c(controller);
        // The lambda captures nothing and takes everything by value: parameters are kept in the
        // coroutine frame, whereas captures would die with the lambda object when ShowPopup
        // returns.
        auto wait = [](Platform::Handle<UIPopupManager> self, Platform::Handle<UIPopupController> c,
                       std::string name, UIPopupParamPtr ps) -> Platform::Async::Task<void> {
            while (c.Get() && c.Get()->IsHidding()) co_await Platform::Async::NextFrame();
            // Either object may have gone during the wait, so both handles are read again. The
            // count is lowered before the manager is checked, or a lost manager would leave it
            // raised for good.
            auto* controller = c.Get();
            if (controller)
                if (auto* p = controller->Popup()) p->AddWaitingShow(-1);
            auto* m = self.Get();
            if (!controller || !m) co_return;
            controller->Show(ps);
            if (m->OnShowPopup) m->OnShowPopup(name);
        };
        Platform::Async::Forget(wait(self, c, popupName, std::move(ps)));
        return controller;
    }
    controller->Show(std::move(ps));
    if (OnShowPopup) OnShowPopup(popupName);
    return controller;
}

void UIPopupManager::HidePopup(const std::string& name, bool instantHide) {
    Game::Log::Info("HidePopup " + name);
    auto* c = GetPopupController(name);
    if (!c) return;
    // Told only when a hide really started, so listeners never count a hide that did not happen.
    if (c->Hide(instantHide) && OnHidePopup) OnHidePopup(name);
}

void UIPopupManager::HideAllPopups() {
    for (auto& [name, handle] : _dictPopupControllers) {
        auto* c = handle.Get();
        if (!c) continue;
        if (c->Hide(true) && OnHidePopup) OnHidePopup(name);
    }
}

// Nothing is destroyed before this returns; the work runs 0.01 seconds later on whatever popups
// the map holds by then. Entries of destroyed popups stay in the map, and GetOrCreate replaces
// them on the next request.
void UIPopupManager::DestroyAllPopups() {
    Platform::Handle<UIPopupManager> self(this);
    Platform::Tweening::TweenManager::Instance().DelayedCall(
        0.01f,
        [self] {
            auto* m = self.Get();
            if (!m) return;
            for (auto& [name, handle] : m->_dictPopupControllers) {
                auto* c = handle.Get();
                if (!c) continue;
                if (m->OnHidePopup) m->OnHidePopup(name);
                if (c->DestroyOnLoadScene)
                    c->DoDestroy();
                else
                    c->Hide(true);
            }
        },
        false);
}

void UIPopupManager::ShowMessageDialog(const std::string& title, const std::string& message, int style,
                                       std::function<bool(int)> callback) {
    auto param = std::make_shared<UIMessageBox::MessageBoxParam>();
    param->MessageTitle = title;
    param->MessageBoxType = static_cast<UIMessageBox::MessageBoxType>(style);
    param->MessageBody = message;
    // Wrapped only when a callback was given, since calling an empty std::function would throw;
    // without one the parameter's own callback is left untouched.
    if (callback)
        param->OnMessageBoxActionCallback = [callback](UIMessageBox::MessageBoxAction a) {
            return callback(static_cast<int>(a));
        };
    ShowMessageBox(std::move(param));
}

void UIPopupManager::ShowMessageBox(std::shared_ptr<UIMessageBox::MessageBoxParam> param) {
    if (auto* box = GetPopup("MessageBox")) {
        // A box that is hiding, or has a show pending or waiting, counts as up. The queue is
        // tested too, so a new message cannot overtake older ones: with B and C queued, D goes in
        // behind C.
        const bool up = box->VisibilityState() != VisibilityState::Hidden || box->IsShowPending() ||
                        box->WaitingShows() > 0 || !_pendingMessages.empty();
        if (up) {
            _pendingMessages.push_back(std::move(param));
            return;
        }
    }
    if (!ShowPopup("MessageBox", param)) return;
    // The box is reused, so the listener is added once per instance; a second one would take two
    // messages from the queue on a single hide. A rebuilt box differs from _hookedBox and gets its
    // own listener.
    if (auto* box = GetPopup("MessageBox"); box && box != _hookedBox.Get()) {
        _hookedBox = box;
        Platform::Handle<UIPopupManager> self(this);
        box->OnHiddenEvent.push_back([self] {
            if (auto* m = self.Get()) m->ShowNextMessage();
        });
    }
}

void UIPopupManager::ShowNextMessage() {
    if (_pendingMessages.empty()) return;
    auto next = std::move(_pendingMessages.front());
    _pendingMessages.erase(_pendingMessages.begin());
    // Calls ShowPopup directly, because ShowMessageBox would put the message back at the end of
    // the queue while others remain. One message is taken per hide, oldest first.
    ShowPopup("MessageBox", std::move(next));
}

Platform::Async::Task<void> UIPopupManager::ShowPopupWaitToHide(const std::string& popupName,
                                                                UIPopupParamPtr param) {
    ShowPopup(popupName, std::move(param));
    // The popup may be destroyed between frames, so both loops read the handle again each time,
    // and a null one ends the wait.
    Platform::Handle<UIPopup> popup(GetPopup(popupName));
    if (!popup.Get()) co_return;
    // Wait for this call's show to begin (a popup still hiding first finishes that hide), then
    // for the hide that follows it. A show that never starts (refused) ends the wait too.
    const int shows = popup.Get()->ShowCount();
    while (auto* p = popup.Get()) {
        if (p->ShowCount() > shows) break;
        const bool showComing =
            p->IsShowPending() || p->WaitingShows() > 0 || p->VisibilityState() == VisibilityState::Hiding;
        if (!showComing) co_return;
        co_await Platform::Async::NextFrame();
    }
    while (auto* p = popup.Get()) {
        // Hidden alone is not enough: a popup whose show sequence has begun but not yet set
        // Showing is still Hidden, and the wait would end too early.
        if (p->VisibilityState() == VisibilityState::Hidden && !p->IsShowPending()) co_return;
        co_await Platform::Async::NextFrame();
    }
}

UIPopupController* UIPopupManager::GetPopupController(const std::string& popupName) const {
    auto it = _dictPopupControllers.find(popupName);
    if (it == _dictPopupControllers.end()) return nullptr;
    auto* c = it->second.Get();
    return c && !c->IsDestroying() ? c : nullptr;
}

UIPopup* UIPopupManager::GetPopup(const std::string& popupName) const {
    auto it = _dictPopup.find(popupName);
    if (it == _dictPopup.end()) return nullptr;
    auto* p = it->second.Get();
    return p && !p->IsDestroying() ? p : nullptr;
}

bool UIPopupManager::HasPopupInDatabase(const std::string& popupName) const {
    return std::any_of(database.database.begin(), database.database.end(),
                       [&](const UIPopupLink& l) { return l.name == popupName; });
}

// A popup already listed keeps its place: adding A to {A, B} leaves B on top. To raise A, it must
// be removed first.
void UIPopupManager::AddVisiblePopup(UIPopup* popup) {
    for (auto& h : _visiblePopups)
        if (h.Get() == popup) return;
    _visiblePopups.emplace_back(popup);
}

void UIPopupManager::RemoveVisiblePopup(UIPopup* popup) {
    std::erase_if(_visiblePopups, [popup](const Platform::Handle<UIPopup>& h) { return h.Get() == popup; });
}

void UIPopupManager::RemoveNullsFromVisiblePopups() {
    std::erase_if(_visiblePopups,
                  [](const Platform::Handle<UIPopup>& h) { return !h.Get() || h.Get()->IsDestroying(); });
}

void UIPopupManager::RemoveHiddenFromVisiblePopups() {
    // Must come first, because the predicate below dereferences each handle without a null check.
    RemoveNullsFromVisiblePopups();
    std::erase_if(_visiblePopups, [](const Platform::Handle<UIPopup>& h) {
        return h.Get()->VisibilityState() == VisibilityState::Hidden;
    });
}

UIPopup* UIPopupManager::GetTopVisiblePopup() {
    RemoveNullsFromVisiblePopups();
    return _visiblePopups.empty() ? nullptr : _visiblePopups.back().Get();
}

UIPopup* UIPopupManager::GetVisiblePopup(const std::string& popupName) {
    RemoveNullsFromVisiblePopups();
    for (auto& h : _visiblePopups)
        if (h.Get()->gameObject()->name() == popupName) return h.Get();
    return nullptr;
}

namespace {
bool IsAlwaysOnTop(Platform::Transform* child) {
    auto* p = child->gameObject()->GetComponent<UIPopup>();
    auto* c = p ? p->Controller() : nullptr;
    return c && c->AlwaysOnTop;
}
}  // namespace

// Gives the largest sibling index among active always-on-top popups: 5 when they sit at 2 and 5.
// The result 0 can mean either index 0 or that there are none.
int UIPopupManager::GetLowestAlwaysOnTopPopupOrder() const {
    int v = 0;
    for (auto* child : Container()->children())
        if (child->gameObject()->activeSelf() && IsAlwaysOnTop(child))
            v = std::max(v, child->GetSiblingIndex());
    return v;
}

int UIPopupManager::GetHighestAlwaysOnTopPopupOrder() const {
    // Starts from the largest index so that min can only move down to a real one: 5, then 2 for
    // popups at 2 and 5. Starting from 0 would always give 0.
    int v = GetLowestAlwaysOnTopPopupOrder();
    for (auto* child : Container()->children())
        if (child->gameObject()->activeSelf() && IsAlwaysOnTop(child))
            v = std::min(v, child->GetSiblingIndex());
    return v;
}

// Children without a UIPopup count here as well, since IsAlwaysOnTop is false for them. With
// active children at 0, 1 and 2 and only the last always on top, the result is 1.
int UIPopupManager::GetActiveTopPopupOrder() const {
    int v = 0;
    for (auto* child : Container()->children())
        if (child->gameObject()->activeSelf() && !IsAlwaysOnTop(child))
            v = std::max(v, child->GetSiblingIndex());
    return v;
}

}  // namespace Dask::UI
