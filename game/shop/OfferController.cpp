/*
 * Runs the rotation of timed offers on two pieces of state: a loop held in memory and a position
 * stored as one text value. Initialize rebuilds the loop, drops owned packs and moves on if the
 * stored offer has run out; it works from the stored position, so Load belongs before it. Index,
 * id, duration and pack are derived from that text on each call, so they need no syncing of their
 * own. SetNextOffer advances the position and then refreshes the button in the game view.
 */
#include "game/shop/OfferController.h"

#include <nlohmann/json.hpp>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIOfferDiscountIcon.h"
#include "kit/core/Log.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(OfferController);

using Orl::Config::PackageType;

namespace {

int64_t Now() {
    return Dask::Utils::DateUtils::UtcSecondNow();
}

ShopIAPController* Shop() {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance() : nullptr;
}

// "moment_index": a part that is no number reads as 0 and -1, the stored default.
std::pair<int64_t, int> SplitCurrentOffer(const std::string& text) {
    // The default "0_-1" splits at position 1 into moment 0 and index -1. Text with no underscore
    // is read whole as the moment and keeps index -1.
    const auto at = text.find('_');
    int64_t moment = 0;
    int index = -1;
    try {
        moment = std::stoll(text.substr(0, at));
        if (at != std::string::npos) index = std::stoi(text.substr(at + 1));
    } catch (const std::exception&) {
        Game::Log::Error("[OfferController] unreadable CurrentOffer '" + text + "'");
        return {0, -1};
    }
    return {moment, index};
}

}  // namespace

std::vector<Offer> Offer::ParseList(const std::string& text) {
    std::vector<Offer> out;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is no array,
    // so the caller gets an empty loop instead of a throw.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
        Offer offer;
        offer.Id = e["id"].get<int>();
        // Without a whole-number duration it stays 0, and IsOfferOver then holds as soon as the
        // offer starts.
        if (e.contains("duration") && e["duration"].is_number_integer())
            offer.Duration = e["duration"].get<int>();
        out.push_back(offer);
    }
    return out;
}

void OfferController::Load() {
    try {
        _currentOffer.Load();
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[OfferController] ") + e.what());
    }
    _hasCurrentOfferShown = false;
}

void OfferController::Initialize() {
    _offerLoop = Offer::ParseList(Brisko::Analytics::FirebaseManager::Instance().GetStringConfig(
        Brisko::Analytics::RemoteConfigKey::offer_loop, Orl::OrlDefine::Offer_Loop));
    // Owned packs go first, because IsOfferOver takes its duration from the entry the index names
    // in the finished list.
    RemovePurchasedPack();
    _hasCurrentOfferShown = false;
    if (IsOfferOver()) SetNextOffer();
}

void OfferController::SetCurrentOffer(int64_t moment, int index) {
    _currentOffer.SetValue(std::to_string(moment) + "_" + std::to_string(index));
}

int64_t OfferController::GetCurrentOfferShowMoment() const {
    return SplitCurrentOffer(_currentOffer.Value()).first;
}

int OfferController::GetCurrentOfferIndex() const {
    return SplitCurrentOffer(_currentOffer.Value()).second;
}

int OfferController::GetCurrentOfferId() const {
    const int index = GetCurrentOfferIndex();
    if (_offerLoop.empty() || index < 0 || index >= static_cast<int>(_offerLoop.size())) return -1;
    return _offerLoop[static_cast<size_t>(index)].Id;
}

int OfferController::GetCurrentOfferDuration() const {
    const int index = GetCurrentOfferIndex();
    if (_offerLoop.empty() || index < 0 || index >= static_cast<int>(_offerLoop.size())) return -1;
    return _offerLoop[static_cast<size_t>(index)].Duration;
}

const Orl::Config::ConfigShopRecord* OfferController::GetCurrentOfferPack() const {
    const int id = GetCurrentOfferId();
    if (id < 0) return nullptr;
    return Orl::Config::ConfigManager::ConfigShop.GetById(id);
}

int64_t OfferController::GetOfferRemainTime() const {
    return Now() - GetCurrentOfferShowMoment();
}

bool OfferController::IsOfferOver() const {
    // An empty loop has nothing to advance to, so it does not count as over.
    if (_offerLoop.empty()) return false;
    // Whole hours are compared: after 7199 seconds a 2-hour offer gives 1 and goes on, after 7200
    // it gives 2 and is over. An index outside the loop has duration -1, which also reads as over,
    // so SetNextOffer can start again from entry 0.
    return (Now() - GetCurrentOfferShowMoment()) / 3600 >= GetCurrentOfferDuration();
}

bool OfferController::CheckOfferIsPurchased(int id) const {
    const auto* record = Orl::Config::ConfigManager::ConfigShop.GetById(id);
    auto* shop = Shop();
    // Without a record or a shop, ownership cannot be told, and the entry stays in the loop.
    if (!record || !shop) return false;
    if (record->PackType == PackageType::PremiumPack) return shop->HasPurchasedPremiumPack();
    if (record->PackType == PackageType::NoAdsPack) return shop->HasPurchasedRemoveAdsPack();
    return false;
}

