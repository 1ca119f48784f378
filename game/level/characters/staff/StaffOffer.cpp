/*
 * Takes payment for hiring a staff member and then for his upgrades, through one spot. _mode says
 * which offer is open, _pending which paid result is waiting. Steps on the spot lower the model's
 * price and save the remainder; once it is paid off, or the gem button is used, UnlockWithGem
 * starts a countdown on the timer, and Complete saves the hire or level and calls the owner back.
 * Changes in progress show or hide the upgrade. Dispose ends the subscriptions, so the model,
 * spot, manager and timer must outlive the offer.
 */
#include "game/level/characters/staff/StaffOffer.h"

#include "game/core/data/OrlAnalyticsUtil.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/entities/SteppedPayment.h"
#include "game/services/AdsManager.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

namespace {
void PlaySfx(const char* name) {
    if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX(name);
}
}  // namespace

StaffOffer::StaffOffer(EntityModel& model, ItemController& spot, GameManager& gameManager,
                       Game::Core::Timer& timer, std::string hireLabel, std::string upgradeLabel)
    : _model(model),
      _spot(spot),
      _gameManager(gameManager),
      _timer(timer),
      _hireLabel(std::move(hireLabel)),
      _upgradeLabel(std::move(upgradeLabel)) {
    // What was paid of the price under way when the level was last left.
    const bool hired = _model.IsPurchased;
    const int full = hired ? _model.initPriceUpdate : _model.initPricePurchase;
    // At the top level there is no further upgrade to pay for, so a leftover remainder is dropped.
    if (hired && _model.IsMaxed) {
        PurchaseProgress::Clear(*_gameManager.Model, _model.ID);
        return;
    }
    if (auto remaining = PurchaseProgress::LoadRemaining(*_gameManager.Model, _model.ID, full)) {
        (hired ? _model.PriceUpdate : _model.PricePurchase) = *remaining;
        // With a full price of 500, a saved 120 resumes at 120, while a saved 0 means paid and is
        // settled when the offer opens. A full price of 0 does not count as paid.
        _paidBeforeQuit = *remaining == 0 && full > 0;
    }
}

StaffOffer::~StaffOffer() {
    Dispose();
}

int StaffOffer::Progress() const {
    return _gameManager.Model->LoadProgress();
}

void StaffOffer::ShowHud(bool shown) {
    _hudShown = shown;
    if (auto* hud = Hud ? Hud() : nullptr) {
        hud->Show(shown);
        if (shown) hud->OnModelChanged(_model);
    }
}

// ---- hiring ----

void StaffOffer::OpenPurchase() {
    if (_disposed) return;
    _mode = Mode::Purchase;
    _prevPrice = _model.initPricePurchase;
    if (auto* hud = Hud ? Hud() : nullptr) {
        hud->Show(true);
        hud->ReadyToPuchase();
        hud->OnModelChanged(_model);
    }
    _spot.PLAYER_ON_ITEM() += {this, &StaffOffer::PlayerOnItem};
    _spot.ON_PLAYER_UNLOCK_GEM() += {this, &StaffOffer::UnlockWithGem};
    _gameManager.AddItem(&_spot);
    PanToOffer(_model.PricePurchase);
    if (_paidBeforeQuit && !IsPending()) StartPending(Pending::Hire);
}

// Leaves a running countdown alone: its tick is hooked separately, so a paid hire still completes
// after the spot is closed. Call this before OpenUpdate, which overwrites the mode tested here.
void StaffOffer::ClosePurchase() {
    if (_mode != Mode::Purchase) return;
    _mode = Mode::None;
    _spot.PLAYER_ON_ITEM() -= {this, &StaffOffer::PlayerOnItem};
    _spot.ON_PLAYER_UNLOCK_GEM() -= {this, &StaffOffer::UnlockWithGem};
    _gameManager.RemoveItem(&_spot);
}

// ---- upgrading ----

void StaffOffer::OpenUpdate() {
    // Once open the offer stays so until the staff member goes: he changes state on every order,
    // and his spot (with the player perhaps on it) must not drop out and come back each time.
    if (_disposed || _mode == Mode::Update) return;
    _mode = Mode::Update;
    _prevPrice = _model.initPriceUpdate;
    if (auto* hud = Hud ? Hud() : nullptr) hud->ReadyToUpdate();
    // Makes the check below treat a due upgrade as newly shown, so the camera pans to it.
    _hudShown = false;
    _spot.PLAYER_ON_ITEM() += {this, &StaffOffer::PlayerOnItem};
    _spot.ON_PLAYER_UNLOCK_GEM() += {this, &StaffOffer::UnlockWithGem};
    _gameManager.PROGRESS_CHANGED() += {this, &StaffOffer::CheckIsUpdatable};
    CheckIsUpdatable(Progress());
    if (_paidBeforeQuit && _model.IsPurchased && !IsPending()) StartPending(Pending::Upgrade);
}

