#pragma once
// One world on the world map: its name, icon and prestige level, a you-are-here mark on the world
// being played, a star on the others, and "coming soon" for a world not yet open.
#include "game/core/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIWorldMapPopup;

class WorldMapItem : public Platform::MonoBehaviour {
public:
    void Initialize(UIWorldMapPopup* popup, const Game::Config::GameConfig& gameConfig,
                    const Game::Config::HotelConfig& hotel, bool reachable);
    void OnSlotButtonClick();
    void OnSlotClick(int world);

    int SlotHotelSceneIndex() const { return _slotHotelSceneIndex; }
    bool IsOpened() const { return _isOpened; }
    bool IsCurrent() const { return _isCurrent; }
    bool IsReachable() const { return _reachable; }
    Platform::UI::Text* NameText() const { return _nameText.Get(); }
    Platform::UI::Text* LevelText() const { return _levelText.Get(); }
    Platform::GameObject* YouAreHere() const { return _youAreHere.Get(); }
    Platform::GameObject* Star() const { return _star.Get(); }

    void Awake() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    UIWorldMapPopup* _popup = nullptr;
    const Game::Config::GameConfig* _gameConfig = nullptr;
    int _slotHotelSceneIndex = 0;
    bool _isOpened = false;
    bool _isCurrent = false;
    bool _reachable = false;
    Platform::Handle<Platform::UI::Image> _icon;
    Platform::Handle<Platform::UI::Text> _nameText, _levelText;
    Platform::Handle<Platform::GameObject> _youAreHere, _prestigeHolder, _star, _nameBackground;
    Platform::Handle<Platform::UI::Button> _button;
};

}  // namespace Game::Progression
