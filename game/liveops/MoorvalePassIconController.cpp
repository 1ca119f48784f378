#include "game/liveops/MoorvalePassIconController.h"

#include <algorithm>
#include <string>

#include "game/core/util/OrlUtil.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(MoorvalePassIconController);

void MoorvalePassIconController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_txtLevel", _txtLevel)
        .Field("_txtTimer", _txtTimer)
        .Field("_imgSlider", _imgSlider)
        .Field("_particle", _particle);
}

float MoorvalePassIconController::Fill() const {
    if (auto* img = _imgSlider.Get()) return img->fillAmount();
    return _fill;
}

void MoorvalePassIconController::SetFill(float value) {
    _fill = std::clamp(value, 0.f, 1.f);
    if (auto* img = _imgSlider.Get()) img->SetFillAmount(_fill);
}

void MoorvalePassIconController::SetSlider(float value, bool playParticle) {
    value = std::clamp(value, 0.f, 1.f);
    _from = Fill();
    _to = value;
    _wrap = value < _from;
    _elapsed = 0;
    _filling = true;
    _playParticle = playParticle;
}

void MoorvalePassIconController::SetTextTimer(int64_t seconds) {
    if (auto* label = _txtTimer.Get())
        label->SetText(Orl::OrlUtil::FormatTime(std::max<int64_t>(0, seconds)));
}

void MoorvalePassIconController::SetTextLevel(int level) {
    if (auto* label = _txtLevel.Get()) label->SetText(std::to_string(level));
}

void MoorvalePassIconController::Update() {
    Step(Platform::Time::unscaledDeltaTime());
}

void MoorvalePassIconController::Step(float dt) {
    if (_flashLeft > 0) {
        _flashLeft -= dt;
        if (_flashLeft <= 0)
            if (auto* p = _particle.Get()) p->SetActive(false);
    }
    if (!_filling) return;
    _elapsed += dt;
    const float t = std::min(1.f, _elapsed / kFillSeconds);
    if (_wrap) {
        // The first half of the time up to full, the second from empty to the value.
        if (t < 0.5f)
            SetFill(_from + (1.f - _from) * (t * 2));
        else
            SetFill(_to * ((t - 0.5f) * 2));
    } else {
        SetFill(_from + (_to - _from) * t);
    }
    if (t < 1.f) return;
    SetFill(_to);
    _filling = false;
    if (_playParticle) {
        _flashLeft = kFlashSeconds;
        if (auto* p = _particle.Get()) p->SetActive(true);
    }
}

}  // namespace Game::LiveOps
