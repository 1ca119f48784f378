#pragma once
// One option button of the decor choice: the look it gives, the fee multiplier it shows and the
// pass points it adds. How it is paid (free, a rewarded ad, gems) is set on the button.
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class RoomController;
class UIRoomUpgradeView;

class RoomUpgradeItem : public Platform::MonoBehaviour {
public:
    enum class Payment : int { Free = 0, Ads = 1, Gem = 2 };

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    int Index() const { return _idx; }
    Payment PaidWith() const { return _payment; }
    const std::string& CoinBonusText() const;
    bool PassProgressShown() const;

    void SetItemData(int index, RoomController* room);
    Platform::Async::Task<void> RefreshItem();
    void OnOptionClick();
    void OnAdsOptionClick();
    void OnGemOptionClick();
    void OnOptionPreview();
    // The bound button: the choice of this item's payment.
    void OnChooseClick();
    Platform::UI::Button* ChooseButton() const { return _btnChoose.Get(); }

private:
    Platform::Handle<UIRoomUpgradeView> _viewRoomUpgrade;
    Platform::Handle<Platform::UI::Image> _imgIcon;
    Platform::Handle<Platform::UI::Text> _txtCoinBonus;
    Platform::Handle<Platform::GameObject> _objPassProgress;
    Platform::Handle<Platform::UI::Text> _txtPassAddProgress;
    Platform::Handle<Platform::UI::Button> _btnChoose, _btnPreview;
    Payment _payment = Payment::Free;
    int _idx = 0;
    RoomController* _controller = nullptr;
    int _refreshes = 0;
    bool _bound = false;
};

}  // namespace Game::Level
