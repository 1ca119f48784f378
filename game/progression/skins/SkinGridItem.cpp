/*
 * Fills one cell of a skin grid, draws its state and handles the taps that select, wear or buy the
 * skin. SetGrid must come before SetItemData, because filling a cell ends in RefreshState, which
 * returns early without a grid. SkinCellLook::Of works out what to show from the table row and the
 * owned and worn flags, and ApplyLook carries it over to the widgets. The grid holds the ownership
 * lists, so a purchase or a change of skin is saved through it and followed by InitGrid, which
 * refreshes the cells.
 */
#include "game/progression/skins/SkinGridItem.h"

#include <charconv>

#include "game/core/config/ConfigManager.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/progression/skins/UISkinGridController.h"
#include "game/progression/skins/UISkinModelController.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(SkinGridItem);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Orl::Config::SkinUnlockType;

namespace {

// The table holds whole numbers here; anything else reads as no price at all.
std::optional<int> Price(const std::string& text) {
    int v = 0;
    const auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it can't use, so p must reach the end for the text
    // to count. "250" gives 250; "2.5" stops at the dot and gives no price, and neither does "-5"
    // or a number too big for int. "0" is a valid price.
    if (text.empty() || ec != std::errc() || p != end || v < 0) return std::nullopt;
    return v;
}

void SetActive(const Platform::Handle<Platform::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}

// The world number is built into the key: a Fund row with WorldUnlock 3 gives txtGetMoorvale3Fund,
// a FundGold row txtGetMoorvale3FundGold. Types without a case here, such as Cash, get an empty
// key, which ApplyLook shows as empty text.
std::string ConditionKey(const Orl::Config::ConfigSkinRecord& row) {
    switch (row.UnlockType) {
        case SkinUnlockType::Premium:
            return "txtGetPremium";
        case SkinUnlockType::Fund:
            return "txtGetMoorvale" + std::to_string(row.WorldUnlock) + "Fund";
        case SkinUnlockType::FundGold:
            return "txtGetMoorvale" + std::to_string(row.WorldUnlock) + "FundGold";
        case SkinUnlockType::BlackFriday:
            return "txtGetBlackFriday";
        case SkinUnlockType::Login30:
            return "txtGetLogin30";
        case SkinUnlockType::Event:
            return "txtGetEvent";
        default:
            return {};
    }
}

// The registry spends from the played world's wallet; a cash skin is priced in world 1's, so away
// from world 1 the same bookkeeping is done here: saved, the watchers told, the spend logged.
void SpendFirstWorldCash(Game::GameManager& gm, int price) {
    if (gm.Model->Hotel == 1) {
        gm.SubtractAResource(Orl::OrlItem(Orl::OrlItemType::Cash, price), Orl::ResourceSink::None,
                             Orl::ResourceCategory::Purchase);
        return;
    }
    // The reference points at the model's own cash, so the subtraction must come before Save. The
    // log gets the balance after the spend: with 500 in the wallet and a price of 120 it receives
    // 120 and 380. The balance is not checked here; the caller has to do that first.
    int32_t& wallet = gm.Model->MoorvaleCashBySceneIndex(1);
    wallet -= price;
    gm.Model->Save();
    gm.Model->SetChanged();
    Game::LevelServices::ResourceAnalytics->LogResourceSpend(
        std::to_string(gm.Model->LoadLvlBySceneIndex(1)), price, wallet, Game::CurrencyType::Cash,
        Orl::ResourceSink::None, Orl::ResourceCategory::Purchase);
}

}  // namespace

