#pragma once
// One row of what an area of the level still needs: cash or a supply, with its picture, the count
// (or "reached by ads / needed"), a tick once nothing more is needed, and for supplies a marker
// whose tap points the camera at the station that hands the supply out.
#include <memory>

#include "game/core/data/InventoryType.h"
#include "game/core/util/ITextLabel.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UIItemArea : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    void SetupCurrency(int quantity, int adsQuantity, bool isAds);
    void SetupInventory(Game::Config::InventoryType type, int quantity, int adsQuantity, bool isAds);
    void Setup(bool autoFitIcon, bool setNativeSize);
    void OnClickFindInventoryItem();

    Game::Config::InventoryType InventoryTypeShown() const { return _inventoryType; }
    Platform::UI::Text* QuantityText() const { return _txtQuantity.Get(); }
    Platform::UI::Image* Icon() const { return _imgIcon.Get(); }
    Platform::UI::Image* Tick() const { return _imgTick.Get(); }
    Platform::GameObject* FindMarker() const { return _imgFind.Get(); }

    // The picture paths the rows load.
    static std::string CurrencyIconPath(int world);
    static std::string InventoryIconPath(Game::Config::InventoryType type);

private:
    void SetIcon(const std::string& path);
    // Shows the count (or the tick when nothing more is needed).
    void ShowQuantity(int quantity, int adsQuantity, bool isAds, bool countUp);

    Platform::Handle<Platform::UI::Text> _txtQuantity;
    Platform::Handle<Platform::UI::Image> _imgIcon;
    Platform::Handle<Platform::UI::Image> _imgTick;
    Platform::Handle<Platform::GameObject> _imgFind;
    int _minWidth = 0;
    int _minHeight = 0;
    float _originalWidth = -1;
    float _originalHeight = -1;
    Game::Config::InventoryType _inventoryType = Game::Config::InventoryType::None;
    Platform::Tweening::TweenPtr _count;
    // The counting effect holds its label weakly: the row keeps it.
    std::shared_ptr<Orl::ITextLabel> _countLabel;
};

}  // namespace Game::UI
