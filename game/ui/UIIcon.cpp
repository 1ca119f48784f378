/*
 * Chooses the sprite for an item and fits it into the image's frame. Setup has Init record the
 * template's frame and sprite, asks PicturePath for a path, loads it and sizes the image to the
 * result. PicturePath touches no image; its three answers (no value, empty, a path) lead to
 * different steps in Setup. Because each fit starts from the recorded frame, one icon can be set
 * up many times without its size drifting.
 */
#include "game/ui/UIIcon.h"

#include <algorithm>

#include "game/core/data/EnumInfo.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/ui/CustomUIManager.h"
#include "kit/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

using Orl::OrlItemType;

// The in-house kit has a widget of the same short name: the game's is known by its full name.
[[maybe_unused]] static const bool registered =
    (Platform::ComponentRegistry::Register<UIIcon>("Game.UI.UIIcon"), true);

void UIIcon::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_imgIcon", _imgIcon).Field("_minWidth", _minWidth).Field("_minHeight", _minHeight);
}

// Tested against fixed ASCII ranges, so the locale has no say, and a dot, a slash or an accented
// letter is refused. An empty id is refused too.
bool UIIcon::IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// A forced world other than 0 wins, then the current game's Hotel, and 1 when there is no game or
// model.
int UIIcon::CoinWorld() {
    if (CustomUIManager::IsInstanceValid() && CustomUIManager::Instance()->ForceCoinSpriteForWorld != 0)
        return CustomUIManager::Instance()->ForceCoinSpriteForWorld;
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm && gm->Model ? gm->Model->Hotel : 1;
}

namespace {
// Reward lists write a skin or mount as its kind and number ("34_7"); the picture is the number's.
std::string NumberAfterKind(const std::string& id) {
    // Takes the part between the first and second underscore: "34_7" and "34_7_2" both give "7".
    // An id without an underscore is returned whole, and "34_" gives an empty part, which fromId
    // then refuses.
    const auto cut = id.find('_');
    if (cut == std::string::npos) return id;
    const auto next = id.find('_', cut + 1);
    return id.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
}
}  // namespace

std::optional<std::string> UIIcon::PicturePath(const std::string& id, OrlItemType type, int world) {
    // An id that is not plain never reaches a path: the default picture and a line in the log.
    auto fromId = [&](const std::string& prefix, const std::string& part) -> std::string {
        if (!IsPlainId(part)) {
            Game::Log::Error("[UIIcon] refused the item id '" + id + "' for a " +
                             std::string(Orl::EnumName(type)) + " picture; showing the default");
            return "";
        }
        return prefix + part;
    };
    switch (type) {
        case OrlItemType::None:
            return std::nullopt;
        case OrlItemType::Cash:
            return "Sprites/IconUI/Icon_UI_Coin_Top" + std::to_string(world);
        case OrlItemType::Gem:
        case OrlItemType::Clover:
        case OrlItemType::BuffSpeedStaff:
        case OrlItemType::Pass:
        case OrlItemType::NoAds:
        case OrlItemType::TicketSilver:
        case OrlItemType::TicketGold:
        case OrlItemType::TicketSilverGold:
        case OrlItemType::OskrelToken:
        case OrlItemType::SEIToken:
            return "Sprites/IconUI/Icon_UI_" + std::string(Orl::EnumName(type));
        case OrlItemType::Mount:
            return "Sprites/IconMount/Icon_Mount_1";
        case OrlItemType::Skin:
            return fromId("Sprites/IconSkin/Icon_Skin_", NumberAfterKind(id));
        case OrlItemType::MountItem:
            return fromId("Sprites/IconMount/Icon_Mount_", NumberAfterKind(id));
        case OrlItemType::Pet:
            // A pet's id is used whole, so "34_7" ends in Icon_Pet_34_7, where a skin would end in
            // Icon_Skin_7.
            return fromId("Sprites/IconPet/Icon_Pet_", id);
        case OrlItemType::LiveOpsItem1:
        case OrlItemType::LiveOpsItem2:
        case OrlItemType::LiveOpsPoint: {
            // The running live event's own pictures; without its assets the picture stays.
            using Game::LiveOps::LiveOpsManager;
            if (!LiveOpsManager::IsInstanceValid() || !LiveOpsManager::Instance()->HasLiveOpsAssets())
                return std::nullopt;
            const auto& assets = LiveOpsManager::Instance()->LiveOpsAssets();
            const std::string& path = type == OrlItemType::LiveOpsItem1   ? assets.LiveOpsItemSprite1
                                      : type == OrlItemType::LiveOpsItem2 ? assets.LiveOpsItemSprite2
                                                                          : assets.LiveOpsPointSprite;
            // An empty string would mean the default picture to Setup, so an empty path is turned
            // into no value.
            if (path.empty()) return std::nullopt;
            return path;
        }
        default:
            return "";
    }
}

void UIIcon::Init() {
    // Must run before the first resize, or the fitted size would be taken for the frame; once it
    // has succeeded, later calls change nothing. Without an image the flag stays false, so the
    // next Setup tries again.
    if (_isInit) return;
    auto* img = _imgIcon.Get();
    if (!img) return;
    if (auto* rt = img->gameObject()->GetComponent<Platform::UI::RectTransform>()) {
        _originalWidth = rt->rect().width;
        _originalHeight = rt->rect().height;
    }
    _defaultSprite = img->sprite();
    _isInit = true;
}

void UIIcon::Setup(const std::string& id, OrlItemType itemType, bool autoFitIcon, bool setNativeSize) {
    Init();
    _itemType = itemType;
    auto* img = _imgIcon.Get();
    if (!img) return;
    const auto path = PicturePath(id, itemType, CoinWorld());
    if (path) {
        std::shared_ptr<const Platform::UI::Sprite> sprite;
        // An empty path, a refused one and a load that gives nothing all leave sprite null and end
        // at the default sprite.
        if (!path->empty() && Platform::Resources::IsSafeResourcePath(*path))
            sprite = Platform::UI::Sprite::Load(Orl::OrlUtil::LoadIconSprite(*path));
        img->SetSprite(sprite ? sprite : _defaultSprite);
    }
    // A picture that did not come hides this icon only; the next one that loads shows it again.
    const auto& shown = img->sprite();
    img->gameObject()->SetActive(shown != nullptr);
    if (!shown) return;
    auto* rt = img->gameObject()->GetComponent<Platform::UI::RectTransform>();
    // A picture smaller than the frame both ways keeps its own size, raised to the minimums: with
    // a 100 by 100 frame and minimums of 40, 60 by 30 becomes 60 by 40. One that reaches the frame
    // either way gets the whole frame, so 120 by 50 becomes 100 by 100.
    if (autoFitIcon && rt) {
        const auto size = shown->size();
        if (size.x < _originalWidth && size.y < _originalHeight)
            rt->SetSizeDelta({std::max(size.x, static_cast<float>(_minWidth)),
                              std::max(size.y, static_cast<float>(_minHeight))});
        else
            rt->SetSizeDelta({_originalWidth, _originalHeight});
    }
    // Comes last, so the native size overrides the fit when both are asked for.
    if (setNativeSize) img->SetNativeSize();
}

}  // namespace Game::UI
