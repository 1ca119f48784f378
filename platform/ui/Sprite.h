#pragma once
// A picture for UI images, loaded by resource path and shared. The pixels stay with the loader's
// cache; a sprite only names them and knows their size.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

namespace Platform {
class Image;
}

namespace Platform::UI {

class Sprite {
public:
    // None when the path names no picture (logged once by the loader).
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    // A picture made in code (tests, generated icons).
    static std::shared_ptr<const Sprite> Create(std::string name,
                                                std::shared_ptr<const Platform::Image> pixels);

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    Vector2 size() const { return _size; }  // pixels
    float pixelsPerUnit() const { return 100.0f; }
    const std::shared_ptr<const Platform::Image>& texture() const { return _texture; }

private:
    std::string _name;
    std::string _path;
    Vector2 _size;
    std::shared_ptr<const Platform::Image> _texture;
};

}  // namespace Platform::UI
