/*
 * Shows one wallet pet in a grid cell and equips it on a tap. SetItemData copies the record and
 * draws it, comparing its id with the equipped pet that SEIWalletManager reports. OnClickEquip
 * changes that shared choice, tells the running level and has the popup refresh its pets.
 */
#include "game/web3/UISEIInventoryItem.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/web3/SEIWalletManager.h"
#include "game/web3/UISEITaskPopup.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UISEIInventoryItem);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

void UISEIInventoryItem::VisitFields(Platform::FieldVisitor& v) {
    Platform::MonoBehaviour::VisitFields(v);
    v.Field("_description", _description).Field("_objSelected", _objSelected).Field("_btnSelect", _btnSelect);
    v.Field("_image", _image)
        .Field("_frame", _frame)
        .Field("_btnEquip", _btnEquip)
        .Field("_spriteFrame", _spriteFrame);
}

void UISEIInventoryItem::Awake() {
    if (auto* b = _btnEquip.Get()) b->onClick.AddListener({this, &UISEIInventoryItem::OnClickEquip});
}

void UISEIInventoryItem::SetPopup(UISEITaskPopup* popup) {
    _popup = Platform::Handle<UISEITaskPopup>(popup);
}

// Ids below 1 never count as equipped. Without that test a record with id -1 would match the -1
// that stands for no pet.
bool UISEIInventoryItem::EquippedShown() const {
    const int equipped = SEIWalletManager::EquippedPet();
    return equipped >= 1 && equipped == _data.id;
}

void UISEIInventoryItem::SetItemData(const SEIPets& pet) {
    _data = pet;
    const bool equipped = EquippedShown();
    if (auto* o = _objSelected.Get()) o->SetActive(equipped);
    if (auto* o = _btnSelect.Get()) o->SetActive(!equipped);
    if (auto* image = _image.Get())
        image->SetSpritePath(std::string(Orl::OrlDefine::IconPetPath) + std::to_string(pet.id));
    // A rarity from a broken record falls back on the first frame.
    const int frame = pet.rarity_id - 1;
    // Rarity ids start at 1 and the frame list at 0, so rarity 3 takes entry 2. With an empty list
    // the frame keeps its picture.
    if (auto* f = _frame.Get(); f && !_spriteFrame.empty())
        f->SetSpritePath(
            _spriteFrame[frame >= 0 && frame < static_cast<int>(_spriteFrame.size()) ? frame : 0]);
    std::string text;
    for (const auto& attribute : pet.attributes) {
        auto* record = Orl::Config::ConfigManager::ConfigPetAttributes.GetById(attribute.attribute_id);
        // An attribute id without a config row is left out of the text; the others still appear.
        if (!record) continue;
        text += TextLocalizer::GetString(record->Name, LocalizationCategory::Task) + ": " +
                record->GetBoostDescription(static_cast<Orl::Config::PetRarity>(pet.rarity_id)) + "\n";
    }
    if (auto* d = _description.Get()) d->SetText(text);
}

void UISEIInventoryItem::OnClickEquip() {
    auto* wallet = SEIWalletManager::Registered();
    // Equipping needs a linked wallet e-mail. Without one the tap leads to the login and the
    // choice stays as it was.
    if (!wallet || !wallet->IsWalletLinkedEmail()) {
        if (auto* popup = _popup.Get()) popup->OnClickLogin();
        return;
    }
    // The choice is stored first, because the cells read it back through EquippedPet when they are
    // drawn again.
    SEIWalletManager::SetEquippedPet(_data.id);
    if (auto* gm = Orl::OrlUtil::Level->CurrentGameManager()) gm->FireChangePet(_data.id);
    if (auto* popup = _popup.Get()) popup->UpdatePetsEquip();
}

}  // namespace Game::Web3
