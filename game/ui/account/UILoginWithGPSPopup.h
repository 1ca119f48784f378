#pragma once
// Sign-in with Google; the button's picture follows the player's language.
#include "game/ui/account/UILoginPopupBase.h"
#include "kit/ui/ZoToggle.h"
#include "platform/engine/ResourceRef.h"
#include "platform/ui/Image.h"

namespace Game::Account {

class UILoginWithGPSPopup : public UILoginPopupBase {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;
    // The picture the Google button shows now ("" when it has none).
    const std::string& ShownGoogleSprite() const { return _shownSprite; }

protected:
    void OnShowing() override;
    Platform::Async::Task<LoginStatus> Login() override;

private:
    Platform::Handle<Platform::UI::Button> _btnLoginGG;
    Platform::Handle<Platform::UI::Button> _btnLoginApple;  // authored, not used here
    Platform::Handle<Game::UI::ZoToggle> _tglGoogle;
    Platform::Handle<Game::UI::ZoToggle> _tglApple;
    Platform::Handle<Platform::UI::Image> _imgBtnGGLogin;
    Platform::AssetRef _sprLoginEN, _sprLoginJP, _sprLoginKR;
    std::string _shownSprite;
};

}  // namespace Game::Account
