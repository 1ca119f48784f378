/*
 * Shows the selected skin on a slowly turning model, one model per skin type, drawn by its own
 * camera. The models are created on the first SelectSkin, stay hidden until their type is chosen
 * and live until Unload. _currentType names the type on show, and -1 stops the turning. The
 * camera's texture is drawn on request, so code that changes the picture has to call
 * RequestPreviewDraw afterwards.
 */
#include "game/progression/skins/UISkinModelController.h"

#include <cmath>
#include <string>

#include "game/level/characters/guests/UnitView.h"
#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace Game::Progression {

REGISTER_COMPONENT(UISkinModelController);

void SkinModelTemplateEntry::VisitFields(Platform::FieldVisitor& v) {
    v.Field("key", key).Field("template", template_);
}

void UISkinModelController::VisitFields(Platform::FieldVisitor& v) {
    ManualSingletonMono::VisitFields(v);
    v.Field("SkinCam", _skinCam).Field("_modelParent", _modelParent).Field("_templates", _templates);
}

void UISkinModelController::Awake() {
    ManualSingletonMono::Awake();
    // The camera draws only while the skill tree shows the preview.
    if (auto* cam = _skinCam.Get()) {
        cam->SetEnabled(false);
        if (auto* target = cam->GetComponent<Platform::CameraTargetTexture>()) target->SetDrawOnRequest(true);
    }
    // Falls back to this object's own transform, so the parent is set before its yaw is read. That
    // yaw is the angle the turning is added to.
    if (!_modelParent.Get()) _modelParent = Platform::Handle<Platform::Transform>(transform());
    _startYaw = _modelParent.Get()->localEulerAngles().y;
}

void UISkinModelController::RequestPreviewDraw() {
    if (auto* cam = _skinCam.Get())
        if (auto* target = cam->GetComponent<Platform::CameraTargetTexture>()) target->RequestDraw();
}

void UISkinModelController::OnDestroy() {
    Unload();
    ManualSingletonMono::OnDestroy();
}

void UISkinModelController::Initialize() {
    for (const auto& entry : _templates) {
        // An entry with no usable template is logged and skipped; the other types still load.
        const auto tpl = entry.template_.empty() ? nullptr : entry.template_.Get();
        if (!tpl) {
            Game::Log::Warning("[UISkinModelController] No template for skin type: " +
                               std::to_string(static_cast<int>(entry.key)));
            continue;
        }
        // The first entry of a type wins. A repeated key, or another call while the models are
        // loaded, creates no second model.
        if (_loadedModels.count(entry.key)) continue;
        auto* model = Platform::Object::Instantiate(*tpl, _modelParent.Get());
        if (!model) continue;
        // A preview stands still where it is put: no walking agent to snap it to the level's grid.
        for (auto* agent : model->GetComponentsInChildren<Platform::NavMeshAgent>(true))
            Platform::Object::DestroyImmediate(agent);
        model->transform()->SetLocalPosition({0, 0, 0});
        model->transform()->SetLocalRotation(Platform::Quaternion::identity());
        model->SetActive(false);
        model->SetName(model->name() + "_Instance");
        _loadedModels[entry.key] = Platform::Handle<Platform::GameObject>(model);
    }
    // Set even when some types failed to load, so SelectSkin doesn't try them again until Unload
    // clears the flag.
    _initialized = true;
    // The texture may still hold the picture of the last time the preview was shown.
    RequestPreviewDraw();
    Game::Log::Info("[UISkinModelController] Models initialized on demand");
}

Level::Unit::UnitView* UISkinModelController::ModelOf(Orl::Config::SkinTypes type) const {
    auto it = _loadedModels.find(type);
    auto* go = it == _loadedModels.end() ? nullptr : it->second.Get();
    return go ? go->GetComponentInChildren<Level::Unit::UnitView>(true) : nullptr;
}

void UISkinModelController::SelectSkin(int id) {
    if (!_initialized) Initialize();
    // The model on show is hidden first, so two types never stand in the same place at once.
    if (_currentType >= 0) {
        auto it = _loadedModels.find(static_cast<Orl::Config::SkinTypes>(_currentType));
        if (it != _loadedModels.end())
            if (auto* go = it->second.Get()) go->SetActive(false);
    }
    // Integer division drops the last two digits, which turns a skin id into its type: 203 / 100
    // is 2, times 100 is 200. Skin ids must therefore stay within the hundred of their type.
    const auto type = static_cast<Orl::Config::SkinTypes>(id / 100 * 100);
    auto it = _loadedModels.find(type);
    auto* go = it == _loadedModels.end() ? nullptr : it->second.Get();
    if (!go) {
        Game::Log::Warning("[UISkinModelController] No model loaded for skin type: " +
                           std::to_string(static_cast<int>(type)));
        return;
    }
    go->SetActive(true);
    if (auto* view = ModelOf(type)) view->SwitchSkin(static_cast<Level::Unit::SkinName>(id));
    _currentType = static_cast<int>(type);
    RequestPreviewDraw();
}

void UISkinModelController::HideAllModels() {
    for (auto& [type, model] : _loadedModels)
        if (auto* go = model.Get()) go->SetActive(false);
    // The models stay loaded, so the next SelectSkin only has to show one again.
    _currentType = -1;
}

void UISkinModelController::Unload() {
    for (auto& [type, model] : _loadedModels)
        if (auto* go = model.Get()) Platform::Object::Destroy(go);
    // The handles go together with the models, and the cleared flag makes the next SelectSkin
    // build them anew.
    _loadedModels.clear();
    _initialized = false;
    _currentType = -1;
    Game::Log::Info("[UISkinModelController] Models unloaded");
}

void UISkinModelController::Update() {
    // The preview turns slowly so every side of the skin is seen.
    if (_currentType < 0) return;
    auto* parent = _modelParent.Get();
    if (!parent) return;
    // Wrapped at 360 so the angle stays small however long the preview is open.
    _turn = std::fmod(_turn + kTurnSpeed * static_cast<float>(Platform::Time::deltaTime()), 360.0f);
    // Rounds the turn down to a whole step. If the step were 2 degrees, a turn of 5.3 would show
    // as 4 and stay there until the turn reached 6.
    const float step = std::floor(_turn / kTurnStep) * kTurnStep;
    // Frames within the same step end here, which saves a redraw of the texture. The exact
    // comparison works because the same step count gives the same float.
    if (step == _shownAngle) return;
    _shownAngle = step;
    auto e = parent->localEulerAngles();
    e.y = _startYaw + step;
    parent->SetLocalEulerAngles(e);
    RequestPreviewDraw();
}

}  // namespace Game::Progression
