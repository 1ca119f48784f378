#pragma once
// A screen-space icon that flies from where a place was bought to the HUD's progress icon: a short
// hop that swells it, then the long glide that shrinks it onto the target. It tells whoever
// listens when it has arrived.
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Game::Level {

class SpriteView : public Platform::MonoBehaviour {
public:
    Game::Core::Event<SpriteView*> ON_MOVE_COMPLETE() {
        return Game::Core::Event<SpriteView*>(_onMoveComplete);
    }
    // The icon's rectangle on the HUD canvas; its plain transform when it has none.
    Platform::Transform* Transform() const;
    Platform::Vector3 EndPosition() const { return _endPosition; }

    // The hop to endIntroPosition (0.5 s, growing to 3x), then the glide to endPosition.
    void DoIntroAnimation(Platform::Vector3 endIntroPosition, Platform::Vector3 endPosition);
    // The glide to the stored end (0.6 s, settling at 1.8x), then OnMoveEnd.
    void DoMoveAnimation();
    void OnMoveEnd();
    void OnDestroy() override;

private:
    Game::Core::OneListener<SpriteView*> _onMoveComplete;
    // Found on first use: a pooled icon may first wake up long after it was made.
    mutable Platform::Handle<Platform::UI::RectTransform> _rectTransform;
    Platform::Vector3 _endPosition{};
};

}  // namespace Game::Level
