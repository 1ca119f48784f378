#include "game/core/util/ContentResourceLoader.h"

#include <any>

#include "kit/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Sprite.h"

namespace Orl {

namespace {

// A sprite is read at once (the sprite loader caches pictures), but it is handed over no sooner
// than a text load would be, so callers see one timing for every kind.
class SpriteRequest final : public ResourceRequest {
public:
    explicit SpriteRequest(std::shared_ptr<const Platform::UI::Sprite> sprite) : _sprite(std::move(sprite)) {}
    bool IsDone() const override { return _polled++ > 0; }
    std::any Asset() const override { return _sprite ? std::any{_sprite} : std::any{}; }

private:
    std::shared_ptr<const Platform::UI::Sprite> _sprite;
    mutable int _polled = 0;
};

class TextRequest final : public ResourceRequest {
public:
    explicit TextRequest(Platform::ResourceRequestPtr request) : _request(std::move(request)) {}
    bool IsDone() const override { return _request->isDone(); }
    std::any Asset() const override {
        const auto& loaded = _request->asset();
        return loaded.text ? std::any{*loaded.text} : std::any{};
    }

private:
    Platform::ResourceRequestPtr _request;
};

}  // namespace

std::shared_ptr<ResourceRequest> ContentResourceLoader::Load(const std::string& path) {
    if (!Platform::Resources::IsSafeResourcePath(path)) {
        Game::Log::Error("[Resources] refused resource path \"" + path + "\"");
        return nullptr;
    }
    if (Platform::Resources::Locate(path, {".png", ".svg"})) {
        return std::make_shared<SpriteRequest>(Platform::UI::Sprite::Load(path));
    }
    return std::make_shared<TextRequest>(Platform::Resources::LoadAsync(path, Platform::ResourceKind::Text));
}

}  // namespace Orl
