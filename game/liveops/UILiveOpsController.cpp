#include "game/liveops/UILiveOpsController.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "game/core/config/ConfigManager.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/UILiveOpsWelcomePopup.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/UIDoJumpManager.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(UILiveOpsController);

namespace {

LiveOpsManager* Manager() {
    return LiveOpsManager::IsInstanceValid() ? LiveOpsManager::Instance() : nullptr;
}

Game::Domain::GameModel* Model() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm ? gm->Model : nullptr;
}

}  // namespace

void UILiveOpsController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_rectTransGameView", _rectTransGameView)
        .Field("_container", _container)
        .Field("_slider", _slider)
        .Field("_txtRanking", _txtRanking)
        .Field("_txtProgress", _txtProgress)
        .Field("_txtTimer", _txtTimer)
        .Field("_btnOpenShop", _btnOpenShop)
        .Field("_rectTransPoisonIcon", _rectTransPoisonIcon)
        .Field("_rectTransChemicalIcon", _rectTransChemicalIcon)
        .Field("_rectTransTopPoisonIcon", _rectTransTopPoisonIcon)
        .Field("_rectTransPopupButton", _rectTransPopupButton)
        .Field("_lstImgLiveOpsItem1", _lstImgLiveOpsItem1)
        .Field("_lstImgLiveOpsItem2", _lstImgLiveOpsItem2)
        .Field("_imgIconOffer", _imgIconOffer);
}

Platform::GameObject* UILiveOpsController::Panel() {
    if (auto* c = _container.Get()) return c;
    return gameObject();
}

void UILiveOpsController::Start() {
    auto* manager = Manager();
    if (!manager || _subscribed) return;
    manager->ON_NEAR_BUG() += {this, &UILiveOpsController::OnNearBug};
    manager->ON_BUG_CAPTURED() += {this, &UILiveOpsController::OnBugCaptured};
    manager->ON_LEADERBOARD_UPDATED() += {this, &UILiveOpsController::OnLeaderboardUpdated};
    manager->ON_UPDATE_LIVEOPS() += {this, &UILiveOpsController::OnUpdateLiveOps};
    manager->ON_LIVEOPS_TIME_CHANGE() += {this, &UILiveOpsController::CountDownTime};
    _subscribed = true;
}

void UILiveOpsController::OnDestroy() {
    // The manager outlives the screen in a run, but not in every test: leave no handler behind.
    if (auto* manager = _subscribed ? Manager() : nullptr) {
        manager->ON_NEAR_BUG() -= {this, &UILiveOpsController::OnNearBug};
        manager->ON_BUG_CAPTURED() -= {this, &UILiveOpsController::OnBugCaptured};
        manager->ON_LEADERBOARD_UPDATED() -= {this, &UILiveOpsController::OnLeaderboardUpdated};
        manager->ON_UPDATE_LIVEOPS() -= {this, &UILiveOpsController::OnUpdateLiveOps};
        manager->ON_LIVEOPS_TIME_CHANGE() -= {this, &UILiveOpsController::CountDownTime};
    }
    if (_fillTween) _fillTween->Kill();
    _subscribed = false;
}

void UILiveOpsController::SetUp() {
    auto* manager = Manager();
    Panel()->SetActive(manager && manager->IsLiveOpsAvailable());
    if (auto* model = Model()) SetTxtProgressPoison(model->LoadChemicalCount());
}

void UILiveOpsController::SetTxtProgressPoison(int count) {
    if (auto* label = _txtProgress.Get())
        label->SetText(std::to_string(count) + "/" + std::to_string(kPoisonGoal));
    SetSlider(static_cast<float>(count) / static_cast<float>(kPoisonGoal));
}

void UILiveOpsController::SetSlider(float next) {
    auto* bar = _slider.Get();
    if (!bar) return;
    if (_fillTween) _fillTween->Kill();
    Platform::Handle<Platform::UI::Image> handle(bar);
    if (next < bar->fillAmount()) {
        // The count passed 20 and began again: fill up, then drop to the rest.
        _fillTween = Platform::Tweening::DOFillAmount(bar, 1.0f, 0.5f);
        _fillTween->OnComplete([handle, next] {
            [](Platform::Handle<Platform::UI::Image> h, float to) -> Platform::Async::Task<void> {
                co_await Platform::Async::WaitForSecondsRealtime(0.2f);
                if (auto* b = h.Get()) b->SetFillAmount(to);
            }(handle, next)
                                                                         .Forget();
        });
        return;
    }
    _fillTween = Platform::Tweening::DOFillAmount(bar, std::min(next, 1.0f), 0.5f);
    if (next >= 1.0f)
        _fillTween->OnComplete([handle, next] {
            [](Platform::Handle<Platform::UI::Image> h, float to) -> Platform::Async::Task<void> {
                co_await Platform::Async::WaitForSecondsRealtime(0.2f);
                if (auto* b = h.Get()) b->SetFillAmount(to);
            }(handle, next)
                                                                         .Forget();
        });
}

