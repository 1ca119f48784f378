#pragma once
// One daily deal of the shop's free section: its amount, the used-up overlay and the ad marker,
// and the take: free for the day's first clover, otherwise for a watched rewarded ad, each deal a
// limited number of times per UTC day.
#include <functional>
#include <string>

#include "game/core/data/OrlItem.h"
#include "game/services/AdsType.h"
#include "game/shop/ShopIAPController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIDailyDealsItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Binds the widget to entry index of the remote list.
    void Setup(int index);
    void OnButtonClick();
    bool IsItemDisabled() const;
    void SetBgDisable(bool disabled);
    static Orl::OrlItemType ConvertPowerType(int type);
    static Game::Services::AdsType GetAdsTypeFromType(int type);
    // Adds the item with its free-deal analytics tags; false when nothing was added.
    static bool AddResourceFromType(const Orl::OrlItem& item);

    const Daily_Offer_Item& ConfigItem() const { return _configItem; }
    int Amount() const { return _amount; }
    bool IsAdMarkerShown() const { return _adMarker; }
    // Runs once a deal has been paid out, which for an ad is when it ends, well after the tap:
    // the shop shows its wallet again then.
    std::function<void()> onTaken;

private:
    void TakeDeal();

    Platform::Handle<Platform::GameObject> _bgDisable;
    Platform::Handle<Platform::UI::Text> _txtAmount;
    Platform::Handle<Platform::UI::Image> _imgIcon;
    Platform::Handle<Platform::GameObject> _imgAds;
    Daily_Offer_Item _configItem;
    int _amount = 0;
    int _index = -1;
    bool _adMarker = true;
};

}  // namespace Game::Shop
