// One frame of the main game screen's HUD at its busiest: every button, badge and timer of the
// shipped template shown, the cash counter changing as the player pays, the layout pass and the
// frame's hit tests. Release build on the shared build machine: about 69 us a frame (the budget is
// well under a millisecond).
#include <benchmark/benchmark.h>

#include "game/hud/GameScreenLayout.h"
#include "game/hud/UIGameView.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

void BM_GameScreenHudFrame(benchmark::State& state) {
    Application::ResetForTests();
    Screen::SetResolution(540, 960, false);
    GameObject* root = GameObject::CreateWith<RectTransform>("GamePlay");
    auto* canvas = root->AddComponent<Canvas>();
    auto* screen = root->AddComponent<Game::UI::UIGameView>();
    screen->SetScreenTemplate(TemplateRef("Prefab/UI/GameScreen"));
    auto* layout = screen->Layout();
    if (!layout) {
        state.SkipWithError("the screen's template did not load");
        return;
    }
    for (auto& [element, object] : screen->UIElemetDictionary())
        if (auto* go = object.Get()) go->SetActive(true);
    canvas->UpdateCanvas();
    Text* cash = layout->_cashText.Get();
    int wallet = 100000, i = 0;
    for (auto _ : state) {
        cash->SetText(std::to_string(--wallet));
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
        canvas->UpdateCanvas();
        // A touch and its drag: three hit tests a frame at most.
        for (int t = 0; t < 3; ++t) {
            Vector2 p{static_cast<float>((i * 37 + t * 101) % 540),
                      static_cast<float>((i * 91 + t * 53) % 960)};
            benchmark::DoNotOptimize(EventSystem::current().Raycast(p));
        }
        ++i;
    }
    Application::ResetForTests();
}
BENCHMARK(BM_GameScreenHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
