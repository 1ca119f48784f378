/*
 * Chooses the player's animations by the mount he rides and shows the extras around him: mount
 * model, speed trail, carry effect, gem button and live event gear. mountType is the shared state:
 * the ChangeBuffState methods set it, and the walk, idle and hand-work animations read it. Mount
 * models are borrowed from a pool and go back when deactivated. ChangeBuffState takes its pool
 * index from mountIdx, so that field has to be set before the call. The gem button keeps its buy
 * spot in buyUpdateItem for the click handler.
 */
#include "game/level/characters/PlayerView.h"

#include <string>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/ShopIAPController.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(PlayerView);

using Orl::Config::MountType;

Platform::Vector3 PlayerView::AimPosition() const {
    if (auto* t = _aimTransform.Get()) return t->position();
    return transform()->position() + Platform::Vector3{0, 1, 0};
}

void PlayerView::PlayWalkAnimation() {
    // Each walk starts at a random point of its cycle, so characters side by side do not march in step.
    SetSpeedTrail(false);
    // The trail was just stopped, so only the mounted cases turn it on again; a walk on foot after
    // the buff ends leaves it off.
    switch (mountType) {
        case MountType::Skateboard:
            PlayAnimation(AnimationType::Skate, GetRandomTime());
            SetSpeedTrail(true);
            break;
        case MountType::Unicorn:
            PlayAnimation(AnimationType::UnicornRun, GetRandomTime());
            SetSpeedTrail(true);
            if (auto* m = _mountView.Get()) m->Run();
            break;
        case MountType::XmasSleigh:
            PlayAnimation(AnimationType::Sit, GetRandomTime());
            SetSpeedTrail(true);
            break;
        default:
            PlayAnimation(AnimationType::Walk, GetRandomTime());
    }
}

// The unicorn and its rider are animated separately, so both are told to idle. The sleigh rider
// sits just as when moving, and a skateboard rider idles like a player on foot.
void PlayerView::PlayIdleAnimation() {
    if (mountType == MountType::Unicorn) {
        PlayAnimation(AnimationType::UnicornIdle, GetRandomTime());
        if (auto* m = _mountView.Get()) m->PlayIdleAnimation();
    } else if (mountType == MountType::XmasSleigh) {
        PlayAnimation(AnimationType::Sit, GetRandomTime());
    } else {
        UnitView::PlayIdleAnimation();
    }
    SetSpeedTrail(false);
}

void PlayerView::IdleToilet(int carriedCount) {
    if (mountType == MountType::Unicorn || mountType == MountType::XmasSleigh) {
        PlayIdleAnimation();
        return;
    }
    UnitView::IdleToilet(carriedCount);
    SetSpeedTrail(false);
}

namespace {
// The skateboard does not count: its rider still gets the cleaning, reception and throwing
// animations.
bool Seated(MountType type) {
    return type == MountType::Unicorn || type == MountType::XmasSleigh;
}
// The shop quotes the cost when it exists; otherwise the static formula is used with 0 as its
// second argument, so a cost is found either way.
int GemCost(int cash) {
    using Game::Shop::ShopIAPController;
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance()->GetGemCostForCash(cash)
                                                : ShopIAPController::GemCostAtDeal(cash, 0);
}
}  // namespace

void PlayerView::Clean() {
    if (!Seated(mountType)) UnitView::Clean();
}
void PlayerView::Reception() {
    if (!Seated(mountType)) UnitView::Reception();
}
void PlayerView::Throw() {
    if (!Seated(mountType)) UnitView::Throw();
}

void PlayerView::SetSpeedTrail(bool playing) {
    auto* trail = _speedTrail.Get();
    if (!trail) return;
    if (playing)
        trail->Play();
    else
        trail->Stop();
}

void PlayerView::ShowBuffCarryEffect() {
    if (auto* e = _buffCarryEffect.Get()) e->Play();
}

