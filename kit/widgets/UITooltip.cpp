/*
 * Opens a tooltip by taking a placement from the position index, hiding the previous panel and
 * fitting a panel looked up by name into the placement's content area. Panels are cached by name
 * through handles, so one that was destroyed is built again on the next request. Show remembers
 * the placement it used, and OnBtnOverlayClick hides that one.
 */
#include "kit/widgets/UITooltip.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UITooltip);

void UITooltip::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstPos", _lstPos).Field("_objOverlay", _objOverlay).Field("_database", _database);
    v.Field("_canvas", _canvas);
}

void UITooltip::SetParts(std::vector<UITooltipPosition*> positions, Platform::GameObject* overlay,
                         UITooltipDatabase database, Platform::UI::Canvas* canvas) {
    _lstPos.clear();
    // Null entries are kept, so that later slots still line up with the Position values.
    for (auto* p : positions) _lstPos.emplace_back(p);
    _objOverlay = overlay;
    _database = std::move(database);
    _canvas = canvas;
    for (auto& p : _lstPos)
        if (p) p->gameObject()->SetActive(false);
    if (auto* button = overlay ? overlay->GetComponent<Platform::UI::Button>() : nullptr)
        button->onClick.AddListener({this, &UITooltip::OnBtnOverlayClick});
}

// Done on wake-up rather than on the first frame, so a tooltip opened in the frame the UI is
// built is not hidden again straight away.
void UITooltip::Awake() {
    ManualSingletonMono::Awake();
    for (auto& p : _lstPos)
        if (p) p->gameObject()->SetActive(false);
    if (auto* button = _objOverlay ? _objOverlay->GetComponent<Platform::UI::Button>() : nullptr)
        button->onClick.AddListener({this, &UITooltip::OnBtnOverlayClick});
}

void UITooltip::Show(Position position, const PosSetting& setting, const std::string& contentName,
                     const std::any& message) {
    if (auto* current = _curContent.Get()) current->gameObject()->SetActive(false);
    // The enum value is the index into _lstPos, so the list must follow the enum's order: Left is
    // 7 and takes the eighth entry. A negative value turns into a huge index and fails the bound
    // check.
    const auto index = static_cast<size_t>(position);
    UITooltipPosition* placement = index < _lstPos.size() ? _lstPos[index].Get() : nullptr;
    if (!placement) {
        Game::Log::Error("[UITooltip] no placement " + std::to_string(static_cast<int>(position)));
        return;
    }
    placement->Show(setting);
    _curPosition = placement;
    UITooltipContent* content = GetContent(contentName);
    // Switched on before the content check, so that a bubble without a panel can still be closed
    // by a tap.
    if (auto* overlay = _objOverlay.Get()) overlay->SetActive(true);
    _isActive = true;
    if (!content) {
        Game::Log::Error("Not found tooltip content " + contentName);
        return;
    }
    content->gameObject()->SetActive(true);
    content->Show(message);
    // Must follow placement->Show, which sizes the content area that the panel is fitted to.
    placement->AttachContent(content);
    _curContent = content;
}

UITooltipContent* UITooltip::GetContent(const std::string& contentName) {
    if (auto it = _dctContent.find(contentName); it != _dctContent.end()) {
        if (it->second) return it->second.Get();
        _dctContent.erase(it);  // destroyed meanwhile: made again below
    }
    auto prefab = _database.GetContent(contentName);
    if (!prefab) return nullptr;
    Platform::GameObject* go = Platform::Object::Instantiate(*prefab, transform());
    UITooltipContent* content = go ? go->GetComponent<UITooltipContent>() : nullptr;
    // A template without a UITooltipContent is of no use here: its copy is destroyed and nothing
    // is cached.
    if (!content) {
        if (go) Platform::Object::Destroy(go);
        return nullptr;
    }
    _dctContent[contentName] = content;
    return content;
}

void UITooltip::OnBtnOverlayClick() {
    if (auto* overlay = _objOverlay.Get()) overlay->SetActive(false);
    if (UITooltipPosition* placement = _curPosition.Get()) {
        placement->Hide();
        // Cleared at once, while the bubble may still be shrinking.
        _isActive = false;
    }
}

}  // namespace Brisko::UI
