// The account popups as the player meets them: opened by name from the real templates, driven by
// taps on their buttons, over the whole sign-in road (the test identity provider on loopback)
// and the embedded backend with faults injected into the deletion.
#include <gtest/gtest.h>

#include "app/AppWiring.h"
#include "game/account/AccountDeletion.h"
#include "game/account/GoogleSignInUtils.h"
#include "game/account/PlayerDataManager.h"
#include "game/states/GamePlayState.h"
#include "game/ui/account/UIAccountLogin.h"
#include "game/ui/account/UIConflictAccountPopup.h"
#include "game/ui/account/UIDeleteAccountConfirmPopup.h"
#include "game/ui/account/UILoginWithGPSPopup.h"
#include "kit/audio/AudioManager.h"
#include "kit/backend/APIManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/identity/DesktopOAuthProvider.h"
#include "platform/identity/TestIdentityServer.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "server/backend/IdTokenVerifier.h"
#include "tests/game/account/PlayerDataManagerSupport.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/ui/GamePopupRoot.h"
#include "tests/kit/ui/RecordingDialogs.h"

using namespace ApiTest;
using namespace Game::Account;
using namespace Platform::Backend;
using namespace Server::Backend;
using Brisko::LocalPlayerData::LocalPlayerData;
using Brisko::LocalPlayerData::LoginType;
using Brisko::LocalPlayerData::SyncManchine;
using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Platform::PlayerPrefs;
using Platform::Identity::TestIdentityServer;
using json = nlohmann::json;

namespace {

// Joins the backend fixture with the player-data store fixture and adds the sign-in wiring, the
// popup root and a player data manager, so a tap in a test runs through the real popup code down
// to the embedded server. Much of this lives in static state, which is why SetUp resets it before
// building anything on it. Tests let game time pass with Seconds, which runs frames until the
// clock has moved far enough.
class AccountPopupsTest : public ApiFixture, public StoreTest::StoreFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // A fresh store in memory, set before the manager exists, so preferences left by an
        // earlier test can't reach this one.
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        StoreTest::StoreFixture::Reset();
        UIManager::ResetForTests();
        TestDoubles::RecordAlerts(alerts);
        PlayerDataManager::ResetForTests();
        AccountDeletion::ResetForTests();
        Game::States::GamePlayState::gameManager.reset();
        Game::Audio::AudioManager::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
        // The language is fixed because tests depend on it: the Google button has no picture in
        // English, and expected alerts are looked up in the current language.
        Platform::Localization::SetLanguage("en");

        ASSERT_TRUE(idp.Start());
        settings.Google = idp.Settings(Platform::Paths::DataDir() / "google-keys.json");
        settings.Google.RedirectTimeoutSeconds = 3;
        // Copied after the time-out is set, so Facebook gets the same 3 seconds.
        settings.Facebook = settings.Google;
        // The server's verifiers and the client's sign-in wiring are built from the same settings,
        // so both ends work with the same test identity provider.
        InstallIdentityVerifiers(*server, settings);
        wiring = App::StartSignIn(settings, idp.Browser());

        // The UI root, with the game's own popup database.
        popupManager = TestDoubles::MakeGamePopupRoot();

