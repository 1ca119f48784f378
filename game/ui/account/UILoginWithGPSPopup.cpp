/*
 * The sign-in popup with the Google button, built on the base's flow. It makes that button the
 * base's login button and supplies Login, so the base does the rest. At each showing it also picks
 * the button's picture for the current language.
 */
#include "game/ui/account/UILoginWithGPSPopup.h"

#include "game/ui/account/AccountPopupSupport.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/text/Localization.h"

namespace Game::Account {

REGISTER_COMPONENT(UILoginWithGPSPopup);

void UILoginWithGPSPopup::VisitFields(Platform::FieldVisitor& v) {
    UILoginPopupBase::VisitFields(v);
    v.Field("_btnLoginGG", _btnLoginGG).Field("_btnLoginApple", _btnLoginApple);
    v.Field("_tglGoogle", _tglGoogle).Field("_tglApple", _tglApple).Field("_imgBtnGGLogin", _imgBtnGGLogin);
    v.Field("_sprLoginEN", _sprLoginEN).Field("_sprLoginJP", _sprLoginJP).Field("_sprLoginKR", _sprLoginKR);
}

void UILoginWithGPSPopup::InitOnCreate() {
    // The Google button is the popup's sign-in button: the base binds it to the sign-in.
    SetLoginButton(_btnLoginGG.Get());
    // Must follow SetLoginButton, because the base adds its click listener to whatever _btnLogin
    // holds at this moment.
    UILoginPopupBase::InitOnCreate();
}

void UILoginWithGPSPopup::OnShowing() {
    // Set again before the base's OnShowing, which starts the flow whose hooks switch _btnLogin on
    // and off.
    SetLoginButton(_btnLoginGG.Get());
    UILoginPopupBase::OnShowing();
    // English is the starting choice; only a JP or KR answer moves the pointer to another picture.
    const Platform::AssetRef* picture = &_sprLoginEN;
    switch (SignInFlow::GoogleButtonFor(Platform::Localization::CurrentLanguage())) {
        case GoogleButtonPicture::JP:
            picture = &_sprLoginJP;
            break;
        case GoogleButtonPicture::KR:
            picture = &_sprLoginKR;
            break;
        case GoogleButtonPicture::EN:
            break;
    }
    _shownSprite = picture->path;
    // With an empty path the image keeps its present sprite, while _shownSprite still records the
    // empty path.
    if (auto* img = _imgBtnGGLogin.Get(); img && !picture->path.empty()) img->SetSpritePath(picture->path);
    if (auto* t = _tglGoogle.Get()) t->Show();
}

Platform::Async::Task<LoginStatus> UILoginWithGPSPopup::Login() {
    auto* owner = SignInOwner("UILoginWithGPSPopup");
    // Without an owner the attempt ends as an Error status, not an exception, so the flow handles
    // it like a failed login.
    if (!owner) return Platform::Async::Task<LoginStatus>::FromResult(LoginStatus::Error);
    return SignInFlow::GoogleLogin(*owner);
}

}  // namespace Game::Account
