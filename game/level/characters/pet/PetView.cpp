/*
 * Swaps the model under the pet's figure, keeping the old one hidden until the new one has been
 * made, so a failed load can bring it back.
 */
#include "game/level/characters/pet/PetView.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace Game::Level {

REGISTER_COMPONENT(PetView);

void PetView::SwapModel(int id) {
    auto* unit = _unitView.Get();
    if (!unit) return;
    Platform::GameObject* old = _model.Get();
    if (old) old->SetActive(false);
    auto tmpl = Platform::Template::Load("Prefab/PetModel/Prefab_Pet_" + std::to_string(id));
    Platform::GameObject* model = tmpl ? Platform::Object::Instantiate(*tmpl, unit->transform()) : nullptr;
    if (!model) {
        Game::Log::Warning("[PetView] No model for pet " + std::to_string(id) + "; the pet keeps its look");
        if (old) old->SetActive(true);
        return;
    }
    model->transform()->SetLocalPosition({0, 0, 0});
    unit->SetModel(model->transform(), model->GetComponent<Platform::Animator>());
    // Destroyed only after SetModel has given the figure the new transform and animator, so the
    // figure is not left holding the old ones.
    if (old) Platform::Object::Destroy(old);
    _model = Platform::Handle<Platform::GameObject>(model);
}

void PetView::VisitFields(Platform::FieldVisitor& v) {
    EntityView::VisitFields(v);
    v.Field("_targetItem", _targetItem).Field("_unitView", _unitView).Field("_model", _model);
}

}  // namespace Game::Level
