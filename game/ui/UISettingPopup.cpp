/*
 * Shows the player's settings and applies each change as soon as its control is used. OnInit binds
 * the buttons and the slider and builds the account section; OnShowing refreshes the controls from
 * the services that own the values. A toggle handler changes the owning service and then calls the
 * matching Setup method, which reads the value back, so the icons follow the service and not the
 * tap. The control scheme and the language are chosen in popups of their own, which report back
 * through a close callback.
 */
#include "game/ui/UISettingPopup.h"

#include "game/core/config/OrlDefine.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/Joystick.h"
#include "game/services/ConsentManager.h"
#include "game/services/GlobalEffectManager.h"
#include "game/services/LocalNotification.h"
#include "game/startup/GameConstants.h"
#include "game/ui/UIControlPopup.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/services/Clipboard.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::UI {

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

REGISTER_COMPONENT(UISettingPopup);

namespace {

// The two icons get opposite states, so one call is right from whatever state they were in. A
// handle left empty in the template is skipped.
void ShowOnOff(const Platform::Handle<Platform::GameObject>& on,
               const Platform::Handle<Platform::GameObject>& off, bool isOn) {
    if (auto* o = on.Get()) o->SetActive(isOn);
    if (auto* o = off.Get()) o->SetActive(!isOn);
}

// Null when there is no audio manager; callers check for it, so the popup still opens and draws
// without one.
Game::Audio::AudioManager* Audio() {
    return Game::Audio::AudioManager::IsInstanceValid() ? Game::Audio::AudioManager::Instance() : nullptr;
}

Game::Services::GlobalEffectManager* Effects() {
    return Game::Services::GlobalEffectManager::IsInstanceValid()
               ? Game::Services::GlobalEffectManager::Instance()
               : nullptr;
}

// The world camera is reached through TutorialCtl, so without that instance the slider has nothing
// to read or move.
Game::Level::CameraController* Camera() {
    return TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance()->CameraController() : nullptr;
}

}  // namespace

void UISettingPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtVersion", _txtVersion).Field("_txtPlayerId", _txtPlayerId);
    v.Field("_btnSound", _btnSound).Field("_iconSoundOn", _iconSoundOn).Field("_iconSoundOff", _iconSoundOff);
    v.Field("_btnMusic", _btnMusic).Field("_iconMusicOn", _iconMusicOn).Field("_iconMusicOff", _iconMusicOff);
    v.Field("_btnVibration", _btnVibration)
        .Field("_iconVibrationOn", _iconVibrationOn)
        .Field("_iconVibrationOff", _iconVibrationOff);
    v.Field("_btnNotification", _btnNotification)
        .Field("_iconNotificationOn", _iconNotificationOn)
        .Field("_iconNotificationOff", _iconNotificationOff);
    v.Field("_btnConsent", _btnConsent)
        .Field("_iconConsentOn", _iconConsentOn)
        .Field("_iconConsentOff", _iconConsentOff);
    v.Field("_txtControl", _txtControl)
        .Field("_sliderCamera", _sliderCamera)
        .Field("_accountLogin", _accountLogin);
    v.Field("_btnControl", _btnControl)
        .Field("_btnLanguage", _btnLanguage)
        .Field("_btnCopyId", _btnCopyId)
        .Field("_btnTerms", _btnTerms)
        .Field("_btnSupport", _btnSupport)
        .Field("_btnCheat", _btnCheat);
}

void UISettingPopup::OnInit() {
    UIPopupOrl::OnInit();
    Platform::Handle<UISettingPopup> self(this);
    // Holds the two rules for every button in one place: a button missing from the template is
    // skipped, and a tap after the popup is gone does nothing. The outer lambda captures by
    // reference, but the listener copies the handle and the method pointer, so it does not depend
    // on this function's locals.
    auto bind = [&](const Platform::Handle<Platform::UI::Button>& button, void (UISettingPopup::*click)()) {
        if (auto* b = button.Get())
            b->onClick.AddListener([self, click] {
                if (auto* popup = self.Get()) (popup->*click)();
            });
    };
    bind(_btnSound, &UISettingPopup::OnSoundClick);
    bind(_btnMusic, &UISettingPopup::OnMusicBgClick);
    bind(_btnVibration, &UISettingPopup::OnVibrationSettingClick);
    bind(_btnNotification, &UISettingPopup::OnNotificationSettingClick);
    bind(_btnConsent, &UISettingPopup::OnConsentSettingClick);
    bind(_btnControl, &UISettingPopup::OnTapMoveSettingClick);
    bind(_btnLanguage, &UISettingPopup::OnLanguageClick);
    bind(_btnCopyId, &UISettingPopup::OnCopyIDClick);
    bind(_btnTerms, &UISettingPopup::OnTermOfUseClick);
    bind(_btnSupport, &UISettingPopup::OnSupportClick);
    bind(_btnCheat, &UISettingPopup::OnClickOpenCheat);
    // Built once here; OnShowing then refreshes the same section at each showing.
    BuildAccountSection();
    if (auto* slider = _sliderCamera.Get())
        slider->onValueChanged.AddListener([self](float value) {
            if (auto* popup = self.Get()) popup->OnFieldOfViewChange(value);
        });
}

