#pragma once
// A player for world 1, from a fresh save to world 2, that only touches the screen: it taps where
// a place's spot shows to walk there, stands on it to pay, cleans rooms and checks guests in while
// nobody is hired for that, switches automatic play on to collect the takings meanwhile, chooses
// the free look when a room's decor choice comes up, closes other popups with the back key, and
// at the end buys the elevator, stands in it, taps world 2 on the map and its card's go button.
// With `followGuides` it is a newcomer instead, who knows nothing of the level: it taps where the
// tutorial's hand points and buys what the onboarding goal points at, earning meanwhile; only a
// goal that points at nothing he can buy for minutes sends him to whatever else is on offer.
// Every event it feeds is also written as a line of an input script, timed as the executable's
// script player times it, so that `moorvale --headless --input` replays the same session.
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/Joystick.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/player/PlayerState.h"
#include "game/level/characters/staff/CleanerController.h"
#include "game/level/characters/supplies/LoaderController.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "game/level/places/elevator/ElevatorReadyToPurchaseState.h"
#include "game/level/places/parking/GaraController.h"
#include "game/level/places/parking/GaraStates.h"
#include "game/level/places/parking/ReceptionParkingController.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomUpgradeItem.h"
#include "game/level/places/rooms/UIRoomUpgradeView.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/StationController.h"
#include "game/level/places/stations/ToiletController.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/progression/UIPrestigeInfoPopup.h"
#include "game/progression/worldmap/UIWorldMapPopup.h"
#include "game/startup/GameStartBehaviour.h"
#include "game/states/GamePlayState.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopup.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace PlayTest {

class ToWorld2Player {
public:
    ToWorld2Player(double startTime, Game::GameStartBehaviour* game) : _start(startTime), _game(game) {}

    // One frame: feeds what is due and decides the next step every tenth of a second.
    void Poll() {
        const double now = Now();
        if (_upDue >= 0 && now + 1e-9 >= _upDue) {
            Emit("up", _upAt);
            Platform::Input::FeedFingerUp(1, _upAt);
            _upDue = -1;
            return;
        }
        if (_backHeld) {
            _backHeld = false;  // the script player releases the key a frame later by itself
            Platform::Input::FeedKey(Platform::KeyCode::Escape, false);
            return;
        }
        if (now < _nextThink || _upDue >= 0 || done) return;
        _nextThink = now + 0.1;
        Think(now);
    }

