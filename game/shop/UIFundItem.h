#pragma once
// One track cell of a fund row: what the row's claim grants on that track, and its state (locked
// until the track is owned and the level reached, then a claim button, then checked). The two
// special rows show the paid tracks' no-ads and skin benefits instead.
#include <optional>
#include <vector>

#include "game/core/config/ConfigFund.h"
#include "game/core/config/FundPackType.h"
#include "game/core/data/OrlItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {
class UIListItem;
}

namespace Game::Shop {

using Orl::Config::FundPackLevel;
using Orl::Config::FundPackType;

class UIFundItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Setup(const FundPackLevel* packLevel, FundPackType packType);
    void SetUpUI(FundPackType packType);
    void SetupIconAsync();
    void SetupNoAd(FundPackType packType);
    void SetupSkinAsync(FundPackType packType);
    void OnLevelChanged(int prestigeLevel);
    void UnlockItemUI(FundPackType packType) { SetUpUI(packType); }
    void OnClaimReward();
    void OnBuyClick();

    Platform::UI::Button* ClaimButton() const { return _btnClaim.Get(); }
    const FundPackLevel* PackLevel() const { return _packLevel; }
    FundPackType PackType() const { return _packType; }
    // What the cell shows and its claim grants (empty on the special rows).
    const std::vector<Orl::OrlItem>& Items() const { return _items; }
    Orl::ResourceSource Source() const { return _source; }
    bool IsLocked() const;
    bool IsChecked() const;
    bool IsClaimable() const;

    // The prestige level of the world in play (1 when nobody keeps prestige levels).
    static int PrestigeLevel();
    // Where a claimed reward of a kind flies to (the popup's top bar counters); none for others.
    Platform::UI::RectTransform* FlightTarget(Orl::OrlItemType type) const;

private:
    void ShowState(bool dim, bool check, bool lock, bool claim);
    void ShowSpecial(const std::string& picture);
    void FlyRewards(const std::vector<Orl::OrlItem>& items) const;

    Platform::Handle<Game::UI::UIListItem> _listReward;
    Platform::Handle<Platform::UI::Image> _imgSpecialIcon;
    Platform::Handle<Platform::GameObject> _objItemGroup, _objSpecialGroup;
    Platform::Handle<Platform::GameObject> _objDim, _objCheck, _objLock, _objGlow;
    Platform::Handle<Platform::UI::Button> _btnClaim, _btnBuy;
    // Claimed rewards fly from the cell to the counters of their kind.
    Platform::Handle<Platform::UI::RectTransform> _transStart, _transTargetCash, _transTargetGem,
        _transTargetClover;
    const FundPackLevel* _packLevel = nullptr;
    FundPackType _packType = FundPackType::None;
    std::vector<Orl::OrlItem> _items;
    // A ladder row whose level the world's fund table does not reach.
    bool _beyondLadder = false;
    // The source the cell's first reward is granted under.
    Orl::ResourceSource _source = Orl::ResourceSource::None;
};

}  // namespace Game::Shop
