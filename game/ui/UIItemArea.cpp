/*
 * Fills one requirement row. SetupCurrency and SetupInventory each load the icon, show the count,
 * the tick or the ads fraction, switch the find marker, and end with Setup, which sizes the icon.
 * The icon has to be set before Setup because the fitting reads the sprite's size. A running count
 * is held in _count and is killed before the quantity changes. The type kept by SetupInventory is
 * what OnClickFindInventoryItem later compares stations with.
 */
#include "game/ui/UIItemArea.h"

#include <algorithm>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/TextLabel.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/UtilityModuleView.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace Game::UI {

REGISTER_COMPONENT(UIItemArea);

using Game::Config::InventoryType;

namespace {
// World 1 stands in when there is no game manager or model, so the coin path has a number in every
// case.
int CurrentWorld() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm && gm->Model ? gm->Model->Hotel : 1;
}
}  // namespace

void UIItemArea::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_txtQuantity", _txtQuantity)
        .Field("_imgIcon", _imgIcon)
        .Field("_imgTick", _imgTick)
        .Field("_imgFind", _imgFind)
        .Field("_minWidth", _minWidth)
        .Field("_minHeight", _minHeight);
}

// A count still running is stopped here, so it does not outlive the row whose label it writes.
void UIItemArea::OnDestroy() {
    if (_count) _count->Kill();
    _count.reset();
}

std::string UIItemArea::CurrencyIconPath(int world) {
    // This row shows the world in play, whatever coin the reward screens force.
    return "Sprites/IconUI/Icon_UI_Coin" + std::to_string(world);
}

// The file name is built from the enum's own name, so renaming a value also changes the picture
// that is looked up.
std::string UIItemArea::InventoryIconPath(InventoryType type) {
    return "Sprites/IconUI/Icon_UI_" + std::string(Orl::EnumName(type));
}

void UIItemArea::SetIcon(const std::string& path) {
    auto* img = _imgIcon.Get();
    if (!img) return;
    std::shared_ptr<const Platform::UI::Sprite> sprite;
    // A path that fails this check counts as a missing picture: sprite stays null and still
    // replaces the one a reused row had.
    if (Platform::Resources::IsSafeResourcePath(path))
        sprite = Platform::UI::Sprite::Load(Orl::OrlUtil::LoadIconSprite(path));
    // A picture that did not come leaves the image without one (and unfitted).
    img->SetSprite(sprite);
}

void UIItemArea::ShowQuantity(int quantity, int adsQuantity, bool isAds, bool countUp) {
    auto* label = _txtQuantity.Get();
    auto* tick = _imgTick.Get();
    // Killed before the branches below, or a count from the previous set-up could go on writing
    // over the new text.
    if (_count) _count->Kill();
    _count.reset();
    // A reused row sets both, so an earlier requirement's tick never stays.
    if (quantity <= 0) {
        if (label) label->gameObject()->SetActive(false);
        if (tick) tick->gameObject()->SetActive(true);
        return;
    }
    if (tick) tick->gameObject()->SetActive(false);
    if (!label) return;
    label->gameObject()->SetActive(true);
    // The ads form wins over counting up: with 1 reached and 3 needed the label reads "1/3".
    if (isAds) {
        label->SetText(std::to_string(adsQuantity) + "/" + std::to_string(quantity));
    } else if (countUp) {
        if (!_countLabel) _countLabel = std::make_shared<TextLabel>(label);
        _count = Orl::OrlUtil::UpdateTxt(quantity, _countLabel, 0.2f);
    } else {
        label->SetText(std::to_string(quantity));
    }
}

void UIItemArea::SetupCurrency(int quantity, int adsQuantity, bool isAds) {
    SetIcon(CurrencyIconPath(CurrentWorld()));
    ShowQuantity(quantity, adsQuantity, isAds, true);
    if (auto* find = _imgFind.Get()) find->SetActive(false);
    Setup(true, false);
}

void UIItemArea::SetupInventory(InventoryType type, int quantity, int adsQuantity, bool isAds) {
    SetIcon(InventoryIconPath(type));
    _inventoryType = type;
    ShowQuantity(quantity, adsQuantity, isAds, false);
    if (auto* find = _imgFind.Get()) find->SetActive(true);
    Setup(true, false);
}

// Fits the icon to the frame measured now. With a 100x100 frame and minimums of 40, a 60x30 sprite
// gets 60x40, while a 120x50 one is not smaller on both sides and gets the full 100x100.
void UIItemArea::Setup(bool autoFitIcon, bool setNativeSize) {
    auto* img = _imgIcon.Get();
    if (!img) return;
    auto* rt = img->gameObject()->GetComponent<Platform::UI::RectTransform>();
    // Taken at every set-up: a row that fitted a small picture keeps that frame for the next one.
    if (rt) {
        _originalWidth = rt->rect().width;
        _originalHeight = rt->rect().height;
    }
    const auto& shown = img->sprite();
    if (!shown) return;
    if (autoFitIcon && rt) {
        const auto size = shown->size();
        if (size.x < _originalWidth && size.y < _originalHeight)
            rt->SetSizeDelta({std::max(size.x, static_cast<float>(_minWidth)),
                              std::max(size.y, static_cast<float>(_minHeight))});
        else
            rt->SetSizeDelta({_originalWidth, _originalHeight});
    }
    // Comes last, so when both flags are set the native size replaces the fitted one.
    if (setNativeSize) img->SetNativeSize();
}

// Does nothing unless both the camera and the utility view are found. SetupCurrency does not reset
// _inventoryType; it hides the marker instead.
void UIItemArea::OnClickFindInventoryItem() {
    auto* camera = TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance()->CameraController() : nullptr;
    auto* module = Platform::FindObjectOfType<Game::Level::UtilityModuleView>();
    auto* utility = module ? module->GetUtilityView() : nullptr;
    if (!camera || !utility) return;
    // With several stations of the kind, the last one is where the camera goes.
    for (auto* station : utility->Items())
        if (station && station->Inventory() == _inventoryType)
            camera->SetTarget(station->transform(), 0, false);
}

}  // namespace Game::UI
