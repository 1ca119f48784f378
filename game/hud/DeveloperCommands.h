#pragma once
// The developer panel's typed commands ("Clover 5", "SkillTreeLvl 3", ...). Only developer builds
// contain them: a shipped build has neither the panel nor these commands.
#ifdef MOORVALE_DEVELOPER_BUILD
#include <optional>
#include <string>

#include "kit/ui/AlertType.h"

namespace Game {
class GameManager;
}

namespace Game::UI {

struct DeveloperCommandResult {
    // The alert to show; none for a command word the panel does not know.
    std::optional<Dask::UI::AlertType> alert;
    std::string message;
    // Set for "RestoreAccount <id>": the account the backend is asked to restore.
    std::string restoreAccountId;
};

class DeveloperCommands {
public:
    // Runs one command line against the level: word 1 is the command, word 2 its argument.
    static DeveloperCommandResult Run(const std::string& text, Game::GameManager& gameManager);
    // The slider release: level and progress of the current world together, then both events.
    static void SaveProgressAndLevel(Game::GameManager& gameManager, int progress, int level);
    static void AddCash(Game::GameManager& gameManager);
    // Wipes every stored preference (stored at once), then reloads the game.
    static void ResetPreferences();
    // Empties the player data's typed key-value store and writes its save file.
    static void ClearSyncData();
    // Starts the game over from its start-up, after the current frame (the panel asking is taken
    // down with the level it belongs to).
    static void ReloadGame();
    // Today's daily quests, one step each; the number advanced (0 while the quests are not in).
    static int AdvanceDailyQuests();
};

}  // namespace Game::UI
#endif