// Worn wins over owned, and owned over the unlock type, so the type picks the button only for a
// skin the player doesn't have. The look starts from its defaults, so a flag not set here stays
// off.
SkinCellLook SkinCellLook::Of(const Orl::Config::ConfigSkinRecord& row, bool owned, bool worn) {
    SkinCellLook look;
    constexpr int kSkillTree = static_cast<int>(LocalizationCategory::SkillTree);
    if (worn) {
        look.wornMark = true;
    } else if (owned) {
        look.button = true;
        look.sprite = Sprite::Select;
        look.buttonText = "txtSelect";
        look.buttonTextIsKey = true;
        look.buttonTextCategory = kSkillTree;
    } else {
        look.button = true;
        switch (row.UnlockType) {
            case SkinUnlockType::Gem:
                look.sprite = Sprite::Buy;
                look.gemIcon = true;
                look.buttonText = row.UnlockCost;
                break;
            case SkinUnlockType::Cash:
                // Prices are finished text and leave buttonTextIsKey false, so a cost of 500 is
                // shown as written, after the sprite tag, without a lookup.
                look.sprite = Sprite::Buy;
                look.buttonText = "<sprite=0> " + row.UnlockCost;
                break;
            case SkinUnlockType::None:
                // This skin can't be bought: a tap on the button ends in the default case of
                // OnClickGetButton and changes nothing.
                look.sprite = Sprite::Disabled;
                look.buttonText = "txtSelect";
                look.buttonTextIsKey = true;
                look.buttonTextCategory = kSkillTree;
                break;
            default:
                look.sprite = Sprite::Get;
                look.buttonText = "txtGet";
                look.buttonTextIsKey = true;
                look.buttonTextCategory = static_cast<int>(LocalizationCategory::Moorvale);
                break;
        }
    }
    // The worn-income line names what the skin adds once it is the player's; a gem skin keeps the
    // line the template shows; every other skin not owned names how it is earned instead.
    const bool incomeLine = (row.UnlockType == SkinUnlockType::None && row.Income > 0) ||
                            (row.UnlockType != SkinUnlockType::Gem && owned && row.Income > 0);
    if (incomeLine) {
        look.wornIncome = true;
        look.wornIncomePrefix = "+" + std::to_string(row.Income) + "%";
    } else if (row.UnlockType == SkinUnlockType::Gem) {
        look.wornIncome = true;
    } else if (!owned) {
        look.condition = true;
        look.conditionKey = ConditionKey(row);
    }
    return look;
}

void SkinGridItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lockedObjects", _lockedObjects)
        .Field("_incomeBadge", _incomeBadge)
        .Field("_incomeText", _incomeText)
        .Field("_icon", _icon)
        .Field("_gemBadge", _gemBadge)
        .Field("_selectToggle", _selectToggle)
        .Field("_actionButton", _actionButton)
        .Field("_buttonImage", _buttonImage)
        .Field("_priceText", _priceText)
        .Field("_conditionText", _conditionText)
        .Field("_wornIncomeText", _wornIncomeText)
        .Field("_wornIncomeObject", _wornIncomeObject)
        .Field("_gemIcon", _gemIcon)
        .Field("_wornMark", _wornMark)
        .Field("_cellButton", _cellButton)
        .Field("_buySprite", _buySprite)
        .Field("_selectSprite", _selectSprite)
        .Field("_disabledSprite", _disabledSprite)
        .Field("_getSprite", _getSprite);
}

void SkinGridItem::SetItemData(int index) {
    _record = Orl::Config::ConfigManager::ConfigSkin.GetByIndex(index);
    if (!_record) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (auto* b = _cellButton.Get()) {
        // A cell can be filled more than once, and a second listener would run the tap twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener({this, &SkinGridItem::OnClickItem});
    }
    SetActive(_gemBadge, _record->UnlockType == SkinUnlockType::Gem);
    SetActive(_incomeBadge, _record->Income > 0);
    if (auto* t = _incomeText.Get(); t && _record->Income > 0)
        t->SetText("+" + std::to_string(_record->Income) + "%");
    if (auto* i = _icon.Get()) i->SetSpritePath("Sprites/IconSkin/Icon_Skin_" + std::to_string(_record->Id));
    RefreshState();
}

void SkinGridItem::RefreshState() {
    auto* grid = _grid.Get();
    if (!_record || !grid) return;
    const bool owned = grid->IsSkinUnlocked(_record->Id);
    for (const auto& o : _lockedObjects) SetActive(o, !owned);
    // The worn cell goes through the tap path, which deselects the other cells and shows this skin
    // in the preview. InitGrid refreshes the whole grid, so the selection moves back to the worn
    // skin whichever cell was tapped before.
    if (grid->IsSkinCurrent(_record->Id)) {
        OnClickItem();
    } else {
        // Every cell shows its own button and texts, not only the one tapped last.
        _look = SkinCellLook::Of(*_record, owned, false);
        ApplyLook();
        _selected = false;
        SetActive(_selectToggle, false);
    }
}

void SkinGridItem::OnClickItem() {
    auto* grid = _grid.Get();
    if (!_record || !grid) return;
    _look = SkinCellLook::Of(*_record, grid->IsSkinUnlocked(_record->Id), grid->IsSkinCurrent(_record->Id));
    ApplyLook();
    // Only one cell of a grid shows as selected.
    for (const auto& cell : grid->Cells())
        if (auto* c = cell.Get(); c && c != this) {
            c->_selected = false;
            SetActive(c->_selectToggle, false);
        }
    _selected = true;
    SetActive(_selectToggle, true);
    // The preview is optional: without a model controller the cell is still selected.
    if (UISkinModelController::IsInstanceValid()) UISkinModelController::Instance()->SelectSkin(_record->Id);
}

