#pragma once
// One level row of the skill tree: the level, what it adds and its icon, lit once the level is
// reached, with a link to the next row that is full once the player is past it.
#include <functional>
#include <string>
#include <vector>

#include "game/progression/SkillTreeManager.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class SkillTreeItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void SetItemData(int level, SkillTreeUpgrade type, int value);
    void EnableClaimedBg();
    void SetupIcon(SkillTreeUpgrade type);
    // The claimed backgrounds switch on and bounce (1.7, 1.4, 1.2 and back); `done` runs after each
    // background's bounce and a short pause.
    void EnableClaimedAnim(std::function<void()> done);
    // The link to the next row fills over half a second, then `done` runs.
    void EnableSliderAnim(std::function<void()> done);
    int Index() const { return _index; }
    bool Claimed() const;
    std::string ValueText() const;

private:
    int _index = 0;
    std::vector<Platform::Handle<Platform::GameObject>> _claimedBgs;
    Platform::Handle<Platform::UI::Slider> _slider;
    Platform::Handle<Platform::UI::Text> _txtLevel, _txtValue, _txtDescription;
    Platform::Handle<Platform::UI::Image> _icon;
    // One per buff, in SkillTreeUpgrade order.
    std::vector<std::string> _iconSprites;
};

}  // namespace Game::Progression
