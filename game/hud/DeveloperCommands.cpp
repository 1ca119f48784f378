/*
 * Turns typed text and panel clicks into direct changes of the level's model, the stored
 * preferences, the synced player data and today's quests. The typed path splits a line into words,
 * picks a branch by the first one and answers with a result struct; the button paths act at once.
 * Where the model's fields are edited here, the order is set, save, mark as changed, and events
 * last. No state is kept between calls, and the manager passed in must already have its Model.
 */
#include "game/hud/DeveloperCommands.h"

#ifdef MOORVALE_DEVELOPER_BUILD
#include <charconv>
#include <sstream>
#include <vector>

#include "game/account/PlayerDataManager.h"
#include "game/account/PlayerGeneralData.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/characters/PlayerController.h"
#include "game/progression/DailyQuestController.h"
#include "game/startup/GameStartBehaviour.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::UI {

namespace {
// Splits on whitespace and drops empty pieces: "  Clover   5 " gives two words, blank text gives
// none.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}
// Accepts only text that is an int as a whole: parsing must succeed and also stop at the very end.
// "-5" gives -5, while "5x", "+5", empty text and 2147483648 give nullopt.
std::optional<int> Int32(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

DeveloperCommandResult DeveloperCommands::Run(const std::string& text, Game::GameManager& gameManager) {
    using Dask::UI::AlertType;
    const auto words = Words(text);
    DeveloperCommandResult result;
    if (words.empty()) return {AlertType::Error, "Fail", {}};
    const std::string& command = words[0];
    // Handled before the number is parsed, because the id stays text and need not be numeric. Only
    // the id is filled in and the alert stays empty, so the caller has to look at the id first.
    if (command == "RestoreAccount" && words.size() > 1) {
        result.restoreAccountId = words[1];
        return result;
    }
    // The remaining commands need an integer as second word, so "Clover" and "Clover x" both fail
    // here. Words after the second are ignored.
    const auto n = words.size() > 1 ? Int32(words[1]) : std::nullopt;
    if (!n) return {AlertType::Error, "Fail", {}};
    auto& model = *gameManager.Model;
    if (command == "SkillTreeLvl") {
        model.SaveSkillTreeLvl(*n);
    } else if (command == "Clover") {
        gameManager.AddAResource(Orl::OrlItem(Orl::OrlItemType::Clover, *n), Orl::ResourceSource::None,
                                 Orl::ResourceCategory::None, Orl::Booster::None);
    } else if (command == "UnlockSkin") {
        model.UnlockSkins(*n);
    } else if (command == "UseSkin") {
        model.SaveCurrentSkins(*n);
    } else if (command == "AutoPlay") {
        // "AutoPlay 1" lets the player play by himself, "AutoPlay 0" hands him back.
        auto* player = gameManager.Player.get();
        if (!player) return {AlertType::Error, "Fail", {}};
        *n != 0 ? player->StartAutoPlay() : player->StopAutoPlay();
    } else {
        // An unknown word with a valid number, such as "Foo 3", ends here with no alert; "Foo"
        // alone has already failed above.
        return result;
    }
    return {AlertType::Normal, "Success", {}};
}

// Both values are stored before either event fires, so a listener to one does not find the other
// still old. The events carry what the model loads back, not the arguments.
void DeveloperCommands::SaveProgressAndLevel(Game::GameManager& gameManager, int progress, int level) {
    auto& model = *gameManager.Model;
    model.SaveProgress(progress);
    model.SaveLvl(level);
    model.Save();
    model.SetChanged();
    gameManager.FireProgressChanged(model.LoadProgress());
    gameManager.FireLevelChanged(model.LoadLvl());
}

void DeveloperCommands::AddCash(Game::GameManager& gameManager) {
    auto& model = *gameManager.Model;
    model.MoorvaleCash() = Game::Domain::GameModel::SaturatingAdd(model.MoorvaleCash(), 10000);
    model.Save();
    model.SetChanged();
}

void DeveloperCommands::ResetPreferences() {
    Platform::PlayerPrefs::DeleteAll();
    // Written out before the reload is queued, so the start-up that follows reads the emptied
    // store.
    Platform::PlayerPrefs::Save();
    Game::Log::Info("[DeveloperHud] every stored preference deleted; reloading");
    ReloadGame();
}

void DeveloperCommands::ClearSyncData() {
    auto* data = Game::Account::PlayerDataManager::IsInstanceValid()
                     ? Game::Account::PlayerDataManager::Instance()->GetGeneralData()
                     : nullptr;
    if (!data) {
        Game::Log::Error("[DeveloperHud] no player data to clear");
        return;
    }
    data->CheatClear();
    Game::Log::Info("[DeveloperHud] the synced key-value store is empty and saved");
}

void DeveloperCommands::ReloadGame() {
    // The start-up object is looked up inside the posted call, so it is the one alive when the
    // reload runs, not when it was asked for.
    Platform::MainThread::Post([] {
        if (auto* start = Platform::FindObjectOfType<Game::GameStartBehaviour>()) {
            start->Reload();
        } else {
            Game::Log::Error("[DeveloperHud] no start-up object to reload the game with");
        }
    });
}

int DeveloperCommands::AdvanceDailyQuests() {
    auto* quests = Game::Progression::DailyQuestController::IsInstanceValid()
                       ? Game::Progression::DailyQuestController::Instance()
                       : nullptr;
    if (!quests || quests->DailyQuests().empty()) {
        Game::Log::Info("[DeveloperHud] no daily quests today to advance");
        return 0;
    }
    int advanced = 0;
    for (auto& quest : quests->DailyQuests()) {
        const int before = quest.QuestProgress;
        quests->DailyQuestProgress(&quest);
        // The comparison adds 1 or 0, so a quest that did not move is not counted: progress 2, 5,
        // 5 becoming 3, 5, 6 returns 2.
        advanced += quest.QuestProgress != before;
    }
    return advanced;
}

}  // namespace Game::UI
#endif
