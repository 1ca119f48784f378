#pragma once
// Reads two things from the hosted backend: the signed-in player's profile on request (with a
// time-out), and the title data record "Define" after each set-up of the play state until it
// has been read once. One per scene; reach it through Instance().
#include <optional>

#include "game/core/config/OrlDefine.h"
#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/engine/MonoBehaviour.h"

namespace Orl {

class PlayFabManager : public Platform::MonoBehaviour {
public:
    static PlayFabManager* Instance();

    std::optional<TitleDataDefine> titleDataDefine;

    // The profile of the stored account, none when it did not come within timeOut seconds.
    Platform::Async::Task<std::optional<Platform::Backend::PlayerProfile>> RequestPlayerProfileModel(
        float timeOut);
    // Starts reading "Define" and returns at once.
    void GetEventConfig();

    const std::optional<Platform::Backend::PlayerProfile>& PlayerProfileModel() const {
        return *_playerProfileModel;
    }

    ~PlayFabManager() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Async::Task<void> ReadEventConfig();
    static void OnError(const Platform::Backend::BackendError& error);

    // Shared with the backend's callbacks, which may come after this object is gone.
    std::shared_ptr<std::optional<Platform::Backend::PlayerProfile>> _playerProfileModel =
        std::make_shared<std::optional<Platform::Backend::PlayerProfile>>();
    // False once this object is gone: late callbacks and waits then touch nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Orl