    const std::vector<std::string>& Lines() const { return _lines; }
    // Between taps: no finger down and no key held, so a script may end here.
    bool Idle() const { return _upDue < 0 && !_backHeld; }
    // Where the player and his errand are, for the recorder's log.
    std::string Describe() const {
        auto* gm = Gm();
        if (!gm || !gm->Player.get() || gm != _spotLevel) return {};
        const Vec3 p = PlayerAt();
        char text[160];
        auto* state = gm->Player->CurrentState();
        std::snprintf(text, sizeof text, "player %.1f,%.1f %s", p.x, p.z,
                      state ? typeid(*state).name() : "-");
        std::string out = text;
        if (Dask::UI::UIInputBlockingPanel::IsShowing()) out += " [input blocked]";
        if (Game::Level::CameraController::pausePan) out += " [pan paused]";
        if (Game::UI::UIGameViewManager::IsInstanceValid())
            out += " view " + Game::UI::UIGameViewManager::Instance()->GetCurrentView();
        if (auto* top = Dask::UI::UIManager::GetTopVisiblePopup())
            out += " [popup " + top->gameObject()->name() + "]";
        for (auto& t : Targets()) {
            const Vec3 q = t.spot->GetPosition();
            std::snprintf(text, sizeof text, " [%s %d @%.0f,%.0f%s%s]", t.model->ID.c_str(), t.price, q.x,
                          q.z, t.model->IsPurchased ? " bought" : "", Registered(t.spot) ? "" : " off");
            out += text;
        }
        if (_spot) {
            const Vec3 q = _spot->GetPosition();
            std::snprintf(text, sizeof text, " %s spot %.1f,%.1f r %.2f d %.2f", _why.c_str(), q.x, q.z,
                          _spot->Radius, _spot->Model().Duration);
            out += text;
        }
        return out;
    }
    // Where to tap to walk from `from` toward `to`: the target's own screen point when the ground
    // there is free, else the farthest free point of the way there. The way may cross a panel and
    // come out beyond it, so it is sampled from the far end rather than bisected; a bisection
    // also ends on a panel's very edge, where the whole pixel the tap is fed at lands on the panel.
    static std::optional<Platform::Vector2> TapPointToward(const Platform::Camera& camera,
                                                           Platform::Vector3 from, Platform::Vector3 to) {
        constexpr int kSteps = 64;
        for (int i = kSteps; i >= 1; --i) {
            const Platform::Vector3 s =
                camera.WorldToScreenPoint(from + (to - from) * (static_cast<float>(i) / kSteps));
            if (s.z <= 0) continue;
            const Platform::Vector2 p{std::round(s.x), std::round(s.y)};
            if (Tappable(p)) return p;
        }
        return std::nullopt;
    }
    // The screen's own panels (the quest card, say) take a tap meant for the world beneath them,
    // and so do the HUD's bars; a finger is no point, so the tap keeps a few pixels clear of them.
    static bool Tappable(Platform::Vector2 p) {
        constexpr float kMargin = 6;
        if (p.x < 40 || p.x > 500 || p.y < 160 || p.y > 760) return false;
        for (float dx : {-kMargin, 0.0f, kMargin})
            for (float dy : {-kMargin, 0.0f, kMargin})
                if (Game::Level::Joystick::IsOverScreenUI({p.x + dx, p.y + dy})) return false;
        return true;
    }
    bool done = false;
    bool followGuides = false;
    std::string stage = "start";

private:
    using Vec3 = Platform::Vector3;
    struct Target {
        Game::Level::ItemController* spot = nullptr;
        const Game::Level::EntityModel* model = nullptr;
        int price = 0;
        int rank = 1;  // 0: staff that frees the player's hands, bought first
    };

    double Now() const { return Platform::Time::unscaledTime() - _start; }
    Game::GameManager* Gm() const { return Game::States::GamePlayState::gameManager.lock().get(); }

    void Emit(const char* what, Platform::Vector2 p) {
        char line[96];
        std::snprintf(line, sizeof line, "%.3f %s %.0f %.0f", Stamp(), what, p.x, p.y);
        _lines.emplace_back(line);
    }
    void EmitWord(const std::string& words) {
        char line[64];
        std::snprintf(line, sizeof line, "%.3f ", Stamp());
        _lines.push_back(line + words);
    }
    // Rounded down to the millisecond: the script player feeds it at this very frame.
    double Stamp() const { return std::floor(Now() * 1000) / 1000; }

