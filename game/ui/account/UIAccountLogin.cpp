/*
 * Shows how the player is signed in and opens the popups that change it. Setup derives everything
 * shown from the current PlayFab id and the stored login type, so it keeps no state of its own and
 * can run again whenever either changes. The two click handlers only open popups; what follows a
 * sign-in travels along as a callback in the login popup's parameter.
 */
#include "game/ui/account/UIAccountLogin.h"

#include "game/account/SignInFlow.h"
#include "game/ui/account/AccountPopupSupport.h"
#include "game/ui/account/UILoginPopupBase.h"
#include "kit/backend/APIManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Account {

REGISTER_COMPONENT(UIAccountLogin);

void UIAccountLogin::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_tglSignedIn", _tglSignedIn).Field("_tglNotSignedIn", _tglNotSignedIn);
    v.Field("_tglGoogle", _tglGoogle).Field("_tglApple", _tglApple).Field("_tglFacebook", _tglFacebook);
    v.Field("_provider", _provider);
    v.Field("_btnDeleteAccount", _btnDeleteAccount)
        .Field("_btnLogin", _btnLogin)
        .Field("_btnDelete", _btnDelete);
}

void UIAccountLogin::Awake() {
    if (auto* b = _btnLogin.Get()) b->onClick.AddListener({this, &UIAccountLogin::OnBtnLoginClick});
    if (auto* b = _btnDelete.Get()) b->onClick.AddListener({this, &UIAccountLogin::OnBtnDeleteClick});
}

void UIAccountLogin::Setup() {
    // Both inputs are read afresh on each call, and the section's state is worked out in
    // SignInFlow; the rest of Setup only displays it.
    const AccountLoginState s =
        SignInFlow::AccountSection(Brisko::PlayFabAPI::APIManager::CurrentPlayFabId(),
                                   Brisko::LocalPlayerData::LocalPlayerData::GetLoginType());
    auto show = [](const Platform::Handle<Game::UI::ZoToggle>& t) {
        if (auto* toggle = t.Get()) toggle->Show();
    };
    if (auto* line = _provider.Get()) line->SetActive(s.SignedIn);
    if (!s.SignedIn) {
        show(_tglNotSignedIn);
    } else {
        show(_tglSignedIn);
        switch (s.Provider) {
            case LoginType::Apple:
                show(_tglApple);
                break;
            case LoginType::Facebook:
                show(_tglFacebook);
                break;
            // A signed-in player whose type is neither Apple nor Facebook is shown as Google, so a
            // new provider needs its own case here.
            default:
                show(_tglGoogle);
                break;
        }
    }
    if (auto* b = _btnDeleteAccount.Get()) b->SetActive(s.DeleteButtonOn);
}

void UIAccountLogin::OnBtnLoginClick() {
    auto param = std::make_shared<UILoginPopupBase::Param>();
    param->OnComplete = [] {
        // Looked up when the sign-in completes, not at the tap, so NeedReloadGame has the value
        // the sign-in left. The callbacks capture nothing of this section and so still work if it
        // has been destroyed by then.
        auto* owner = PlayerDataManager::Instance();
        SignInFlow::OnAccountSignInComplete(
            owner && owner->NeedReloadGame, [] { ClosePopupIfVisible("Settings"); },
            [] {
                if (auto* o = PlayerDataManager::Instance()) o->ReloadLevelState();
            },
            [](const std::string& key) {
                Dask::UI::UIManager::ShowAlertMessage(Dask::Localization::TextLocalizer::GetString(key));
            });
    };
    Dask::UI::UIManager::ShowPopup("LoginWithGPS", param);
}

void UIAccountLogin::OnBtnDeleteClick() {
    Dask::UI::UIManager::ShowPopup("DeleteAccountAsk");
}

}  // namespace Game::Account
