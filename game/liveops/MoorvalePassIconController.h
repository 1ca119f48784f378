#pragma once
// The season pass's icon on the main game screen's pass button: the season's time left, the pass
// level reached and a slider toward the next level, with a short flash when the fill arrives. The
// pass itself (its popup and rewards) comes with the season pass; the icon only shows what the
// game screen gives it.
#include <cstdint>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::LiveOps {

class MoorvalePassIconController : public Platform::MonoBehaviour {
public:
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kFlashSeconds = 0.6f;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    // Fills the slider to value (0..1) over half a second; a value below the current fill goes to
    // full first and on from empty (a level was passed). The flash plays at the end when asked.
    void SetSlider(float value, bool playParticle);
    // The season's time left: "hh:mm:ss", or days, hours and minutes from a day on.
    void SetTextTimer(int64_t seconds);
    void SetTextLevel(int level);
    Platform::UI::Text* TxtLevel() const { return _txtLevel.Get(); }

    // What the slider shows now and where it is going.
    float Fill() const;
    float FillTarget() const { return _to; }
    bool IsFilling() const { return _filling; }
    bool IsFlashing() const { return _flashLeft > 0; }

    Platform::Handle<Platform::UI::Text> _txtLevel;
    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<Platform::UI::Image> _imgSlider;
    Platform::Handle<Platform::GameObject> _particle;

private:
    void SetFill(float value);
    void Step(float dt);

    float _fill = 0;
    float _from = 0, _to = 0, _elapsed = 0;
    // A fill that wraps goes to 1 first, then from 0 to its value.
    bool _wrap = false;
    bool _filling = false;
    bool _playParticle = false;
    float _flashLeft = 0;
};

}  // namespace Game::LiveOps
