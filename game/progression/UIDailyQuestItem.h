#pragma once
// One row of the daily-quest popup: the quest's text, its progress and clover, and exactly one of
// the go, claim and check buttons. The row follows its own entry's progress events; the popup
// rebuilds every row when the controller's list is replaced.
#include "game/progression/DailyQuestController.h"
#include "kit/ui/UISliderImage.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIDailyQuestItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void Setup(DailyQuestController::DailyQuestData* quest);
    void OnClaimClick();
    void OnGoClick();

    DailyQuestController::DailyQuestData* QuestData() const { return _questData; }

private:
    void OnProgressChanged(DailyQuestController* sender, DailyQuestController::DailyQuestData* quest);
    void OnLanguageChanged();

    Platform::Handle<Platform::UI::Text> _txtTokenAmount, _txtProgress, _txtQuestDesc;
    Platform::Handle<Dask::UI::UISliderImage> _slider;
    Platform::Handle<Platform::UI::RectTransform> _fromRectTransform, _targetRectTransform;
    Platform::Handle<Platform::GameObject> _bgClaim, _bgDisable, _btnGo, _btnClaim, _btnCheck;
    DailyQuestController::DailyQuestData* _questData = nullptr;
    Platform::Handle<DailyQuestController> _controller;
    int _languageListener = 0;
};

}  // namespace Game::Progression
