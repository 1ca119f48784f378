// A screen of 500 UI elements: a layout pass over it, and hit tests against it.
#include <benchmark/benchmark.h>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// Ten panels with a vertical group, each holding 49 rows (an image and a button).
Canvas* BuildScreen() {
    Application::ResetForTests();
    Screen::SetResolution(1080, 1920, false);
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root->transform());
        auto* prt = static_cast<RectTransform*>(panel->transform());
        prt->SetSizeDelta({100, 1900});
        prt->SetAnchoredPosition({-500.0f + p * 108, 0});
        auto* g = panel->AddComponent<VerticalLayoutGroup>();
        g->childControlHeight = true;
        g->childControlWidth = true;
        g->childForceExpandHeight = false;
        g->spacing = 2;
        for (int r = 0; r < 49; ++r) {
            GameObject* row = GameObject::CreateWith<RectTransform>("Row", prt);
            row->AddComponent<UI::Image>();
            row->AddComponent<Button>();
            row->AddComponent<LayoutElement>()->SetPreferredHeight(36);
        }
    }
    canvas->UpdateCanvas();
    return canvas;
}

// The frame's layout when nothing changed since the last one.
void BM_UiLayout500(benchmark::State& state) {
    Canvas* canvas = BuildScreen();
    for (auto _ : state) canvas->UpdateCanvas();
    state.SetItemsProcessed(state.iterations() * 500);
    Application::ResetForTests();
}
BENCHMARK(BM_UiLayout500);

// One row changes its height, then the frame's layout: only that panel's column is laid out again.
void BM_UiLayoutAfterOneChange500(benchmark::State& state) {
    Canvas* canvas = BuildScreen();
    auto* panel = canvas->transform()->GetChild(4);
    auto* row = panel->GetChild(20)->gameObject()->GetComponent<LayoutElement>();
    int i = 0;
    for (auto _ : state) {
        row->SetPreferredHeight(++i % 2 ? 40.0f : 36.0f);
        canvas->UpdateCanvas();
    }
    Application::ResetForTests();
}
BENCHMARK(BM_UiLayoutAfterOneChange500);

// A full layout pass over the same screen (what a change at the root costs).
void BM_UiLayoutFull500(benchmark::State& state) {
    Canvas* canvas = BuildScreen();
    auto* rt = canvas->rectTransform();
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    Application::ResetForTests();
}
BENCHMARK(BM_UiLayoutFull500);

void BM_UiHitTest500(benchmark::State& state) {
    BuildScreen();
    int i = 0;
    for (auto _ : state) {
        Vector2 p{static_cast<float>((i * 37) % 1080), static_cast<float>((i * 91) % 1920)};
        benchmark::DoNotOptimize(EventSystem::current().Raycast(p));
        ++i;
    }
    Application::ResetForTests();
}
BENCHMARK(BM_UiHitTest500);

// One row's scale changes before every hit test: the counter moved, so the snapshot is compared,
// and the row's canvas changed, so its hit list is built again.
void BM_UiHitTestAfterAChange500(benchmark::State& state) {
    Canvas* canvas = BuildScreen();
    Transform* row = canvas->transform()->GetChild(4)->GetChild(20);
    int i = 0;
    for (auto _ : state) {
        row->SetLocalScale({i % 2 ? 1.0f : 0.99f, 1, 1});
        Vector2 p{static_cast<float>((i * 37) % 1080), static_cast<float>((i * 91) % 1920)};
        benchmark::DoNotOptimize(EventSystem::current().Raycast(p));
        ++i;
    }
    Application::ResetForTests();
}
BENCHMARK(BM_UiHitTestAfterAChange500);

void BM_UiTap500(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) EventSystem::current().Tap({546, 900});
    EventSystem::current().Reset();
    Application::ResetForTests();
}
BENCHMARK(BM_UiTap500);

}  // namespace
