#pragma once
// The account section of the settings popup: whether and how the player is signed in, the
// sign-in button (the Google sign-in popup) and the account deletion.
#include "kit/ui/ZoToggle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"

namespace Game::Account {

class UIAccountLogin : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    // The settings popup calls it each time it is shown; the section also sets itself up when it
    // comes on, so it shows right wherever it is placed.
    void OnEnable() override { Setup(); }
    void Setup();
    void OnBtnLoginClick();
    void OnBtnDeleteClick();

private:
    Platform::Handle<Game::UI::ZoToggle> _tglSignedIn, _tglNotSignedIn, _tglGoogle, _tglApple, _tglFacebook;
    // The provider line: it names how the player signed in, so it is hidden while nobody is.
    Platform::Handle<Platform::GameObject> _provider;
    Platform::Handle<Platform::GameObject> _btnDeleteAccount;
    Platform::Handle<Platform::UI::Button> _btnLogin, _btnDelete;
};

}  // namespace Game::Account
