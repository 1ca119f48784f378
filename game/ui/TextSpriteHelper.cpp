#include "game/ui/TextSpriteHelper.h"

#include <map>
#include <memory>

#include "kit/core/Log.h"
#include "platform/ui/Sprite.h"

namespace Game::UI {

namespace {

// Sheets found stay for the run; a missing one is looked for again at the next call.
std::map<int, std::shared_ptr<const Platform::UI::Sprite>>& Sheets() {
    static std::map<int, std::shared_ptr<const Platform::UI::Sprite>> sheets;
    return sheets;
}

const Platform::UI::Sprite* Sheet(int world) {
    const std::string path = TextSpriteHelper::CashSheetPath(world);
    if (path.empty()) return nullptr;
    auto& cached = Sheets()[world];
    if (!cached) cached = Platform::UI::Sprite::Load(path);
    return cached.get();
}

}  // namespace

std::string TextSpriteHelper::CashSheetPath(int hotelNumber) {
    if (hotelNumber == 1) return "Sprites/CashIcon";
    if (hotelNumber == 2) return "Sprites/CashIcon2";
    return "";
}

std::string TextSpriteHelper::GetCashIconString(int) {
    // The same tag for every world: the label's sheet decides which coin it draws.
    return "<sprite=0>";
}

void TextSpriteHelper::AssignCashIcon(Platform::UI::Text* label, int hotelNumber) {
    if (!label) return;
    if (!Sheet(hotelNumber)) {
        Game::Log::Warning("[TextSpriteHelper] Failed to assign sprite asset for hotel " +
                           std::to_string(hotelNumber));
        return;
    }
    // Our labels resolve inline sprites by name: the sheet's first sprite stands for "<sprite=0>".
    const std::string tag = GetCashIconString(hotelNumber);
    const std::string named = "<sprite name=\"" + CashSheetPath(hotelNumber) + "\">";
    std::string text = label->text();
    bool changed = false;
    for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at + named.size())) {
        text.replace(at, tag.size(), named);
        changed = true;
    }
    // A label already showing another world's coin takes this one.
    for (int other : {1, 2}) {
        if (other == hotelNumber) continue;
        const std::string old = "<sprite name=\"" + CashSheetPath(other) + "\">";
        for (auto at = text.find(old); at != std::string::npos; at = text.find(old, at + named.size())) {
            text.replace(at, old.size(), named);
            changed = true;
        }
    }
    if (changed) label->SetText(text);
}

void TextSpriteHelper::ResetForTests() {
    Sheets().clear();
}

}  // namespace Game::UI
