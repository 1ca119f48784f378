/*
 * Runs a row of tabs of which one is current. Buttons join their group in Awake; taps, the default
 * choice in Start and ActiveMe then go through ChangeTab, which deselects the old button and
 * selects the new one. The buttons raise the events when asked and switch their look through an
 * optional UITabEffect. The group holds the current tab and each button its own flag, so changes
 * should go through the group to keep both in step.
 */
#include "kit/ui/UITabButton.h"

#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UITabButton);
REGISTER_COMPONENT(UITabGroup);
REGISTER_COMPONENT(UITabEffect);

void UITabButton::VisitFields(Platform::FieldVisitor& v) {
    v.Field("group", group).Field("isDefault", isDefault).Field("soundSelected", soundSelected);
}

void UITabButton::Awake() {
    _effect = gameObject()->GetComponent<UITabEffect>();
    auto* g = group.Get();
    if (!g) {
        Game::Log::Exception(std::string_view("Pls add tab group"));
        return;
    }
    g->Subcribe(this);
}

// The default tab is chosen quietly, so listeners hear nothing of it. If several buttons of a
// group are marked default, the last Start to run decides.
void UITabButton::Start() {
    if (isDefault)
        if (auto* g = group.Get()) g->ChangeTab(this, false);
}

void UITabButton::OnPointerClick(Platform::UI::PointerEventData&) {
    if (auto* g = group.Get()) g->ChangeTab(this, true);
    // The sound does not depend on a change of tab: tapping the current tab plays it too.
    if (!soundSelected.empty() && Game::Audio::AudioManager::IsInstanceValid())
        Game::Audio::AudioManager::Instance()->PlaySFX(soundSelected);
}

void UITabButton::Select(bool triggerEvent) {
    // Listeners run before the look and the flag change, so IsSelected still gives the old value
    // inside them.
    if (triggerEvent) onTabSelected.Invoke();
    if (auto* e = _effect.Get()) e->Play(true);
    _isSelected = true;
}

void UITabButton::Deselect(bool triggerEvent) {
    if (triggerEvent) onTabDeselected.Invoke();
    if (auto* e = _effect.Get()) e->Play(false);
    _isSelected = false;
}

void UITabButton::ActiveMe() {
    if (auto* g = group.Get()) g->ChangeTab(this, false);
}

void UITabGroup::Subcribe(UITabButton* tab) {
    _listTabs.emplace_back(tab);
}

void UITabGroup::ChangeTab(UITabButton* tabButton, bool triggerEvent) {
    if (auto* current = _current.Get()) current->Deselect(triggerEvent);
    // Set between the two calls: deselect listeners still see the old tab in Current, select
    // listeners see the new one.
    _current = tabButton;
    if (tabButton) tabButton->Select(triggerEvent);
}

void UITabEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("img", img).Field("normalImgColor", normalImgColor).Field("selectedImgColor", selectedImgColor);
    v.Field("text", text)
        .Field("normalTextColor", normalTextColor)
        .Field("selectedTextColor", selectedTextColor);
    v.Field("moveObj", moveObj).Field("normalPos", normalPos).Field("selectedPos", selectedPos);
    v.Field("scaleObj", scaleObj).Field("normalScale", normalScale).Field("selectedScale", selectedScale);
    v.Field("imgSpr", imgSpr).Field("normalSprite", normalSprite).Field("selectedSprite", selectedSprite);
}

void UITabEffect::Play(bool selected) {
    if (auto* i = img.Get()) i->SetColor(selected ? selectedImgColor : normalImgColor);
    if (auto* t = text.Get()) t->SetColor(selected ? selectedTextColor : normalTextColor);
    if (auto* m = moveObj.Get()) m->SetAnchoredPosition(selected ? selectedPos : normalPos);
    if (auto* s = scaleObj.Get()) s->SetLocalScale(selected ? selectedScale : normalScale);
    if (auto* i = imgSpr.Get()) i->SetSpritePath((selected ? selectedSprite : normalSprite).path);
}

}  // namespace Game::UI
