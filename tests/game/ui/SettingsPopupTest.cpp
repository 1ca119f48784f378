// The settings popup from the shipped templates: each switch reaches its owner (audio, haptics,
// notifications, consent, camera), the control and language popups change what they name, the
// outside pages are the fixed ones, and the hidden developer switch exists only in developer builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/hud/TutorialCtl.h"
#include "game/services/GlobalEffectManager.h"
#include "game/services/LocalNotification.h"
#include "game/startup/GameConstants.h"
#include "game/ui/UISettingPopup.h"
#include "kit/core/seams/Seam.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/EventHandlers.h"
#include "tests/game/ui/LevelCameraSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/ui/UITestSupport.h"
#include "tests/platform/services/RecordingUrlLauncher.h"

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Platform::PlayerPrefs;

namespace {

// Fixture for the settings tests. SetUp puts preferences in memory, resets the static owners to a
// known start and registers the popups by name. The helpers then open a popup, find a node by
// path, click it and read its On marker. A test changes a setting through the popup and checks the
// owner, the stored key and the drawing apart, so a switch that only looks right still fails.
class SettingsPopup : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // An empty in-memory store gives each test the values of a first run. The consent check
        // relies on that, as it expects its key to be missing at first.
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::Localization::ResetForTests();
        // A fatal failure in SetUp keeps the test body from running, so no text is compared
        // against tables that did not load.
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        Platform::Localization::SetLanguage("en");
        Game::UI::TutorialCtl::ResetForTests();
        Game::Services::GlobalEffectManager::ResetForTests();
        Game::GameConstants::isOpenCheat = false;
        camera = UITest::CreateLevelCamera().controller;
        // A new camera starts held until its level begins; these popups want it free.
        UITest::FreeLevelCamera();
        // The camera has to exist by now, because Setup takes it. The slider check later reads
        // this same camera.
        Platform::GameObject::Create("Tutorial")
            ->AddComponent<Game::UI::TutorialCtl>()
            ->Setup(nullptr, camera);
        effects =
            Platform::GameObject::Create("Effects")->AddComponent<Game::Services::GlobalEffectManager>();
        effects->Init();
        // ShowPopup looks popups up by these names. "Control", for example, is registered with the
        // path "Prefab/UI/Control". A popup that a test opens through a button needs its entry
        // here too.
        for (const char* name : {"Settings", "Control", "Language", "LoginWithGPS", "DeleteAccountAsk"})
            manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
        TestDoubles::RecordOpenedLinks(opened);
        TestDoubles::RecordAlerts(alerts);
    }
    // Most of what the tests touch is static and would leak into the next test, so it is put back
    // here. The preference store goes last, which leaves the in-memory one in place while the base
    // fixture tears its objects down.
    void TearDown() override {
        Game::Audio::AudioManager::SetDevice(nullptr);
        Dask::Core::Seams::ResetAll();
        Platform::UrlOpener::SetLauncher(nullptr);
        Platform::UrlOpener::SetAllowedHosts({});
        Game::GameConstants::isOpenCheat = false;
        Game::UI::TutorialCtl::ResetForTests();
        Game::Services::GlobalEffectManager::ResetForTests();
        Platform::Localization::ResetForTests();
        UIFixture::TearDown();
        PlayerPrefs::SetStore(nullptr);
    }
    // The half second lets the showing finish before anything is clicked or read. A failed
    // assertion here leaves only this helper, and the calling test runs on.
    void Open(const std::string& name = "Settings") {
        ASSERT_TRUE(UIManager::ShowPopup(name));
        Seconds(0.5);
    }
    // Paths are relative to Container/Panel, and a missing node gives null. The popup itself must
    // already have been opened, because its transform is used without a check.
    Platform::GameObject* Find(const std::string& popup, const std::string& path) {
        auto* t = Popup(popup)->transform()->Find("Container/Panel/" + path);
        return t ? t->gameObject() : nullptr;
    }
    // Invokes the button's handler directly, without pointer input, so it works wherever the
    // button lies on the screen.
    void Click(const std::string& popup, const std::string& path) {
        auto* object = Find(popup, path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Platform::UI::Button>()->onClick.Invoke();
    }
    // Shows("Sound", "Sound") reads SoundRow/BtnSound/On. activeSelf looks at that node's own
    // flag, whatever its parents are doing.
    bool Shows(const std::string& row, const std::string& name) {
        return Find("Settings", row + "Row/Btn" + name + "/On")->activeSelf();
    }

    Game::Level::CameraController* camera = nullptr;
    Game::Services::GlobalEffectManager* effects = nullptr;
    std::vector<std::string> opened, alerts;
};

