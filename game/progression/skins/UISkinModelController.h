#pragma once
// The skins tab's preview: one model per skin family, made from its character template while the
// skill-tree popup is shown, the selected skin worn by its family's model and the rest switched off.
#include <map>
#include <vector>

#include "game/core/config/SkinTypes.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ResourceRef.h"

namespace Platform {
class Camera;
}

namespace Game::Level::Unit {
class UnitView;
}

namespace Game::Progression {

struct SkinModelTemplateEntry {
    Orl::Config::SkinTypes key = Orl::Config::SkinTypes::Host;
    // The character template the preview model is made from.
    Platform::TemplateRef template_;
    void VisitFields(Platform::FieldVisitor& v);
};

class UISkinModelController : public Dask::Utils::ManualSingletonMono<UISkinModelController> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Initialize();
    void SelectSkin(int id);
    void Unload();
    void HideAllModels();
    bool IsLoaded() const { return _initialized && !_loadedModels.empty(); }
    Platform::Camera* SkinCam() const { return _skinCam.Get(); }
    // The family shown, -1 for none.
    int ShownType() const { return _currentType; }
    Level::Unit::UnitView* ModelOf(Orl::Config::SkinTypes type) const;

    // Degrees a second the shown model turns.
    static constexpr float kTurnSpeed = 30;
    // The model turns in steps of this many degrees and the preview is drawn once per step (15
    // pictures a second), not once per frame: a turn this slow looks the same either way.
    static constexpr float kTurnStep = 2;
    // The model's turn as shown, in degrees from where it started.
    float ShownAngle() const { return _shownAngle; }

private:
    // Asks the preview camera for a new picture (a skin or a step of the turn changed).
    void RequestPreviewDraw();

    Platform::Handle<Platform::Camera> _skinCam;
    Platform::Handle<Platform::Transform> _modelParent;
    std::vector<SkinModelTemplateEntry> _templates;
    std::map<Orl::Config::SkinTypes, Platform::Handle<Platform::GameObject>> _loadedModels;
    int _currentType = -1;
    bool _initialized = false;
    float _turn = 0;
    float _shownAngle = 0;
    float _startYaw = 0;
};

}  // namespace Game::Progression
