#pragma once
// An item's icon, loaded from a sprite atlas by item id and type. Which atlas and sprite show an
// item is told by a function the game registers; a newer request overtakes an older one still
// loading, so only the newest id ever changes the image.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Brisko::UI {

struct GetSpriteInfo {
    std::string Atlas;
    std::string SpriteName;
};

class UIIcon : public Platform::MonoBehaviour {
public:
    using SpritePtr = std::shared_ptr<const Platform::UI::Sprite>;
    using GetAtlasFunc =
        std::function<std::optional<GetSpriteInfo>(const std::string& id, const std::string& itemType)>;
    // Loads the atlas of the info and hands back its named sprite (none when either is missing).
    using SpriteSource = std::function<Platform::Async::Task<SpritePtr>(GetSpriteInfo info)>;

    static void RegisterAtlas(GetAtlasFunc func);
    // The default source loads through the streaming-asset kit; tests put their own in.
    static void SetSpriteSource(SpriteSource source);
    static void ResetForTests();

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Init();
    // Not awaited by callers; the image changes when the atlas is in.
    Platform::Async::Task<void> Setup(std::string id, std::string itemType);
    void Setup(SpritePtr sprite);
    void SetupAfterLoadIcon();
    void SetDefault();
    bool CanNativeSize() const;
    void TurnOffIcon();
    void TurnOnIcon();

    const std::string& Id() const { return _id; }
    const std::string& ItemType() const { return _itemType; }
    const SpritePtr& SprDefaultIcon() const { return _sprDefaultIcon; }
    Platform::UI::Image* ImgIcon() const { return _imgIcon.Get(); }
    void SetImgIcon(Platform::UI::Image* image) { _imgIcon = image; }
    void SetDefaultSprite(SpritePtr sprite) { _sprDefaultIcon = std::move(sprite); }
    float _nativeSizeIfLessThan = 0;

private:
    void ShowSprite(SpritePtr sprite);

    static inline GetAtlasFunc _getAtlasFunc;
    Platform::Handle<Platform::UI::Image> _imgIcon;
    SpritePtr _sprDefaultIcon;
    Platform::AssetRef _sprDefaultIconPath;
    std::string _id;
    std::string _itemType;
    Platform::Vector2 _originImageSize;
    bool _isInit = false;
};

}  // namespace Brisko::UI
