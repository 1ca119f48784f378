/*
 * Builds and runs one event bug. The constructor binds the view, makes an injection context for
 * the states, subscribes the view to live event updates, lays out the grid and then enters the fly
 * state. It does not call IsValidView, so the caller has to do that first. Dispose ends the
 * subscription and the states, and the destructor calls it as well.
 */
#include "game/liveops/BugController.h"

#include <cmath>
#include <typeinfo>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/liveops/BugFlyState.h"
#include "game/liveops/BugView.h"
#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

void BugState::InjectFields(::Injection::Context& context) {
    ::Injection::Detail::AssignField(_bug, context);
    ::Injection::Detail::AssignField(_timer, context);
    _config = context.TryGet<Game::Config::GameConfig>();
}

BugController::BugController(Platform::Transform* transform, float radius, ItemType type, BugView* view,
                             Injection::Context& context)
    : ItemController(transform, radius, type), _view(view) {
    BindView(view);
    _context = std::make_unique<Injection::Context>(&context);
    // Has to come before the first state switch, since this entry lets a state's _bug field be
    // filled.
    _context->InstallByType<BugController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
    _gameManager = context.TryGet<GameManager>();
    if (Game::UI::UIGameViewManager::IsInstanceValid())
        if (auto* screen =
                Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay"))
            _gameViewUI = Platform::Handle<Game::UI::UIGameView>(screen);
    if (view && Game::LiveOps::LiveOpsManager::IsInstanceValid()) {
        Game::LiveOps::LiveOpsManager::Instance()->ON_UPDATE_LIVEOPS() +=
            {view, &BugView::ChangeCurrentMainModel};
        _listening = true;
    }
    if (view)
        if (auto* circle = view->Circle()) circle->transform()->SetLocalScale({3.75f, 3.75f, 3.75f});
    BuildGrid();
    // Comes last because a state may use the grid and the manager as soon as it is entered.
    SwitchToState(std::make_unique<BugFlyState>());
}

BugController::~BugController() {
    Dispose();
}

bool BugController::IsValidView(const BugView& view, int areaCount, std::string& why) {
    if (view.Area() < 1 || view.Area() > areaCount) {
        why = "its area " + std::to_string(view.Area()) + " is not one of the level's " +
              std::to_string(areaCount);
        return false;
    }
    const auto& corners = view.SpawnPositions();
    if (corners.size() < 4) {
        why = "it has " + std::to_string(corners.size()) + " corners, not 4";
        return false;
    }
    for (int i = 0; i < 4; ++i)
        if (!corners[static_cast<size_t>(i)].Get()) {
            why = "corner " + std::to_string(i) + " is missing";
            return false;
        }
    const auto p0 = corners[0].Get()->position();
    const float rows = (corners[1].Get()->position() - p0).magnitude();
    const float columns = (corners[3].Get()->position() - p0).magnitude();
    // Written as negated comparisons so that a NaN length is refused too.
    if (!(rows >= kMinSide) || !(columns >= kMinSide)) {
        why = "its patch is too small for a grid";
        return false;
    }
    return true;
}

// Corners 0, 1 and 3 span the patch as a parallelogram; corner 2 is stored but does not shape the
// grid.
void BugController::BuildGrid() {
    _gridVertices.clear();
    auto* view = _view.Get();
    if (!view || view->SpawnPositions().size() < 4) return;
    for (int i = 0; i < 4; ++i)
        if (auto* t = view->SpawnPositions()[static_cast<size_t>(i)].Get()) _positions[i] = t->position();
    const auto side1 = _positions[1] - _positions[0];
    const auto side3 = _positions[3] - _positions[0];
    // Rounding down keeps neighbours along a side at least one unit apart. Sides of 3.7 and 2.2
    // give 3 and 2 steps, so 4 by 3 points, about 1.23 and 1.1 apart.
    const int rows = static_cast<int>(std::floor(side1.magnitude()));
    const int columns = static_cast<int>(std::floor(side3.magnitude()));
    // A side shorter than a unit would divide by zero; such views are refused before they get here.
    if (rows < 1 || columns < 1) return;
    _gridVertices.assign(static_cast<size_t>(rows + 1),
                         std::vector<Platform::Vector3>(static_cast<size_t>(columns + 1)));
    // Both ends are included: [0][0] is corner 0, [rows][0] is corner 1 and [0][columns] is corner
    // 3.
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j)
            _gridVertices[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                _positions[0] + side1 * (static_cast<float>(i) / static_cast<float>(rows)) +
                side3 * (static_cast<float>(j) / static_cast<float>(columns));
}

Platform::Vector3 BugController::BugPosition() const {
    if (auto* view = _view.Get())
        if (auto* t = view->Tranform()) return t->position();
    return GetPosition();
}

// Compares the exact type, so a class derived from the fly state would not count.
bool BugController::IsBugFlyState() const {
    auto* s = _stateManager.Current();
    return s && typeid(*s) == typeid(BugFlyState);
}

void BugController::SwitchToState(std::unique_ptr<BugState> state) {
    // After Dispose the new state is destroyed without being entered.
    if (_disposed) return;
    _stateManager.SwitchToState(std::move(state));
}

void BugController::Dispose() {
    if (_disposed) return;
    // Set first, so that a second call, or a state switch during the teardown, does nothing.
    _disposed = true;
    // The manager or the view may already be gone. The pair removed must match the one added in
    // the constructor.
    if (_listening && Game::LiveOps::LiveOpsManager::IsInstanceValid())
        if (auto* view = _view.Get())
            Game::LiveOps::LiveOpsManager::Instance()->ON_UPDATE_LIVEOPS() -=
                {view, &BugView::ChangeCurrentMainModel};
    _listening = false;
    _stateManager.Dispose();
}

}  // namespace Game::LiveOps