void UISettingPopup::OnShowing() {
    SetupInfo();
    UIPopupOrl::OnShowing();
    SetUpFOV();
    SetupSound();
    SetupMusic();
    SetupVibrationSetting();
    SetupNotificationSetting();
    SetupConsentSetting();
    SetupTapMoveSetting();
    if (auto* account = _accountLogin.Get()) account->SetActive(true);
    // A cached popup shows the sign-in state of now, not of its first showing.
    if (auto* section = _accountSection.Get()) section->Setup();
}

void UISettingPopup::BuildAccountSection() {
    auto* slot = _accountLogin.Get();
    // Without a slot there is nowhere to put the section, and a section already made is kept, so a
    // repeated call does not add a second one.
    if (!slot || _accountSection.Get()) return;
    auto templ = Platform::Resources::LoadTemplate(AccountSectionTemplate);
    if (!templ) {
        Game::Log::Error(std::string("[UISettingPopup] The account section's template ") +
                         AccountSectionTemplate + " did not load; the settings go on without it");
        return;
    }
    Platform::GameObject* made = Platform::Object::Instantiate(*templ, slot->transform());
    // Null when nothing was instantiated as well as when the component is missing; both end in the
    // error below.
    auto* section = made ? made->GetComponent<Game::Account::UIAccountLogin>() : nullptr;
    if (!section) {
        Game::Log::Error("[UISettingPopup] The account section's template has no UIAccountLogin");
        return;
    }
    // Stored after every check has passed. On the failures above the handle stays empty, and
    // OnShowing skips the section.
    _accountSection = Platform::Handle<Game::Account::UIAccountLogin>(section);
}

void UISettingPopup::SetupInfo() {
    if (auto* t = _txtVersion.Get()) t->SetText(Platform::Application::version());
    const std::string id = Brisko::LocalPlayerData::LocalPlayerData::GetPlayFabId();
    // An empty id clears the label rather than leaving a bare prefix; an id of AB12 reads "UID:
    // AB12".
    if (auto* t = _txtPlayerId.Get()) t->SetText(id.empty() ? std::string() : "UID: " + id);
}

void UISettingPopup::SetUpFOV() {
    auto* slider = _sliderCamera.Get();
    auto* camera = Camera();
    // Set without notifying, because a normal change would call OnFieldOfViewChange and send the
    // value just read from the camera back to it as a new zoom.
    if (slider && camera) slider->SetValueWithoutNotify(camera->CameraView());
}

void UISettingPopup::SetupSound() {
    auto* audio = Audio();
    // The manager keeps a mute state while the icons show an on state, hence the negation. Without
    // a manager the sound shows as on, and SetupMusic follows the same rule.
    ShowOnOff(_iconSoundOn, _iconSoundOff, !(audio && audio->IsMuteSfx()));
}

void UISettingPopup::SetupMusic() {
    auto* audio = Audio();
    ShowOnOff(_iconMusicOn, _iconMusicOff, !(audio && audio->IsMuteMusic()));
}

void UISettingPopup::SetupVibrationSetting() {
    auto* effects = Effects();
    // Here a missing service shows as off, unlike sound and music.
    ShowOnOff(_iconVibrationOn, _iconVibrationOff, effects && effects->IsVibrationOn());
}

void UISettingPopup::SetupNotificationSetting() {
    ShowOnOff(_iconNotificationOn, _iconNotificationOff, Game::Services::LocalNotification::IsOn());
}

void UISettingPopup::SetupConsentSetting() {
    // The default of -1 marks that nothing is stored. A stored 1 shows as on; any other value, or
    // none, shows as off.
    ShowOnOff(_iconConsentOn, _iconConsentOff, Platform::PlayerPrefs::GetInt(EU_CONSENT_KEY, -1) == 1);
}

void UISettingPopup::SetupTapMoveSetting() {
    auto* label = _txtControl.Get();
    if (!label) return;
    const char* key = nullptr;
    // The stored choice is the scheme the joystick takes; before any choice, the one it runs.
    const int fallback = static_cast<int>(Game::Level::Joystick::JoystickType());
    // With nothing stored and the joystick running scheme 2, the fallback of 2 picks "txtTapMove".
    // A new scheme needs a case here, or the label keeps its old text.
    switch (Platform::PlayerPrefs::GetInt(std::string(Orl::OrlDefine::JOYSTICK_SETTING_KEY), fallback)) {
        case 1:
            key = "txtJoystick";
            break;
        case 2:
            key = "txtTapMove";
            break;
        case 3:
            key = "txtMix";
            break;
        default:
            return;  // an unknown scheme keeps the label
    }
    // key is set on every path that gets here, because the default case has returned.
    label->SetText(TextLocalizer::GetString(key, LocalizationCategory::Settings));
}

