/*
 * Holds two sets of looks for a tab and applies one of them in Play. Each target is optional: an
 * empty handle skips its pair of values.
 */
#pragma once
// The selected and normal looks of a tab button, applied at once.
#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ResourceRef.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UITabEffect : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Play(bool selected);

    Platform::Handle<Platform::UI::Image> img;
    // Both colours start as opaque black, so an image set without colours of its own is painted
    // black by Play in either state.
    Platform::Color normalImgColor{0, 0, 0, 1};
    Platform::Color selectedImgColor{0, 0, 0, 1};
    Platform::Handle<Platform::UI::Text> text;
    Platform::Color normalTextColor{0, 0, 0, 1};
    Platform::Color selectedTextColor{0, 0, 0, 1};
    Platform::Handle<Platform::UI::RectTransform> moveObj;
    Platform::Vector2 normalPos{0, 0};
    Platform::Vector2 selectedPos{0, 0};
    Platform::Handle<Platform::Transform> scaleObj;
    Platform::Vector3 normalScale{1, 1, 1};
    Platform::Vector3 selectedScale{1, 1, 1};
    // Separate from img, so the sprite swap and the tint can act on different images.
    Platform::Handle<Platform::UI::Image> imgSpr;
    Platform::AssetRef normalSprite;
    Platform::AssetRef selectedSprite;
};

}  // namespace Game::UI