// One popup is used from start to end, so each step begins with the state the step before it left.
TEST_F(SettingsPopup, EachSwitchReachesItsOwnerAndShowsWhatItHolds) {
    auto device = std::make_shared<Platform::SilentAudioDevice>();
    Game::Audio::AudioManager::SetDevice(device);
    // Counts over everything played so far, not since the last click. That is why 1 is expected
    // both after muting and after unmuting: the second tap must add nothing.
    auto heardTaps = [&] {
        int n = 0;
        for (auto& s : device->PlayedSfx()) n += s == "TapButton";
        return n;
    };
    Open();
    EXPECT_TRUE(Shows("Sound", "Sound"));
    Click("Settings", "SoundRow/BtnSound");
    EXPECT_TRUE(audio->IsMuteSfx());
    // The fallback differs from the expected value, so a key that was never written fails the
    // check. The other stored switches are read in the same way.
    EXPECT_EQ(PlayerPrefs::GetInt("Dask_MuteSFX", 0), 1);
    EXPECT_FALSE(Shows("Sound", "Sound"));
    EXPECT_EQ(heardTaps(), 1) << "the tap is heard before muting";
    Click("Settings", "SoundRow/BtnSound");
    EXPECT_FALSE(audio->IsMuteSfx());
    EXPECT_EQ(heardTaps(), 1) << "and not when unmuting";

    Click("Settings", "MusicRow/BtnMusic");
    EXPECT_TRUE(audio->IsMuteMusic());
    EXPECT_EQ(PlayerPrefs::GetInt("Dask_MuteMusic", 0), 1);
    EXPECT_FALSE(Shows("Music", "Music"));

    EXPECT_TRUE(Shows("Vibration", "Vibration"));
    Click("Settings", "VibrationRow/BtnVibration");
    EXPECT_FALSE(effects->IsVibrationOn());
    EXPECT_EQ(PlayerPrefs::GetInt("Vibration_Setting_Key", 1), 0);
    EXPECT_FALSE(Shows("Vibration", "Vibration"));

    // Reminders already scheduled go with the switch.
    auto reminders =
        std::make_shared<Platform::NotificationCenter>(std::filesystem::path{}, nullptr, nullptr);
    // The delivery time lies far beyond the 0 passed to Schedule, so the reminder stays pending
    // until something cancels it.
    Platform::ScheduledNotification reminder;
    reminder.Id = 10;
    reminder.DeliveryUnixSeconds = 4'000'000'000;
    reminders->Schedule(reminder, 0);
    // The test keeps its own pointer to the center it installs, so after the click it can ask that
    // very object what is still pending. The override is reset right after the check.
    Game::Services::LocalNotification::Center.Override(
        std::make_shared<Game::Services::DesktopLocalNotificationCenter>(reminders));
    Click("Settings", "NotificationRow/BtnNotification");
    EXPECT_FALSE(Game::Services::LocalNotification::IsOn());
    EXPECT_EQ(PlayerPrefs::GetInt("Notification_Setting_Key", -1), 0);
    EXPECT_TRUE(reminders->Pending().empty());
    Game::Services::LocalNotification::Center.Reset();

    // Consent on a fresh install: never set, then refused, then given, then refused.
    for (int expected : {0, 1, 0}) {
        // Only a stored 1 lights the switch. Round one finds no key, reads -1 and is dark, and the
        // click stores 0. Round two is dark at 0 and stores 1. Round three is lit and stores 0.
        // The first click on an unset consent thus records a refusal.
        EXPECT_EQ(Shows("Consent", "Consent"), PlayerPrefs::GetInt("EU_Consent_Key", -1) == 1);
        Click("Settings", "ConsentRow/BtnConsent");
        EXPECT_EQ(PlayerPrefs::GetInt("EU_Consent_Key", -1), expected);
        EXPECT_EQ(Shows("Consent", "Consent"), expected == 1);
    }

    // Changes made elsewhere show at the next showing of the cached popup.
    UIManager::HidePopup("Settings", true);
    // These calls go to the owners while the popup is hidden, so its markers can only be right
    // below if showing it again reads the owners afresh.
    audio->MuteSfx(false);
    audio->MuteMusic(false);
    effects->SaveVibrateSetting(true);
    Open();
    EXPECT_TRUE(Shows("Sound", "Sound"));
    EXPECT_TRUE(Shows("Music", "Music"));
    EXPECT_TRUE(Shows("Vibration", "Vibration"));

    Find("Settings", "CameraRow/Slider")->GetComponent<Platform::UI::Slider>()->SetValue(0.5f);
    EXPECT_FLOAT_EQ(camera->CameraView(), 0.5f);
}