        // Quitting is replaced by a counter, so a test can check when the game would end without
        // ending the test process.
        manager = AccountTest::CreatePlayerDataManager(
            [this](PlayerDataManager& m) { m.QuitApplication = [this] { ++quits; }; });
        Await(manager->Setup());
    }
    void TearDown() override {
        // Player data is stopped first, while the connections and the sign-in wiring are still
        // there and frames can still run.
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        // The lock is static and a confirmed deletion leaves it on, so without this line the next
        // test would start with syncing locked.
        SyncManchine::LockSync = false;
        Dask::UI::UIInputBlockingPanel::Hide();
        DropConnections();
        wiring.reset();
        Orl::GoogleSignInUtils::ResetForTests();
        Game::Audio::AudioManager::ResetForTests();
        Platform::Localization::ResetForTests();
        idp.Stop();
        ApiFixture::TearDown();
    }
    // Runs single frames until the engine clock has moved on by s seconds. The cap of 10000 frames
    // ends the loop even if the clock stands still, in which case less time than asked has passed.
    static void Seconds(double s) {
        const double end = Platform::Time::realtimeSinceStartupAsDouble() + s;
        for (int i = 0; i < 10000 && Platform::Time::realtimeSinceStartupAsDouble() < end; ++i) Frames(1);
    }
    static Dask::UI::UIPopup* Visible(const std::string& name) { return UIManager::GetVisiblePopup(name); }
    // Shows a popup, gives it half a second to finish appearing and returns it as T. The result is
    // null when no popup of that name is visible or it is of another type. The checks here are
    // EXPECT because gtest's ASSERT macros need a function returning void, so callers must test
    // the pointer themselves before using it.
    template <class T>
    T* Open(const std::string& name, Dask::UI::UIPopupParamPtr param = nullptr) {
        EXPECT_TRUE(UIManager::ShowPopup(name, std::move(param))) << name;
        Seconds(0.5);
        auto* p = dynamic_cast<T*>(Visible(name));
        EXPECT_NE(p, nullptr) << name;
        if (p) {
            EXPECT_EQ(p->VisibilityState(), VisibilityState::Shown) << name;
        }
        return p;
    }
    // A tap on the named button under the object (through the button, so a switched-off one ignores it).
    static void Tap(Platform::Component* under, const std::string& path) {
        // A failed ASSERT in this helper leaves only the helper, and the calling test runs on with
        // the failure recorded.
        auto* t = under->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* b = t->gameObject()->GetComponent<Platform::UI::Button>();
        ASSERT_NE(b, nullptr) << path;
        Platform::UI::PointerEventData e;
        b->OnPointerClick(e);
    }
    static std::string Tr(const std::string& key, Dask::Localization::LocalizationCategory c =
                                                      Dask::Localization::LocalizationCategory::NONE) {
        return Dask::Localization::TextLocalizer::GetString(key, c);
    }
    // Reports whether the object and all its parents are active. A path that isn't found also
    // counts as not shown.
    static bool Shown(Platform::Component* under, const std::string& path) {
        auto* t = under->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Signs in under the id "local-device" and saves Gold = "local" as a marker. The deletion test
    // later looks for that marker in PlayerPrefs to tell whether local data was kept or wiped. The
    // developer test relies on the same id to meet its deleted account again.
    void SignInWithLocalData() {
        ASSERT_EQ(Await(manager->LoginWithCustomId("local-device")), LoginStatus::Success);
        manager->GeneralData->SetString("Gold", "local");
        Await(manager->GeneralData->HandleSaveFile());
        StoreTest::Pump();
    }

    TestIdentityServer idp;
    Platform::Identity::IdentitySettings settings;
    std::unique_ptr<App::SignInWiring> wiring;
    Dask::UI::UIPopupManager* popupManager = nullptr;
    PlayerDataManager* manager = nullptr;
    // Texts of the alerts raised so far, in order. Tests compare the whole list, so a surplus
    // alert fails them as well as a missing one.
    std::vector<std::string> alerts;
    int quits = 0;
};

TEST_F(AccountPopupsTest, TheAccountSectionSignsInWithGoogleByTapsAndThenShowsItSignedIn) {
    auto templ = Platform::Resources::LoadTemplate("Prefab/UI/AccountLogin");
    ASSERT_NE(templ, nullptr);
    auto* sectionObj = Platform::Object::Instantiate(*templ);
    auto* section = sectionObj->GetComponent<UIAccountLogin>();
    ASSERT_NE(section, nullptr);
    section->Setup();
    EXPECT_TRUE(Shown(section, "State/NotSignedIn"));
    EXPECT_FALSE(Shown(section, "State/SignedIn"));
    EXPECT_TRUE(Shown(section, "BtnDeleteAccount")) << "the delete button shows also without a player";

    TestIdentityServer::Script script;
    script.Subject = "google-player";
    // The script has to be in place before the login tap, since it decides which player the
    // identity provider answers with.
    idp.SetScript(script);
    Tap(section, "BtnLogin");
    Seconds(0.5);
    auto* gps = dynamic_cast<UILoginWithGPSPopup*>(Visible("LoginWithGPS"));
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(gps->ShownGoogleSprite(), "") << "no picture is authored for English";
    Tap(gps, "Container/BtnLoginGG");
    ASSERT_NE(gps->LastSignIn(), nullptr);
    EXPECT_FALSE(gps->LoginButton()->interactable()) << "one sign-in at a time";
    EXPECT_EQ(Await(*gps->LastSignIn(), 20000), LoginStatus::Success);
    Seconds(0.5);
    EXPECT_EQ(Visible("LoginWithGPS"), nullptr) << "a successful sign-in closes the popup";
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
    EXPECT_EQ(alerts, std::vector<std::string>{Tr("txtSuccess")});
    EXPECT_EQ(LocalPlayerData::GetLoginType(), LoginType::Google);

    // Set up a second time so that the section reads the new login type. The test doesn't expect
    // it to refresh by itself when the popup closes.
    section->Setup();
    EXPECT_TRUE(Shown(section, "State/SignedIn"));
    EXPECT_TRUE(Shown(section, "Provider/Google"));
    EXPECT_FALSE(Shown(section, "Provider/Facebook"));
}

