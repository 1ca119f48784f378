#pragma once
// The player's settings: camera distance, sound effects, music, vibration, notifications, ad
// consent, the control scheme and the language, the player id, the terms and support pages and
// the account section. It owns none of them: every switch reads and writes its owner.
#include <string>

#include "game/ui/UIPopupOrl.h"
#include "game/ui/account/UIAccountLogin.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UISettingPopup : public UIPopupOrl {
public:
    static constexpr const char* EU_CONSENT_KEY = "EU_Consent_Key";
    // Taps on the hidden control that switch the developer mode on (developer builds only).
    static constexpr int CheatUnlockCount = 7;

    void VisitFields(Platform::FieldVisitor& v) override;

    void OnFieldOfViewChange(float value);
    void OnSoundClick();
    void OnMusicBgClick();
    void OnVibrationSettingClick();
    void OnNotificationSettingClick();
    void OnConsentSettingClick();
    void OnTapMoveSettingClick();
    void OnLanguageClick();
    void OnCopyIDClick();
    void OnTermOfUseClick();
    void OnSupportClick();
    void OnClickOpenCheat();
    // The account section placed in its slot, or null when its template did not load.
    Game::Account::UIAccountLogin* AccountSection() const { return _accountSection.Get(); }
    static constexpr const char* AccountSectionTemplate = "Prefab/UI/AccountLogin";

    // The host of the fixed pages, and the only addresses the popup ever opens.
    static constexpr const char* FixedHost = "moorvale.example";
    static const std::string& TermsOfUseAddress();
    static const std::string& SupportAddress();

protected:
    void OnInit() override;
    void OnShowing() override;

private:
    void SetupInfo();
    void SetUpFOV();
    void SetupSound();
    void SetupMusic();
    void SetupVibrationSetting();
    void SetupNotificationSetting();
    void SetupConsentSetting();
    void SetupTapMoveSetting();
    static void OpenFixedAddress(const std::string& address);
    void BuildAccountSection();

    Platform::Handle<Platform::UI::Text> _txtVersion, _txtPlayerId;
    Platform::Handle<Platform::UI::Button> _btnSound, _btnMusic, _btnVibration, _btnNotification, _btnConsent;
    Platform::Handle<Platform::GameObject> _iconSoundOn, _iconSoundOff, _iconMusicOn, _iconMusicOff,
        _iconVibrationOn, _iconVibrationOff, _iconNotificationOn, _iconNotificationOff, _iconConsentOn,
        _iconConsentOff;
    Platform::Handle<Platform::UI::Text> _txtControl;
    Platform::Handle<Platform::UI::Slider> _sliderCamera;
    // The account section's place; the account panel fills it.
    Platform::Handle<Platform::GameObject> _accountLogin;
    Platform::Handle<Game::Account::UIAccountLogin> _accountSection;
    Platform::Handle<Platform::UI::Button> _btnControl, _btnLanguage, _btnCopyId, _btnTerms, _btnSupport,
        _btnCheat;
    int _clickCount = 0;
};

}  // namespace Game::UI
