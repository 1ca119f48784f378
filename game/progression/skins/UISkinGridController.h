#pragma once
// One skin family's grid on the skins tab: which skins of the family the player owns and wears, and
// the cells filled so far. Ownership and the worn skin live in the GameModel; the lists here are
// reloaded from it on every InitGrid.
#include <vector>

#include "game/core/config/ConfigSkin.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game {
class GameManager;
}

namespace Game::Progression {

class SkinGridItem;

class UISkinGridController : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Reloads the family's worn and owned skins; builds the cells the first time, refreshes the
    // filled ones afterwards.
    void InitGrid();
    bool IsSkinCurrent(int id) const { return id == _currentSkin; }
    bool IsSkinUnlocked(int id) const;
    // Wears id (the model raises the skin change the characters listen to).
    void SaveCurrentSkin(int id);
    // Adds id to the owned skins once.
    void SaveUnlockSkin(int id);

    Orl::Config::SkinTypes SkinType() const { return _skinType; }
    void SetSkinType(Orl::Config::SkinTypes type) { _skinType = type; }
    int CellCount() const { return _cellCount; }
    // The family's rows in table order, as the cells show them.
    std::vector<const Orl::Config::ConfigSkinRecord*> Rows() const;
    // The cell of a row index, made from the template the first time; none past the family's rows.
    SkinGridItem* GetCell(int index);
    const std::vector<Platform::Handle<SkinGridItem>>& Cells() const { return _lstSkinItem; }

    void SetCellTemplateForTests(Platform::GameObject* cell) {
        _cellTemplate = Platform::Handle<Platform::GameObject>(cell);
    }
    // The level in play, or none.
    static Game::GameManager* Level();

private:
    Orl::Config::SkinTypes _skinType = Orl::Config::SkinTypes::Host;
    Platform::Handle<Platform::Transform> _content;
    Platform::Handle<Platform::GameObject> _cellTemplate;
    bool _initialized = false;
    int _cellCount = 0;
    int _currentSkin = 0;
    std::vector<int> _lstUnlockedSkins;
    std::vector<Platform::Handle<SkinGridItem>> _lstSkinItem;
};

}  // namespace Game::Progression