TEST_F(AccountPopupsTest, CancellingASignInInProgressGivesThePopupBackWithNobodySignedIn) {
    int opened = 0;
    // A provider of the test's own, whose browser callback only counts. It returns true, which
    // reports the browser as opened, so the provider goes on waiting for a redirect that never
    // comes and the sign-in stays in progress until Cancel.
    auto provider = std::make_shared<Platform::Identity::DesktopOAuthProvider>(
        "Google", settings.Google, [&opened](const std::string&) {
            ++opened;  // the browser opens and the player does nothing there
            return true;
        });
    // Replaces the provider that SetUp wired in, and must come before the login tap that uses it.
    // TearDown resets GoogleSignInUtils, so the replacement ends with this test.
    Orl::GoogleSignInUtils::SetProvider(provider);
    auto* gps = Open<UILoginWithGPSPopup>("LoginWithGPS");
    ASSERT_NE(gps, nullptr);
    Tap(gps, "Container/BtnLoginGG");
    Frames(5);
    ASSERT_EQ(opened, 1);
    ASSERT_TRUE(gps->IsSigningIn());
    EXPECT_TRUE(Dask::UI::UIInputBlockingPanel::IsShowing());
    Tap(gps, "Container/BtnLoginGG");  // a tap on the switched-off button starts nothing
    EXPECT_EQ(opened, 1);

    provider->Cancel();
    EXPECT_EQ(Await(*gps->LastSignIn(), 200), LoginStatus::Error)
        << "cancel ends the sign-in well before its time-out";
    EXPECT_FALSE(gps->IsSigningIn());
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
    EXPECT_TRUE(gps->LoginButton()->interactable());
    EXPECT_EQ(Visible("LoginWithGPS"), gps) << "the popup stays for another try";
    // The popup being usable again isn't enough: no player id may be left behind and the login
    // type must not have become Google.
    EXPECT_TRUE(Brisko::PlayFabAPI::APIManager::CurrentPlayFabId().empty());
    EXPECT_NE(LocalPlayerData::GetLoginType(), LoginType::Google);
}

