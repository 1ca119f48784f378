#pragma once
// Types a message out into a text, at a speed per character with a minimum duration.
#include <functional>
#include <optional>
#include <string>

#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class TweenDoText : public Platform::MonoBehaviour {
public:
    using TextSetter = std::function<void(const std::string&)>;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;

    // A none message only forgets the stored one (a running tween goes on).
    void Play(std::optional<std::string> message, float delay = 0, int loops = 1,
              std::function<void()> completeCb = {});
    // Shows the whole message at once and calls the completion callback.
    void Stop();
    bool IsTweenerRunning() const { return _tweener && _tweener->IsActive() && !_tweener->IsComplete(); }
    float TalkSpeed() const { return _talkSpeed; }
    void SetTalkSpeed(float secondsPerCharacter) { _talkSpeed = secondsPerCharacter; }
    // The text the message is typed into (a UI label plugs in here).
    void SetTextTarget(TextSetter setter) { _txt = std::move(setter); }
    const std::string& Txt() const { return _shown; }
    // The typing time of a message: talk speed per character, at least the minimum.
    float DurationFor(const std::string& message) const;

    float _talkSpeed = 0.04f;
    float _minDuration = 1.3f;

private:
    void Show(const std::string& text);

    TextSetter _txt;
    std::string _shown;
    Platform::Tweening::TextTweenerPtr _tweener;
    std::optional<std::string> _message;
    std::function<void()> _completeCb;
};

}  // namespace Brisko::Utils
