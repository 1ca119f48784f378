/*
 * Takes a wallet address from an input field, stores it in the player's backend user data and
 * reports a success to the opener. OnClickSubmit turns blank input away and sends the JSON text
 * built by StoredValue. The success answer sets submitSuccess and hides the popup, and OnHidden
 * then spends that flag to run the opener's callback. A close without a stored address therefore
 * runs no callback.
 */
#include "game/web3/UIBitgetAddressInputPopup.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UIBitgetAddressInputPopup);

using Dask::Localization::TextLocalizer;
using Dask::UI::AlertType;
using Dask::UI::UIManager;

void UIBitgetAddressInputPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_input", _input).Field("_btnSubmit", _btnSubmit);
}

void UIBitgetAddressInputPopup::InitOnCreate() {
    UIPopupOrl::InitOnCreate();
    if (auto* b = _btnSubmit.Get()) b->onClick.AddListener({this, &UIBitgetAddressInputPopup::OnClickSubmit});
}

// The replace handler swaps invalid UTF-8 for a replacement character, where the default handler
// would throw. An address a"b is stored with the quote escaped as \".
std::string UIBitgetAddressInputPopup::StoredValue(const std::string& address) {
    // A JSON writer, so that quotes, backslashes and control characters stay inside the one member.
    return nlohmann::json{{kUserDataKey, address}}.dump(-1, ' ', false,
                                                        nlohmann::json::error_handler_t::replace);
}

void UIBitgetAddressInputPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // A parameter of another type leaves this null, and OnHidden then has no callback to run.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
}

void UIBitgetAddressInputPopup::OnClickSubmit() {
    const std::string address = _input.Get() ? _input.Get()->text() : std::string();
    // all_of is true for an empty string, so empty and all-blank input are refused alike. Blanks
    // around a real address are kept and sent.
    if (std::all_of(address.begin(), address.end(), [](unsigned char c) { return std::isspace(c); })) {
        UIManager::ShowAlertMessage(TextLocalizer::GetString("txtBitgetWalletError"), AlertType::Error);
        return;
    }
    auto* backend = Brisko::PlayFabAPI::APIManager::Backend();
    if (!backend) {
        UIManager::ShowAlertMessage(TextLocalizer::GetString("txtServerNotRespond"), AlertType::Error);
        return;
    }
    Platform::Handle<UIBitgetAddressInputPopup> self(this);
    backend->UpdateUserData(
        {{kUserDataKey, StoredValue(address)}}, {},
        [self](const Platform::Backend::Empty&) {
            UIManager::ShowAlertMessage(TextLocalizer::GetString("txtSuccess"), AlertType::Normal);
            if (auto* me = self.Get()) {
                // Must be set before Hide, because OnHidden decides by this flag whether the
                // callback runs.
                me->submitSuccess = true;
                me->Hide(false);
            }
        },
        [](const Platform::Backend::BackendError& error) {
            Game::Log::Warning("[UIBitgetAddressInputPopup] the address was not stored: " + error.Report());
            UIManager::ShowAlertMessage(TextLocalizer::GetString("txtServerNotRespond"), AlertType::Error);
        });
}

void UIBitgetAddressInputPopup::OnHidden() {
    // No break-time interstitial after this one: it stands between a tap and a claim.
    Dask::UI::UIPopup::OnHidden();
    // Once per successful submit: a later closing without a new submit claims nothing.
    if (!std::exchange(submitSuccess, false)) return;
    if (_param && _param->OnCloseCallback) _param->OnCloseCallback();
}

}  // namespace Game::Web3
