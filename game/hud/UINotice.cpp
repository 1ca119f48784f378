/*
 * Keeps a badge in step with the notices listed for it. Registering hands the hub a callback per
 * listed notice; each callback stores the new value in the badge's own pool and works out the look
 * again from the whole pool. Registration happens once, in Awake or in a later Update when the hub
 * is there, and is undone on destruction.
 */
#include "game/hud/UINotice.h"

#include "game/hud/NoticeManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UINotice);

namespace {
// The visitor is given the notices as ints, so they pass through a temporary list. Only a reading
// visitor changes the notices; for any other the list stays as it was.
void VisitNotices(Platform::FieldVisitor& v, std::string_view name, std::vector<Notice>& notices) {
    std::vector<int> codes;
    for (auto n : notices) codes.push_back(static_cast<int>(n));
    v.Field(name, codes);
    if (v.IsReading()) {
        notices.clear();
        for (int c : codes) notices.push_back(static_cast<Notice>(c));
    }
}
}  // namespace

void UINotice::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_tmpNoticeText", _tmpNoticeText).Field("_imgNoticeIcon", _imgNoticeIcon);
    v.Field("_sprNoticeIconNew", _sprNoticeIconNew).Field("_sprNoticeIconWarn", _sprNoticeIconWarn);
    VisitNotices(v, "newNotices", newNotices);
    VisitNotices(v, "warnNotices", warnNotices);
}

void UINotice::Awake() {
    // Picture and label start hidden, before registering, so a look set by a callback during
    // Register is not switched off again.
    if (auto* image = _imgNoticeIcon.Get()) image->gameObject()->SetActive(false);
    if (auto* text = _tmpNoticeText.Get()) text->gameObject()->SetActive(false);
    Register();
}

// The hub may be created after the badge; the badge keeps looking until it is there.
void UINotice::Update() {
    if (!_registered) Register();
}

void UINotice::Register() {
    if (_registered || !NoticeManager::IsInstanceValid()) return;
    auto* hub = NoticeManager::Instance();
    _registered = true;
    for (const auto* list : {&newNotices, &warnNotices})
        for (Notice n : *list) {
            poolNotices.try_emplace(n, 0);
            hub->RegisterNotice(n, {this, &UINotice::UpdateNotice});
        }
}

// The whole pool is checked, not just the notice that changed. With a new notice at 0 and a
// warning at 2 the badge shows Warn; when the new notice rises to 1 it turns to New, and back at 0
// it returns to Warn.
void UINotice::UpdateNotice(Notice notice, int value) {
    poolNotices[notice] = value;
    auto anyOn = [this](const std::vector<Notice>& list) {
        for (Notice n : list)
            if (poolNotices[n] > 0) return true;
        return false;
    };
    if (anyOn(newNotices))
        ShowBadge(true, _sprNoticeIconNew, NoticeIconType::New);
    else if (anyOn(warnNotices))
        ShowBadge(true, _sprNoticeIconWarn, NoticeIconType::Warn);
    else
        ShowBadge(false, {}, NoticeIconType::New);
}

void UINotice::ShowBadge(bool visible, const std::string& sprite, NoticeIconType type) {
    auto* image = _imgNoticeIcon.Get();
    if (!image) return;
    // An empty sprite path leaves the current picture in place.
    if (visible && !sprite.empty()) image->SetSpritePath(sprite);
    image->gameObject()->SetActive(visible);
    if (auto* text = _tmpNoticeText.Get()) {
        if (visible) text->SetText(NoticeManager::GetNoticeText(type));
        text->gameObject()->SetActive(visible);
    }
}

void UINotice::OnDestroy() {
    // The hub may already be gone at teardown, and then there is nothing left to unregister from.
    if (!_registered || !NoticeManager::IsInstanceValid()) return;
    auto* hub = NoticeManager::Instance();
    for (const auto* list : {&newNotices, &warnNotices})
        for (Notice n : *list) hub->UnregisterNotice(n, {this, &UINotice::UpdateNotice});
}

}  // namespace Game::UI
