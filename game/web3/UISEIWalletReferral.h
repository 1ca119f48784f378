/*
 * Declares a list row that shows one referee and reports clicks to the popup that owns the action.
 */
#pragma once
// One invited friend on the wallet hub's referral page.
#include "game/web3/SEIWalletData.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

class UISEITaskPopup;

class UISEIWalletReferral : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void SetPopup(UISEITaskPopup* popup) { _popup = Platform::Handle<UISEITaskPopup>(popup); }
    void OnClickReferral();
    void SetItemData(const SEIWalletReferee& referee);
    Platform::UI::Text* Name() const { return _txtName.Get(); }

private:
    // VisitFields covers only _txtName, so this link comes from SetPopup; until that call a click
    // has no popup to reach.
    Platform::Handle<UISEITaskPopup> _popup;
    Platform::Handle<Platform::UI::Text> _txtName;
};

}  // namespace Game::Web3