    void Tap(Platform::Vector2 p) {
        p = {std::round(p.x), std::round(p.y)};
        Emit("down", p);
        Platform::Input::FeedFingerDown(1, p);
        _upAt = p;
        _upDue = Now() + 2.5 / 60;
    }
    // A tap on the ground where a spot is; one off the screen (or under the HUD's bars) taps the
    // farthest point on the way there that shows, and the next tap goes on from there.
    bool TapWorld(Vec3 at) {
        auto* camera = Platform::Camera::main();
        if (!camera) return false;
        const auto p = TapPointToward(*camera, PlayerAt(), at);
        if (!p) return false;
        Tap(*p);
        return true;
    }
    bool TapButton(Platform::UI::Button* button) {
        if (!button) return false;
        auto* rect = button->gameObject()->GetComponent<Platform::UI::RectTransform>();
        if (!rect) return false;
        Vec3 corners[4];
        rect->GetWorldCorners(corners);
        const Vec3 center = (corners[0] + corners[2]) * 0.5f;
        auto* canvas = button->GetComponentInParent<Platform::UI::Canvas>();
        if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
        const Platform::Camera* cam =
            canvas && canvas->renderMode != Platform::UI::RenderMode::ScreenSpaceOverlay
                ? canvas->worldCamera.Get()
                : nullptr;
        Tap(Platform::UI::RectTransformUtility::WorldToScreenPoint(cam, center));
        return true;
    }
    void Back() {
        EmitWord("back");
        Platform::Input::FeedKey(Platform::KeyCode::Escape, true);
        _backHeld = true;
    }
    void Auto(bool on) {
        if (_auto == on) return;
        _auto = on;
        EmitWord(on ? "auto on" : "auto off");
        if (auto* gm = Gm(); gm && gm->Player.get()) {
            if (on)
                gm->Player->StartAutoPlay();
            else
                gm->Player->StopAutoPlay();
        }
    }

    bool Registered(Game::Level::ItemController* spot) const {
        auto* gm = Gm();
        for (auto* s : gm->Items())
            if (s == spot) return true;
        return false;
    }
    Vec3 PlayerAt() const { return Gm()->Player.Buffs()->GetPlayerPosition(); }
    bool On(Game::Level::ItemController* spot) const {
        return Vec3::Distance(PlayerAt(), spot->GetPosition()) < std::max(0.6f, spot->Radius * 0.9f);
    }

    // What can be paid for now, from the places' own spots and prices.
    std::vector<Target> Targets() const {
        auto* gm = Gm();
        std::vector<Target> out;
        auto add = [&](Game::Level::ItemController* spot, const Game::Level::EntityModel& m, int rank = 1) {
            if (!spot || !Registered(spot)) return;
            if (m.IsPurchased && m.IsMaxed) return;
            out.push_back({spot, &m, m.IsPurchased ? m.PriceUpdate : m.PricePurchase, rank});
        };
        for (auto* a : gm->Areas)
            if (!a->Model.IsLocked) add(a->ItemBuyUpdate(), a->Model);  // locked: it waits for its level
        for (auto* r : gm->Rooms) add(r->ItemBuyUpdate(), r->Model);
        if (gm->Reception)
            add(gm->Reception->ItemBuyUpdate(), gm->Reception->Model, gm->Reception->Model.Lvl < 1 ? 0 : 1);
        if (gm->ReceptionParking) add(gm->ReceptionParking->ItemBuyUpdate(), gm->ReceptionParking->Model);
        for (auto* g : gm->Garas)  // a hidden garage's spot only says the level it needs
            if (!dynamic_cast<Game::Level::GaraHiddenState*>(g->CurrentState()))
                add(g->ItemBuyUpdate(), g->Model);
        for (auto* s : gm->Toilets) add(s->ItemBuyUpdate(), s->Model);
        for (auto* s : gm->Saunas) add(s->ItemBuyUpdate(), s->Model);
        for (auto* s : gm->TeaRooms) add(s->ItemBuyUpdate(), s->Model);
        for (auto* s : gm->FishFootMassages) add(s->ItemBuyUpdate(), s->Model);
        if (gm->Restaurant) add(gm->Restaurant->ItemBuyUpdate(), gm->Restaurant->Model);
        for (auto* c : gm->Cleaners) add(c->ItemBuyUpdate(), c->Model, c->Model.IsPurchased ? 1 : 0);
        for (auto* l : gm->Loaders) add(l->ItemBuyUpdate(), l->Model);
        if (auto* e = gm->Elevator;
            e && dynamic_cast<Game::Level::ElevatorReadyToPurchaseState*>(e->CurrentState()))
            add(e->BuyUpdateItem(), e->Model);
        return out;
    }
    Game::Level::ItemController* DirtyRoom() const {
        auto* gm = Gm();
        for (auto* c : gm->Cleaners)
            if (c->Model.IsPurchased) return nullptr;  // the cleaner does it
        for (auto* r : gm->Rooms)
            if (r->IsUsed)
                for (const auto& item : r->Items())
                    if (item->Model().Duration > 0) return item.get();
        return nullptr;
    }
    Game::Level::ItemController* WaitingGuest() const {
        auto* gm = Gm();
        if (!gm->Reception || gm->Reception->Model.Lvl >= 1) return nullptr;  // a receptionist does it
        for (auto& s : gm->Reception->Items())
            if (s->Type == Game::Level::ItemType::ReceptionDesk && s->Model().Duration > 0) return s.get();
        return nullptr;
    }

