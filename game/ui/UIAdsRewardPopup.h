#pragma once
// The offer before a rewarded bonus: take it for a rewarded ad or for gems (6 for the two speed
// buffs, 3 for the rest), or close to decline. Bonuses with a global effect (cash, buffs, refills,
// collect-all, wake-alls, the live event's item) are granted here; the caller brings the ones tied
// to a scene object from the close callback, which says whether the bonus was taken and whether
// gems paid for it.
#include <functional>
#include <memory>
#include <optional>

#include "game/level/places/bonus/BonusViewType.h"
#include "game/services/AdsType.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/engine/ResourceRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::UI {

using Game::Level::BonusViewType;

class UIAdsRewardPopup : public UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        BonusViewType BonusType = BonusViewType::BonusCash;
        // A game-screen button opened it (the refills then use their own placements).
        bool FromUI = false;
        std::function<void(bool finishAds, bool isUsedGem)> OnCloseCallback;
    };

    static int GemPrice(BonusViewType type);
    // The ad placement of the kind; none for the kinds that offer nothing.
    static std::optional<Game::Services::AdsType> Placement(BonusViewType type, bool fromUI,
                                                            bool ridingUnicorn);

    void VisitFields(Platform::FieldVisitor& v) override;

    void OnClickRwAds();
    void OnClickBtnGem();
    void OnClickOfferWall();

    const std::shared_ptr<Param>& CurrentParam() const { return _param; }

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    void SetUp();
    void Grant(bool byGems);
    void Refill(BonusViewType type);
    void SetContentHeight(float height);
    void ShowRows(bool withInfo);

    Platform::Handle<Platform::UI::RectTransform> contentRTrans;
    float contentHeightNormal = 420;
    float contentHeightButtonWithInfo = 500;
    Platform::Handle<Platform::UI::Text> _rewardText, _timeTxt, _gemText;
    Platform::Handle<Platform::GameObject> _btnGem, _btnTime;
    Platform::Handle<Platform::UI::Image> _imgChemical, _imgIcon;
    Platform::Handle<Platform::GameObject> _buttonTgl, _buttonWithInfoTgl;
    Platform::Handle<Platform::UI::Text> _gemWithInfoAmountText, _gemInfoText, _adsInfoText;
    Platform::Handle<Platform::UI::Image> _gemInfoIconImage, _adsInfoIconImage;
    // The pictures of the bonuses that have no picture path of their own, and the clock of the
    // information lines.
    Platform::AssetRef _refillToiletSprite, _refillSaunaSprite, _refillTeaSprite, _vipCustomerSprite,
        _buffCarrySprite, _buffSpeedStaffSprite, _collectAllCoinSprite, _wakeStaffSprite, _wakeClientSprite;
    Platform::AssetRef _iconClock;
    Platform::Handle<Platform::GameObject> _offerWall;
    // The buttons of both rows, bound to the two ways of taking the bonus.
    Platform::Handle<Platform::UI::Button> _btnRwAds, _btnGemButton, _btnRwAdsInfo, _btnGemInfo,
        _btnOfferWall, _btnClose;

    std::shared_ptr<Param> _param;
    bool _isUsedGem = false;
    bool _finishAds = false;
};

}  // namespace Game::UI