void PlayerView::HideBuffCarryEffect() {
    if (auto* e = _buffCarryEffect.Get(); e && e->isPlaying()) e->Stop();
}

// None ends the ride and gives the model back. A type other than the three handled below is
// ignored and leaves the current ride as it is.
void PlayerView::ChangeBuffState(MountType type) {
    if (type == MountType::None) {
        mountType = MountType::None;
        // Deactivating the model hands it back to the pool.
        if (auto* m = _mountView.Get()) m->gameObject()->SetActive(false);
        _mountView = {};
        return;
    }
    if (type != MountType::Skateboard && type != MountType::Unicorn && type != MountType::XmasSleigh) return;
    mountType = type;
    ShowMount(mountIdx, type);
}

void PlayerView::ChangeBuffStateUnicornOnly() {
    mountType = MountType::Unicorn;
    ShowMount(1, MountType::Unicorn);
}

Brisko::Utils::BriskoMultiObjectPool* PlayerView::PoolMount() {
    if (auto* p = _poolMount.Get()) return p;
    // A player template without its own pool looks for one among its children.
    if (auto* p = gameObject()->GetComponentInChildren<Brisko::Utils::BriskoMultiObjectPool>())
        _poolMount = p;
    return _poolMount.Get();
}

// Fetches the new model, puts the previous one away, then idles and scales the new one. If the
// pool hands out the very model already shown, it must stay active, hence the comparison. When the
// index has no usable model, the old mount is still put away and _mountView ends up empty.
void PlayerView::ShowMount(int index, MountType type) {
    auto* pool = PoolMount();
    auto* item = pool ? pool->Get(index) : nullptr;
    MountView* next = item ? item->GetComponent<MountView>() : nullptr;
    auto* previous = _mountView.Get();
    // Riding two mounts at once is never right: a buff that replaces a running one swaps the model.
    if (previous && previous != next) previous->gameObject()->SetActive(false);
    _mountView = next;
    if (!next) {
        if (item) item->gameObject()->SetActive(false);
        Game::Log::Warning("[PlayerView] no mount model for index " + std::to_string(index));
        return;
    }
    next->PlayIdleAnimation();
    ScaleMountObj(type);
}

// The scale is set at each showing because it depends on the type. With the default 1.2 a unicorn
// gets (1.2, 1.2, 1.2); a sleigh keeps the scale it came with.
void PlayerView::ScaleMountObj(MountType type) {
    auto* m = _mountView.Get();
    if (!m) return;
    if (type == MountType::Skateboard)
        m->LocalTransform()->SetLocalScale(Platform::Vector3{1, 1, 1} * _skateboardSize);
    else if (type == MountType::Unicorn)
        m->LocalTransform()->SetLocalScale(Platform::Vector3{1, 1, 1} * _unicornSize);
}

int PlayerView::GetMountPoolPrefabCount() const {
    auto* pool = _poolMount.Get();
    return pool ? pool->PrefabCount() : 0;
}

bool PlayerView::IsGemOptionShown() const {
    auto* button = _btnUnlockWithGem.Get();
    // With a button, its active state is the answer; the flag serves only templates without one.
    return button ? button->activeSelf() : _gemOptionShown;
}

void PlayerView::ShowUnlockWithGemOption(bool show, ItemController* spot) {
    auto* button = _btnUnlockWithGem.Get();
    if (show) {
        if (IsGemOptionShown()) return;  // the spot and the cost stay as first shown
        _gemOptionShown = true;
        if (button) {
            button->SetActive(true);
            button->transform()->SetLocalScale(Platform::Vector3{1, 1, 1} * 0.1f);
            Platform::Tweening::DOScale(button->transform(), 1.0f, 0.2f);
        }
        buyUpdateItem = spot;
        if (auto* text = _txtGemCost.Get(); text && spot)
            text->SetText(std::to_string(GemCost(spot->RemainingPrice)));
        return;
    }
    if (!IsGemOptionShown()) return;
    _gemOptionShown = false;
    buyUpdateItem = spot;
    if (!button) return;
    button->transform()->SetLocalScale({1, 1, 1});
    // The tween outlives this call and the button may be destroyed meanwhile, so the callback
    // checks a handle instead of using a raw pointer. The button stays active until the shrinking
    // ends.
    Platform::Handle<Platform::GameObject> handle(button);
    Platform::Tweening::DOScale(button->transform(), 0.1f, 0.2f)->OnComplete([handle] {
        if (auto* b = handle.Get()) b->SetActive(false);
    });
}