void OfferController::RemovePurchasedPack() {
    if (_offerLoop.empty()) {
        SetCurrentOffer(Now(), -1);
        _hasCurrentOfferShown = true;
        return;
    }
    int index = GetCurrentOfferIndex();
    if (index >= static_cast<int>(_offerLoop.size()) || index < 0) {
        SetCurrentOffer(Now(), 0);
        index = 0;
    }
    // Read after the possible reset above, so a restarted loop carries its new start second.
    const int64_t moment = GetCurrentOfferShowMoment();
    const size_t remembered = static_cast<size_t>(index);
    std::vector<Offer> kept;
    int newIndex = -1;
    for (size_t i = 0; i < _offerLoop.size(); ++i) {
        if (CheckOfferIsPurchased(_offerLoop[i].Id)) continue;
        // The new position is the number of entries kept before this one: with A, B, C at index 2
        // and A owned, C lands at 1. If the remembered entry is itself owned, newIndex stays -1.
        if (i == remembered) newIndex = static_cast<int>(kept.size());
        kept.push_back(_offerLoop[i]);
    }
    _offerLoop = std::move(kept);
    if (_offerLoop.empty()) {
        SetCurrentOffer(Now(), -1);
        _hasCurrentOfferShown = true;
        return;
    }
    // Still inside the loop: kept as it is, although the index may now name another entry.
    if (index < static_cast<int>(_offerLoop.size())) return;
    // The old moment is kept, so an offer that only shifted does not get its hours again. An index
    // of -1 reads as over, and Initialize then has SetNextOffer begin at entry 0.
    SetCurrentOffer(moment, newIndex);
}

void OfferController::SetNextOffer() {
    if (_offerLoop.empty()) {
        SetCurrentOffer(Now(), -1);
        _hasCurrentOfferShown = true;
        return;
    }
    // A call before the hours are up leaves the position alone, so callers need not check the time
    // first.
    if (!IsOfferOver()) return;
    int index = GetCurrentOfferIndex() + 1;
    // A loop of one entry wraps onto itself and simply starts its hours again.
    if (index >= static_cast<int>(_offerLoop.size())) index = 0;
    SetCurrentOffer(Now(), index);
    _hasCurrentOfferShown = false;
    ToggleUIOfferButton();
}

void OfferController::DisableOfferUIElement(Game::UI::UIGameView* gameView) {
    if (!gameView) return;
    gameView->ToggleUIElement(Game::UI::UIElement::PremiumBtn, false);
    gameView->ToggleUIElement(Game::UI::UIElement::NoAdsBtn, false);
}

Game::UI::UIElement OfferController::GetUIElementFromPackType() const {
    const auto* pack = GetCurrentOfferPack();
    if (!pack) return Game::UI::UIElement::None;
    if (pack->PackType == PackageType::NoAdsPack) return Game::UI::UIElement::NoAdsBtn;
    if (pack->PackType == PackageType::PremiumPack) return Game::UI::UIElement::PremiumBtn;
    return Game::UI::UIElement::None;
}

void OfferController::ToggleUIOfferButton() {
    auto* views =
        Game::UI::UIGameViewManager::IsInstanceValid() ? Game::UI::UIGameViewManager::Instance() : nullptr;
    auto* view = views ? views->GetViewByName<Game::UI::UIGameView>("GamePlay") : nullptr;
    if (!view) return;
    // Both buttons go off before the exits below, so an owned or missing pack leaves neither
    // showing, and a change of offer cannot leave the old button beside the new one.
    DisableOfferUIElement(view);
    const auto* pack = GetCurrentOfferPack();
    auto* shop = Shop();
    if (!pack || !shop) return;
    Game::UI::UIElement element;
    if (pack->PackType == PackageType::NoAdsPack) {
        if (shop->HasPurchasedRemoveAdsPack()) return;
        element = Game::UI::UIElement::NoAdsBtn;
    } else if (pack->PackType == PackageType::PremiumPack) {
        if (shop->HasPurchasedPremiumPack()) return;
        element = Game::UI::UIElement::PremiumBtn;
    } else {
        return;
    }
    view->ToggleUIElement(element, true);
    const auto& elements = view->UIElemetDictionary();
    const auto it = elements.find(element);
    auto* button = it == elements.end() ? nullptr : it->second.Get();
    auto* icon = button ? button->GetComponent<UIOfferDiscountIcon>() : nullptr;
    if (!icon) return;
    SetUpUIOfferDiscountIcon(icon);
    icon->SetOfferDiscountTimeRemain();
}

void OfferController::SetUpUIOfferDiscountIcon(UIOfferDiscountIcon* icon) {
    if (!icon) return;
    const auto* pack = GetCurrentOfferPack();
    if (!pack || pack->Discount <= 0) {
        icon->HideOfferDiscountIcon();
        return;
    }
    icon->ShowOfferDiscountIcon(pack->Discount);
}

}  // namespace Game::Shop
