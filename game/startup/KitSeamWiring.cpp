/*
 * Fills the kit's process-long seams, static slots through which kit code calls implementations it
 * does not name. Button haptics, player-data grants and call feedback come from the game; the
 * other implementations are the kit's own. WireKitSeams includes the account part, so one call
 * wires everything here, while WireKitAccountSeams can also run alone.
 */
#include "game/startup/KitSeamWiring.h"

#include <memory>

#include "game/account/InputBlockerCallFeedback.h"
#include "game/account/PlayerDataGrants.h"
#include "game/services/GlobalEffectButtonHaptics.h"
#include "kit/analytics/AnalyticsCurrencyLog.h"
#include "kit/backend/APIManagerWrapper.h"
#include "kit/backend/LocalAccount.h"
#include "kit/playerdata/LocalCurrency.h"
#include "kit/playerdata/LocalPlayerDataAccount.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/BackButtonController.h"
#include "kit/ui/ScriptedAutoPlay.h"
#include "kit/ui/UIButton.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "kit/utils/FrameClock.h"
#include "kit/utils/UtcClock.h"
#include "platform/ui/PointerScript.h"

namespace Game {

void WireKitSeams() {
    // Dialogs, buttons and the back key.
    Dask::UI::UIManager::Dialogs.Set(std::make_shared<Dask::UI::UIManagerDialogs>());
    Dask::UI::UIButton::Haptics.Set(std::make_shared<Services::GlobalEffectButtonHaptics>());
    Dask::UI::UIButton::ActionListener.Set(std::make_shared<Dask::UI::UnheardButtonActions>());
    Dask::UI::BackButtonController::Quit.Set(std::make_shared<Dask::UI::ApplicationQuit>());

    WireKitAccountSeams();

    // Wall clocks.
    Dask::Utils::DateUtils::Clock.Set(std::make_shared<Dask::Utils::SystemUtcClock>());
    // A slot separate from the one above: changing the clock in one leaves the other on system
    // time.
    Brisko::LocalPlayerData::SyncManchine::Clock.Set(std::make_shared<Dask::Utils::SystemUtcClock>());
    // The frame loop's clock, for the services that time play and space their work out.
    Dask::Utils::FrameClock::Clock.Set(std::make_shared<Dask::Utils::EngineFrameClock>());

    // An input script's automatic-play switch reaches whichever level the play state wired.
    Platform::UI::PointerScript::SetAutoPlaySwitch(std::make_shared<Dask::UI::ScriptedAutoPlay>());
}

// Leaves the clocks unset, so code that also reads those needs the full wiring or must set its
// own.
void WireKitAccountSeams() {
    Orl::APIManagerWrapper::Grants.Set(std::make_shared<Account::PlayerDataGrants>());
    Orl::APIManagerWrapper::Feedback.Set(std::make_shared<Account::InputBlockerCallFeedback>());
    Brisko::PlayFabAPI::LocalAccount::Source.Set(
        std::make_shared<Brisko::LocalPlayerData::LocalPlayerDataAccount>());
    Brisko::LocalPlayerData::LocalCurrency::Analytics.Set(
        std::make_shared<Brisko::Analytics::AnalyticsCurrencyLog>());
}

}  // namespace Game
