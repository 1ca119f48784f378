/*
 * Builds a cleaner from its config and saved data, and ties together its model, view, spots, paid
 * offer and state machine. Construction only prepares the parts; Initialize enters the first
 * state, which picks the next one from the save. From then on the states drive the work, while the
 * offer calls back into OnHired and OnUpgraded. The states reach the offer and the wake-up spot
 * through the controller, so Dispose ends the current state before it closes those.
 */
#include "game/level/characters/staff/CleanerController.h"

#include <climits>
#include <cmath>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/characters/staff/CleanerStates.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/progression/PrestigeManager.h"

namespace Game::Level {

namespace {
// Scales by the world's price multiplier, 1 without a PrestigeManager, and drops the fraction:
// 99.5 at 1.5 gives 149.25, so 149. The result is held to 0..INT_MAX before the cast, because
// converting a double outside int's range is undefined.
int WholePrice(double price) {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    price = std::trunc(price * (prestige ? prestige->GetCurrentWorldPriceMultiplier() : 1.0f));
    return price >= INT_MAX ? INT_MAX : price <= 0 ? 0 : static_cast<int>(price);
}

std::unique_ptr<EntityModel> MakeModel(const Game::Config::CleanerConfig& config,
                                       Injection::Context& parent) {
    const Game::Domain::GameModel& saved = *parent.Get<GameManager>().Model;
    const std::string id =
        Game::Domain::GameModel::GenerateEntityID(saved.Hotel, Orl::EntityType::Cleaner, config.Number);
    int lvl = saved.LoadPlaceLvl(id);
    // A saved level outside the config's table, negative or past its end, becomes level 0, so that
    // it can index Lvls.
    if (lvl < 0 || lvl >= static_cast<int>(config.Lvls.size())) lvl = 0;
    auto model = std::make_unique<CleanerModel>(id, lvl, config);
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    model->Cash = saved.LoadPlaceCash(id);
    return model;
}
}  // namespace

CleanerModel::CleanerModel(std::string id, int lvl, const Game::Config::CleanerConfig& config)
    : EntityModel(std::move(id), lvl, Orl::EntityType::Cleaner), Lvls(config.Lvls) {
    initPricePurchase = PricePurchase = WholePrice(config.PricePurchase);
    Area = config.Area;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    UpdateModel();
}

// The two levels are checked apart. With three levels, a LvlNext of 3 leaves the upgrade price and
// target as they were, while a Lvl of 2 still loads its speeds.
void CleanerModel::GetUpdatedValues() {
    if (LvlNext >= 0 && LvlNext < GetLvlLength()) {
        const auto& next = Lvls[static_cast<std::size_t>(LvlNext)];
        TargetUpdateProgress = next.TargetUpdateProgress;
        initPriceUpdate = PriceUpdate = WholePrice(next.Price);
    }
    if (Lvl >= 0 && Lvl < GetLvlLength()) {
        Speed = Lvls[static_cast<std::size_t>(Lvl)].Speed;
        CleaningSpeed = Lvls[static_cast<std::size_t>(Lvl)].CleaningSpeed;
    }
}

CleanerController::CleanerController(CleanerView* view, const Game::Config::CleanerConfig& config,
                                     Injection::Context& parent)
    : EntityController(MakeModel(config, parent)), _view(view) {
    // The cast holds because MakeModel builds nothing but a CleanerModel; the base took over
    // ownership, and this pointer only borrows it.
    _cleanerModel = static_cast<CleanerModel*>(&Model);
    _gameManager = &parent.Get<GameManager>();
    Number = config.Number;
    if (view) view->gameObject()->SetName(Model.ID);
    if (view && view->GetUnitView()) InitialPosition = view->GetUnitView()->transform()->position();
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<CleanerController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    Platform::Transform* spot =
        view && view->ItemBuyUpdateView() ? view->ItemBuyUpdateView()->transform() : nullptr;
    _buySpot = std::make_unique<ItemController>(spot, gameConfig ? gameConfig->BuyUpdateRadius : 1.0f,
                                                ItemType::BuyUpdate);
    _buySpot->EntityType = Orl::EntityType::Cleaner;
    _buySpot->Area = Model.Area;
    // Without a scene object the spot sits where the figure started, or at the default position
    // when there is no figure either.
    if (!spot) _buySpot->Position = InitialPosition;

    ItemReusableView* wakeView = view ? view->ItemWakeUpStaffView() : nullptr;
    _wakeSpot = std::make_unique<ItemWakeUpStaffController>(
        wakeView ? wakeView->transform() : nullptr, gameConfig ? gameConfig->StaffWokenUpRadius : 2.0f,
        wakeView && wakeView->Type() != ItemType::None ? wakeView->Type() : ItemType::UnitSleep, wakeView);
    _wakeSpot->EntityType = Orl::EntityType::Cleaner;
    _wakeSpot->Area = Model.Area;
    // Stays hidden until CleanerSleepState shows and registers it.
    _wakeSpot->ShowView(false);

    // Without a timer no offer is made, so users of Offer() have to test for null.
    if (auto* timer = parent.TryGet<Game::Core::Timer>()) {
        _offer = std::make_unique<StaffOffer>(Model, *_buySpot, *_gameManager, *timer, "Mua Cleaner",
                                              "Upgrade Cleaner");
        // The callbacks hold a bare this, as the controller owns the offer. They look the view up
        // at each call instead of keeping a pointer to it.
        _offer->Hud = [this]() -> EntityHudView* {
            auto* v = _view.Get();
            return v ? v->HudView() : nullptr;
        };
        _offer->ON_HIRED = [this] { OnHired(); };
        _offer->ON_UPGRADED = [this] { OnUpgraded(); };
        _offer->Figure = [this]() -> Platform::Transform* {
            auto* unit = UnitView();
            return unit ? unit->transform() : nullptr;
        };
    }
}

CleanerController::~CleanerController() {
    Dispose();
}

void CleanerController::Initialize() {
    SwitchToState(std::make_unique<CleanerInitializeState>());
}

CleanerUnitView* CleanerController::UnitView() const {
    auto* v = _view.Get();
    return v ? v->GetUnitView() : nullptr;
}

// StepStraight asks for this on each step, so a buff that starts or ends in mid-walk changes the
// pace at once.
float CleanerController::GetSpeedBuffCheck() const {
    const float speed = _cleanerModel ? _cleanerModel->Speed : 2.0f;
    if (_gameManager && _gameManager->Utility)
        return speed * _gameManager->Utility->BuffSpeedStaffMultiplier();
    return speed;
}

void CleanerController::CheckBuffSpeedEffect() {
    if (_gameManager && _gameManager->Utility && _gameManager->Utility->BuffSpeedStaffMultiplier() > 1)
        ShowBuffSpeedEffect();
    else
        HideBuffSpeedEffect();
}

void CleanerController::ShowBuffSpeedEffect() {
    if (auto* unit = UnitView()) unit->ShowBuffSpeedEffect();
}

void CleanerController::HideBuffSpeedEffect() {
    if (auto* unit = UnitView()) unit->HideBuffSpeedEffect();
}

void CleanerController::OnHired() {
    if (auto* unit = UnitView()) unit->PlayUnitParticles();
    // Reset before the switch: entering idle may at once start a walk to a spot, and that walk
    // reads this value to decide about dozing off.
    PrevRoomCleaned = -1;
    Game::Progression::OnboardingQuestController::Report(
        Game::Progression::OnBoardingQuestType::onboardingUnlockCleaner);
    // The figure shows with the idle state, and a buff running already shows on it from the start.
    SwitchToState(std::make_unique<CleanerIdleState>());
    CheckBuffSpeedEffect();
}

void CleanerController::OnUpgraded() {
    if (auto* unit = UnitView()) unit->PlayUnitParticles();
    Game::Progression::OnboardingQuestController::Report(
        Game::Progression::OnBoardingQuestType::onboardingUpgradeCleaner);
}

Platform::Transform* CleanerController::Transform() const {
    auto* v = _view.Get();
    return v ? v->transform() : nullptr;
}

Platform::Vector3 CleanerController::GetPosition() const {
    if (auto* unit = UnitView()) return unit->transform()->position();
    return InitialPosition;
}

void CleanerController::Dispose() {
    if (_disposed) return;
    // Set first, so SwitchToState ignores requests raised while the current state is being torn
    // down.
    _disposed = true;
    _stateManager.Dispose();
    if (_offer) _offer->Dispose();
    // The spot dies with this controller, so the registry must not keep it.
    if (_gameManager && _wakeSpot) _gameManager->RemoveItem(_wakeSpot.get());
}

}  // namespace Game::Level