TEST_F(AccountPopupsTest, DeletionByTapsNeedsTheWordAndWipesNothingUntilTheServerConfirms) {
    SignInWithLocalData();
    // Kept from before any deletion attempt, to prove after each failed one that the same player
    // is still known locally.
    const std::string id = LocalPlayerData::GetPlayFabId();
    auto* ask = Open<Dask::UI::UIPopup>("DeleteAccountAsk");
    ASSERT_NE(ask, nullptr);
    Tap(ask, "Container/BtnDelete");
    Seconds(0.5);
    EXPECT_EQ(Visible("DeleteAccountAsk"), nullptr);
    auto* confirm = dynamic_cast<UIDeleteAccountConfirmPopup*>(Visible("DeleteAccountConfirm"));
    ASSERT_NE(confirm, nullptr);

    // Wrong case, a leading space and no text at all: the word must match exactly, with no
    // trimming or case folding.
    for (const char* word : {"delete", " DELETE", ""}) {
        alerts.clear();
        confirm->Input()->SetText(word);
        Tap(confirm, "Container/BtnDelete");
        EXPECT_EQ(alerts, std::vector<std::string>{Tr("txtTypeDelete",
                                                      Dask::Localization::LocalizationCategory::Settings)})
            << word;
        EXPECT_EQ(Visible("DeleteAccountConfirm"), confirm) << word;
        // Neither lock may be on, because a refused word must stop before the deletion begins to
        // hold back saves and syncs.
        EXPECT_FALSE(manager->LockSave || SyncManchine::LockSync) << word;
    }

    // The network fails at each step of the call: nothing local is lost and the popup closes.
    for (FaultKind kind : {FaultKind::Error, FaultKind::NoAnswer, FaultKind::Malformed}) {
        FaultRule rule;
        rule.Operation = "DeleteAccount";
        rule.Kind = kind;
        // The rule is used up by one call, so it can't spill over into the next pass or into the
        // successful deletion after the loop.
        rule.Remaining = 1;
        BackendServices::Backend()->Faults().Add(rule);
        alerts.clear();
        // On the first pass the popup is still open from the word checks above. On later passes it
        // has to be opened anew, because the failed deletion closed it.
        confirm = Open<UIDeleteAccountConfirmPopup>("DeleteAccountConfirm");
        ASSERT_NE(confirm, nullptr);
        confirm->Input()->SetText("DELETE");
        Tap(confirm, "Container/BtnDelete");
        ASSERT_NE(confirm->LastDeletion(), nullptr);
        EXPECT_EQ(Await(*confirm->LastDeletion(), 20000), DeletionOutcome::Failed) << static_cast<int>(kind);
        Seconds(0.5);
        EXPECT_EQ(Visible("DeleteAccountConfirm"), nullptr) << static_cast<int>(kind);
        EXPECT_EQ(Visible("DeleteAccountThanks"), nullptr) << static_cast<int>(kind);
        EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing()) << static_cast<int>(kind);
        EXPECT_FALSE(manager->LockSave || SyncManchine::LockSync) << static_cast<int>(kind);
        // Pumped before reading, so that a wipe still waiting in the store would show up in the
        // checks below.
        StoreTest::Pump();
        EXPECT_EQ(PlayerPrefs::GetString("Gold"), "local") << static_cast<int>(kind);
        EXPECT_EQ(LocalPlayerData::GetPlayFabId(), id) << static_cast<int>(kind);
        EXPECT_EQ(quits, 0);
    }

    // Confirmed: the device is wiped, the thanks popup waits for the player, and closing it quits.
    confirm = Open<UIDeleteAccountConfirmPopup>("DeleteAccountConfirm");
    ASSERT_NE(confirm, nullptr);
    confirm->Input()->SetText("DELETE");
    Tap(confirm, "Container/BtnDelete");
    EXPECT_EQ(Await(*confirm->LastDeletion(), 20000), DeletionOutcome::Deleted);
    Seconds(0.5);
    auto* thanks = Visible("DeleteAccountThanks");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(Visible("DeleteAccountConfirm"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "");
    // After the wipe both locks must stay on until the game quits, or a late save or sync could
    // write the old data back. Failed attempts above must leave both off.
    EXPECT_TRUE(manager->LockSave && SyncManchine::LockSync);
    // Two seconds without a tap show that quitting hangs on the player's OK and not on a timer.
    Seconds(2);
    EXPECT_EQ(quits, 0) << "the game waits for the player";
    Tap(thanks, "Container/BtnOK");
    Seconds(0.5);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Visible("DeleteAccountThanks"), nullptr);
}

TEST_F(AccountPopupsTest, ConflictPopupCountsBothSidesAndTheChoiceReachesTheCaller) {
    const json model = {{"Gem", 42}, {"Cash", 100}, {"Cash2", 7}, {"Hotel", 2}};
    // The model is stored as text inside the outer JSON, so the popup has to parse twice: first
    // GeneralData, then the Data string of "model".
    const json general = {{"Version", 3},
                          {"DataDict",
                           {{"model", {{"Data", model.dump()}, {"Type", 2}}},
                            {"SkillTreeLvl1", {{"Data", "5"}, {"Type", 0}}}}}};
    std::vector<bool> choices;
    auto param = std::make_shared<UIConflictAccountPopup::Param>();
    // The cloud side is handed over where a login result carries it, in the read-only user data
    // under "GeneralData", so no server call is needed for this test.
    param->LoginResult.InfoResultPayload.UserReadOnlyData = UserDataMap{{"GeneralData", {general.dump(), 0}}};
    param->LoginType = LoginType::CustomId;
    // True means the player keeps the cloud data, false the data on this device.
    param->Callback = [&](bool keepCloud) { choices.push_back(keepCloud); };
    auto* popup = Open<UIConflictAccountPopup>("ConflictAccount", param);
    ASSERT_NE(popup, nullptr);
    Seconds(1.2);
    auto text = [&](const char* path) {
        return popup->transform()
            ->Find(std::string("Container/") + path)
            ->gameObject()
            ->GetComponent<Platform::UI::Text>()
            ->text();
    };
    EXPECT_EQ(text("TxtCloudGem"), "42");
    // Hotel is 2 in the cloud model, so the amount comes from Cash2, which is 7, and not from
    // Cash, which is 100.
    EXPECT_EQ(text("TxtCloudCash"), "7") << "the cloud model's own world";
    EXPECT_EQ(text("TxtCloudSkillTreeLvl"), "5");
    EXPECT_EQ(text("TxtCurGem"), "0") << "no level in play";
    // With nothing stored locally the skill tree level falls back to 1, unlike the gems, which
    // fall back to 0.
    EXPECT_EQ(text("TxtCurSkillTreeLvl"), "1");
    Tap(popup, "Container/BtnSelectCloud");
    EXPECT_EQ(choices, std::vector<bool>{true});
    // No frame has run since the tap, so the caller got its answer while the popup was only
    // starting to hide.
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hiding);

    // Opened again while the first hiding is still under way. Open expects it to end up fully
    // shown, and the same parameter object serves both times.
    popup = Open<UIConflictAccountPopup>("ConflictAccount", param);
    ASSERT_NE(popup, nullptr);
    Tap(popup, "Container/BtnSelectCurrent");
    EXPECT_EQ(choices, (std::vector<bool>{true, false}));
}

