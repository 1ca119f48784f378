/*
 * Builds a world from its JSON layout: the text is parsed into places, their templates are loaded,
 * instances are made, and a navigation grid is built over the result. Static scenery is loaded
 * separately and can be swapped for an event variant, either straight away or once the live-ops
 * manager announces an event. The coroutines can resume after this component has gone, so they
 * hold a handle to it and check that after waiting. The grid is owned here but published through a
 * global pointer, which has to be cleared before the grid is freed.
 */
#include "game/level/places/MoorvalePlacesManager.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/core/Log.h"
#include "kit/scenes/BriskoSceneManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/navigation/NavSurface.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Game::Level {

REGISTER_COMPONENT(MoorvalePlacesManager);

namespace {
std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a signed char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// Keys match without regard to case.
const nlohmann::json* Find(const nlohmann::json& obj, const std::string& key) {
    // Only the object's own keys are lowered, so callers must pass the key in lower case. If two
    // keys differ only by case, the first one in iteration order wins.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (Lower(it.key()) == key) return &*it;
    return nullptr;
}
SerializableVector3 ReadVector(const nlohmann::json& obj, const std::string& key,
                               SerializableVector3 fallback) {
    const nlohmann::json* v = Find(obj, key);
    // The fallback stands in for a vector that is absent altogether; within a vector that is
    // present, a missing component reads as 0.
    if (!v) return fallback;
    if (!v->is_object()) throw std::runtime_error("'" + key + "' is not an object");
    auto part = [&](const char* k) {
        const nlohmann::json* n = Find(*v, k);
        if (n && !n->is_number()) throw std::runtime_error("'" + key + "." + k + "' is not a number");
        return n ? Platform::CheckedNumber::Get<float>(*n) : 0.0f;  // beyond a float: an error
    };
    return SerializableVector3(part("x"), part("y"), part("z"));
}
void Report(float share) {
    if (Brisko::BriskoSceneManager::IsInstanceValid())
        Brisko::BriskoSceneManager::Instance()->SetLoadingDataProcess(share);
}
}  // namespace

std::filesystem::path MoorvalePlacesManager::LayoutPath(int world) {
    // The resource "Json/Moorvale" + world: world 1 is content/Json/Moorvale1.json.
    return Platform::Paths::ContentDir() /
           (std::string(Orl::OrlDefine::MoorvaleJsonPath) + std::to_string(world) + ".json");
}

std::optional<std::vector<MoorvalePlace>> MoorvalePlacesManager::ParseLayout(const std::string& text,
                                                                             std::string& error) {
    // All or nothing: one bad entry rejects the whole layout, because every throw below, including
    // those from ReadVector and the number checks, ends in the catch that fills error. For
    // example, an entry with only "NAME": "Bed" and "id": 3 is accepted and sits at the origin
    // with scale 1.
    try {
        const auto doc = Platform::BoundedJson::ParseOrThrow(text);
        if (!doc.is_array()) throw std::runtime_error("the layout is not a list");
        std::vector<MoorvalePlace> out;
        for (const auto& e : doc) {
            if (!e.is_object()) throw std::runtime_error("an entry is not an object");
            MoorvalePlace p;
            const nlohmann::json* name = Find(e, "name");
            const nlohmann::json* id = Find(e, "id");
            if (!name || !name->is_string() || name->get<std::string>().empty())
                throw std::runtime_error("an entry has no Name");
            // A number written as 3.0 is stored as a float by the JSON library and is refused
            // here.
            if (!id || !id->is_number_integer())
                throw std::runtime_error("entry " + name->get<std::string>() + " has no integer Id");
            p.Name = name->get<std::string>();
            p.Id = Platform::CheckedNumber::Get<int>(*id);
            p.Position = ReadVector(e, "position", {});
            p.Rotation = ReadVector(e, "rotation", {});
            p.Scale = ReadVector(e, "scale", {1, 1, 1});
            out.push_back(std::move(p));
        }
        return out;
    } catch (const std::exception& ex) {
        error = ex.what();
        return std::nullopt;
    }
}

