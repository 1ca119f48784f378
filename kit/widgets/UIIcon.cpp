/*
 * Shows an item's sprite in an image, with a placeholder to fall back on. An id and type go
 * through the registered atlas function to an atlas and sprite name, then through the replaceable
 * sprite source, and the result is put into the image and sized. A ready sprite skips the lookup
 * and the load. Both ways run Init first, because sizing needs the image's recorded starting size.
 * The atlas function and the sprite source are static, so all icons share them.
 */
#include "kit/widgets/UIIcon.h"

#include <exception>

#include "kit/core/Log.h"
#include "kit/resources/BriskoResourceManager.h"
#include "kit/widgets/RectTransformUtils.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIIcon);

namespace {

Platform::Async::Task<UIIcon::SpritePtr> LoadFromStreamingAssets(GetSpriteInfo info) {
    auto atlas =
        co_await ResourceManager::BriskoResourceManager::StreamingAssetKit().LoadAtlasAsync(info.Atlas);
    if (!atlas) co_return nullptr;
    auto ref = atlas->GetSprite(info.SpriteName);
    if (!ref) co_return nullptr;
    co_return Platform::UI::Sprite::Load(ref->path);
}

UIIcon::SpriteSource& Source() {
    static UIIcon::SpriteSource source = LoadFromStreamingAssets;
    return source;
}

}  // namespace

void UIIcon::RegisterAtlas(GetAtlasFunc func) {
    _getAtlasFunc = std::move(func);
}

void UIIcon::SetSpriteSource(SpriteSource source) {
    // An empty function brings the streaming-asset loader back.
    Source() = source ? std::move(source) : LoadFromStreamingAssets;
}

void UIIcon::ResetForTests() {
    _getAtlasFunc = {};
    Source() = LoadFromStreamingAssets;
}

void UIIcon::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_imgIcon", _imgIcon).Field("_sprDefaultIcon", _sprDefaultIconPath);
    v.Field("_nativeSizeIfLessThan", _nativeSizeIfLessThan);
    // An empty path leaves the placeholder as it is, and Init fills an unset one from the image.
    if (v.IsReading() && !_sprDefaultIconPath.empty())
        _sprDefaultIcon = Platform::UI::Sprite::Load(_sprDefaultIconPath.path);
}

void UIIcon::Awake() {
    Init();
}

// Records the image's size and placeholder once, the first time an image is there to read.
void UIIcon::Init() {
    if (_isInit) return;
    if (!_imgIcon) _imgIcon = GetComponent<Platform::UI::Image>();
    Platform::UI::Image* image = _imgIcon.Get();
    if (!image) return;
    // Set only with an image at hand, so a call that came too early can be repeated. The size is
    // not read again after this, as SetNativeSize may have changed the rect by then.
    _isInit = true;
    if (auto* rt = image->rectTransform()) _originImageSize = rt->size();
    if (!_sprDefaultIcon) _sprDefaultIcon = image->sprite();
}

void UIIcon::ShowSprite(SpritePtr sprite) {
    if (Platform::UI::Image* image = _imgIcon.Get()) image->SetSprite(std::move(sprite));
}

void UIIcon::SetDefault() {
    ShowSprite(_sprDefaultIcon);
}

Platform::Async::Task<void> UIIcon::Setup(std::string id, std::string itemType) {
    Init();
    // Stored before the checks below, so even a request that ends early makes a pending load for
    // another id drop its result.
    _id = id;
    _itemType = itemType;
    if (itemType.empty()) {
        Game::Log::Error("why item type is None " + id);
        co_return;
    }
    if (!_getAtlasFunc) {
        Game::Log::Error("Please register get atlas function first");
        co_return;
    }
    const std::optional<GetSpriteInfo> info = _getAtlasFunc(id, itemType);
    Platform::Handle<UIIcon> self(this);
    if (info) {
        SetDefault();
        SpritePtr sprite;
        try {
            // A copy held by this coroutine, since SetSpriteSource may replace the shared one
            // while the load is suspended.
            SpriteSource source = Source();
            sprite = co_await source(*info);
        } catch (const std::exception& e) {
            Game::Log::Error("[UIIcon] atlas " + info->Atlas + " failed to load: " + e.what());
        }
        // The icon may be gone, or asked for another item, while the atlas loaded.
        if (!self || self->IsDestroying() || self->_id != id) co_return;
        // After a failed load the sprite is null here, and SetupAfterLoadIcon puts the placeholder
        // back.
        self->ShowSprite(std::move(sprite));
    }
    self->SetupAfterLoadIcon();
}

void UIIcon::Setup(SpritePtr sprite) {
    Init();
    ShowSprite(std::move(sprite));
    SetupAfterLoadIcon();
}

void UIIcon::SetupAfterLoadIcon() {
    Platform::UI::Image* image = _imgIcon.Get();
    if (!image) return;
    if (!image->sprite() && _sprDefaultIcon) image->SetSprite(_sprDefaultIcon);
    const SpritePtr& sprite = image->sprite();
    // Both sides must fit: with a threshold of 64 a 48x48 sprite gets its native size, while a
    // 48x100 one is given the recorded size. A threshold of 0 turns this off.
    if (_nativeSizeIfLessThan > 0 && sprite && sprite->size().x <= _nativeSizeIfLessThan &&
        sprite->size().y <= _nativeSizeIfLessThan) {
        image->SetNativeSize();
        return;
    }
    RectTransformUtils::SetSize(image->rectTransform(), _originImageSize);
}

bool UIIcon::CanNativeSize() const {
    const Platform::UI::Image* image = _imgIcon.Get();
    if (!image || !image->sprite()) return false;
    const Platform::Vector2 size = image->sprite()->size();
    return size.x < _nativeSizeIfLessThan && size.y < _nativeSizeIfLessThan;
}

void UIIcon::TurnOffIcon() {
    if (Platform::UI::Image* image = _imgIcon.Get()) image->SetEnabled(false);
}

void UIIcon::TurnOnIcon() {
    if (Platform::UI::Image* image = _imgIcon.Get()) image->SetEnabled(true);
}

}  // namespace Brisko::UI
