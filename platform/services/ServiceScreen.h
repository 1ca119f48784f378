#pragma once
// The pieces the desktop services build their own screens from (the consent dialog, the
// offerwall, the house ads): a canvas above the game at the phone's reference size, plain
// rectangles, and centred labels. They are drawn in code, with no template behind them.
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Text;
}

namespace Platform::Services {

class ServiceScreen {
public:
    // A screen-filling canvas drawn above the game's own at `sortingOrder`, kept across scene loads.
    static GameObject* Root(const std::string& name, int sortingOrder);
    // A child rectangle; with a colour it is also an image of that colour.
    static GameObject* Panel(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 position = Vector2::zero(), Vector2 size = Vector2::zero(),
                             std::optional<Color> color = std::nullopt);
    // A centred label filling `parent` less `inset`, shrinking from `size` when its text would not
    // fit; it takes no touches.
    static Platform::UI::Text* Label(GameObject* parent, const std::string& text, float size, Color color,
                                     Vector2 inset = {-16, -8});
    // A term in the player's language where the table has it, the English words otherwise; "{0}"
    // in it becomes `value`.
    // A button's caption: one line, shrunk to the button rather than broken over two.
    static Platform::UI::Text* Caption(GameObject* button, const std::string& text, float size, Color color);
    static std::string Text(const char* term, const char* english, const std::string& value = {});
};

}  // namespace Platform::Services