void StaffOffer::CloseUpdate() {}

void StaffOffer::ShutUpdate() {
    if (_mode != Mode::Update) return;
    _mode = Mode::None;
    _spot.PLAYER_ON_ITEM() -= {this, &StaffOffer::PlayerOnItem};
    _spot.ON_PLAYER_UNLOCK_GEM() -= {this, &StaffOffer::UnlockWithGem};
    _gameManager.PROGRESS_CHANGED() -= {this, &StaffOffer::CheckIsUpdatable};
    _gameManager.RemoveItem(&_spot);
}

bool StaffOffer::IsUpgradeDue() const {
    return EntityUpdatableController::IsUpdatable(_model.IsMaxed, Progress(), _model.TargetUpdateProgress);
}

void StaffOffer::CheckIsUpdatable(int progress) {
    if (_mode != Mode::Update) return;
    // During the pause the spot and HUD are put away; a progress change must not bring them back.
    if (_pending == Pending::Upgrade) return;
    const bool due =
        EntityUpdatableController::IsUpdatable(_model.IsMaxed, progress, _model.TargetUpdateProgress);
    // The camera moves only when the offer goes from hidden to shown, not on each later progress
    // change.
    if (due && !_hudShown) PanToOffer(_model.PriceUpdate);
    ShowHud(due);
    if (due)
        _gameManager.AddItem(&_spot);
    else
        _gameManager.RemoveItem(&_spot);
}

// ---- the payment ----

void StaffOffer::PlayerOnItem(ItemController* spot) {
    if (IsPending() || !spot) return;
    // Points at the model's own price, so the payment step lowers it in place. It stays null when
    // no offer is open or the upgrade is not due yet.
    int* price = nullptr;
    if (_mode == Mode::Purchase)
        price = &_model.PricePurchase;
    else if (_mode == Mode::Update && _model.IsPurchased && IsUpgradeDue())
        price = &_model.PriceUpdate;
    if (!price) return;
    spot->RemainingPrice = *price;
    if (auto* player = _gameManager.Player.get()) player->ShowUIUnlockGem(spot, IsPending());
    const int before = *price;
    Platform::Vector3 target = spot->GetPosition();
    if (auto* hud = Hud ? Hud() : nullptr) target = hud->transform()->position();
    const bool done = SteppedPayment::Step(_gameManager, *spot, *price, _isPlaySFX, target);
    // Nothing was paid in this step, so there is nothing to save or redraw.
    if (*price == before) return;
    PurchaseProgress::SaveRemaining(*_gameManager.Model, _model.ID, *price);
    _model.SetChanged();
    if (auto* hud = Hud ? Hud() : nullptr) hud->OnModelChanged(_model);
    if (!done) return;
    if (auto* ads = Game::Services::AdsManager::Instance())
        ads->ShowInterBreakTime(_mode == Mode::Purchase ? _hireLabel : _upgradeLabel, 0);
    // A price paid off in steps ends on the same path as the gem button.
    UnlockWithGem(spot);
}

void StaffOffer::UnlockWithGem(ItemController*) {
    if (IsPending()) return;
    if (_mode == Mode::Purchase) {
        _model.PricePurchase = 0;
        // Saving 0 before the pause lets the constructor recognise a paid offer if the game quits
        // before Complete runs.
        PurchaseProgress::SaveRemaining(*_gameManager.Model, _model.ID, 0);
        StartPending(Pending::Hire);
    } else if (_mode == Mode::Update && _model.IsPurchased && !_model.IsMaxed) {
        _model.PriceUpdate = 0;
        PurchaseProgress::SaveRemaining(*_gameManager.Model, _model.ID, 0);
        StartPending(Pending::Upgrade);
    }
}

void StaffOffer::StartPending(Pending what) {
    _pending = what;
    _pendingTimer = kUnlockPause;
    if (auto* player = _gameManager.Player.get()) player->Pause();
    // With the spot withdrawn, the player cannot go on paying while the result is pending.
    _gameManager.RemoveItem(&_spot);
    if (what == Pending::Upgrade) ShowHud(false);
    if (!_ticking) {
        _timer.TICK() += {this, &StaffOffer::OnTick};
        _ticking = true;
    }
}