Platform::Async::Task<bool> MoorvalePlacesManager::LoadMoorvalePlacesFromJson(int world) {
    Report(0.15f);
    // Taken before the first suspension, while this object is certain to exist; after the await no
    // member may be touched until it has been checked.
    Platform::Handle<MoorvalePlacesManager> self(this);
    co_await Platform::Async::NextFrame();
    if (!self) co_return false;  // the world went while its layout was read
    _layoutRead = false;
    const auto path = LayoutPath(world);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The stream test catches a file that did not open, the empty test one that opened but holds
    // nothing.
    if (!in || text.str().empty()) {
        Game::Log::Error("[MoorvalePlacesManager] cannot load json from path! " + path.string());
        co_return false;
    }
    std::string error;
    auto places = ParseLayout(text.str(), error);
    if (!places) {
        Game::Log::Error("[MoorvalePlacesManager] The layout " + path.string() + " is malformed: " + error);
        co_return false;
    }
    Report(0.2f);
    // Set before the places are made, so it tells that the layout was readable even when missing
    // templates make the returned result false.
    _layoutRead = true;
    const bool complete = CreatePlaces(world, *places);
    co_return complete;
}

std::string MoorvalePlacesManager::TemplatePath(int world, const MoorvalePlace& place) {
    // For world 1, a place named Bed with Id 12 gives the prefix followed by "1/Bed12".
    return std::string(Orl::OrlDefine::MoorvalePlacesPrefabPath) + std::to_string(world) + "/" + place.Name +
           std::to_string(place.Id);
}

Platform::Transform* MoorvalePlacesManager::Container() const {
    if (auto* t = _entityContainer.Get()) return t;
    return transform();
}

bool MoorvalePlacesManager::CreatePlaces(int world, const std::vector<MoorvalePlace>& places) {
    _world = world;
    _places = places;
    _missing.clear();
    // Every template is read first (the share of the loading bar follows them), then the places
    // are made in list order.
    std::vector<std::shared_ptr<const Platform::Template>> templates;
    templates.reserve(places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string path = TemplatePath(world, places[i]);
        auto t = Platform::Template::Load(path);
        if (!t) {
            Game::Log::Error("[MoorvalePlacesManager] The template " + path +
                             " is missing; the place is skipped");
            _missing.push_back(path);
        }
        // A null is pushed for a missing template too, which keeps the indexes of templates and
        // places aligned for the second loop.
        templates.push_back(std::move(t));
        // The bar runs from 0.2 to 1: after the second of four places it stands at 0.2 + 0.8 * 2 /
        // 4 = 0.6. An empty list never gets here, so there is no division by zero.
        Report(0.2f + 0.8f * static_cast<float>(i + 1) / static_cast<float>(places.size()));
    }
    for (size_t i = 0; i < places.size(); ++i) {
        if (!templates[i]) continue;
        const MoorvalePlace& p = places[i];
        Platform::GameObject* go = Platform::Object::Instantiate(*templates[i], Container());
        if (!go) {
            _missing.push_back(TemplatePath(world, p));
            continue;
        }
        go->transform()->SetRotation(Platform::Quaternion::Euler(p.Rotation.ToVector3()));
        go->transform()->SetPosition(p.Position.ToVector3());
        go->transform()->SetLocalScale(p.Scale.ToVector3());
        _created.emplace_back(go);
    }
    Report(1.0f);
    // Comes after the last instance, so that the grid is built with the new places in the scene.
    RebuildNavGrid();
    return _missing.empty();
}

bool MoorvalePlacesManager::LoadStaticEnvironment(int world) {
    const std::string path =
        std::string(Orl::OrlDefine::MoorvalePlacesPrefabPath) + std::to_string(world) + "_Static";
    auto t = Platform::Template::Load(path);
    if (!t) {
        Game::Log::Warning("[MoorvalePlacesManager] The world has no static scenery " + path);
        return false;
    }
    // The old scenery is removed only after the new template has loaded; the early return above
    // leaves it standing.
    if (auto* old = _staticEnvironment.Get()) Platform::Object::Destroy(old);
    _staticEnvironment =
        Platform::Handle<Platform::GameObject>(Platform::Object::Instantiate(*t, transform()));
    return true;
}

int MoorvalePlacesManager::CurrentWorld() const {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    // The game manager's hotel number takes precedence; without a positive one, the world last
    // passed to CreatePlaces is used.
    if (gm && gm->Model && gm->Model->Hotel > 0) return gm->Model->Hotel;
    return _world;
}

void MoorvalePlacesManager::LoadEventStaticEnvironment() {
    const int world = CurrentWorld();
    // The normal scenery goes up first and serves as the fallback while an event is awaited or if
    // its variant cannot be loaded.
    if (world > 0) LoadStaticEnvironment(world);
    // Only world 1 has event scenery.
    if (world != 1) return;
    if (!Game::LiveOps::LiveOpsManager::IsInstanceValid()) return;
    auto* liveOps = Game::LiveOps::LiveOpsManager::Instance();
    if (liveOps->IsLiveOpsAvailable()) {
        ReplaceStaticEnvironmentWithEvent(true);
        return;
    }
    liveOps->ON_UPDATE_LIVEOPS() += {this, &MoorvalePlacesManager::ReplaceStaticEnvironmentWithEvent};
    // Remembers which manager holds the handler, so that Unsubscribe can detach from that same one
    // later.
    _liveOps = Platform::Handle<Game::LiveOps::LiveOpsManager>(liveOps);
}

