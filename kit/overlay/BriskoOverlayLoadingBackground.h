#pragma once
// One background picture of the loading overlay.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {

class BriskoOverlayLoadingBackground : public Platform::MonoBehaviour {
public:
    Platform::Transform* RTrans() const { return transform(); }
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void Hide() { gameObject()->SetActive(false); }
};

}  // namespace Brisko::Utils
