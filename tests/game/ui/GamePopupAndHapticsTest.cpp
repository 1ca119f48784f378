/*
 * Checks three parts of the game's feedback: popups that hide the world by narrowing the camera,
 * the tutorial markers inside a popup, and the choice of vibration effects. Popups of the first
 * kind share one count, so the camera widens again only when the last of them starts to hide. The
 * tutorial part calls static functions on a list of stages and needs no popup. The vibration part
 * builds its manager from a template and reads what a recording device was told to play.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/hud/TutorialCtl.h"
#include "game/services/AdsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/render/Camera.h"
#include "platform/services/HapticsDevice.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/ui/LevelCameraSupport.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIManager;
using Game::Services::GlobalEffectManager;
using Game::Services::VibrateType;

namespace {

// Sets up a level camera at 70 degrees, a tutorial controller that knows that camera, and two
// popups that differ only in name. The popups' shared count is static, so it is reset before and
// after each test.
class HideWorldPopups : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Game::UI::TutorialCtl::ResetForTests();
        Game::Services::AdsManager::ResetForTests();
        Game::UI::UIPopupOrl::ResetForTests();
        const auto level = UITest::CreateLevelCamera(70);
        camera = level.camera;
        auto* controller = level.controller;
        // A new camera starts held until its level begins; these popups want it free.
        UITest::FreeLevelCamera();
        Platform::GameObject::Create("Tutorial")
            ->AddComponent<Game::UI::TutorialCtl>()
            ->Setup(nullptr, controller);
        ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
        for (const char* name : {"Shop", "Pass"}) {
            auto t = UITest::PopupTemplate(name, "UIPopupOrl");
            // The second component of the built template is the popup itself; its flag makes
            // showing it narrow the camera.
            t["root"]["components"][1]["fields"]["_hideWorld"] = true;
            Add(name, t);
        }
    }
    void TearDown() override {
        Game::UI::TutorialCtl::ResetForTests();
        Game::Services::AdsManager::ResetForTests();
        Game::UI::UIPopupOrl::ResetForTests();
        UIFixture::TearDown();
    }
    Platform::Camera* camera = nullptr;
    Game::Services::AdsManager* ads = nullptr;
};

TEST_F(HideWorldPopups, TheWorldComesBackWhenTheLastOfThemStartsHiding) {
    UIManager::ShowPopup("Shop");
    Seconds(0.3);
    // A field of view of 10 instead of 70 is what a hidden world looks like to these tests.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 10);
    UIManager::ShowPopup("Pass");
    Seconds(0.3);
    UIManager::HidePopup("Pass");
    // Read straight after the call, with no time passed: starting to hide one popup must not widen
    // the view while another still needs it narrow.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 10) << "the shop is still open over the narrowed world";
    Seconds(0.2);
    UIManager::HidePopup("Shop");
    // Again no time has passed, so the world is back at the start of the hide and not at its end.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70);
    // Each completed hide asks for a break-time interstitial half a second later.
    Seconds(0.45);
    // Pass began to hide 0.65 s ago and Shop only 0.45 s ago. The half second after a completed
    // hide can be over for Pass but not yet for Shop.
    EXPECT_EQ(ads->interBreakTimeRequests, 1);
    Seconds(0.3);
    EXPECT_EQ(ads->interBreakTimeRequests, 2);
}

TEST_F(HideWorldPopups, AShowCutShortNeverNarrowedTheWorldButLeavesItWide) {
    UIManager::ShowPopup("Shop");
    // Too short for the show to finish, so the view has not been narrowed when the hide begins.
    // The count must still come back to 0, or a later popup would leave the world hidden.
    Seconds(0.05);
    UIManager::HidePopup("Shop");
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70);
    EXPECT_EQ(Game::UI::UIPopupOrl::OpenHideWorldPopups(), 0);
}

// Needs only plain objects, because the stage functions work on the list and the blocker they are
// given.
class TutorialStages : public EngineTest::EngineFixture {};

TEST_F(TutorialStages, OnlyTheNamedStagesMarkerShowsAtItsTapPositionWithTheBlocker) {
    using Orl = Game::UI::UIPopupOrl;
    using Name = Orl::PopupTutName;
    auto* blocker = Platform::GameObject::Create("Blocker");
    std::vector<Orl::PopupTutStage> stages;
    // The None stage gets a marker as well, so that a plain showing, which also carries None,
    // could wrongly match it and be caught.
    for (auto [name, x] : {std::pair{Name::ClaimFund, 10.0f}, {Name::BuyFund, 20.0f}, {Name::None, 30.0f}}) {
        Orl::PopupTutStage s;
        s.name = name;
        s.placeHolder = Platform::GameObject::Create("Marker");
        s.tapPosition = {x, 5, 0};
        stages.push_back(s);
    }
    // Lists the blocker first and then the markers in stage order, so {true, false, true, false}
    // means the blocker and the second marker are up.
    auto shown = [&] {
        std::vector<bool> out{blocker->activeSelf()};
        for (auto& s : stages) out.push_back(s.placeHolder.Get()->activeSelf());
        return out;
    };

    auto param = std::make_shared<Orl::TutStageParam>();
    param->TutStage = Name::BuyFund;
    EXPECT_TRUE(Orl::ShowTutStage(stages, blocker, Orl::TutStageOf(param)));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));
    // The marker is moved to its stage's tap position. The three stages have different x values,
    // so 20 can only come from BuyFund.
    EXPECT_FLOAT_EQ(stages[1].placeHolder.Get()->transform()->position().x, 20.0f);

    // A plain showing (no stage, or a parameter of another kind) clears what the last one showed;
    // a stage left unnamed in the template never comes up.
    const Dask::UI::UIPopupParamPtr cases[] = {nullptr, std::make_shared<Dask::UI::UIPopupParam>(),
                                               std::make_shared<Orl::TutStageParam>()};
    for (const auto& p : cases) {
        // Puts a marker and the blocker up first, so there is something for the plain showing to
        // clear.
        Orl::ShowTutStage(stages, blocker, Name::ClaimFund);
        // The three parameters are none at all, one of the base kind, and a stage parameter whose
        // stage was never set. All of them have to count as no stage.
        EXPECT_FALSE(Orl::ShowTutStage(stages, blocker, Orl::TutStageOf(p)));
        EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    }
}

class Haptics : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GlobalEffectManager::ResetForTests();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    }
    void TearDown() override {
        GlobalEffectManager::ResetForTests();
        Platform::Haptics::SetDevice(nullptr);
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        EngineFixture::TearDown();
    }
    // The first list holds an effect for type 5 alone, while the fallback list has types 5 and 0.
    // Type 5 has different values in each list, so the recorded line shows which list was used.
    GlobalEffectManager* Manager() {
        nlohmann::json fields = {
            {"_lstVibrateEffect", {{{"VibrateType", 5}, {"intensity", 0.3}, {"durationMs", 15}}}},
            {"_lstVibrateEffectFallBack",
             {{{"VibrateType", 5}, {"intensity", 1.0}, {"durationMs", 10}},
              {{"VibrateType", 0}, {"intensity", 1.0}, {"durationMs", 40}}}}};
        nlohmann::json doc = {
            {"root",
             {{"name", "Effects"}, {"components", {{{"type", "GlobalEffectManager"}, {"fields", fields}}}}}}};
        auto templ = Platform::Template::FromJson(doc, "effects");
        return Platform::Object::Instantiate(*templ)->GetComponent<GlobalEffectManager>();
    }
};

TEST_F(Haptics, TheRichEffectOnASupportedDeviceTheFallbackOtherwiseAndNothingWhenSwitchedOff) {
    struct Case {
        bool supported;
        VibrateType type;
        std::vector<std::string> expected;
    };
    // The log gives intensity and milliseconds. Button on a supported device plays the rich 0.30
    // for 15 ms, and without support the fallback's 1.00 for 10 ms. Cleaning is in neither list,
    // so nothing is played.
    for (const Case& c :
         {Case{true, VibrateType::Button, {"play:0.30:15"}},
          Case{true, VibrateType::EndAction, {"play:1.00:40"}},  // only in the fallback list
          Case{false, VibrateType::Button, {"play:1.00:10"}}, Case{false, VibrateType::Cleaning, {}}}) {
        auto device = std::make_shared<Platform::RecordingHapticsDevice>(c.supported);
        Platform::Haptics::SetDevice(device);
        // Drops the manager of the previous case, so the next one starts afresh with the new
        // device.
        GlobalEffectManager::ResetForTests();
        auto* m = Manager();
        m->Init();
        m->VibrateHaptic(c.type);
        EXPECT_EQ(device->Log(), c.expected)
            << "supported " << c.supported << " type " << static_cast<int>(c.type);
    }
    // Nothing was stored before the first Init, so the 1 comes from the manager's own default.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(GlobalEffectManager::VIBRATION_SETTING_KEY), 1)
        << "on at first start";

    auto device = std::make_shared<Platform::RecordingHapticsDevice>(true);
    Platform::Haptics::SetDevice(device);
    GlobalEffectManager::ResetForTests();
    auto* m = Manager();
    m->Init();
    m->SaveVibrateSetting(false);
    m->VibrateHaptic(VibrateType::Button);
    // Stopping is held back too while the switch is off: the device must not hear from the manager
    // at all.
    m->StopHaptic(VibrateType::Button);
    EXPECT_TRUE(device->Log().empty()) << "the switch is honoured";
    // Only the manager is reset and the store stays, so the new one can know of the switch only by
    // reading it back.
    GlobalEffectManager::ResetForTests();
    auto* again = Manager();
    again->Init();
    EXPECT_FALSE(again->IsVibrateEnable()) << "the switch is stored";
}

}  // namespace
