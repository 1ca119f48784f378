#pragma once
// The hotels HUD's view (a scrolling list, one slot per world) and its slots.
#include <memory>
#include <string>

#include "game/core/config/GameConfig.h"
#include "game/core/ui/BaseHud.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class HotelsHudMediator;

class HotelsHudView : public Hud::BaseHud {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    Platform::Handle<Platform::UI::Button> CloseButton;
    Platform::Handle<Platform::UI::RectTransform> Container;
    Platform::Handle<Platform::UI::RecyclingListView> SlotListView;

protected:
    void OnEnabled() override {}
    void OnDisabled() override {}
};

class HotelSlotView : public Hud::BaseHud {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Fills the slot; a locked world's picture is greyed on a worker thread first.
    Platform::Async::Task<void> Initialize(const Game::Config::GameConfig* config,
                                           Game::Config::HotelConfig hotel, HotelsHudMediator* mediator,
                                           bool isUnlocked);
    void OnSlotButtonClick();

    Platform::UI::Image* Icon() const { return _icon.Get(); }
    Platform::UI::Text* Label() const { return _label.Get(); }
    Platform::UI::Text* LevelText() const { return _level.Get(); }
    Platform::GameObject* YouAreHere() const { return _youAreHere.Get(); }
    Platform::GameObject* PrestigeHolder() const { return _prestigeHolder.Get(); }
    Platform::GameObject* Star() const { return _star.Get(); }
    int SceneIndex() const { return _slotHotelSceneIndex; }

    // A greyscale copy of the picture, made on a worker thread (the picture is only read).
    static Platform::Async::Task<std::shared_ptr<const Platform::UI::Sprite>> GrayScaleImage(
        std::shared_ptr<const Platform::UI::Sprite> picture);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Platform::Handle<Platform::UI::Image> _icon;
    Platform::Handle<Platform::UI::Text> _label, _level;
    Platform::Handle<Platform::UI::Button> _button;
    Platform::Handle<Platform::GameObject> _youAreHere, _prestigeHolder, _star;
    bool _isOpened = false;
    int _slotHotelSceneIndex = 0;
    const Game::Config::GameConfig* _config = nullptr;
    HotelsHudMediator* _mediator = nullptr;
    int _fills = 0;
};

}  // namespace Game::UI