void UISettingPopup::OnFieldOfViewChange(float value) {
    // Runs for each slider change, so the camera moves while the player drags; there is no
    // separate confirm step.
    if (auto* camera = Camera()) camera->SetZoom(value);
}

void UISettingPopup::OnSoundClick() {
    auto* audio = Audio();
    if (!audio) return;
    // The tap sounds before the change: heard when muting, not when unmuting.
    audio->PlaySFX("TapButton");
    audio->MuteSfx(!audio->IsMuteSfx());
    // Redrawn after the change, since SetupSound reads the mute state back from the manager.
    SetupSound();
}

void UISettingPopup::OnMusicBgClick() {
    auto* audio = Audio();
    if (!audio) return;
    // This is a sound effect, so it goes with the sound setting and not with the music setting
    // changed below.
    audio->PlaySFX("TapButton");
    audio->MuteMusic(!audio->IsMuteMusic());
    SetupMusic();
}

void UISettingPopup::OnVibrationSettingClick() {
    // Without the service nothing is saved, and the redraw below shows vibration as off.
    if (auto* effects = Effects()) effects->SaveVibrateSetting(!effects->IsVibrationOn());
    SetupVibrationSetting();
}

void UISettingPopup::OnNotificationSettingClick() {
    Game::Services::LocalNotification::SetIsOn(!Game::Services::LocalNotification::IsOn());
    SetupNotificationSetting();
}

void UISettingPopup::OnConsentSettingClick() {
    Game::Services::ConsentManager::ToggleStoredConsent();
    // The redraw reads EU_CONSENT_KEY from PlayerPrefs, so the toggle has to be stored there by
    // the time the call above returns.
    SetupConsentSetting();
}

void UISettingPopup::OnTapMoveSettingClick() {
    auto param = std::make_shared<UIControlPopup::Param>();
    Platform::Handle<UISettingPopup> self(this);
    // The scheme is chosen in the other popup, so the label is read again when that one closes.
    // The handle covers the case that this popup has gone by then.
    param->OnCloseCallback = [self] {
        if (auto* popup = self.Get()) popup->SetupTapMoveSetting();
    };
    Dask::UI::UIManager::ShowPopup("Control", param);
}

void UISettingPopup::OnLanguageClick() {
    auto param = std::make_shared<UILanguagePopup::Param>();
    // Localized labels follow the language by themselves; the control scheme's label is written
    // from code, so it is written again in the language just chosen.
    Platform::Handle<UISettingPopup> self(this);
    param->OnCloseCallback = [self] {
        if (auto* popup = self.Get()) popup->SetupTapMoveSetting();
    };
    Dask::UI::UIManager::ShowPopup("Language", param);
}

void UISettingPopup::OnCopyIDClick() {
    const std::string id = Brisko::LocalPlayerData::LocalPlayerData::GetPlayFabId();
    // With no id the clipboard keeps what it holds, and the player is not told that something was
    // copied.
    if (id.empty()) return;
    Platform::Clipboard::SetText(id);
    Dask::UI::UIManager::ShowAlertMessage(TextLocalizer::GetString("txtCopied", LocalizationCategory::NONE));
}

const std::string& UISettingPopup::TermsOfUseAddress() {
    return Orl::OrlDefine::TermsOfUseURL;
}

const std::string& UISettingPopup::SupportAddress() {
    return Orl::OrlDefine::SupportWebsiteURL;
}

// The one way out to the system's opener in this class; both link buttons pass through it, and a
// new one should as well, with an address fixed in code and not one built from input.
void UISettingPopup::OpenFixedAddress(const std::string& address) {
    // Only this popup's own fixed addresses reach the system's opener, which checks them again
    // (https, the game's own host).
    Platform::UrlOpener::AllowHost(FixedHost);
    // Must follow AllowHost, since the opener checks the address against the host allowed there.
    Platform::UrlOpener::Open(address);
}

void UISettingPopup::OnTermOfUseClick() {
    OpenFixedAddress(TermsOfUseAddress());
}

void UISettingPopup::OnSupportClick() {
    OpenFixedAddress(SupportAddress());
}

// Outside a developer build the body is empty, so the button does nothing.
void UISettingPopup::OnClickOpenCheat() {
#ifdef MOORVALE_DEVELOPER_BUILD
    // The increment comes before the comparison, so the present tap counts: were CheatUnlockCount
    // 5, taps one to four would return and the fifth would go on. The count is not reset here, so
    // later taps pass too and set the flag again.
    if (++_clickCount < CheatUnlockCount) return;
    Game::GameConstants::isOpenCheat = true;
    Game::Log::Info("[UISettingPopup] developer mode on");
    // The developer button of the top bar and the add-cash button are the HUD's; it shows them
    // from the flag when it is wired in.
#endif
}

}  // namespace Game::UI