#ifdef MOORVALE_DEVELOPER_BUILD
TEST_F(AccountPopupsTest, ADeletedAccountFoundBySigningInShowsTheThanksPopupAndQuitsWhenClosed) {
    SignInWithLocalData();
    // Deletes through the manager and not through the popups, so the server holds a deleted
    // "local-device" account while no thanks popup has been shown yet.
    ASSERT_TRUE(Await(manager->DeleteAccount()));
    auto* popup = Open<Dask::UI::UIPopup>("LoginWithCustomId");
    ASSERT_NE(popup, nullptr);
    // The popup is opened as a plain UIPopup and reached through the shared login base, which is
    // all this test needs: the last sign-in and the login button.
    auto* base = dynamic_cast<UILoginPopupBase*>(popup);
    auto* input = popup->transform()
                      ->Find("Container/InputCustomId")
                      ->gameObject()
                      ->GetComponent<Platform::UI::InputField>();
    input->SetText("");
    Tap(popup, "Container/BtnLogin");
    EXPECT_EQ(Await(*base->LastSignIn()), LoginStatus::Error) << "an empty id is refused before any call";
    EXPECT_TRUE(base->LoginButton()->interactable());

    input->SetText("local-device");
    Tap(popup, "Container/BtnLogin");
    // A fixed time and no Await, because the sign-in can't complete before the thanks popup is
    // closed.
    Seconds(1);
    auto* thanks = Visible("DeleteAccountThanks");
    ASSERT_NE(thanks, nullptr);
    EXPECT_FALSE(base->LastSignIn()->IsCompleted()) << "the sign-in waits until the thanks popup is gone";
    EXPECT_EQ(quits, 0);
    Tap(thanks, "Container/BtnOK");
    // Closing the popup lets the waiting sign-in finish with its own status, DeleteAccount, which
    // callers can tell from the plain Error of the empty id. The same tap leads to exactly one
    // quit.
    EXPECT_EQ(Await(*base->LastSignIn()), LoginStatus::DeleteAccount);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(base->LoginButton()->interactable());
}
#endif

TEST_F(AccountPopupsTest, EveryAccountPopupOpensFromItsTemplateAndShowsTranslatedText) {
    for (const char* name : {"LoginWithGPS", "ConflictAccount", "DeleteAccountAsk", "DeleteAccountConfirm",
                             "DeleteAccountThanks"}) {
        // Opened without parameters, so ConflictAccount too must cope with having no login result
        // to show.
        auto* p = Open<Dask::UI::UIPopup>(name);
        ASSERT_NE(p, nullptr) << name;
        auto* title = p->transform()->Find("Container/Title");
        ASSERT_NE(title, nullptr) << name;
        const std::string shown = title->gameObject()->GetComponent<Platform::UI::Text>()->text();
        EXPECT_FALSE(shown.empty()) << name;
        // Keys such as txtSuccess start with "txt", so a title beginning that way is a key that
        // found no translation.
        EXPECT_EQ(shown.rfind("txt", 0), std::string::npos) << name << " shows its key: " << shown;
        // Hidden and given time to go, so that each popup is opened without the previous one still
        // in front.
        UIManager::HidePopup(name);
        Seconds(0.5);
    }
}

}  // namespace
