#pragma once
// The request bubble over a guest's head: the icon of the item the guest asks for, shown on the
// bubble's sprite. Icons load as every game icon does, a frame after they are asked for; when two
// requests overlap (a pooled figure asked again before its icon came), the later one wins.
#include <string>

#include "game/core/data/InventoryType.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Level::Unit {

class RequestBillboardController : public Platform::MonoBehaviour {
public:
    // "Sprites/IconUI/Icon_UI_" + the kind's member name.
    static std::string IconPath(Game::Config::InventoryType type);

    // Loads the kind's icon and puts it on the sprite; a missing icon leaves the sprite empty.
    Platform::Async::Task<void> ChangeRequestIcon(Game::Config::InventoryType type);

    Platform::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::SpriteRenderer> _spriteRenderer;
    int _requests = 0;
};

}  // namespace Game::Level::Unit