    // Walks to a spot and stays until `finished` says so (or gives up after a while).
    void Go(Game::Level::ItemController* spot, const std::string& why, double maxSeconds,
            const Game::Level::EntityModel* model = nullptr) {
        Auto(false);
        _spot = spot;
        _spotLevel = Gm();
        _model = model;
        _wasPurchased = model && model->IsPurchased;
        _lvl = model ? model->Lvl : 0;
        _why = why;
        _since = Now();
        _retap = Now() + 6;
        _giveUp = Now() + maxSeconds;
        TapWorld(spot->GetPosition());
    }

    void Think(double now) {
        auto* gm = Gm();
        // A spot of a level that was unloaded (the travel) is gone with it.
        if (gm != _spotLevel) _spot = nullptr;
        if (!gm || !gm->Player.get() || _game->CurrentStateName() != "GamePlayState") return;
        if (gm->Model->Hotel == 2) {
            stage = "world 2";
            if (_inWorld2 < 0) _inWorld2 = now;
            if (now - _inWorld2 > 5) done = true;
            return;
        }
        if (auto* popup = Dask::UI::UIManager::GetTopVisiblePopup()) {
            if (now < _uiWait) return;
            _uiWait = now + 1.5;
            auto* map = dynamic_cast<Game::Progression::UIWorldMapPopup*>(popup);
            if (map && gm->Elevator && gm->Elevator->Model.IsPurchased) {
                for (auto& h : map->Slots())
                    if (auto* slot = h.Get(); slot && slot->SlotHotelSceneIndex() == 2) {
                        stage = "travel";
                        TapButton(slot->gameObject()->GetComponent<Platform::UI::Button>());
                        return;
                    }
            }
            // The map's slot opens the world's prestige card; its go button travels.
            if (auto* card = dynamic_cast<Game::Progression::UIPrestigeInfoPopup*>(popup);
                card && card->GoButton() && gm->Elevator && gm->Elevator->Model.IsPurchased) {
                stage = "travel";
                TapButton(card->GoButton());
                return;
            }
            // The back key first; a popup that stays (a reward to claim) gets its first button.
            stage = std::string("popup ") + popup->gameObject()->name();
            _popupTries = popup == _lastPopup ? _popupTries + 1 : 0;
            _lastPopup = popup;
            if (_popupTries % 2 == 1)
                for (auto* b : popup->gameObject()->GetComponentsInChildren<Platform::UI::Button>())
                    if (b->gameObject()->activeInHierarchy() && b->interactable()) {
                        TapButton(b);
                        return;
                    }
            Back();
            return;
        }
        // The free look of a room's decor choice: it books the upgrade. Popups come first: they lie
        // over the view and take the taps meant for it.
        if (auto* views = Game::UI::UIGameViewManager::IsInstanceValid()
                              ? Game::UI::UIGameViewManager::Instance()
                              : nullptr;
            views && views->IsViewVisible(Game::UI::UIViewName::RoomUpgrade)) {
            auto* view = views->GetViewByName<Game::Level::UIRoomUpgradeView>("RoomUpgrade");
            if (view && !view->Items().empty() && now > _uiWait)
                if (auto* item = view->Items().front().Get()) {
                    TapButton(item->ChooseButton());
                    _uiWait = now + 1.5;
                }
            return;
        }
        const int wallet = gm->Model->MoorvaleCash();
        // The bought elevator: stand in it, the map opens.
        if (gm->Elevator && gm->Elevator->Model.IsPurchased) {
            stage = "elevator";
            if (!_spot || _spot != gm->Elevator->ShowHudItem()) Go(gm->Elevator->ShowHudItem(), "map", 30);
        }
        if (_spot) {
            bool finished = now > _giveUp;
            if (_why == "buy")
                finished = finished || _model->IsPurchased != _wasPurchased || _model->Lvl != _lvl ||
                           (wallet <= 0 && On(_spot) && now - _since > 2);
            else if (_why == "clean")
                finished = finished || _spot->Model().Duration <= 0;
            else if (_why == "desk")
                finished =
                    finished || (now - _since > 3 && !WaitingGuest()) || (DirtyRoom() && now - _since > 8);
            if (_why == "map") finished = false;
            if (finished) {
                _spot = nullptr;
            } else {
                if (!On(_spot) && now > _retap) {
                    _retap = now + 3;
                    // A tap that moves him nowhere three times running: the spot cannot be walked
                    // to from here by taps; leave it for a while and do something else.
                    const Vec3 at = PlayerAt();
                    _stuckTaps = (at - _lastTapFrom).magnitude() < 0.05f ? _stuckTaps + 1 : 0;
                    _lastTapFrom = at;
                    if (_stuckTaps >= 3) {
                        // Said out loud: a tap a player could make that walks nowhere is a fault.
                        const Vec3 q = _spot->GetPosition();
                        std::fprintf(
                            stderr,
                            "[ToWorld2Player] three taps from %.1f,%.1f toward the spot at %.1f,%.1f "
                            "moved nothing; it is left for 180 s\n",
                            at.x, at.z, q.x, q.z);
                        _skipUntil[_spot] = now + 180;
                        _stuckTaps = 0;
                        _spot = nullptr;
                        return;
                    }
                    TapWorld(_spot->GetPosition());
                }
                return;
            }
        }
        if (_walkTo) {
            const Vec3 p = PlayerAt();
            if (now > _giveUp || std::hypot(p.x - _walkTo->x, p.z - _walkTo->z) < 0.8f) {
                _walkTo.reset();
            } else {
                if (now > _retap) {
                    _retap = now + 3;
                    TapWorld(*_walkTo);
                }
                return;
            }
        }
        if (followGuides) {
            if (FollowGuides(now, wallet)) return;
            // A goal he has not managed for a few minutes (the last one waits for the next level),
            // or the end of the chain: he buys what the level offers, as anyone would.
            if (auto* onboarding = Game::Progression::OnboardingQuestController::Instance()) {
                if (onboarding->OnboardingQuestIndex() != _goal) {
                    _goal = onboarding->OnboardingQuestIndex();
                    _goalSince = now;
                }
                if (_goalWaitsForCash || now - _goalSince < 180) return Earn();
            }
        }
        // Pay for the cheapest thing on offer once the wallet holds its price.
        Target best;
        for (auto& t : Targets()) {
            if (auto skip = _skipUntil.find(t.spot); skip != _skipUntil.end() && skip->second > now) continue;
            if (!best.spot || t.rank < best.rank || (t.rank == best.rank && t.price < best.price)) best = t;
        }
        if (best.spot && wallet >= best.price) {
            stage = "buying";
            Go(best.spot, "buy", 60, best.model);
            return;
        }
        Earn();
    }

