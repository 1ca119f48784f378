/*
 * Builds small UI trees in code: Root makes the canvas object, Panel hangs a rectangle under a
 * parent, and Label and Caption put text on an object by way of Panel. The builders return what
 * they made, so the caller can attach more to it or adjust it. Text creates no object; it only
 * prepares a string.
 */
#include "platform/services/ServiceScreen.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Services {

namespace {
constexpr float kSmallestFontSize = 14.0f;
}  // namespace

using Platform::UI::RectTransform;

GameObject* ServiceScreen::Root(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::CreateWith<RectTransform>(name);
    static_cast<RectTransform*>(root->transform())->SetAnchors(Vector2::zero(), Vector2::one());
    root->AddComponent<Platform::UI::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<Platform::UI::CanvasScaler>();
    scaler->uiScaleMode = Platform::UI::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    // Halfway between matching the width and matching the height, so neither side alone decides
    // the scale.
    scaler->matchWidthOrHeight = 0.5f;
    Object::DontDestroyOnLoad(root);
    return root;
}

GameObject* ServiceScreen::Panel(const std::string& name, Transform* parent, Vector2 anchorMin,
                                 Vector2 anchorMax, Vector2 position, Vector2 size,
                                 std::optional<Color> color) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    // Without a colour no Image is added, and the object serves only for layout.
    if (color) object->AddComponent<Platform::UI::Image>()->SetColor(*color);
    return object;
}

Platform::UI::Text* ServiceScreen::Label(GameObject* parent, const std::string& text, float size, Color color,
                                         Vector2 inset) {
    // The anchors span the whole parent, so the inset works as a size delta: {-16, -8} makes the
    // label 16 units narrower and 8 lower than its parent.
    GameObject* object =
        Panel("Text", parent->transform(), Vector2::zero(), Vector2::one(), Vector2::zero(), inset);
    auto* label = object->AddComponent<Platform::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    // French and Vietnamese run longer than English: a text that would spill out shrinks instead.
    label->enableAutoSizing = true;
    label->fontSizeMax = size;
    // Keeps the minimum from exceeding the maximum: size 30 may shrink to 14, while size 12 stays
    // at 12.
    label->fontSizeMin = std::min(size, kSmallestFontSize);
    label->alignment = Platform::UI::TextAlignment::Center;
    label->raycastTarget = false;
    label->SetColor(color);
    return label;
}

Platform::UI::Text* ServiceScreen::Caption(GameObject* button, const std::string& text, float size,
                                           Color color) {
    auto* label = Label(button, text, size, color, {-20, -12});
    // With wrapping off, the auto-sizing set up in Label is what makes a long caption fit.
    label->enableWordWrapping = false;
    return label;
}

std::string ServiceScreen::Text(const char* term, const char* english, const std::string& value) {
    std::string text = Platform::Localization::Translate(term).value_or(english);
    // Replaces the first "{0}" only, 3 being its length: "Get {0} coins" with "50" gives "Get 50
    // coins". An empty value just removes the placeholder.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace Platform::Services