void PlayerView::OnClickUnlockUsingGem() {
    ItemController* spot = buyUpdateItem;
    if (!spot) return;
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    if (!gm) return;
    // The cost is fixed before the unlock is announced, since its listeners may change the
    // remaining price; the amount tested is then the amount charged.
    const Orl::OrlItem gems(Orl::OrlItemType::Gem, GemCost(spot->RemainingPrice));
    if (!gm->IsEnoughResource(gems)) {
        Dask::UI::UIManager::ShowAlertMessage(
            Dask::Localization::TextLocalizer::GetString("txtNotEnoughCurrency",
                                                         Dask::Localization::LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        return;
    }
    spot->FireItemUnlockWithGem();
    ShowUnlockWithGemOption(false, nullptr);
    gm->SubtractAResource(gems, Orl::ResourceSink::FillCashRoom, Orl::ResourceCategory::Boost);
}

void PlayerView::ShowSprayEffect() {
    auto* container = _liveOpsEffectContainer.Get();
    if (!container || container->gameObject()->activeSelf()) return;
    container->gameObject()->SetActive(true);
    SetLayerWeight(1);
}

void PlayerView::HideSprayEffect() {
    auto* container = _liveOpsEffectContainer.Get();
    if (!container || !container->gameObject()->activeSelf()) return;
    container->gameObject()->SetActive(false);
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    // The arm layer goes back to what the hands hold: two carried items pass 2, while empty hands
    // or a missing level pass 0.
    SetLayerWeight(gm && gm->Model ? static_cast<int>(gm->Model->InventoryTypes.size()) : 0);
}

void PlayerView::PlayCapturedEffect(Platform::Vector3 position) {
    // The effect is created on the first catch and then reused at each new position. If no event
    // is available or its prefab is absent, nothing plays and the next catch tries again.
    if (!_effectCaptured.Get()) {
        auto* liveOps = Game::LiveOps::LiveOpsManager::IsInstanceValid()
                            ? Game::LiveOps::LiveOpsManager::Instance()
                            : nullptr;
        if (liveOps && liveOps->_isLiveOpsAvailable)
            if (auto tmpl = liveOps->LiveOpsCapturedEffectPrefab.Get())
                if (auto* go = Platform::Object::Instantiate(*tmpl))
                    _effectCaptured = Platform::Handle<Platform::ParticleSystem>(
                        go->GetComponentInChildren<Platform::ParticleSystem>());
    }
    if (auto* effect = _effectCaptured.Get()) {
        effect->transform()->SetPosition(position);
        effect->Play();
    }
}

void PlayerView::VisitFields(Platform::FieldVisitor& v) {
    // The base view's fields are visited first. The current mount, its type and index, and the gem
    // button's flag and spot are running state, so they are not listed here.
    UnitStaffView::VisitFields(v);
    v.Field("_aimTransform", _aimTransform)
        .Field("_speedTrail", _speedTrail)
        .Field("_buffCarryEffect", _buffCarryEffect)
        .Field("_liveOpsEffectContainer", _liveOpsEffectContainer)
        .Field("_poolMount", _poolMount)
        .Field("_unicornSize", _unicornSize)
        .Field("_skateboardSize", _skateboardSize)
        .Field("_btnUnlockWithGem", _btnUnlockWithGem)
        .Field("_txtGemCost", _txtGemCost)
        .Field("_effectCaptured", _effectCaptured);
}

}  // namespace Game::Level
