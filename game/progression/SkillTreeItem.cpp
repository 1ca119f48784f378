#include "game/progression/SkillTreeItem.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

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

void SkillTreeItem::EnableClaimedBg() {
    const int saved = SkillTreeManager::SavedLevel();
    for (const auto& bg : _claimedBgs)
        if (auto* go = bg.Get()) go->SetActive(saved >= _index);
    if (auto* s = _slider.Get()) s->SetValueWithoutNotify(_index < saved ? 1.0f : 0.0f);
}

void SkillTreeItem::SetupIcon(SkillTreeUpgrade type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(_iconSprites.size()) || _iconSprites[static_cast<size_t>(i)].empty())
        return;
    if (auto* img = _icon.Get()) img->SetSpritePath(_iconSprites[static_cast<size_t>(i)]);
}

}  // namespace Game::Progression
