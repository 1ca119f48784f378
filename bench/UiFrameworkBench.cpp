// The UI framework: a popup of 50 elements opened and closed (instant sequences, so the cost is
// the framework's, not the animation's wait), and 500 live labels re-texted by a language switch.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "kit/localization/ZoUILocalizeTextMeshLabel.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopup.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

// Describes the popup as JSON: a root with the popup components, an overlay, and a container that
// holds the fifty items. A "ref" in a component's fields points to the node with that "id", so
// Container's 3 and Overlay's 2 must be changed together with the ids of those nodes.
nlohmann::json FiftyElementPopup() {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 50; ++i)
        items.push_back(
            {{"name", "Item" + std::to_string(i)},
             {"transform", "RectTransform"},
             {"components", {{{"type", "Image"}}, {{"type", "Text"}, {"fields", {{"text", "row"}}}}}}});
    // Used for both the show and the hide behavior, so neither direction has an animation to wait
    // for.
    nlohmann::json instant = {{"InstantAnimation", true}};
    return {{"root",
             {{"name", "Bench"},
              {"id", 1},
              {"transform", "RectTransform"},
              {"components",
               {{{"type", "Canvas"}},
                {{"type", "UIPopup"},
                 {"fields",
                  {{"PlaySfxOnShowing", false},
                   {"Container", {{"RectTransform", {{"ref", 3}}}}},
                   {"Overlay", {{"RectTransform", {{"ref", 2}}}}}}}},
                {{"type", "UIPopupController"},
                 {"fields", {{"ShowBehavior", instant}, {"HideBehavior", instant}}}}}},
              {"children",
               {{{"name", "Overlay"},
                 {"id", 2},
                 {"transform", "RectTransform"},
                 {"components", {{{"type", "Image"}}}}},
                {{"name", "Container"}, {"id", 3}, {"transform", "RectTransform"}, {"children", items}}}}}}};
}

// Starts from a reset application and UI manager, then builds a root canvas with a popup layer
// below it and registers the template under "Bench". That name is the key the benchmarks pass when
// they show or hide the popup, so it has to stay the same in all of them.
Dask::UI::UIPopupManager* BuildUi() {
    Application::ResetForTests();
    Dask::UI::UIManager::ResetForTests();
    auto* root = GameObject::CreateWith<UI::RectTransform>("UIRoot");
    root->AddComponent<UI::Canvas>();
    auto* popups = GameObject::CreateWith<UI::RectTransform>("Popups", root->transform());
    auto* manager = popups->AddComponent<Dask::UI::UIPopupManager>();
    root->AddComponent<Dask::UI::UIManager>();
    manager->database.database.push_back({"Bench", "", Template::FromJson(FiftyElementPopup(), "bench")});
    return manager;
}

// One open (the frame the show waits) and one close of a cached popup.
void BM_PopupOpenClose50(benchmark::State& state) {
    BuildUi();
    // This round before the loop leaves a created and hidden popup behind, so the loop prices only
    // reopening it.
    Dask::UI::UIManager::ShowPopup("Bench");  // first use creates it
    Application::Step();
    Dask::UI::UIManager::HidePopup("Bench", true);
    for (auto _ : state) {
        Dask::UI::UIManager::ShowPopup("Bench");
        Application::Step();
        Dask::UI::UIManager::HidePopup("Bench", true);
    }
    Dask::UI::UIManager::ResetForTests();
    Application::ResetForTests();
}
BENCHMARK(BM_PopupOpenClose50)->Unit(benchmark::kMicrosecond);

// The first open: the template copied and set up.
void BM_PopupFirstOpen50(benchmark::State& state) {
    for (auto _ : state) {
        // Rebuilding the UI throws away the popup created in the previous pass, which makes each
        // show a first one. The rebuild itself, including parsing the template, stays outside the
        // timing.
        state.PauseTiming();
        auto* manager = BuildUi();
        state.ResumeTiming();
        manager->ShowPopup("Bench", nullptr);
        Application::Step();
    }
    Dask::UI::UIManager::ResetForTests();
    Application::ResetForTests();
}
BENCHMARK(BM_PopupFirstOpen50)->Unit(benchmark::kMicrosecond);

// Five hundred labels share fifty terms, ten labels to a term, so a switch has to fill in each
// translated pattern with ten different arguments.
void BM_LanguageSwitch500Labels(benchmark::State& state) {
    Application::ResetForTests();
    Localization::ResetForTests();
    // The table is tab-separated and its header names the columns, with one column for each
    // language.
    std::string table = "Term\tDescription\ten\tvi\n";
    // The two tabs after the term leave the description empty. Dropping one would shift the
    // English text into the description column.
    for (int i = 0; i < 50; ++i)
        table += "txtTerm" + std::to_string(i) + "\t\tValue {0} number " + std::to_string(i) +
                 "\tGiá trị {0} số " + std::to_string(i) + "\n";
    Localization::LoadFromText(table);
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::CreateWith<UI::RectTransform>("Label");
        go->AddComponent<UI::Text>();
        // Label 123 takes term 23 with "123" as its argument, so it reads "Value 123 number 23" in
        // English.
        go->AddComponent<Dask::Localization::ZoUILocalizeTextMeshLabel>()->SetTerm(
            "txtTerm" + std::to_string(i % 50), {std::to_string(i)});
    }
    bool vi = false;
    for (auto _ : state) {
        // Flipped before each call, so that a pass always asks for a different language than the
        // one before and the labels really change.
        vi = !vi;
        Localization::SetLanguage(vi ? "vi" : "en");
    }
    // Written by hand, so it has to follow the loop above if the number of labels changes.
    state.counters["labels"] = 500;
    Localization::ResetForTests();
    Application::ResetForTests();
}
BENCHMARK(BM_LanguageSwitch500Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
