/*
 * Builds the scene in which the UI tests run and collects what happens in it. SetUp fixes the
 * frame step, clears static state left by earlier tests, then creates the audio manager, the
 * canvas root, the popup manager and the UI manager. A test registers templates, lets time pass
 * with Seconds, and reads the outcome from the event list, the recorded hooks or the played
 * sounds. TearDown resets the static state and restores the frame step before the engine itself is
 * torn down.
 */
#pragma once
// A UI root for framework tests: a UIManager over a popup manager whose database holds popup
// templates built in memory, on the virtual clock at 100 frames a second.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kit/audio/AudioManager.h"
#include "kit/core/seams/Seam.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopup.h"
#include "kit/ui/UIPopupController.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/text/Localization.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace UITest {

// A popup that records its hooks.
class RecordingPopup : public Dask::UI::UIPopup {
public:
    // Static, so a test can read it without holding the popup instance. All recording popups share
    // it and the entries carry no popup name; SetUp empties it for each test.
    static inline std::vector<std::string> hooks;

protected:
    void OnShowing() override {
        // The base hook runs first here and in the other three overrides, so a name is recorded
        // only after the base work has returned.
        UIPopup::OnShowing();
        hooks.push_back("OnShowing");
    }
    void OnShown() override {
        UIPopup::OnShown();
        hooks.push_back("OnShown");
    }
    void OnHiding() override {
        UIPopup::OnHiding();
        hooks.push_back("OnHiding");
    }
    void OnHidden() override {
        UIPopup::OnHidden();
        hooks.push_back("OnHidden");
    }
};

// A popup template: show 0.2 s, hide 0.1 s (scale), or with the given controller fields.
inline nlohmann::json PopupTemplate(const std::string& name, const std::string& type = "RecordingPopup",
                                    nlohmann::json controller = nlohmann::json::object(), int children = 0) {
    nlohmann::json ctl = {
        {"ShowBehavior", {{"Animation", {{"Scale", {{"Enabled", true}, {"Duration", 0.2}}}}}}},
        {"HideBehavior", {{"Animation", {{"Scale", {{"Enabled", true}, {"Duration", 0.1}}}}}}}};
    // The merge is shallow: a given top-level key replaces the default under it as a whole.
    // Passing an empty ShowBehavior, for example, drops the 0.2 s scale animation but leaves
    // HideBehavior as it was.
    ctl.update(controller);
    nlohmann::json items = nlohmann::json::array();
    // With children = 2 the container gets Item0 and Item1, each with an image and a text.
    for (int i = 0; i < children; ++i)
        items.push_back(
            {{"name", "Item" + std::to_string(i)},
             {"transform", "RectTransform"},
             {"components", {{{"type", "Image"}}, {{"type", "Text"}, {"fields", {{"text", "item"}}}}}}});
    // The refs must match the ids of the child objects below: Container points to 3 and Overlay to
    // 2. Mind the braces when editing: a list whose elements are all pairs starting with a string
    // becomes a JSON object, any other list an array, so a missing or extra pair can change the
    // shape and still compile.
    return {{"root",
             {{"name", name},
              {"id", 1},
              {"transform", "RectTransform"},
              {"components",
               {{{"type", "Canvas"}},
                {{"type", type},
                 {"fields",
                  {{"Container", {{"RectTransform", {{"ref", 3}}}}},
                   {"Overlay", {{"RectTransform", {{"ref", 2}}}}}}}},
                {{"type", "UIPopupController"}, {"fields", ctl}}}},
              {"children",
               {{{"name", "Overlay"},
                 {"id", 2},
                 {"transform", "RectTransform"},
                 {"components", {{{"type", "Image"}}}}},
                {{"name", "Container"}, {"id", 3}, {"transform", "RectTransform"}, {"children", items}}}}}}};
}

class UIFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must be read before the step is replaced, because TearDown puts this value back.
        _step = Platform::Application::headlessFrameStep();
        Platform::Application::SetHeadlessFrameStep(0.01);
        Dask::UI::UIManager::ResetForTests();
        Game::Audio::AudioManager::ResetForTests();
        RecordingPopup::hooks.clear();
        audio = Platform::GameObject::Create("Audio")->AddComponent<Game::Audio::AudioManager>();
        auto* root = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("UIRoot");
        root->AddComponent<Platform::UI::Canvas>();
        auto* popups =
            Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Popups", root->transform());
        manager = popups->AddComponent<Dask::UI::UIPopupManager>();
        // Added last, when the popup manager already sits on a child of this root.
        ui = root->AddComponent<Dask::UI::UIManager>();
        // Shows and hides go into one list with a prefix, so their order relative to each other
        // can be checked too.
        manager->OnShowPopup = [this](const std::string& n) { events.push_back("show:" + n); };
        manager->OnHidePopup = [this](const std::string& n) { events.push_back("hide:" + n); };
    }
    void TearDown() override {
        Dask::UI::UIManager::ResetForTests();
        Dask::Core::Seams::ResetAll();
        Game::Audio::AudioManager::ResetForTests();
        Platform::Application::SetHeadlessFrameStep(_step);
        EngineFixture::TearDown();
    }
    void Add(const std::string& name, nlohmann::json templ) {
        // The path stays empty because the template is handed over directly. AddMessageBox does
        // the reverse and gives a path with a null template.
        manager->database.database.push_back({name, "", Platform::Template::FromJson(templ, name)});
    }
    void AddMessageBox() {
        manager->database.database.push_back({"MessageBox", "Prefab/UI/MessageBox", nullptr});
    }
    // Turns seconds into whole frames; the 0.01 must equal the step set in SetUp. Adding 0.5
    // rounds to the nearest frame, so a quotient of 29.99 gives 30 where plain truncation would
    // give 29.
    static void Seconds(double s) { Frames(static_cast<int>(s / 0.01 + 0.5)); }
    Dask::UI::UIPopup* Popup(const std::string& name) { return manager->GetPopup(name); }
    // The popup is used without a null check, so the name must be one that GetPopup can resolve.
    Dask::UI::VisibilityState State(const std::string& name) { return Popup(name)->VisibilityState(); }
    int Sounds(const std::string& name) const {
        int n = 0;
        // Adds 1 for each entry that equals the prefixed name exactly, so Sounds("TapButton")
        // counts "sfx:TapButton" and nothing else.
        for (auto& s : audio->Played()) n += s == "sfx:" + name;
        return n;
    }

    Dask::UI::UIManager* ui = nullptr;
    Dask::UI::UIPopupManager* manager = nullptr;
    Game::Audio::AudioManager* audio = nullptr;
    std::vector<std::string> events;

private:
    double _step = 1.0 / 60;
};

}  // namespace UITest