void UILiveOpsController::Fly(int type, int count, Platform::UI::RectTransform* from,
                              Platform::UI::RectTransform* to, std::function<void()> done) {
    if (!Game::UI::UIDoJumpManager::IsInstanceValid() || !from || !to) {
        if (done) done();
        return;
    }
    Game::UI::PathSetting path;
    path.Info = Orl::OrlItem(static_cast<Orl::OrlItemType>(type), count);
    path.From = Platform::Handle<Platform::UI::RectTransform>(from);
    path.To = Platform::Handle<Platform::UI::RectTransform>(to);
    path.Count = count;
    Game::UI::UIDoJumpManager::Instance()->Play(path, std::move(done));
}

void UILiveOpsController::DoJumpCatchBug(int value) {
    Fly(static_cast<int>(Orl::OrlItemType::LiveOpsPoint), std::min(value, 10), _rectTransGameView.Get(),
        _rectTransPopupButton.Get(), {});
}

void UILiveOpsController::DoJumpAddPoison(int value) {
    Fly(static_cast<int>(Orl::OrlItemType::LiveOpsItem1), std::min(value, 10), _rectTransPoisonIcon.Get(),
        _rectTransTopPoisonIcon.Get(), {});
}

void UILiveOpsController::DoJumpAddChemical(int value, std::function<void()> callback) {
    Fly(static_cast<int>(Orl::OrlItemType::LiveOpsItem2), std::min(value, 20), _rectTransGameView.Get(),
        _rectTransChemicalIcon.Get(), std::move(callback));
}

void UILiveOpsController::DoJumpAddPoisonLater(int value, float seconds) {
    Platform::Handle<UILiveOpsController> self(this);
    [](Platform::Handle<UILiveOpsController> me, int count, float wait) -> Platform::Async::Task<void> {
        co_await Platform::Async::WaitForSecondsRealtime(wait);
        if (auto* w = me.Get()) w->DoJumpAddPoison(count);
    }(self, value, seconds)
                                                                               .Forget();
}

void UILiveOpsController::OnClickOpenShopPoison() {
    auto param = std::make_shared<Game::Shop::UIShopPopup::Param>();
    param->openShopItem = Game::Shop::ShopItem::Poison;
    Dask::UI::UIManager::ShowPopup("Shop", param);
}

void UILiveOpsController::OnNearBug(bool near) {
    auto* model = Model();
    const bool out = model && model->LoadPoisonCount() <= 0;
    if (auto* button = _btnOpenShop.Get()) button->SetActive(near && out);
}

void UILiveOpsController::OnBugCaptured(int value) {
    DoJumpCatchBug(value);
}

void UILiveOpsController::OnLeaderboardUpdated(int rank) {
    if (auto* t = _txtRanking.Get()) t->SetText(std::to_string(rank + 1));
}

void UILiveOpsController::OnUpdateLiveOps(bool active) {
    Panel()->SetActive(active);
}

std::string UILiveOpsController::TimerText(int64_t remainSeconds) {
    const auto [days, hours, minutes, seconds] =
        Orl::OrlUtil::HandleTime(std::max<int64_t>(0, remainSeconds));
    if (days > 0) return UILiveOpsWelcomePopup::DayHourMinuteText(remainSeconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    return buf;
}

void UILiveOpsController::CountDownTime(int64_t remainSeconds) {
    auto* manager = Manager();
    if (!_isInitLiveOpsAssets && manager && manager->HasLiveOpsAssets()) {
        const auto& assets = manager->LiveOpsAssets();
        for (auto& h : _lstImgLiveOpsItem1)
            if (auto* img = h.Get(); img && !assets.LiveOpsItemSprite1.empty())
                img->SetSpritePath(assets.LiveOpsItemSprite1);
        for (auto& h : _lstImgLiveOpsItem2)
            if (auto* img = h.Get(); img && !assets.LiveOpsItemSprite2.empty())
                img->SetSpritePath(assets.LiveOpsItemSprite2);
        if (auto* icon = _imgIconOffer.Get(); icon && manager->CurLiveOpsRecord())
            icon->SetSpritePath("Sprites/IconSkin/Icon_Skin_" +
                                std::to_string(manager->CurLiveOpsRecord()->OfferSkin));
        _isInitLiveOpsAssets = true;
    }
    if (auto* t = _txtTimer.Get()) t->SetText(TimerText(remainSeconds));
}

}  // namespace Game::LiveOps
