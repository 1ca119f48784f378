#pragma once
// One wallet pet of the wallet hub's pet grid: its icon, rarity frame, attributes and the equip
// button (or the equipped mark).
#include <vector>

#include "game/web3/SEIPets.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

class UISEITaskPopup;

class UISEIInventoryItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void SetPopup(UISEITaskPopup* popup);
    void SetItemData(const SEIPets& pet);
    void OnClickEquip();
    bool EquippedShown() const;

private:
    Platform::Handle<UISEITaskPopup> _popup;
    Platform::Handle<Platform::UI::Text> _description;
    Platform::Handle<Platform::GameObject> _objSelected, _btnSelect;
    Platform::Handle<Platform::UI::Image> _image, _frame;
    Platform::Handle<Platform::UI::Button> _btnEquip;
    std::vector<std::string> _spriteFrame;
    SEIPets _data;
};

}  // namespace Game::Web3
