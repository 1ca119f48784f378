#pragma once
// An area in the world: its floors and walls (they grow with the hotel level once bought), the
// partitions to its neighbours, its buy spot, the utilities that come with it, and on its HUD what
// is still owed (cash and supplies), the gem and ad buttons that settle it, and the panel that asks
// for supplies the player does not carry.
#include <utility>
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/core/data/InventoryType.h"
#include "game/level/places/areas/HotelWallView.h"
#include "game/level/places/entities/EntityWithHudView.h"
#include "game/level/places/entities/ItemView.h"
#include "game/ui/UIListItemArea.h"
#include "kit/core/timer/OneListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class AreaView : public EntityWithHudView {
public:
    // What is owed (or what one ad removes), by kind in configuration order; None is the cash.
    using Requirements = Game::UI::UIListItemArea::Requirements;

    void Awake() override;
    void OnDestroy() override;
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    // The partitions to the neighbouring areas: those under the hiding-walls holder, then any
    // listed one by one in older layouts.
    const std::vector<Platform::Handle<HotelWallView>>& HidingWallsViews() const { return _hidingWallsViews; }

    void HideUtil();
    void ShowUtil();
    void HideFloors();
    void UpdateFloors(int lvl);
    void HideHidingWalls();
    void UpdateHidingWalls(int lvl);
    void HidePermanentWalls();
    void UpdatePermanentWalls(int lvl);

    // The panel asking for supplies grows in (or shrinks out) in 0.2 s; asking twice does nothing.
    void ShowUINotEnough();
    void HideUINotEnough();
    bool IsUINotEnoughShown() const;
    // Redraws what is owed, what one ad removes and the gem price (adsCount * 3 + 1).
    void UpdateListItemUnlockArea(const Requirements& remaining, const Requirements& perAd, int adsCount);
    Platform::UI::Text* GemText() const { return _gemText.Get(); }
    Platform::GameObject* GetAllTxtAds() const { return _getAllTxtAds.Get(); }
    Platform::GameObject* GridItemAds() const { return _gridItemAds.Get(); }
    Platform::GameObject* UINotEnoughResources() const { return _uiNotEnoughResources.Get(); }

    // The two buttons' clicks, raised to whoever listens (the area's ready-to-buy state).
    Game::Core::Event<> OnClickGemBtn() { return Game::Core::Event<>(_onClickGemBtn); }
    Game::Core::Event<> OnClickAdsBtn() { return Game::Core::Event<>(_onClickAdsBtn); }
    void OnClickGem();
    void OnClickAds();
    // The two buttons show only while the area can be bought (a waiting area shows its lock alone).
    void ShowUnlockButtons(bool shown);

    // The area's record (number, target level, price, ad stages, supplies), as the world's
    // facility table gives it for this view.
    const Game::Config::AreaConfig& Config() const { return _config; }
    void SetConfig(const Game::Config::AreaConfig& config) { _config = config; }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<Platform::GameObject> _floorsHolder, _hidingWallsHolder, _permanentWallsHolder;
    Platform::Handle<Platform::GameObject> _uiNotEnoughResources, _getAllTxtAds, _gridItemAds;
    Platform::Handle<Platform::UI::Text> _gemText;
    std::vector<Platform::Handle<Game::UI::UIListItemArea>> _uiListItemArea;
    std::vector<Platform::Handle<ConstructionItemView>> _floorViews, _permanentWallsViews;
    std::vector<Platform::Handle<HotelWallView>> _hidingWallsViews;
    // Partitions listed one by one (layouts made before the hiding-walls holder).
    std::vector<Platform::Handle<HotelWallView>> _hotelWalls;
    Game::Config::AreaConfig _config;
    std::vector<Platform::Handle<Platform::GameObject>> _utility;
    Platform::Handle<Platform::UI::Button> _gemBtn, _adsBtn;
    Game::Core::OneListener<> _onClickGemBtn, _onClickAdsBtn;
    Platform::Tweening::TweenPtr _notEnoughTween;
};

}  // namespace Game::Level
