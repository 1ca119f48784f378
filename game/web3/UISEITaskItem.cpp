/*
 * Fills one row of the quest list and turns its two buttons into calls on the popup that owns it.
 * The popup hands over itself first, then either a title key or a quest, which the row copies; the
 * quest state, the Go route and the claim are worked out from that copy. Go leads to a tab, an
 * outside link or the closing of the popup, while a claim runs as a task and ends by asking the
 * popup to redraw its quests.
 */
#include "game/web3/UISEITaskItem.h"

#include "game/account/PlayFabManager.h"
#include "game/core/config/ConfigQuilloQuest.h"
#include "game/web3/SEIWalletManager.h"
#include "game/web3/UIBitgetAddressInputPopup.h"
#include "game/web3/UISEITaskPopup.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UISEITaskItem);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Orl::Config::QuestProp;

void UISEITaskItem::VisitFields(Platform::FieldVisitor& v) {
    Platform::MonoBehaviour::VisitFields(v);
    v.Field("_title", _title).Field("_txtSlider", _txtSlider).Field("_txtDescription", _txtDescription);
    v.Field("_bgToDo", _bgToDo).Field("_bgClaimable", _bgClaimable).Field("_bgClaimed", _bgClaimed);
    v.Field("_slider", _slider).Field("_imgBitget", _imgBitget).Field("_lstReward", _lstReward);
    v.Field("_btnGo", _btnGo).Field("_btnClaim", _btnClaim);
}

void UISEITaskItem::Awake() {
    if (auto* b = _btnGo.Get()) b->onClick.AddListener({this, &UISEITaskItem::OnClickGo});
    if (auto* b = _btnClaim.Get()) b->onClick.AddListener({this, &UISEITaskItem::OnClickClaimQuest});
}

// Held as a handle rather than a raw pointer, so each use asks Get() again and does nothing once
// the popup is gone.
void UISEITaskItem::SetPopup(UISEITaskPopup* popup) {
    _popup = Platform::Handle<UISEITaskPopup>(popup);
}

void UISEITaskItem::SetAll(const std::vector<Platform::Handle<Platform::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (auto* go = o.Get()) go->SetActive(active);
}

void UISEITaskItem::SetItemDataTitle(const std::string& key) {
    if (auto* t = _title.Get()) t->SetText(TextLocalizer::GetString(key, LocalizationCategory::Task));
}

// Claimed wins over progress, and the other two tests split on Progress against Target, so exactly
// one of the three states holds. An unclaimed 5 of 3 is claimable, 2 of 3 is still to do, and a
// claimed quest is neither.
bool UISEITaskItem::ClaimedShown() const {
    return _data.Claimed;
}
bool UISEITaskItem::ClaimableShown() const {
    // As the claim notice counts: a progress past the target can be claimed too.
    return !_data.Claimed && _data.Progress >= _data.Target;
}
bool UISEITaskItem::ToDoShown() const {
    return !_data.Claimed && _data.Progress < _data.Target;
}

void UISEITaskItem::SetItemData(const SEIWalletQuestViewData& data) {
    // Must be stored before the backgrounds are set below, since the three state tests read the
    // copy and not the argument.
    _data = data;
    auto* record = data.record();
    if (record) {
        if (auto* list = _lstReward.Get()) list->Setup(record->ListRewards());
        if (auto* t = _txtDescription.Get())
            t->SetText(TextLocalizer::GetString(record->DescriptionKey, LocalizationCategory::Task));
    }
    if (auto* mark = _imgBitget.Get()) mark->SetActive(data.prop() == QuestProp::BitgetWallet);
    // A target of 0 gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
    if (auto* slider = _slider.Get())
        slider->SetValue(data.Target > 0 ? static_cast<float>(data.Progress) / static_cast<float>(data.Target)
                                         : 0.f);
    if (auto* t = _txtSlider.Get())
        t->SetText(std::to_string(data.Progress) + " / " + std::to_string(data.Target));
    SetAll(_bgToDo, ToDoShown());
    SetAll(_bgClaimable, ClaimableShown());
    SetAll(_bgClaimed, ClaimedShown());
}

void UISEITaskItem::OnClickGo() {
    auto* popup = _popup.Get();
    if (!popup) return;
    const auto* define =
        Orl::PlayFabManager::Instance() ? &Orl::PlayFabManager::Instance()->titleDataDefine : nullptr;
    // Picks one address out of the title data by member pointer. While the title data is absent
    // the result is an empty string, which the popup's link opener ignores.
    auto url = [define](std::string Orl::TitleDataDefine::*member) {
        return define && *define ? (**define).*member : std::string();
    };
    switch (_data.prop()) {
        case QuestProp::JoinTelegramGroup:
        case QuestProp::JoinDiscord:
        case QuestProp::JoinChannel:
        case QuestProp::FollowOnX:
        case QuestProp::FollowSEIOnX:
        case QuestProp::VisitWebsite:
            popup->OnClickButtonSocial();
            break;
        case QuestProp::DailyRetweet:
            // The popup casts this number back to a QuestProp and reports the progress under it.
            popup->OnClickDailySocial(12, UISEITaskPopup::kDailySocialWaitMs,
                                      url(&Orl::TitleDataDefine::DailyRetweetURL));
            break;
        case QuestProp::DailyReply:
            popup->OnClickDailySocial(13, UISEITaskPopup::kDailySocialWaitMs,
                                      url(&Orl::TitleDataDefine::DailyReplyURL));
            break;
        case QuestProp::DailyQuote:
            popup->OnClickDailySocial(14, UISEITaskPopup::kDailySocialWaitMs,
                                      url(&Orl::TitleDataDefine::DailyQuoteURL));
            break;
        // Other quests have no page to open, so Go closes the hub.
        default:
            popup->OnCloseClick();
            break;
    }
}

void UISEITaskItem::OnClickClaimQuest() {
    // This quest asks for an address first. The claim hangs on that popup's close callback, and
    // the handle covers a row destroyed while it was open.
    if (_data.prop() == QuestProp::BitgetWallet && _data.Target == 15) {
        auto param = std::make_shared<UIBitgetAddressInputPopup::Param>();
        Platform::Handle<UISEITaskItem> self(this);
        param->OnCloseCallback = [self] {
            if (auto* me = self.Get()) Platform::Async::Forget(me->ClaimQuest());
        };
        Dask::UI::UIManager::ShowPopup("BitgetAddressInputField", param);
        return;
    }
    Platform::Async::Forget(ClaimQuest());
}

Platform::Async::Task<void> UISEITaskItem::ClaimQuest() {
    auto* wallet = SEIWalletManager::Registered();
    if (!wallet) co_return;
    // Without a linked e-mail nothing is claimed; the player is sent to the login popup and has to
    // press Claim again afterwards.
    if (!wallet->IsWalletLinkedEmail()) {
        if (auto* popup = _popup.Get()) popup->OnClickLogin();
        co_return;
    }
    // The row can be destroyed during the wait, so after it the members are reached through this
    // handle alone.
    Platform::Handle<UISEITaskItem> self(this);
    std::vector<Orl::QuilloQuestProgress> claim;
    claim.push_back({_data.ID, _data.Progress, true});
    co_await wallet->ClaimQuest(std::move(claim));
    if (auto* me = self.Get())
        if (auto* popup = me->_popup.Get()) popup->UpdateQuest();
}

}  // namespace Game::Web3
