#pragma once
// The effects a staff member's body carries, shared by the cleaner's and the loader's unit views
// (their bases differ, so the effects are a part each holds rather than a base): a burst played on
// hire and upgrade, the staff speed buff's trail, and the "Zz" shown while he sleeps.
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class StaffUnitEffects {
public:
    using Effect = Platform::Handle<Platform::GameObject>;

    // A one-shot burst: switched off and on so it starts again from its beginning.
    static void Replay(const Effect& fx);
    static void Show(const Effect& fx, bool shown);
    static bool IsShown(const Effect& fx);
    static void VisitFields(Platform::FieldVisitor& v, Effect& particles, Effect& buffSpeedParticles,
                            Effect& sleepEffect);
};

}  // namespace Game::Level
