/*
 * Drives a scene change from request to finished overlay, along with the parts it leans on: the
 * loading bar, template unloading and the request overlay. The manager starts a change, waits for
 * the engine to report that scene, then waits for Finish before it becomes free again, and it
 * sends its progress to the overlay on the way. No real scene files are loaded: the tests report a
 * finished load themselves and step the frames between stages. Order matters, since a load is
 * reported before Finish is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/overlay/BriskoOverlayLoading.h"
#include "kit/overlay/UILoadingOverlay.h"
#include "kit/scenes/BriskoSceneManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Brisko::BriskoSceneManager;
using Brisko::LoadState;
using Brisko::Utils::BriskoOverlayLoading;
using Brisko::Utils::BriskoOverlayLoadingBackground;

namespace {

// The smallest world the tests need, with one object; it is used under whatever scene name a test
// reports.
const char* kWorld = R"({"objects": [ {"name": "Root", "id": 1} ]})";

class SceneChange : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* overlayObject = Platform::GameObject::Create("Overlay");
        overlay = overlayObject->AddComponent<BriskoOverlayLoading>();
        auto* go = Platform::GameObject::Create("SceneManager");
        // Kept inactive until the overlay is set, so that the manager has its overlay before its
        // object becomes active.
        go->SetActive(false);
        manager = go->AddComponent<BriskoSceneManager>();
        manager->SetOverlayLoading(overlay);
        go->SetActive(true);
        // Records each state as "scene:number", so one comparison can check names, order and
        // repeats together.
        manager->OnChangeSceneEvent = [this](const std::string& scene, LoadState state) {
            events.push_back(scene + ":" + std::to_string(static_cast<int>(state)));
        };
    }
    // A named scene finishing its load, as the engine reports it.
    void LoadFinishes(const std::string& name) { Platform::SceneManager::LoadSceneFromJson(name, kWorld); }

    BriskoOverlayLoading* overlay = nullptr;
    BriskoSceneManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(SceneChange, WaitsForItsOwnSceneThenForFinishAndRefusesASecondChangeMeanwhile) {
    manager->SetBasePercent(0.5f);
    ASSERT_TRUE(manager->ChangeScene("NoSuchWorld"));
    EXPECT_FALSE(manager->ChangeScene("Other")) << "one change at a time";
    // Progress starts at 0, and with a base of 0.5 that shows as 0.5 + 0.5 × 0 = 50 %.
    EXPECT_EQ(overlay->PercentHistory().front(), 50);
    Frames(20);
    // Another scene finishing is not the one this change waits for.
    LoadFinishes("Unrelated");
    Frames(3);
    EXPECT_FALSE(manager->SceneLoaded());
    LoadFinishes("NoSuchWorld");
    Frames(3);
    EXPECT_TRUE(manager->SceneLoaded());
    EXPECT_EQ(manager->CurrentScene(), "NoSuchWorld");
    Frames(10);
    EXPECT_TRUE(manager->IsChanging()) << "waits for the game to declare the data ready";
    manager->Finish();
    Frames(2);
    EXPECT_FALSE(manager->IsChanging()) << "free for the next change while the overlay finishes";
    // The overlay fades only once the bar shows 100 %.
    int frames = 0;
    // The limit of 120 frames ends the loop if the fade never starts; the checks below then report
    // the state it stopped in.
    while (overlay->Alpha() >= 1.0f && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(overlay->PercentText(), "100%") << "when the fade began";
    EXPECT_FLOAT_EQ(overlay->Fill(), 1.0f);
    EXPECT_GT(frames, 20) << "the bar's half-second tween ran first";
    Frames(30);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(overlay->PercentHistory().back(), 100);
    EXPECT_EQ(manager->BasePercent(), 0.0f) << "the base is for one change only";
    // Each state is reported once and in order. The refused change to "Other" and the unrelated
    // load leave no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"NoSuchWorld:1", "NoSuchWorld:2", "NoSuchWorld:3",
                                                "NoSuchWorld:4", "NoSuchWorld:5"}));
    EXPECT_TRUE(manager->ChangeScene("Other")) << "free again";
}

TEST_F(SceneChange, UnloadStepFreesCachedTemplatesNobodyHolds) {
    auto held = Platform::Template::Load("Prefab/Player");
    ASSERT_NE(held, nullptr);
    // A weak pointer shows when the template is freed without keeping it alive itself.
    const std::weak_ptr<const Platform::Template> watch = held;
    auto request = Platform::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(request->isDone()) << "finished by the frame loop, like a load";
    Frames(1);
    EXPECT_TRUE(request->isDone());
    // Getting the same pointer back shows that unloading left it alone. The temporary returned
    // here is gone by the end of the statement, so held remains the only owner in the test.
    EXPECT_EQ(Platform::Template::Load("Prefab/Player"), held) << "still held: stays cached";
    held.reset();
    EXPECT_FALSE(watch.expired()) << "the cache alone keeps it";
    // The cache is now the last owner, so this pass may free the template; as before, it takes a
    // frame to happen.
    Platform::Resources::UnloadUnusedAssets();
    Frames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(SceneChange, BackReturnsToThePreviousSceneWithItsParameter) {
    manager->Back();
    EXPECT_FALSE(manager->IsChanging()) << "nothing to go back to";
    // Runs one complete change and leaves the manager free for the next. An ASSERT inside the
    // lambda leaves only the lambda, not the test.
    auto change = [&](const std::string& name, int param) {
        ASSERT_TRUE(manager->ChangeScene(name, param));
        Frames(15);
        LoadFinishes(name);
        Frames(2);
        manager->Finish();
        Frames(2);
        ASSERT_FALSE(manager->IsChanging());
    };
    change("A", 1);
    change("B", 2);
    EXPECT_EQ(manager->PrevScene(), "A");
    // After A and then B, going back is itself a change: it needs its own load report, and B
    // becomes the previous scene, so a second Back would lead to B.
    manager->Back();
    Frames(15);
    LoadFinishes("A");
    Frames(2);
    EXPECT_EQ(manager->CurrentScene(), "A");
    EXPECT_EQ(manager->PrevScene(), "B");
    // The parameter is the 1 first given to A, not B's 2. any_cast throws if the stored type is
    // not int.
    EXPECT_EQ(std::any_cast<int>(manager->Param()), 1);
}

TEST_F(SceneChange, BasePercentIsClampedAndRemapsTheRange) {
    struct Case {
        float base, value, shown;
    };
    // The base is held between 0 and 1 and the value fills what is left: base + (1 - base) ×
    // value. So 1.5 counts as 1 and shows 1, -2 counts as 0 and shows 0.3, and 0.5 with 0.15 gives
    // 0.5 + 0.075 = 0.575.
    for (Case c : {Case{1.5f, 0.3f, 1.0f}, Case{-2.0f, 0.3f, 0.3f}, Case{0.5f, 0.15f, 0.575f}}) {
        manager->SetBasePercent(c.base);
        EXPECT_FLOAT_EQ(manager->RemapProgress(c.value), c.shown) << c.base;
    }
    manager->SetBasePercent(0.5f);
    manager->SetLoadingDataProcess(0.15f);
    EXPECT_EQ(overlay->PercentHistory().back(), 58) << "ceil of 57.5";
    // An input of 20 ends up as 0.2 of the remaining half: 0.5 + 0.5 × 0.2 = 0.6. Rounding up then
    // turns the tiny excess into 61.
    manager->SetLoadingDataProcess(20);
    EXPECT_EQ(overlay->PercentHistory().back(), 61) << "0.6 times 100 in single precision is just above 60";
}

TEST_F(SceneChange, OverlayTweensFromThePreviousTargetAndRestartsFromZeroAfterAFullBar) {
    overlay->Show(true);
    overlay->SetPercent(40);
    // Forty frames are enough for the bar's tween to reach its target.
    Frames(40);
    EXPECT_EQ(overlay->PercentText(), "40%");
    overlay->SetPercent(100);
    Frames(40);
    EXPECT_EQ(overlay->PercentText(), "100%");
    overlay->SetPercent(40);
    Frames(3);
    // Three frames in, a bar sinking from 100 would still be above 40, so a lower number shows the
    // restart. stoi stops at the percent sign.
    EXPECT_LT(std::stoi(overlay->PercentText()), 40) << "climbs from 0, not down from 100";
    Frames(40);
    EXPECT_EQ(overlay->PercentText(), "40%");
}

TEST_F(SceneChange, ASuppliedBackgroundIsUsedOnceTheListedOnesStay) {
    auto* bgObject = Platform::GameObject::Create("Supplied");
    auto* supplied = bgObject->AddComponent<BriskoOverlayLoadingBackground>();
    // The handle turns false when its component is destroyed; the raw pointer would not show it
    // and must not be used after that.
    Platform::Handle<BriskoOverlayLoadingBackground> suppliedHandle(supplied);
    overlay->Show(false, supplied);
    EXPECT_EQ(overlay->CurrentBackground(), supplied);
    // Read before any frame runs, so a second Show that took effect at once would be noticed.
    const float alpha = overlay->Alpha();
    overlay->Show(true);  // already showing: nothing changes
    EXPECT_EQ(overlay->Alpha(), alpha);
    Frames(30);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
    overlay->Hide(false);
    Frames(30);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(suppliedHandle) << "destroyed once the overlay hid";
    overlay->Hide(true);  // hidden: nothing happens
}

TEST_F(SceneChange, RequestOverlayShowsOneVariantAtATime) {
    // Each "ref" names the id of another object in this JSON, so _tglEmpty is tied to the child
    // "Empty" through id 2, and likewise for the other two.
    Platform::SceneManager::LoadSceneFromJson("Ui", R"({"objects": [ {"name": "Request", "id": 1,
        "components": [ {"type": "UILoadingOverlay", "fields": {
            "_tglEmpty": {"ref": 2}, "_tglLoadingIcon": {"ref": 3}, "_tglLoadingProcess": {"ref": 4} } } ],
        "children": [ {"name": "Empty", "id": 2}, {"name": "Icon", "id": 3}, {"name": "Process", "id": 4} ] } ]})");
    auto* request = Platform::FindObjectOfType<Brisko::UI::UILoadingOverlay>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->VisibleVariant(), nullptr) << "all hidden when it wakes";
    request->Show(Brisko::UI::UILoadingOverlay::Option::Empty);
    EXPECT_EQ(request->VisibleVariant()->name(), "Empty");
    request->Show(Brisko::UI::UILoadingOverlay::Option::LoadingIcon);
    EXPECT_EQ(request->VisibleVariant()->name(), "Icon");
    // Counts the active children directly, as VisibleVariant returns just one and would not reveal
    // an earlier variant left on.
    int visible = 0;
    for (auto* t : request->transform()->children()) visible += t->gameObject()->activeSelf();
    EXPECT_EQ(visible, 1);
    request->Hide();
    EXPECT_EQ(request->VisibleVariant(), nullptr);
}

}  // namespace
