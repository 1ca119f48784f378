#include "game/web3/UISEIWalletReferral.h"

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

}  // namespace Game::Web3
