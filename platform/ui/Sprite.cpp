// Only the render headers here: their pixel type shares a name with the engine's colour type.
#include "platform/ui/Sprite.h"

#include <unordered_map>

#include "platform/render/Image.h"
#include "platform/render/SpriteLoader.h"

namespace Platform::UI {

// Null pixels are accepted: the sprite then keeps its default size and a null texture. The size is
// read before the pointer is moved into _texture, since pixels is empty afterwards.
std::shared_ptr<const Sprite> Sprite::Create(std::string name,
                                             std::shared_ptr<const Platform::Image> pixels) {
    auto s = std::make_shared<Sprite>();
    s->_name = std::move(name);
    if (pixels) s->_size = {static_cast<float>(pixels->Width()), static_cast<float>(pixels->Height())};
    s->_texture = std::move(pixels);
    return s;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view resourcePath) {
    if (resourcePath.empty()) return nullptr;
    auto pixels = SpriteLoader::Load(resourcePath);
    if (!pixels) return nullptr;
    std::string path(resourcePath);
    auto slash = path.find_last_of('/');
    // The name is the part after the last slash: "icons/star" gives "star". Casting const away is
    // allowed because make_shared created a non-const object, and nobody else holds it yet.
    auto s = std::const_pointer_cast<Sprite>(
        Create(slash == std::string::npos ? path : path.substr(slash + 1), pixels));
    s->_path = path;
    return s;
}

}  // namespace Platform::UI
