#pragma once
// The picture of an item, chosen by its type and id and fitted into the frame the image had at
// the first set-up. Ids reach resource paths, so only plain ids are accepted; anything else shows
// the template's default picture and is logged.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/data/OrlItemType.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"

namespace Game::UI {

class UIIcon : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void Init();
    void Setup(const std::string& id, Orl::OrlItemType itemType, bool autoFitIcon, bool setNativeSize);
    Platform::UI::Image* GetImageIcon() const { return _imgIcon.Get(); }
    Platform::UI::Image* ImgIcon() const { return _imgIcon.Get(); }
    Orl::OrlItemType ItemType() const { return _itemType; }

    // Letters, digits, '_' and '-' only, at most 64 of them: nothing that can climb out of a folder.
    static bool IsPlainId(std::string_view id);
    // The resource path of the item's picture: nullopt for "keep the current picture", "" for the
    // default picture. world is the world whose coin a cash item shows.
    static std::optional<std::string> PicturePath(const std::string& id, Orl::OrlItemType type, int world);
    // The world whose coin cash icons show (the forced one when set, else the one in play).
    static int CoinWorld();

private:
    Platform::Handle<Platform::UI::Image> _imgIcon;
    int _minWidth = 0;
    int _minHeight = 0;
    float _originalWidth = -1;
    float _originalHeight = -1;
    Orl::OrlItemType _itemType = Orl::OrlItemType::None;
    std::shared_ptr<const Platform::UI::Sprite> _defaultSprite;
    bool _isInit = false;
};

}  // namespace Game::UI
