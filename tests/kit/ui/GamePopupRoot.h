#pragma once
// The UI root of a test: a canvas with the popup layer over the game's own popup database, and the
// UI facade on it.
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace TestDoubles {

inline Dask::UI::UIPopupManager* MakeGamePopupRoot() {
    auto* root = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("UIRoot");
    root->AddComponent<Platform::UI::Canvas>();
    auto* popups = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Popups", root->transform());
    auto* manager = popups->AddComponent<Dask::UI::UIPopupManager>();
    manager->database = Dask::UI::UIPopupDatabase::Load("UI/PopupDatabase");
    root->AddComponent<Dask::UI::UIManager>();
    return manager;
}

}  // namespace TestDoubles
