#include "game/level/places/parking/GaraView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

REGISTER_COMPONENT(GaraView);

void GaraView::PlayRoomSparkle() {
    auto* sparkle = _sparkleRoom.Get();
    if (!sparkle) return;
    // A short burst: the sparkle grows out of the roof and is put away again.
    sparkle->SetActive(true);
    auto* t = sparkle->transform();
    t->SetLocalScale({0.1f, 0.1f, 0.1f});
    Platform::Tweening::DOScale(t, 1.0f, 0.35f)->OnComplete([h = _sparkleRoom] {
        if (auto* go = h.Get()) go->SetActive(false);
    });
}

void GaraView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithWallsView::VisitFields(v);
    v.Field("_door", _door).Field("_sparkleRoom", _sparkleRoom);
}

}  // namespace Game::Level