TEST_F(SettingsPopup, TheControlAndLanguagePopupsChangeWhatTheyName) {
    Open();
    Click("Settings", "ControlRow/BtnControl");
    Seconds(0.5);
    ASSERT_EQ(Popup("Control")->VisibilityState(), VisibilityState::Shown);
    Click("Control", "TapMove");
    // The label in the settings popup is read only after this close and the wait, since closing is
    // what redraws it.
    Popup("Control")->OnCloseClick();
    Seconds(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt("Joystick_Setting_Key", 0), 2);
    // This pointer is used again after the language change, which works because the settings popup
    // stays open underneath the others.
    auto* label = Find("Settings", "ControlRow/BtnControl/Value")->GetComponent<Platform::UI::Text>();
    EXPECT_EQ(label->text(), "Tap to move") << "redrawn when the control popup closed";

    Click("Settings", "BtnLanguage");
    Seconds(0.5);
    ASSERT_EQ(Popup("Language")->VisibilityState(), VisibilityState::Shown);
    // The language buttons sit directly under Container and not under its Panel, so the Click
    // helper cannot reach them.
    Popup("Language")
        ->transform()
        ->Find("Container/Lang_vi")
        ->gameObject()
        ->GetComponent<Platform::UI::Button>()
        ->onClick.Invoke();
    Popup("Language")->OnCloseClick();
    Seconds(0.5);
    EXPECT_EQ(Platform::Localization::CurrentLanguage(), "vi");
    EXPECT_EQ(Find("Settings", "Title")->GetComponent<Platform::UI::Text>()->text(), "Cài đặt");
    EXPECT_EQ(label->text(), "Chạm để di chuyển") << "the code-written label follows the language too";
    EXPECT_EQ(Find("Settings", "SoundRow/BtnSound/On/Label")->GetComponent<Platform::UI::Text>()->text(),
              "BẬT");
}

TEST_F(SettingsPopup, OnlyTheFixedPagesOpenThroughTheSystemOpener) {
    Open();
    Click("Settings", "BtnTerms");
    Click("Settings", "BtnSupport");
    // Comparing the whole list checks the order and the count as well: one opening for each click
    // and nothing besides.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://moorvale.example/terms",
                                                "https://moorvale.example/support"}));
    EXPECT_FALSE(Platform::UrlOpener::IsAllowed("https://evil.example/x")) << "no other host was let in";
    Click("Settings", "BtnCopyId");
    EXPECT_TRUE(alerts.empty()) << "no player id: copying does nothing";
}

// Four taps, a hiding and three more make seven. No single showing gets that many, so the switch
// can only turn on if the count survives the popup being hidden and shown again.
TEST_F(SettingsPopup, TheHiddenDeveloperSwitchCountsTapsOverShowings) {
    Open();
    for (int i = 0; i < 4; ++i) Click("Settings", "Version");
    UIManager::HidePopup("Settings", true);
    Open();
    for (int i = 0; i < 3; ++i) Click("Settings", "Version");
#ifdef MOORVALE_DEVELOPER_BUILD
    EXPECT_TRUE(Game::GameConstants::isOpenCheat);
#else
    EXPECT_FALSE(Game::GameConstants::isOpenCheat) << "a release build has no way to developer rights";
#endif
}

TEST_F(SettingsPopup, TheAccountSectionSitsInItsSlotAndOpensSignInAndDeletion) {
    Open();
    auto* popup = dynamic_cast<Game::UI::UISettingPopup*>(Popup("Settings"));
    ASSERT_NE(popup, nullptr);
    auto* section = popup->AccountSection();
    ASSERT_NE(section, nullptr);
    auto* slot = Find("Settings", "AccountLogin");
    ASSERT_NE(slot, nullptr);
    // Comparing parents shows that the section was put inside the template's slot and not merely
    // created somewhere in the popup.
    EXPECT_EQ(section->transform()->parent(), slot->transform());
    auto* notSignedIn = section->transform()->Find("State/NotSignedIn");
    ASSERT_NE(notSignedIn, nullptr);
    // activeInHierarchy also requires each parent to be active, so this means the block is really
    // showing, which activeSelf would not prove.
    EXPECT_TRUE(notSignedIn->gameObject()->activeInHierarchy());
    auto* provider = section->transform()->Find("Provider");
    ASSERT_NE(provider, nullptr);
    EXPECT_FALSE(provider->gameObject()->activeInHierarchy()) << "nobody signed in names no provider";

    // Each showing sets the section up again, whatever became of it since.
    notSignedIn->gameObject()->SetActive(false);
    UIManager::HidePopup("Settings", true);
    Open();
    EXPECT_EQ(popup->AccountSection(), section) << "the cached popup keeps its one section";
    EXPECT_TRUE(notSignedIn->gameObject()->activeInHierarchy());

    // Paths here start at the section, not at the panel. The tap goes through OnPointerClick, the
    // button's own entry for pointer events, and then waits for the popup it opens.
    auto tap = [&](const std::string& path) {
        auto* t = section->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* button = t->gameObject()->GetComponent<Platform::UI::Button>();
        ASSERT_NE(button, nullptr) << path;
        Platform::UI::PointerEventData e;
        button->OnPointerClick(e);
        Seconds(0.5);
    };
    tap("BtnLogin");
    EXPECT_NE(UIManager::GetVisiblePopup("LoginWithGPS"), nullptr);
    // The sign-in popup is put away first, so the deletion popup is opened from the settings popup
    // alone.
    UIManager::HidePopup("LoginWithGPS", true);
    Seconds(0.5);
    tap("BtnDeleteAccount");
    EXPECT_NE(UIManager::GetVisiblePopup("DeleteAccountAsk"), nullptr);
}

}  // namespace