void StaffOffer::OnTick() {
    // With ticks of 0.1 s the 0.275 s pause runs 0.175, 0.075, -0.025, so the third tick completes
    // it.
    _pendingTimer -= static_cast<float>(_timer.DeltaTime());
    if (_pendingTimer > 0) return;
    Complete();
}

void StaffOffer::Complete() {
    if (_ticking) {
        _timer.TICK() -= {this, &StaffOffer::OnTick};
        _ticking = false;
    }
    const Pending what = _pending;
    // Cleared before the steps below: CheckIsUpdatable returns early while an upgrade is pending,
    // and a Dispose from a callback would otherwise book the result twice.
    _pending = Pending::None;
    _paidBeforeQuit = false;
    _isPlaySFX = false;
    auto& saved = *_gameManager.Model;
    const auto action = what == Pending::Hire ? Orl::OrlAnalyticsUtil::ActionType::Unlock
                                              : Orl::OrlAnalyticsUtil::ActionType::Upgrade;
    if (what == Pending::Hire) {
        saved.SavePlaceIsPurchased(_model.ID);
        _model.IsPurchased = saved.LoadPlaceIsPurchased(_model.ID);
        PurchaseProgress::Clear(saved, _model.ID);
    } else if (what == Pending::Upgrade) {
        _model.Lvl += 1;
        saved.SavePlaceLvl(_model.ID, _model.Lvl);
        _model.UpdateModel();
        PurchaseProgress::Clear(saved, _model.ID);
    } else {
        return;
    }
    // The hire's own sound comes between the cash register and the haptic.
    PlaySfx("sfx_moneyfinish");
    PlaySfx("sfx_staff");
    // _prevPrice is the full price noted when the offer opened; the model's own price has been
    // counted down to 0 by now.
    PlacePurchase::Finish(saved, _prevPrice, PlacePurchase::Sink(_model.Type, action),
                          {.sound = false, .chemicals = false});
    Game::Log::Info("[StaffOffer] " + _model.ID + (what == Pending::Hire ? " hired" : " upgraded to level ") +
                    (what == Pending::Hire ? "" : std::to_string(_model.Lvl)));
    ShowTakenOffer();
    if (what == Pending::Upgrade) {
        // Read only after Finish has used the old price and UpdateModel has run for the new level.
        _prevPrice = _model.initPriceUpdate;
        // Hiding first resets _hudShown, so if the next level is already due the check pans to it
        // and puts the spot back.
        ShowHud(false);
        CheckIsUpdatable(Progress());
        _model.SetChanged();
        if (ON_UPGRADED) ON_UPGRADED();
    } else {
        _model.SetChanged();
        if (ON_HIRED) ON_HIRED();
    }
}

void StaffOffer::PanToOffer(int price) {
    auto* hud = Hud ? Hud() : nullptr;
    if (!hud) return;
    PlaceCamera::Show(hud->transform(), price);
    if (PanZoomsOut) PlaceCamera::AutoZoomOut();
}

void StaffOffer::ShowTakenOffer() {
    if (auto* figure = Figure ? Figure() : nullptr) {
        PlaceCamera::Show(figure, 0);
        PlaceCamera::ZoomIn(true, -2.0f);
    }
    if (auto* hud = Hud ? Hud() : nullptr) PlaceCamera::Leave(hud->transform());
}

// Runs once, whether called by the owner or by the destructor.
void StaffOffer::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Booked without the pause's effects: the money is gone, so the hire or level must stay.
    if (IsPending()) {
        auto& saved = *_gameManager.Model;
        if (_pending == Pending::Hire) {
            saved.SavePlaceIsPurchased(_model.ID);
            _model.IsPurchased = true;
        } else {
            // A member at level 2 with a paid upgrade pending is saved at level 3 here, without
            // sounds, camera or ON_UPGRADED.
            _model.Lvl += 1;
            saved.SavePlaceLvl(_model.ID, _model.Lvl);
            _model.UpdateModel();
        }
        PurchaseProgress::Clear(saved, _model.ID);
        _pending = Pending::None;
    }
    if (_ticking) {
        _timer.TICK() -= {this, &StaffOffer::OnTick};
        _ticking = false;
    }
    // Each of these two returns at once unless its own mode is open, so both can be called without
    // asking which it is.
    ClosePurchase();
    ShutUpdate();
}

}  // namespace Game::Level
