/*
 * Adds preview icons to the meshes of its base class. The sprites are loaded on the first call to
 * Icons and kept until the fields are visited again.
 */
#include "game/level/places/entities/ConstructionInsideView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ConstructionInsideView);

const std::vector<std::shared_ptr<const Platform::UI::Sprite>>& ConstructionInsideView::Icons() {
    if (!_iconsLoaded) {
        _icons.clear();
        for (const auto& path : _iconPaths) _icons.push_back(Platform::UI::Sprite::Load(path));
        _iconsLoaded = true;
    }
    return _icons;
}

void ConstructionInsideView::VisitFields(Platform::FieldVisitor& v) {
    ConstructionItemView::VisitFields(v);
    v.Field("_icons", _iconPaths);
    // The paths may have just changed, so the next Icons call rebuilds the list instead of
    // returning the old sprites.
    _iconsLoaded = false;
}

}  // namespace Game::Level