void MoorvalePlacesManager::ReplaceStaticEnvironmentWithEvent(bool hasLiveOps) {
    if (!hasLiveOps) return;
    // The first positive announcement ends the subscription, so later ones do not start a second
    // replacement. A negative one returns above and keeps listening. On the direct call from
    // LoadEventStaticEnvironment, this does nothing if no handler was registered.
    Unsubscribe();
    ReplaceWithEventAsync().Forget();
}

void MoorvalePlacesManager::Unsubscribe() {
    // The handler pair must match the one that was added. Clearing the handle afterwards makes
    // repeated calls harmless, as when OnDestroy follows an announcement.
    if (auto* liveOps = _liveOps.Get())
        liveOps->ON_UPDATE_LIVEOPS() -= {this, &MoorvalePlacesManager::ReplaceStaticEnvironmentWithEvent};
    _liveOps = {};
}

Platform::Async::Task<void> MoorvalePlacesManager::ReplaceWithEventAsync() {
    // Nothing awaits this task, so it must notice by itself that the component has gone; the
    // handle is tested after each delay.
    Platform::Handle<MoorvalePlacesManager> self(this);
    auto record = []() -> const Game::LiveOps::LiveOpsEventRecord* {
        if (!Game::LiveOps::LiveOpsManager::IsInstanceValid()) return nullptr;
        return Game::LiveOps::LiveOpsManager::Instance()->CurrentEvent();
    };
    // The event's record may come a while after the event is announced: ten tries, 3 s apart.
    for (int wait = 0; !record() && wait < kEventRecordWaits; ++wait) {
        co_await Platform::Async::Delay(kEventRecordWaitMs);
        if (!self) co_return;
    }
    // Asked again because the loop ends either with a record or with its tries used up; in the
    // second case the normal scenery stays.
    const Game::LiveOps::LiveOpsEventRecord* event = record();
    if (!event) co_return;
    const std::string path = std::string(Orl::OrlDefine::MoorvalePlacesPrefabPath) +
                             std::to_string(CurrentWorld()) + "_Static_" +
                             std::string(Game::LiveOps::LiveOpsMascotName(event->Mascot));
    auto t = Platform::Template::Load(path);
    // The normal scenery stays until the variant is really there: a failed load leaves no hole.
    if (!t) {
        Game::Log::Warning("[MoorvalePlacesManager] The event scenery " + path +
                           " did not load; the normal one stays");
        co_return;
    }
    Platform::GameObject* variant = Platform::Object::Instantiate(*t, transform());
    if (!variant) co_return;
    if (auto* old = _staticEnvironment.Get()) Platform::Object::Destroy(old);
    _staticEnvironment = Platform::Handle<Platform::GameObject>(variant);
}

void MoorvalePlacesManager::RebuildNavGrid() {
    // The change count is read before the build, so a change counted during it still differs in
    // the next LateUpdate and causes another rebuild.
    _navGridChanges = Platform::NavBox::Changes();
    auto grid = Platform::NavSurface::Build(0.25f, 0.3f);
    // The assignment below frees the old grid, so the global pointer has to let go of it first.
    // The comparison leaves a grid set by someone else alone.
    if (Platform::NavGrid::Current() == _navGrid.get()) Platform::NavGrid::SetCurrent(nullptr);
    _navGrid = std::move(grid);
    if (_navGrid) Platform::NavGrid::SetCurrent(_navGrid.get());
}

void MoorvalePlacesManager::LateUpdate() {
    // Only a world that has been laid out keeps a grid; before that there is nothing to follow.
    if (_navGrid && Platform::NavBox::Changes() != _navGridChanges) RebuildNavGrid();
}

void MoorvalePlacesManager::OnDestroy() {
    // A world unloaded before its event came leaves no handler behind on the event manager.
    Unsubscribe();
    // The grid goes away with this component, and the global pointer would be left dangling. If
    // another grid has become current in the meantime, it stays.
    if (Platform::NavGrid::Current() == _navGrid.get()) Platform::NavGrid::SetCurrent(nullptr);
}

void MoorvalePlacesManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_entityContainer", _entityContainer);
}

}  // namespace Game::Level
