#pragma once
// Lays out a world while its scene comes in: the layout ("Json/Moorvale<world>", a JSON list of
// places) names one template per entry ("Prefab/Moorvale<world>/<Name><Id>"), created under the
// entity container in list order. It also places the world's static scenery and builds the
// walkable grid the characters plan on.
//
// A missing or malformed layout, and a missing template, are logged and reported as false; the
// places that could be made still stand, so the caller may go on with them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/places/MoorvalePlace.h"
#include "game/liveops/LiveOpsManager.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/navigation/NavGrid.h"

namespace Game::Level {

class MoorvalePlacesManager : public Platform::MonoBehaviour {
public:
    Platform::Async::Task<bool> LoadMoorvalePlacesFromJson(int world);
    // Lays out already-read places now; false when any template was missing (those are skipped).
    bool CreatePlaces(int world, const std::vector<MoorvalePlace>& places);
    // The current world's static scenery, and in world 1 the live-event variant: at once when an
    // event runs, else on the first notice that one does.
    void LoadEventStaticEnvironment();
    bool LoadStaticEnvironment(int world);
    // With an event running, waits for its record (up to ten waits of 3 s) and puts the variant
    // named after its mascot in place of the normal scenery, only once the variant has loaded.
    void ReplaceStaticEnvironmentWithEvent(bool hasLiveOps);
    static constexpr int kEventRecordWaits = 10;
    static constexpr int kEventRecordWaitMs = 3000;
    Platform::GameObject* StaticEnvironment() const { return _staticEnvironment.Get(); }

    // Rebuilds the walkable grid from the active floors and obstacles (after the layout, and when
    // walls appear or go). The grid becomes the current one.
    void RebuildNavGrid();
    // A wall that came or went during the frame (a place bought, upgraded or shown) is in the
    // grid before the next frame plans on it.
    void LateUpdate() override;
    Platform::NavGrid* NavGrid() const { return _navGrid.get(); }

    // The layout read by the last load, and the objects made from it, in list order.
    const std::vector<MoorvalePlace>& Places() const { return _places; }
    const std::vector<Platform::Handle<Platform::GameObject>>& Created() const { return _created; }
    const std::vector<std::string>& MissingTemplates() const { return _missing; }
    // The last load found and read its layout text (its places may still have been incomplete).
    bool LayoutRead() const { return _layoutRead; }

    static std::filesystem::path LayoutPath(int world);
    static std::string TemplatePath(int world, const MoorvalePlace& place);
    // None (with the reason in error) when the text is not a list of places.
    static std::optional<std::vector<MoorvalePlace>> ParseLayout(const std::string& text, std::string& error);

    void OnDestroy() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Transform* Container() const;
    int CurrentWorld() const;
    void Unsubscribe();
    Platform::Async::Task<void> ReplaceWithEventAsync();
    Platform::Handle<Game::LiveOps::LiveOpsManager> _liveOps;
    std::vector<MoorvalePlace> _places;
    std::vector<Platform::Handle<Platform::GameObject>> _created;
    std::vector<std::string> _missing;
    Platform::Handle<Platform::Transform> _entityContainer;
    Platform::Handle<Platform::GameObject> _staticEnvironment;
    std::unique_ptr<Platform::NavGrid> _navGrid;
    // The boxes' change count the grid was built at.
    uint64_t _navGridChanges = 0;
    int _world = 0;
    bool _layoutRead = false;
};

}  // namespace Game::Level