void SkinGridItem::ApplyLook() {
    SetActive(_wornMark, _look.wornMark);
    if (auto* b = _actionButton.Get()) {
        b->gameObject()->SetActive(_look.button);
        // This runs on each tap and refresh, so the old listener goes first; otherwise one press
        // would run the action several times.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener({this, &SkinGridItem::OnClickActionButton});
    }
    SetActive(_gemIcon, _look.gemIcon);
    if (auto* img = _buttonImage.Get()) {
        const std::string* path = &_selectSprite;
        switch (_look.sprite) {
            case SkinCellLook::Sprite::Buy:
                path = &_buySprite;
                break;
            case SkinCellLook::Sprite::Disabled:
                path = &_disabledSprite;
                break;
            case SkinCellLook::Sprite::Get:
                path = &_getSprite;
                break;
            case SkinCellLook::Sprite::Select:
                break;
        }
        // With an empty path the button keeps the picture it already has.
        if (!path->empty()) img->SetSpritePath(*path);
    }
    if (auto* t = _priceText.Get()) {
        t->SetText(_look.buttonTextIsKey
                       ? TextLocalizer::GetString(_look.buttonText,
                                                  static_cast<LocalizationCategory>(_look.buttonTextCategory))
                       : _look.buttonText);
    }
    SetActive(_wornIncomeObject, _look.wornIncome);
    if (auto* t = _wornIncomeText.Get(); t && !_look.wornIncomePrefix.empty())
        t->SetText(_look.wornIncomePrefix + " " +
                   TextLocalizer::GetString("txtHotelIncome", LocalizationCategory::SkillTree));
    if (auto* t = _conditionText.Get()) {
        t->gameObject()->SetActive(_look.condition);
        t->SetText(_look.conditionKey.empty()
                       ? std::string()
                       : TextLocalizer::GetString(_look.conditionKey, LocalizationCategory::SkillTree));
    }
}

void SkinGridItem::OnClickActionButton() {
    auto* grid = _grid.Get();
    if (!_record || !grid) return;
    if (grid->IsSkinUnlocked(_record->Id)) {
        // Saved before InitGrid, which reloads the worn skin from the model and would otherwise
        // bring back the old one.
        grid->SaveCurrentSkin(_record->Id);
        grid->InitGrid();
        return;
    }
    OnClickGetButton();
}

void SkinGridItem::OnClickGetButton() {
    auto* grid = _grid.Get();
    auto* gm = UISkinGridController::Level();
    if (!_record || !grid || !gm) return;
    const auto notEnough = [] {
        Dask::UI::UIManager::ShowAlertMessage(
            TextLocalizer::GetString("txtNotEnoughCurrency", LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
    };
    // A break means the skin is paid for and goes on to the grant below the switch. A return
    // leaves it locked, whether the price was unreadable, the money was short or a popup opened
    // instead.
    switch (_record->UnlockType) {
        case SkinUnlockType::Gem: {
            const auto price = Price(_record->UnlockCost);
            if (!price) return;
            // Spent through the registry: saved, the wallet's watchers told, the spend logged.
            const Orl::OrlItem gems(Orl::OrlItemType::Gem, *price);
            if (gm->Model->Gem < *price) return notEnough();
            // A price of 0 skips the spend and still grants the skin. When the registry refuses
            // the spend, nothing is unlocked.
            if (*price > 0 &&
                !gm->SubtractAResource(gems, Orl::ResourceSink::None, Orl::ResourceCategory::Purchase))
                return;
            break;
        }
        case SkinUnlockType::Cash: {
            const auto price = Price(_record->UnlockCost);
            if (!price) return;
            // Cash skins are priced in the first world's wallet whatever world is played.
            if (gm->Model->MoorvaleCashBySceneIndex(1) < *price) return notEnough();
            if (*price > 0) SpendFirstWorldCash(*gm, *price);
            break;
        }
        case SkinUnlockType::Premium:
            Dask::UI::UIManager::ShowPopup("PremiumPackPopup");
            return;
        case SkinUnlockType::Fund:
        case SkinUnlockType::FundGold:
            Game::Log::Info("world unlock: " + std::to_string(_record->WorldUnlock));
            Dask::UI::UIManager::ShowPopup("FundPopup");
            return;
        default:
            return;
    }
    // Both saves must be done before InitGrid reloads the lists from the model. A bought skin is
    // worn straight away.
    grid->SaveUnlockSkin(_record->Id);
    grid->SaveCurrentSkin(_record->Id);
    grid->InitGrid();
}

}  // namespace Game::Progression
