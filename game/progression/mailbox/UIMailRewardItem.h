#pragma once
// One reward of a mail: the item cell and the mark shown once the mail is claimed.
#include "game/ui/UIItem.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

class UIMailRewardItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup(const Orl::OrlItem& item, bool claimed);
    bool ClaimedShown() const;
    Game::UI::UIItem* Item() const { return _item.Get(); }

private:
    Platform::Handle<Game::UI::UIItem> _item;
    Platform::Handle<Platform::GameObject> _objClaimed;
};

}  // namespace Game::Progression