    void Earn() {
        if (auto* dirty = DirtyRoom()) {
            stage = "cleaning";
            Go(dirty, "clean", 20);
            return;
        }
        if (auto* desk = WaitingGuest()) {
            stage = "checking in";
            Go(desk, "desk", 30);
            return;
        }
        stage = "earning";
        // A spot the automatic walk stopped at (a place that waits for a level, say) pauses him
        // until the next touch: he switches it on again.
        if (auto* gm = Gm(); _auto && gm && gm->Player.get() && !gm->Player->IsAutoPlaying()) _auto = false;
        Auto(true);
    }

    // The newcomer's guides: a tap where the tutorial's hand points (once the camera is back on
    // him), else the purchase the onboarding goal points at once the wallet holds its price, else
    // a walk where a goal that is no purchase points (the supply shelf, the sauna), unless a guest
    // or a dirty room is waiting, which the earning rounds see to.
    bool FollowGuides(double now, int wallet) {
        using Game::UI::TutorialHand;
        if (TutorialHand::IsInstanceValid() && TutorialHand::Instance()->IsActive()) {
            auto* tutorial =
                Game::UI::TutorialCtl::IsInstanceValid() ? Game::UI::TutorialCtl::Instance() : nullptr;
            auto* camera = tutorial ? tutorial->CameraController() : nullptr;
            if (camera && camera->IsTargetingPlayer() && !camera->IsAutoZoomOut() && now >= _handWait) {
                _handWait = now + 1;
                Auto(false);
                stage = "hand";
                Tap(TutorialHand::Instance()->ScreenPoint());
            }
            return true;
        }
        _goalWaitsForCash = false;
        auto* onboarding = Game::Progression::OnboardingQuestController::Instance();
        if (!onboarding) return false;
        const auto targets = onboarding->GetPanTargetTransform();
        if (targets.empty()) return false;
        const Vec3 at = targets.front()->position();
        Target goal;
        float nearest = 4.0f;
        for (auto& t : Targets()) {
            const Vec3 q = t.spot->GetPosition();
            const float d = std::hypot(q.x - at.x, q.z - at.z);
            if (d < nearest) {
                nearest = d;
                goal = t;
            }
        }
        _goalWaitsForCash = goal.spot && wallet < goal.price;
        if (goal.spot) {
            if (_goalWaitsForCash) return false;
            stage = "goal";
            Go(goal.spot, "buy", 60, goal.model);
            return true;
        }
        if (DirtyRoom() || WaitingGuest()) return false;
        const Vec3 p = PlayerAt();
        if (std::hypot(p.x - at.x, p.z - at.z) < 0.8f) return false;
        // Once he has been where the goal points, he earns a minute before looking again.
        if (_goalWalked == onboarding->OnboardingQuestIndex() && now - _goalWalkedAt < 60) return false;
        _goalWalked = onboarding->OnboardingQuestIndex();
        _goalWalkedAt = now;
        stage = "goal walk";
        Auto(false);
        _walkTo = Vec3{at.x, 0, at.z};
        _giveUp = now + 30;
        _retap = now + 3;
        TapWorld(*_walkTo);
        return true;
    }

    double _start;
    Game::GameStartBehaviour* _game;
    std::optional<Vec3> _walkTo;
    double _handWait = 0;
    int _goal = -1;
    double _goalSince = 0;
    bool _goalWaitsForCash = false;
    int _goalWalked = -1;
    double _goalWalkedAt = 0;
    double _nextThink = 0;
    double _upDue = -1;
    Platform::Vector2 _upAt;
    bool _backHeld = false;
    bool _auto = false;
    double _uiWait = 0;
    const Dask::UI::UIPopup* _lastPopup = nullptr;
    int _popupTries = 0;
    double _inWorld2 = -1;
    Game::Level::ItemController* _spot = nullptr;
    const Game::GameManager* _spotLevel = nullptr;
    const Game::Level::EntityModel* _model = nullptr;
    bool _wasPurchased = false;
    int _lvl = 0;
    std::string _why;
    double _since = 0, _retap = 0, _giveUp = 0;
    std::vector<std::string> _lines;
    std::map<const Game::Level::ItemController*, double> _skipUntil;
    Vec3 _lastTapFrom;
    int _stuckTaps = 0;
};

}  // namespace PlayTest
