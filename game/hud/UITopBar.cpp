/*
 * Turns taps on the top bar into popups. A tap arrives either as a direct call or as a handler
 * name, which InvokeHandler maps to the matching method. The two currency buttons open the same
 * shop popup and differ only in the section they pass.
 */
#include "game/hud/UITopBar.h"

#include <map>

#include "game/progression/DailyQuestController.h"
#include "game/progression/UIDailyQuestPopup.h"
#include "game/shop/UIShopPopup.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UITopBar);

namespace {
// The section travels in the popup's parameter object, so another shop button needs only its own
// section value.
void OpenShopAt(Game::Shop::ShopItem section) {
    auto param = std::make_shared<Game::Shop::UIShopPopup::Param>();
    param->openShopItem = section;
    Dask::UI::UIManager::ShowPopup("Shop", param);
}
}  // namespace

void UITopBar::OnClickOpenSettingPopup() {
    Dask::UI::UIManager::ShowPopup("Settings");
}
void UITopBar::OnClickOpenMailBoxPopup() {
    Dask::UI::UIManager::ShowPopup("MailBox");
}
void UITopBar::OnClickOpenShopGem() {
    OpenShopAt(Game::Shop::ShopItem::Gem);
}
void UITopBar::OnClickOpenShopCash() {
    OpenShopAt(Game::Shop::ShopItem::Cash);
}
void UITopBar::OnClickCloverAdd() {
    auto* quests = Game::Progression::DailyQuestController::Find();
    // The tap does nothing while there is no quest controller or the quests are still locked.
    if (quests && quests->IsUnlocked()) Game::Progression::UIDailyQuestPopup::Open();
}

bool UITopBar::InvokeHandler(const std::string& handler) {
    // Built once, on the first call, and shared by all bars. Names must match exactly, including
    // case.
    static const std::map<std::string, void (UITopBar::*)()> handlers = {
        {"OnClickOpenSettingPopup", &UITopBar::OnClickOpenSettingPopup},
        {"OnClickOpenMailBoxPopup", &UITopBar::OnClickOpenMailBoxPopup},
        {"OnClickOpenShopGem", &UITopBar::OnClickOpenShopGem},
        {"OnClickOpenShopCash", &UITopBar::OnClickOpenShopCash},
        {"OnClickCloverAdd", &UITopBar::OnClickCloverAdd},
    };
    auto it = handlers.find(handler);
    // False tells the caller that the name is unknown here; true means that a handler ran, even if
    // it opened nothing.
    if (it == handlers.end()) return false;
    (this->*(it->second))();
    return true;
}

}  // namespace Game::UI
