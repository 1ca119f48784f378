#pragma once
// What the popup benchmarks share: the popup layer they open their popup in, and the timing of
// one open-and-close with the popup's first use (when it is created) left out.
#include <benchmark/benchmark.h>

#include <string>

#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace PopupBench {

// A canvas root holding the popup manager over the shipped popup database, and the UI manager.
inline Dask::UI::UIPopupManager* MakePopupLayer() {
    auto* root = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("UIRoot");
    root->AddComponent<Platform::UI::Canvas>();
    auto* popups = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Popups", root->transform());
    auto* manager = popups->AddComponent<Dask::UI::UIPopupManager>();
    manager->database = Dask::UI::UIPopupDatabase::Load("UI/PopupDatabase");
    root->AddComponent<Dask::UI::UIManager>();
    return manager;
}

// Shows the popup once and lets it settle, so that creating it stays out of the timing.
template <class... Param>
void WarmUp(const std::string& name, const Param&... param) {
    Dask::UI::UIManager::ShowPopup(name, param...);
    for (int i = 0; i < 30; ++i) Platform::Application::Step();
    Dask::UI::UIManager::HidePopup(name, true);
    Platform::Application::Step();
}

// One open and one close of the popup per iteration, each with the frame it takes.
inline void TimeOpenAndClose(benchmark::State& state, const std::string& name) {
    WarmUp(name);
    for (auto _ : state) {
        Dask::UI::UIManager::ShowPopup(name);
        Platform::Application::Step();
        Dask::UI::UIManager::HidePopup(name, true);
        Platform::Application::Step();
    }
}

}  // namespace PopupBench
