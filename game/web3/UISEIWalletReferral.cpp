/*
 * Shows the referee's ID as the row's text and passes a click on to the popup's UpdateReferral.
 * Text and popup are fetched through their handles at each use, and a null result makes the call
 * do nothing.
 */
#include "game/web3/UISEIWalletReferral.h"

#include "game/web3/UISEITaskPopup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UISEIWalletReferral);

void UISEIWalletReferral::VisitFields(Platform::FieldVisitor& v) {
    Platform::MonoBehaviour::VisitFields(v);
    v.Field("_txtName", _txtName);
}

void UISEIWalletReferral::SetItemData(const SEIWalletReferee& referee) {
    if (auto* t = _txtName.Get()) t->SetText(referee.ID);
}

void UISEIWalletReferral::OnClickReferral() {
    if (auto* popup = _popup.Get()) popup->UpdateReferral();
}

}  // namespace Game::Web3
