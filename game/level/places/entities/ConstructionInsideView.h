#pragma once
// A room's interior: its looks, one shown at a time, and a preview icon per look for the decor
// choice.
#include <memory>
#include <string>
#include <vector>

#include "game/level/places/entities/ConstructionItemView.h"
#include "platform/ui/Sprite.h"

namespace Game::Level {

class ConstructionInsideView : public ConstructionItemView {
public:
    // The preview icons in look order; a path that names no picture gives none in its place.
    const std::vector<std::shared_ptr<const Platform::UI::Sprite>>& Icons();
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    std::vector<std::string> _iconPaths;
    std::vector<std::shared_ptr<const Platform::UI::Sprite>> _icons;
    bool _iconsLoaded = false;
};

}  // namespace Game::Level
