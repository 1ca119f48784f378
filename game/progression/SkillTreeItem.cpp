/*
 * Fills one level row of the skill tree and plays its two animations. SetItemData has to come
 * first, because it stores the level that Claimed and EnableClaimedBg compare with the saved one.
 * Widget handles are tested before use, so a row with some parts unassigned still shows the rest.
 * The animations outlive the call that starts them, so they hold handles and give the tween system
 * a check that their target is still alive.
 */
#include "game/progression/SkillTreeItem.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Progression {

REGISTER_COMPONENT(SkillTreeItem);

void SkillTreeItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_claimedBgs", _claimedBgs)
        .Field("_slider", _slider)
        .Field("_txtLevel", _txtLevel)
        .Field("_txtValue", _txtValue)
        .Field("_txtDescription", _txtDescription)
        .Field("_icon", _icon)
        .Field("_iconSprites", _iconSprites);
}

void SkillTreeItem::SetItemData(int level, SkillTreeUpgrade type, int value) {
    _index = level;
    if (auto* t = _txtLevel.Get()) t->SetText(std::to_string(level));
    // The transfer buff is a plain number and the others are percentages: 2 shows as "+2" for the
    // former and "+2%" for the latter.
    const std::string amount = "+" + std::to_string(value);
    if (auto* t = _txtValue.Get())
        t->SetText(type == SkillTreeUpgrade::NumTransferProduct ? amount : amount + "%");
    if (auto* t = _txtDescription.Get())
        t->SetText(SkillTreeManager::IsInstanceValid()
                       ? SkillTreeManager::Instance()->GetBuffDescription(type)
                       : std::string());
    EnableClaimedBg();
    SetupIcon(type);
}

bool SkillTreeItem::Claimed() const {
    return SkillTreeManager::SavedLevel() >= _index;
}

// The background includes the current level, the link does not. At saved level 5, row 4 is lit
// with a full link, row 5 is lit with an empty one, and row 6 has neither.
void SkillTreeItem::EnableClaimedBg() {
    const int saved = SkillTreeManager::SavedLevel();
    for (const auto& bg : _claimedBgs)
        if (auto* go = bg.Get()) go->SetActive(saved >= _index);
    if (auto* s = _slider.Get()) s->SetValueWithoutNotify(_index < saved ? 1.0f : 0.0f);
}

void SkillTreeItem::SetupIcon(SkillTreeUpgrade type) {
    const int i = static_cast<int>(type);
    // A type outside the list, or one with an empty path, leaves the icon as it was.
    if (i < 0 || i >= static_cast<int>(_iconSprites.size()) || _iconSprites[static_cast<size_t>(i)].empty())
        return;
    if (auto* img = _icon.Get()) img->SetSpritePath(_iconSprites[static_cast<size_t>(i)]);
}

// Each live background gets its own sequence with its own callback: two backgrounds call `done`
// twice, and none means it is not called.
void SkillTreeItem::EnableClaimedAnim(std::function<void()> done) {
    namespace Tw = Platform::Tweening;
    for (const auto& bg : _claimedBgs) {
        auto* go = bg.Get();
        if (!go) continue;
        go->SetActive(true);
        auto* t = go->transform();
        // Stops a running animation and restores full size first, so that a repeated call does not
        // bounce from a half-scaled state.
        Tw::DOKill(t);
        t->SetLocalScale({1, 1, 1});
        auto bounce = Tw::TweenManager::Instance().CreateSequence();
        // Three bounces of 0.2 seconds and the 0.2 pause put `done` at about 0.8 seconds.
        for (float top : {1.7f, 1.4f, 1.2f})
            bounce->Append(Tw::DOScale(t, top, 0.1f)).Append(Tw::DOScale(t, 1.0f, 0.1f));
        bounce->AppendInterval(0.2f);
        if (done) bounce->AppendCallback(done);
        bounce->SetTarget(t->GetInstanceID(),
                          [h = Platform::Handle<Platform::Transform>(t)] { return h.IsAlive(); });
    }
}

void SkillTreeItem::EnableSliderAnim(std::function<void()> done) {
    namespace Tw = Platform::Tweening;
    auto* s = _slider.Get();
    // Without a slider `done` runs at once, so whatever the caller chained to it still happens.
    if (!s) {
        if (done) done();
        return;
    }
    const Platform::Handle<Platform::UI::Slider> slider(s);
    // The tween reads its start from the slider, so the value must be 0 before it begins for the
    // link to fill from empty.
    s->SetValueWithoutNotify(0);
    auto fill =
        Tw::TweenManager::Instance().To<float>([slider] { return slider ? slider.Get()->value() : 0.0f; },
                                               [slider](const float& v) {
                                                   if (auto* x = slider.Get()) x->SetValueWithoutNotify(v);
                                               },
                                               1.0f, 0.5f);
    fill->SetTarget(s->GetInstanceID(), [slider] { return slider.IsAlive(); });
    if (done) fill->OnComplete(done);
}

}  // namespace Game::Progression
