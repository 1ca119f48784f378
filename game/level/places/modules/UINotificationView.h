#pragma once
// A floating bubble over a place the world's level does not allow yet: the requirement text and
// the level, rising a little and fading out of the way on its own. Pooled by the notification
// module's view.
#include <string>

#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class UINotificationView : public Platform::MonoBehaviour {
public:
    static constexpr float _duartionMove = 2.5f;
    static constexpr float _initialScale = 0.6f;
    static constexpr float _durationScale = 0.25f;
    static constexpr float _amplitudeScaleIn = 2.0f;

    // Raised when the bubble has risen and is done; the module then takes it away.
    Game::Core::Event<UINotificationView*> ON_REMOVE() {
        return Game::Core::Event<UINotificationView*>(_onRemove);
    }
    // Shows the message and level 3 units above the position, then rises by 1 and raises ON_REMOVE.
    void Initialize(Platform::Vector3 position, const std::string& message, int level);
    std::string Message() const;
    std::string LevelShown() const;

    void OnDestroy() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Game::Core::OneListener<UINotificationView*> _onRemove;
    Platform::Handle<Platform::UI::Text> _text, _lvlText;
};

}  // namespace Game::Level
