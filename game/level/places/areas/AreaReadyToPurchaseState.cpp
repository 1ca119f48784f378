#include "game/level/places/areas/AreaReadyToPurchaseState.h"

#include "game/level/places/areas/AreaPurchasedState.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

void AreaReadyToPurchaseState::Initialize() {
    auto& model = _area->Model;
    model.IsLocked = false;
    model.SetChanged();
    if (auto* v = _area->View()) {
        if (auto* hud = v->HudView()) {
            _area->ShowHud(true);
            hud->ReadyToPuchase();
        }
        v->HideFloors();
        v->HideHidingWalls();
        v->HidePermanentWalls();
    }
    _area->BuySpot()->PLAYER_ON_ITEM() += {this, &AreaReadyToPurchaseState::PlayerOnItem};
    _gameManager->AddItem(_area->BuySpot());
    _prevPrice = model.initPricePurchase;
    PlaceCamera::Show(_area->View(), model.PricePurchase, true);
    LoadRequirement(_area->BuySpot()->Radius);
    for (auto& spot : _area->ListInventoryArea) {
        spot->ITEM_FINISHED() += {this, &AreaReadyToPurchaseState::OnDeliveredInventoryArea};
        spot->IsAvailable = true;
    }
    if (auto* v = _area->View(); v && v->HudView()) v->HudView()->OnModelChanged(model);
    // A saved payment may already be complete (quit on the very last step).
    CheckUnlockArea();
}

void AreaReadyToPurchaseState::LoadRequirement(float radius) {
    auto& model = _area->Model;
    const auto& wanted = _area->Area()->Config().ListInventoryAmount;
    std::vector<int> counts;
    for (const auto& kv : wanted) counts.push_back(kv.val);
    if (auto parts = PurchaseProgress::LoadParts(*_gameManager->Model, model.ID)) {
        if ((*parts)[0] >= 0 && (*parts)[0] <= model.initPricePurchase) {
            model.PricePurchase = (*parts)[0];
            for (size_t i = 0; i < counts.size(); ++i)
                counts[i] = i + 1 < parts->size() ? std::clamp((*parts)[i + 1], 0, wanted[i].val) : 0;
        } else {
            Game::Log::Warning("[AreaReadyToPurchaseState] PurchaseProgress" + model.ID +
                               " holds a price outside the area's; it is cleared");
            PurchaseProgress::Clear(*_gameManager->Model, model.ID);
        }
    }
    _area->ListInventoryArea.clear();
    Platform::Transform* at = _area->BuySpot()->Transform();
    for (size_t i = 0; i < counts.size(); ++i)
        for (int n = 0; n < counts[i]; ++n) {
            auto spot = std::make_unique<ItemController>(at, radius, ItemType::BuyUpdate);
            spot->InventoryType = wanted[i].key;
            spot->Area = _area->Number;
            _area->ListInventoryArea.push_back(std::move(spot));
        }
    SaveProgress();
}

std::vector<int> AreaReadyToPurchaseState::RemainingCounts() const {
    std::vector<int> out;
    for (const auto& kv : _area->Area()->Config().ListInventoryAmount) {
        int n = 0;
        for (const auto& spot : _area->ListInventoryArea)
            if (spot->InventoryType == kv.key && spot->IsAvailable) ++n;
        out.push_back(n);
    }
    return out;
}

void AreaReadyToPurchaseState::SaveProgress() {
    std::vector<int> parts{_area->Model.PricePurchase};
    for (int n : RemainingCounts()) parts.push_back(n);
    PurchaseProgress::SaveParts(*_gameManager->Model, _area->Model.ID, parts);
}

void AreaReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    auto& model = _area->Model;
    const int before = model.PricePurchase;
    SteppedPayment::Step(*_gameManager, *spot, model.PricePurchase, _isPlaySFX, spot->GetPosition());
    if (model.PricePurchase != before) {
        model.SetChanged();
        if (auto* v = _area->View(); v && v->HudView()) v->HudView()->OnModelChanged(model);
        SaveProgress();
        CheckUnlockArea();
        return;
    }
    // Nothing paid: every third call offers the carried supplies to the spots still owed.
    _counterInventory += 0.2f;
    if (_counterInventory < 0.5f) return;
    _counterInventory = 0;
    if (_area->ListInventoryArea.empty()) return;
    std::vector<ItemController*> spots;
    for (auto& s : _area->ListInventoryArea) spots.push_back(s.get());
    _gameManager->FirePlayerTryUnlockArea(spots, spot->GetPosition());
}

void AreaReadyToPurchaseState::OnDeliveredInventoryArea(ItemController* spot) {
    spot->ITEM_FINISHED() -= {this, &AreaReadyToPurchaseState::OnDeliveredInventoryArea};
    spot->IsAvailable = false;
    SaveProgress();
    CheckUnlockArea();
}

void AreaReadyToPurchaseState::CheckUnlockArea() {
    if (_purchased || _area->Model.PricePurchase > 0) return;
    for (auto& spot : _area->ListInventoryArea)
        if (spot->IsAvailable) return;
    _purchased = true;
    auto& gameModel = *_gameManager->Model;
    auto& model = _area->Model;
    gameModel.SavePlaceIsPurchased(model.ID);
    model.IsPurchased = gameModel.LoadPlaceIsPurchased(model.ID);
    PurchaseProgress::Clear(gameModel, model.ID);
    model.SetChanged();
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfinish");
    Game::Log::Info("[AreaReadyToPurchaseState] " + model.ID + " bought");
    _gameManager->InvalidateCaches();
    _gameManager->FireAreaPurchased(_area);
    PlaceCamera::Leave(_area->View());
    _area->SwitchToState(std::make_unique<AreaPurchasedState>());
}

void AreaReadyToPurchaseState::Dispose() {
    _area->BuySpot()->PLAYER_ON_ITEM() -= {this, &AreaReadyToPurchaseState::PlayerOnItem};
    _gameManager->RemoveItem(_area->BuySpot());
    for (auto& spot : _area->ListInventoryArea)
        spot->ITEM_FINISHED() -= {this, &AreaReadyToPurchaseState::OnDeliveredInventoryArea};
}

}  // namespace Game::Level
